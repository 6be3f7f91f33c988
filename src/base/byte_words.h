#pragma once
// Tests on eight bytes at a time: a word read from memory holds its first byte in its lowest
// bits, and each test sets bit 7 of exactly the bytes it finds, so that the position of the
// first one is std::countr_zero / 8.

#include <cstdint>
#include <cstring>

namespace halvex::words8 {

inline constexpr uint64_t kEveryByte = 0x0101010101010101;
inline constexpr uint64_t kLowSevenBits = 0x7F7F7F7F7F7F7F7F;
inline constexpr uint64_t kHighBits = 0x8080808080808080;

// The eight bytes from `At` on.
inline uint64_t Load(const void *At) {
    uint64_t word;
    std::memcpy(&word, At, sizeof word);
    return word;
}

// Bit 7 of each byte set where that byte of `x` is 0.
constexpr uint64_t ZeroBytes(uint64_t x) {
    return ~(((x & kLowSevenBits) + kLowSevenBits) | x | kLowSevenBits);
}

// Bit 7 of each byte set where that byte of `x` equals `Byte`.
constexpr uint64_t BytesEqual(uint64_t x, uint8_t Byte) {
    return ZeroBytes(x ^ (kEveryByte * Byte));
}

// Bit 7 of each byte set where that byte of `x` is below `Limit` (1 to 128).
constexpr uint64_t BytesBelow(uint64_t x, uint8_t Limit) {
    return ~(((x & kLowSevenBits) + kEveryByte * (0x80 - Limit)) | x) & kHighBits;
}

} // namespace halvex::words8
