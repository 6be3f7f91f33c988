#include "base/crc32.h"

#include "game/library_state.h"

namespace halvex {

namespace {
constexpr uint32_t kPolynomial = 0xEDB88320u;
} // namespace

void CRC32Setup() {
    auto &s = State();
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        for (int k = 0; k < 8; ++k)
            c = (c & 1u) ? (c >> 1) ^ kPolynomial : c >> 1;
        s.CRC32Table[n] = c;
    }
    s.CRC32Loaded = true;
}

uint32_t ShiftRight8(uint32_t Value) {
    return Value >> 8;
}

int32_t CRC32(std::span<const uint8_t> Data) {
    auto &s = State();
    if (!s.CRC32Loaded)
        CRC32Setup();
    uint32_t c = 0xFFFFFFFFu;
    for (uint8_t b : Data)
        c = ShiftRight8(c) ^ s.CRC32Table[(b ^ c) & 0xFFu];
    return static_cast<int32_t>(c ^ 0xFFFFFFFFu);
}

int32_t CRC32(std::string_view Bytes) {
    return CRC32(
        std::span<const uint8_t>(reinterpret_cast<const uint8_t *>(Bytes.data()), Bytes.size()));
}

} // namespace halvex
