#pragma once
// Text conversions: the library's strings are UTF-8; files in the "ANSI code page" are
// Windows-1252 (fixed, with the five undefined bytes mapped to U+0081, U+008D, U+008F, U+0090 and
// U+009D so every byte round-trips). One folding function serves every case-insensitive name
// comparison.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/byte_words.h"

namespace halvex {

// Windows-1252 bytes to UTF-8.
std::string Win1252ToUtf8(std::string_view Bytes);
// UTF-8 to Windows-1252 bytes; a character the code page lacks becomes '?'.
std::string Utf8ToWin1252(std::string_view Text);
// The Windows-1252 byte of one character, or -1 when the code page lacks it.
int Win1252Byte(char32_t CodePoint);

// Decodes UTF-8 into code points (an invalid byte is taken as U+FFFD) and back.
std::u32string Utf8ToCodePoints(std::string_view Text);
// The code point of the UTF-8 character at `At`, moving `At` past it; an invalid byte is taken as
// U+FFFD and passed alone. `At` must be inside the text.
char32_t NextCodePoint(std::string_view Text, size_t &At);
// The first `Count` characters (not bytes) of a UTF-8 text; the whole text when it is shorter.
std::string CutChars(std::string_view Text, size_t Count);
std::string CodePointsToUtf8(std::u32string_view CodePoints);
void AppendUtf8(std::string &Out, char32_t CodePoint);

// Number of characters (code points) of a UTF-8 text.
std::size_t CharCount(std::string_view Text);

// The end of the run of ASCII bytes (high bit clear) of `Text` that starts at `From`: the first
// byte from `From` on with its high bit set, or the size. Long runs are read eight bytes at a
// time.
inline size_t AsciiRunEnd(std::string_view Text, size_t From) {
    size_t i = From;
    for (; i + 8 <= Text.size(); i += 8) {
        if (const uint64_t high = words8::Load(Text.data() + i) & words8::kHighBits)
            return i + static_cast<size_t>(std::countr_zero(high) / 8);
    }
    while (i < Text.size() && static_cast<unsigned char>(Text[i]) < 0x80)
        ++i;
    return i;
}

// Whether no byte of a text has its high bit set.
inline bool IsAscii(std::string_view Text) {
    return AsciiRunEnd(Text, 0) == Text.size();
}

// An ASCII capital made small; any other byte as it is.
constexpr char AsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
}

// The case folding used for names: ASCII, Latin-1 and Latin Extended-A letters to lower case.
std::string FoldCase(std::string_view Text);
// Upper and lower case forms of a text (same letter set as FoldCase).
std::string UCase(std::string_view Text);
std::string LCase(std::string_view Text);

// Case-insensitive comparison through FoldCase: <0, 0 or >0.
int CompareNoCase(std::string_view A, std::string_view B);
bool EqualNoCase(std::string_view A, std::string_view B);

} // namespace halvex
