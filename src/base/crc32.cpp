#include "base/crc32.h"

#include <array>

namespace halvex {

namespace {

constexpr uint32_t kPolynomial = 0xEDB88320u;

constexpr std::array<uint32_t, 256> MakeTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        for (int k = 0; k < 8; ++k)
            c = (c & 1u) ? (c >> 1) ^ kPolynomial : c >> 1;
        table[n] = c;
    }
    return table;
}

constexpr std::array<uint32_t, 256> kTable = MakeTable();

} // namespace

const std::array<uint32_t, 256> &CRC32Table() {
    return kTable;
}

uint32_t ShiftRight8(uint32_t Value) {
    return Value >> 8;
}

int32_t CRC32(std::span<const uint8_t> Data) {
    uint32_t c = 0xFFFFFFFFu;
    for (uint8_t b : Data)
        c = ShiftRight8(c) ^ kTable[(b ^ c) & 0xFFu];
    return static_cast<int32_t>(c ^ 0xFFFFFFFFu);
}

int32_t CRC32(std::string_view Bytes) {
    return CRC32(
        std::span<const uint8_t>(reinterpret_cast<const uint8_t *>(Bytes.data()), Bytes.size()));
}

} // namespace halvex
