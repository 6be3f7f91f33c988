#pragma once
// Numeric conventions used everywhere: the leading-number parse of numeric text, rounding half to
// even, "&H" hexadecimal, range checks for 8-, 16- and 32-bit values, hex text and bit shifts.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace halvex {

// The number at the start of `Text` (leading spaces skipped, optional sign, digits, fraction and
// exponent; "&H" hexadecimal and "&O" octal as 32-bit patterns); 0 when there is none.
double Val(std::string_view Text);

// The whole of `Text` (spaces at both ends allowed) as a number: decimal with optional sign,
// fraction and exponent, or "&H" followed by 1 to 8 hexadecimal digits taken as a 32-bit pattern
// ("&HFFFFFFFF" is -1). Empty when the text is not such a number.
std::optional<double> ParseNumber(std::string_view Text);

// True when the whole of `Text` (spaces at both ends allowed) reads as a signed decimal number
// with optional fraction and exponent. The one numeric test for names and values of logic source.
bool IsNumeric(std::string_view Text);

// Nearest integer, a half going to the even one (2.5 gives 2, 3.5 gives 4).
double RoundHalfEven(double Value);

// `Value` rounded half to even when the result fits the type; empty otherwise.
std::optional<int32_t> ToLong(double Value);
std::optional<int16_t> ToInteger(double Value);
std::optional<uint8_t> ToByte(double Value);

// "True" or "False".
std::string BoolText(bool Value);

// Upper-case hexadecimal digits of `Value` (a negative value as 8-digit two's complement), at
// least two digits ("0A", "FF", "100").
std::string Hex2(int32_t Value);
// The same digits, zero-padded to `Width`; never cut.
std::string HexPad(int32_t Value, int32_t Width);

// Base-10 logarithm; 0 when `Value` is 0 or less.
double Log10(double Value);

// Bit shifts on the 8- and 32-bit patterns; counts beyond the width give 0.
uint8_t ShiftLeftByte(uint8_t Value, uint8_t Places);
uint8_t ShiftRightByte(uint8_t Value, uint8_t Places);
int32_t ShiftLeftLong(int32_t Value, uint8_t Places);
int32_t ShiftRightLong(int32_t Value, uint8_t Places);

} // namespace halvex
