/*
 * Turns text into numbers and numbers into narrower types or text. Val reads whatever number the
 * text starts with and falls back to 0, while ParseNumber wants the whole text to be one number;
 * both share the radix and decimal readers. The converters round first and then check the range,
 * giving nullopt instead of wrapping. Nothing here keeps state.
 */
#include "base/numbers.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace halvex {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

int HexDigit(char c) {
    if (IsDigit(c))
        return c - '0';
    // The cast matters: std::toupper is undefined for a negative char, which a byte above 127 can
    // be.
    const char u = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return u >= 'A' && u <= 'F' ? u - 'A' + 10 : -1;
}

// Reads "&H" or "&O" digits at `pos` (just after the "&"); advances `pos` past them.
std::optional<double> ReadRadixNumber(std::string_view text, size_t &pos, bool &complete) {
    if (pos >= text.size())
        return std::nullopt;
    const char kind = static_cast<char>(std::toupper(static_cast<unsigned char>(text[pos])));
    const int radix = kind == 'H' ? 16 : kind == 'O' ? 8 : 0;
    if (radix == 0)
        return std::nullopt;
    ++pos;
    uint64_t value = 0;
    size_t digits = 0;
    while (pos < text.size()) {
        const int d = HexDigit(text[pos]);
        if (d < 0 || d >= radix)
            break;
        value = value * radix + d;
        ++digits;
        ++pos;
    }
    // Leading zeros count towards the limit. Eleven octal digits can hold 33 bits, so the value is
    // tested as well: &O77777777777 has an allowed length but exceeds 0xFFFFFFFF. The digit limit
    // in turn catches long input whose value wrapped around in 64 bits.
    const size_t maxDigits = radix == 16 ? 8 : 11;
    complete = digits > 0 && digits <= maxDigits && value <= 0xFFFFFFFFull;
    if (!complete)
        return std::nullopt;
    // The 32 bits are read as a signed number: &HFFFFFFFF gives -1, but &HFFFF gives 65535.
    return static_cast<double>(static_cast<int32_t>(static_cast<uint32_t>(value)));
}

// Length of the decimal number at the start of `text` (sign, digits, fraction, exponent); 0 when
// there is none.
size_t DecimalLength(std::string_view text) {
    size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    size_t digits = 0;
    while (i < text.size() && IsDigit(text[i]))
        ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i]))
            ++i, ++digits;
    }
    // Digits on either side of the point are enough, so "5." and ".5" are numbers while "." and
    // "-" are not.
    if (digits == 0)
        return 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E' || text[i] == 'd' || text[i] == 'D')) {
        // The exponent is scanned with a separate index and taken only if it has digits: "12e+"
        // has length 2, "12e+3" has length 5.
        size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-'))
            ++j;
        size_t expDigits = 0;
        while (j < text.size() && IsDigit(text[j]))
            ++j, ++expDigits;
        if (expDigits > 0)
            i = j;
    }
    return i;
}

// strtod does not know the exponent letter "d", so "1D3" is read as "1e3", giving 1000.
double ToDouble(std::string_view number) {
    std::string text(number);
    for (char &c : text)
        if (c == 'd' || c == 'D')
            c = 'e';
    return std::strtod(text.c_str(), nullptr);
}

std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

} // namespace

// Blanks are dropped even between digits, so "1 2 3abc" gives 123.
double Val(std::string_view Text) {
    std::string compact;
    for (char c : Text)
        if (c != ' ' && c != '\t' && c != '\n')
            compact += c;
    if (!compact.empty() && compact[0] == '&') {
        size_t pos = 1;
        bool complete = false;
        return ReadRadixNumber(compact, pos, complete).value_or(0.0);
    }
    const size_t length = DecimalLength(compact);
    return length == 0 ? 0.0 : ToDouble(std::string_view(compact).substr(0, length));
}

std::optional<double> ParseNumber(std::string_view Text) {
    const std::string_view text = Trim(Text);
    if (text.empty())
        return std::nullopt;
    if (text[0] == '&') {
        size_t pos = 1;
        bool complete = false;
        auto value = ReadRadixNumber(text, pos, complete);
        // Anything left after the digits refuses the text: "&HFFz" stops at position 4 of 5, where
        // Val would return 255.
        if (!value || pos != text.size())
            return std::nullopt;
        return value;
    }
    const size_t length = DecimalLength(text);
    if (length == 0 || length != text.size())
        return std::nullopt;
    // "1e999" is well formed but becomes infinity, hence the check below.
    const double value = ToDouble(text);
    if (!std::isfinite(value))
        return std::nullopt;
    return value;
}

// Goes by form alone: "1e999" passes, and "&HFF" fails although ParseNumber accepts it.
bool IsNumeric(std::string_view Text) {
    const std::string_view text = Trim(Text);
    return !text.empty() && DecimalLength(text) == text.size();
}

// Ties go to the even neighbour in the default rounding mode: 2.5 gives 2, 3.5 gives 4.
double RoundHalfEven(double Value) {
    return std::nearbyint(Value);
}

std::optional<int32_t> ToLong(double Value) {
    const double r = RoundHalfEven(Value);
    // Written as a negated range test so that NaN, which fails every comparison, is refused too.
    if (!(r >= -2147483648.0 && r <= 2147483647.0))
        return std::nullopt;
    return static_cast<int32_t>(r);
}

std::optional<int16_t> ToInteger(double Value) {
    const double r = RoundHalfEven(Value);
    if (!(r >= -32768.0 && r <= 32767.0))
        return std::nullopt;
    return static_cast<int16_t>(r);
}

// The range applies to the rounded value: -0.5 gives 0, while 255.5 rounds to 256 and is refused.
std::optional<uint8_t> ToByte(double Value) {
    const double r = RoundHalfEven(Value);
    if (!(r >= 0.0 && r <= 255.0))
        return std::nullopt;
    return static_cast<uint8_t>(r);
}

std::string BoolText(bool Value) {
    return Value ? "True" : "False";
}

std::string Hex2(int32_t Value) {
    return HexPad(Value, 2);
}

// Width is a minimum, never a cut: 300 at width 2 stays "12C", and -1 gives "FFFFFFFF".
std::string HexPad(int32_t Value, int32_t Width) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%X", static_cast<uint32_t>(Value));
    std::string digits = buffer;
    if (static_cast<int32_t>(digits.size()) < Width)
        digits.insert(0, static_cast<size_t>(Width) - digits.size(), '0');
    return digits;
}

// The quotient of logarithms can miss a whole number by a rounding error, so don't truncate it.
double Log10(double Value) {
    return Value > 0.0 ? std::log(Value) / std::log(10.0) : 0.0;
}

uint8_t ShiftLeftByte(uint8_t Value, uint8_t Places) {
    return Places >= 8 ? 0 : static_cast<uint8_t>(Value << Places);
}

uint8_t ShiftRightByte(uint8_t Value, uint8_t Places) {
    return Places >= 8 ? 0 : static_cast<uint8_t>(Value >> Places);
}

// Shifting a 32-bit value by 32 or more places is undefined, hence the test.
int32_t ShiftLeftLong(int32_t Value, uint8_t Places) {
    return Places >= 32 ? 0 : static_cast<int32_t>(static_cast<uint32_t>(Value) << Places);
}

// Zeros enter from the left, also for negative values: -1 shifted by 28 gives 15.
int32_t ShiftRightLong(int32_t Value, uint8_t Places) {
    return Places >= 32 ? 0 : static_cast<int32_t>(static_cast<uint32_t>(Value) >> Places);
}

} // namespace halvex
