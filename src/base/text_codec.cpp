/*
 * Converts text between UTF-8, code points and Windows-1252, and maps or compares it without
 * regard to case. Conversions and case mapping decode through NextCodePoint and encode through
 * AppendUtf8; both put U+FFFD in place of what is not a valid character, so malformed input never
 * fails but does come out changed. Pure ASCII text takes shortcuts that skip decoding, and these
 * must agree with the longer path. No state is kept between calls.
 */
#include "base/text_codec.h"

#include <array>

namespace halvex {

namespace {

// Characters of Windows-1252 bytes 0x80..0x9F; the five undefined bytes keep their own code.
constexpr std::array<char16_t, 32> kWin1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char32_t Lower(char32_t c) {
    if (c >= 'A' && c <= 'Z')
        return c + 32;
    if (c < 0xC0)
        return c;
    // U+00D7, the multiplication sign, sits among the capitals but has no small form.
    if (c <= 0xDE)
        return c == 0xD7 ? c : c + 32;
    // This capital's small form lies back in Latin-1, so the even/odd pairing below cannot reach
    // it.
    if (c == 0x178)
        return 0xFF;
    // Capital and small letter are neighbours. In the first ranges the capital is even (U+0100
    // gives U+0101), in the second odd (U+0139 gives U+013A). Codes in the gaps, such as U+0130
    // and U+0138, stay as they are.
    const bool even = (c & 1u) == 0;
    if ((c >= 0x100 && c <= 0x12F) || (c >= 0x132 && c <= 0x137) || (c >= 0x14A && c <= 0x177))
        return even ? c + 1 : c;
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E))
        return even ? c : c + 1;
    return c;
}

// Mirrors Lower, so a range changed in one must change in the other. U+00DF has no single capital
// in this letter set and falls through unchanged.
char32_t Upper(char32_t c) {
    if (c >= 'a' && c <= 'z')
        return c - 32;
    if (c < 0xE0)
        return c;
    if (c <= 0xFE)
        return c == 0xF7 ? c : c - 32;
    if (c == 0xFF)
        return 0x178;
    const bool even = (c & 1u) == 0;
    if ((c >= 0x100 && c <= 0x12F) || (c >= 0x132 && c <= 0x137) || (c >= 0x14A && c <= 0x177))
        return even ? c : c - 1;
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E))
        return even ? c - 1 : c;
    return c;
}

template <class F> std::string MapChars(std::string_view text, F map) {
    std::string out;
    out.reserve(text.size());
    if (IsAscii(text)) {
        // ASCII maps to ASCII: byte by byte, without decoding.
        for (char c : text)
            out += static_cast<char>(map(static_cast<char32_t>(c)));
        return out;
    }
    for (char32_t c : Utf8ToCodePoints(text))
        AppendUtf8(out, map(c));
    return out;
}

} // namespace

int Win1252Byte(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<int>(c);
    // The five undefined bytes are found here too, as U+0081 gives 0x81; U+0080 is not in the
    // table and gives -1.
    for (size_t i = 0; i < kWin1252High.size(); ++i)
        if (kWin1252High[i] == c)
            return static_cast<int>(0x80 + i);
    return -1;
}

