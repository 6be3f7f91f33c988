// Helpers on interpreter byte text: line splitting, trimming, case folding and numbers.

#include "compiler/source_text.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include "base/byte_words.h"
#include "base/numbers.h"
#include "base/text_codec.h"
#include "compiler/logic_compiler.h"

namespace halvex {

namespace {

// The texts are searched eight bytes at a time.
uint64_t Word(std::string_view Text, size_t At) {
    return words8::Load(Text.data() + At);
}

// The position of the first byte of `Text` from `From` on that can end a line (at most CR), or
// the size of the text.
size_t FindControl(std::string_view Text, size_t From) {
    constexpr uint8_t kAfterCR = '\r' + 1;
    size_t i = From;
    for (; i + 8 <= Text.size(); i += 8)
        if (const uint64_t hits = words8::BytesBelow(Word(Text, i), kAfterCR); hits != 0)
            return i + static_cast<size_t>(std::countr_zero(hits)) / 8;
    while (i < Text.size() && static_cast<unsigned char>(Text[i]) >= kAfterCR)
        ++i;
    return i;
}

} // namespace

std::vector<std::string_view> SplitSourceLines(std::string_view Text) {
    std::vector<std::string_view> lines;
    if (Text.empty())
        return lines;
    // Source lines are seldom shorter than this on average; a guess that spares most regrowth.
    lines.reserve(Text.size() / 24 + 1);
    size_t start = 0;
    for (size_t i = FindControl(Text, 0); i < Text.size(); i = FindControl(Text, i)) {
        const char c = Text[i];
        if (c != '\r' && c != '\n' && c != '\v') {
            ++i;
            continue;
        }
        lines.emplace_back(Text.substr(start, i - start));
        if (c == '\r' && i + 1 < Text.size() && Text[i + 1] == '\n')
            ++i;
        start = ++i;
    }
    lines.emplace_back(Text.substr(start));
    return lines;
}

size_t FindAnyOf(std::string_view Text, size_t From, char A, char B, char C) {
    const auto a = static_cast<uint8_t>(A);
    const auto b = static_cast<uint8_t>(B);
    const auto c = static_cast<uint8_t>(C);
    size_t i = From;
    for (; i + 8 <= Text.size(); i += 8) {
        const uint64_t word = Word(Text, i);
        if (const uint64_t hits = words8::BytesEqual(word, a) | words8::BytesEqual(word, b) |
                                  words8::BytesEqual(word, c);
            hits != 0)
            return i + static_cast<size_t>(std::countr_zero(hits)) / 8;
    }
    while (i < Text.size() && Text[i] != A && Text[i] != B && Text[i] != C)
        ++i;
    return i;
}

bool IsPlainText(std::string_view Text) {
    size_t i = 0;
    for (; i + 8 <= Text.size(); i += 8) {
        const uint64_t word = Word(Text, i);
        if ((words8::BytesBelow(word, 14) | (word & words8::kHighBits) |
             words8::BytesEqual(word, '\\')) != 0)
            return false;
    }
    for (; i < Text.size(); ++i) {
        const auto c = static_cast<unsigned char>(Text[i]);
        if (c < 14 || c >= 128 || c == '\\')
            return false;
    }
    return true;
}

std::string TrimSpaces(std::string_view Text) {
    const size_t first = Text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return std::string();
    const size_t last = Text.find_last_not_of(' ');
    return std::string(Text.substr(first, last - first + 1));
}

std::string FoldBytes(std::string_view Text) {
    std::string out(Text);
    for (char &c : out)
        c = AsciiLower(c);
    return out;
}

namespace {

// A text of one to nine decimal digits and nothing else: its value; -1 otherwise.
int32_t PlainDigits(std::string_view Text) {
    if (Text.empty() || Text.size() > 9)
        return -1;
    int32_t value = 0;
    for (char c : Text) {
        if (c < '0' || c > '9')
            return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

} // namespace

bool IsNumber(std::string_view Text) {
    // A number begins with a digit, a sign, a point or a blank, never with a letter.
    if (!Text.empty() && IsAsciiLetter(Text[0]))
        return false;
    if (PlainDigits(Text) >= 0)
        return true;
    // Past its blanks a number shows a sign, a point or a digit first; anything else (a quoted
    // text, a marker) is told apart without the full parse.
    const size_t first = Text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return false;
    const char c = Text[first];
    if (c != '+' && c != '-' && c != '.' && (c < '0' || c > '9'))
        return false;
    return IsNumeric(Text);
}

double NumericValue(std::string_view Text) {
    if (const int32_t digits = PlainDigits(Text); digits >= 0)
        return digits;
    if (const auto value = ParseNumber(Text))
        return *value;
    // A numeric text too large for a double.
    const size_t first = Text.find_first_not_of(' ');
    return first != std::string_view::npos && Text[first] == '-' ? -HUGE_VAL : HUGE_VAL;
}

int32_t VariableValue(std::string_view Text) {
    if (const int32_t digits = PlainDigits(Text); digits >= 0)
        return digits <= 255 ? digits : -1;
    // The common marker form: a letter and plain digits.
    if (Text.size() >= 2 && IsAsciiLetter(Text[0])) {
        if (int32_t value = PlainDigits(Text.substr(1)); value >= 0) {
            if (Text[0] == 'w' || Text[0] == 'W')
                --value;
            return value <= 255 ? value : -1;
        }
    }
    std::string_view rest = Text;
    if (!IsNumeric(Text)) {
        if (Text.empty())
            return -1;
        rest = Text.substr(Text.size() >= 2 && Text[0] == '*' ? 2 : 1);
    }
    if (!IsNumber(rest))
        return -1;
    const double number = NumericValue(rest);
    // Argument numbers are whole numbers; a fraction is no argument.
    if (number != std::floor(number) || number < -32768.0 || number > 32767.0)
        return -1;
    auto value = static_cast<int32_t>(number);
    if (!Text.empty() && (Text[0] == 'w' || Text[0] == 'W') && !IsNumeric(Text))
        --value;
    return value >= 0 && value <= 255 ? value : -1;
}

std::string ArgTypeDescription(ArgTypeEnum ArgType) {
    static const char *const kNames[] = {
        "number", "variable", "flag",       "message",        "screen object",  "inventory item",
        "string", "word",     "controller", "text in quotes", "vocabulary word"};
    if (ArgType < atNum || ArgType > atVocWrd)
        return std::string();
    return kNames[ArgType];
}

char MarkerLetter(ArgTypeEnum ArgType) {
    static const char kLetters[] = {0, 'v', 'f', 'm', 'o', 'i', 's', 'w', 'c'};
    if (ArgType < atNum || ArgType > atCtrl)
        return 0;
    return kLetters[ArgType];
}

} // namespace halvex
