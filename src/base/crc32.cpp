#include "base/crc32.h"

#include <array>
#include <cstddef>

namespace halvex {

namespace {

constexpr uint32_t kPolynomial = 0xEDB88320u;

// kTables[0] is the byte table of the polynomial; kTables[k][n] is the CRC change of byte n
// followed by k zero bytes, so that eight bytes are taken in one step of eight look-ups.
using SliceTables = std::array<std::array<uint32_t, 256>, 8>;

constexpr SliceTables MakeTables() {
    SliceTables tables{};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        for (int k = 0; k < 8; ++k)
            c = (c & 1u) ? (c >> 1) ^ kPolynomial : c >> 1;
        tables[0][n] = c;
    }
    for (size_t k = 1; k < tables.size(); ++k)
        for (size_t n = 0; n < 256; ++n)
            tables[k][n] = (tables[k - 1][n] >> 8) ^ tables[0][tables[k - 1][n] & 0xFFu];
    return tables;
}

constexpr SliceTables kTables = MakeTables();

// The four bytes from `At` on as a number whose lowest bits hold the first byte.
uint32_t LittleEndian32(const uint8_t *At) {
    return static_cast<uint32_t>(At[0]) | static_cast<uint32_t>(At[1]) << 8 |
           static_cast<uint32_t>(At[2]) << 16 | static_cast<uint32_t>(At[3]) << 24;
}

} // namespace

const std::array<uint32_t, 256> &CRC32Table() {
    return kTables[0];
}

uint32_t ShiftRight8(uint32_t Value) {
    return Value >> 8;
}

int32_t CRC32(std::span<const uint8_t> Data) {
    uint32_t c = 0xFFFFFFFFu;
    const uint8_t *p = Data.data();
    size_t left = Data.size();
    for (; left >= 8; left -= 8, p += 8) {
        const uint32_t low = c ^ LittleEndian32(p);
        const uint32_t high = LittleEndian32(p + 4);
        c = kTables[7][low & 0xFFu] ^ kTables[6][(low >> 8) & 0xFFu] ^
            kTables[5][(low >> 16) & 0xFFu] ^ kTables[4][low >> 24] ^ kTables[3][high & 0xFFu] ^
            kTables[2][(high >> 8) & 0xFFu] ^ kTables[1][(high >> 16) & 0xFFu] ^
            kTables[0][high >> 24];
    }
    for (; left > 0; --left, ++p)
        c = ShiftRight8(c) ^ kTables[0][(*p ^ c) & 0xFFu];
    return static_cast<int32_t>(c ^ 0xFFFFFFFFu);
}

int32_t CRC32(std::string_view Bytes) {
    return CRC32(
        std::span<const uint8_t>(reinterpret_cast<const uint8_t *>(Bytes.data()), Bytes.size()));
}

} // namespace halvex
