#pragma once
// The standard reflected CRC-32 (polynomial 0xEDB88320), with the table kept in the library state.

#include <cstdint>
#include <span>
#include <string_view>

namespace halvex {

// Fills the table and marks it loaded.
void CRC32Setup();

// CRC-32 of `Data`, as the signed 32-bit integer with the checksum's bits (0 for no bytes).
int32_t CRC32(std::span<const uint8_t> Data);
int32_t CRC32(std::string_view Bytes);

// `Value` shifted right by 8 as an unsigned number.
uint32_t ShiftRight8(uint32_t Value);

} // namespace halvex