void AppendUtf8(std::string &Out, char32_t c) {
    // Surrogates and values past U+10FFFF have no UTF-8 form.
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        c = 0xFFFD;
    if (c < 0x80) {
        Out += static_cast<char>(c);
    } else if (c < 0x800) {
        // U+00E9 becomes C3 A9: the top bits 3 go into the lead byte, the low six bits 0x29 into
        // the next.
        Out += static_cast<char>(0xC0 | (c >> 6));
        Out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        Out += static_cast<char>(0xE0 | (c >> 12));
        Out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        Out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        Out += static_cast<char>(0xF0 | (c >> 18));
        Out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        Out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        Out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

char32_t NextCodePoint(std::string_view Text, size_t &At) {
    const auto b = static_cast<uint8_t>(Text[At]);
    size_t extra = 0;
    char32_t c = 0;
    if (b < 0x80) {
        ++At;
        return b;
    }
    if ((b & 0xE0) == 0xC0) {
        extra = 1;
        c = b & 0x1F;
    } else if ((b & 0xF0) == 0xE0) {
        extra = 2;
        c = b & 0x0F;
    } else if ((b & 0xF8) == 0xF0) {
        extra = 3;
        c = b & 0x07;
    } else {
        ++At;
        return U'\uFFFD';
    }
    // The last continuation byte would be at At + extra, so a character cut off by the end of the
    // text is refused before any read past it.
    bool ok = At + extra < Text.size();
    for (size_t k = 1; ok && k <= extra; ++k) {
        const auto cb = static_cast<uint8_t>(Text[At + k]);
        if ((cb & 0xC0) != 0x80)
            ok = false;
        else
            c = (c << 6) | (cb & 0x3F);
    }
    // The smallest code point that needs each length. C0 80 decodes to 0, below 0x80, so this
    // overlong form is refused.
    static constexpr char32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
    if (!ok || c < kMin[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        // Only the lead byte is passed, so decoding resumes at the very next byte: C0 80 yields
        // two U+FFFD.
        ++At;
        return U'\uFFFD';
    }
    At += extra + 1;
    return c;
}

std::u32string Utf8ToCodePoints(std::string_view Text) {
    std::u32string out;
    out.reserve(Text.size());
    for (size_t i = 0; i < Text.size();)
        out += NextCodePoint(Text, i);
    return out;
}

std::string CodePointsToUtf8(std::u32string_view CodePoints) {
    std::string out;
    out.reserve(CodePoints.size());
    for (char32_t c : CodePoints)
        AppendUtf8(out, c);
    return out;
}

std::string Win1252ToUtf8(std::string_view Bytes) {
    if (IsAscii(Bytes))
        return std::string(Bytes);
    std::string out;
    out.reserve(Bytes.size());
    for (char ch : Bytes) {
        const auto b = static_cast<uint8_t>(ch);
        AppendUtf8(out, b >= 0x80 && b < 0xA0 ? kWin1252High[b - 0x80] : char32_t(b));
    }
    return out;
}

std::string Utf8ToWin1252(std::string_view Text) {
    if (IsAscii(Text))
        return std::string(Text);
    std::string out;
    out.reserve(Text.size());
    for (char32_t c : Utf8ToCodePoints(Text)) {
        const int b = Win1252Byte(c);
        // An invalid byte also ends up as '?', since U+FFFD is not in the code page.
        out += b < 0 ? '?' : static_cast<char>(b);
    }
    return out;
}

std::size_t CharCount(std::string_view Text) {
    return Utf8ToCodePoints(Text).size();
}

std::string FoldCase(std::string_view Text) {
    return MapChars(Text, Lower);
}
std::string LCase(std::string_view Text) {
    return MapChars(Text, Lower);
}
std::string UCase(std::string_view Text) {
    return MapChars(Text, Upper);
}

int CompareNoCase(std::string_view A, std::string_view B) {
    if (IsAscii(A) && IsAscii(B)) {
        // The common case of plain names: fold byte by byte without building new strings.
        for (size_t i = 0; i < A.size() && i < B.size(); ++i) {
            const char a = AsciiLower(A[i]), b = AsciiLower(B[i]);
            if (a != b)
                return static_cast<uint8_t>(a) < static_cast<uint8_t>(b) ? -1 : 1;
        }
        return A.size() == B.size() ? 0 : A.size() < B.size() ? -1 : 1;
    }
    // Compares bytes as unsigned, which for UTF-8 is code point order. Only the sign of the result
    // has meaning.
    return FoldCase(A).compare(FoldCase(B));
}

bool EqualNoCase(std::string_view A, std::string_view B) {
    return CompareNoCase(A, B) == 0;
}

std::string CutChars(std::string_view Text, size_t Count) {
    size_t chars = 0;
    for (size_t i = 0; i < Text.size(); ++i) {
        const bool leadByte = (static_cast<unsigned char>(Text[i]) & 0xC0) != 0x80;
        // Cuts before the lead byte of character Count + 1, so no character is split: for bytes 61
        // C3 A9 62 and Count 2, the cut falls at offset 3.
        if (leadByte && chars++ == Count)
            return std::string(Text.substr(0, i));
    }
    return std::string(Text);
}

} // namespace halvex
