#pragma once
// What the logic class shares with its collection and the compiler: the CRC of source text and
// the property-file form of a CRC.

#include <cstdint>
#include <string>
#include <string_view>

namespace halvex {

// The CRC-32 of logic source text, over its single-byte (Windows-1252) form.
int32_t SourceCRC(std::string_view Text);

// "&H" and the value in upper-case hexadecimal without leading zeros (a negative value as its
// 8-digit two's complement), as the "CRC32" and "CompCRC32" keys hold it.
std::string CRCText(int32_t Value);

// The error source of the logic class.
inline constexpr const char *kLogicSource = "Halvex.Logic";

} // namespace halvex
