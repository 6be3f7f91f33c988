#pragma once
// The standard reflected CRC-32 (polynomial 0xEDB88320), with tables built at compile time; the
// bytes are taken eight at a time.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace halvex {

// The table of the polynomial (built at compile time; needs no start-up).
const std::array<uint32_t, 256> &CRC32Table();

// CRC-32 of `Data`, as the signed 32-bit integer with the checksum's bits (0 for no bytes).
int32_t CRC32(std::span<const uint8_t> Data);
int32_t CRC32(std::string_view Bytes);

// `Value` shifted right by 8 as an unsigned number.
uint32_t ShiftRight8(uint32_t Value);

} // namespace halvex
