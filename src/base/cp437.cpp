/*
 * Converts text between UTF-8 and code page 437 bytes in both directions from one 128-entry table.
 * Decoding uses UTF-8 sequences worked out from that table at compile time, while encoding
 * searches the table itself. The string converters first look for a byte with the high bit set;
 * text without one is returned or left as it is. Other text goes through one shared loop, which
 * copies ASCII runs and hands each remaining character to a small function.
 */
#include "base/cp437.h"

#include <array>

#include "base/text_codec.h"

namespace halvex {

namespace {

// Code page 437, bytes 0x80..0xFF; byte 0xFF is taken as U+00FF.
constexpr std::array<char16_t, 128> kCP437High = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF,
    0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA,
    0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557,
    0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559,
    0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4,
    0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00FF};

// The UTF-8 form of one character of bytes 0x80..0xFF (each from U+00A2 up to U+25A0): its
// length and bytes.
struct Utf8Char {
    uint8_t Size = 0;
    std::array<char, 3> Bytes{};
};

// There is no one-byte form, so an ASCII code must not be passed. U+00E9 gives C3 A9 and U+2592
// gives E2 96 92.
constexpr Utf8Char EncodeUtf8(char16_t c) {
    if (c < 0x800)
        return {2, {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))}};
    return {3,
            {static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
             static_cast<char>(0x80 | (c & 0x3F))}};
}

constexpr std::array<Utf8Char, 128> MakeHighUtf8() {
    std::array<Utf8Char, 128> table{};
    for (size_t i = 0; i < table.size(); ++i)
        table[i] = EncodeUtf8(kCP437High[i]);
    return table;
}

// UTF-8 of bytes 0x80..0xFF.
constexpr std::array<Utf8Char, 128> kCP437HighUtf8 = MakeHighUtf8();

// `Byte` must be 0x80 or more, since a smaller one would index outside the table.
void AppendHighByte(std::string &Out, uint8_t Byte) {
    const Utf8Char &c = kCP437HighUtf8[Byte - 0x80];
    Out.append(c.Bytes.data(), c.Size);
}

// `Text` converted from its first byte with the high bit set (at `From`) on: ASCII runs are
// copied whole, and each other character is read and appended by `ConvertOne`.
template <class Convert>
std::string ConvertFrom(std::string_view Text, size_t From, Convert ConvertOne) {
    std::string out;
    // Only a starting size: when decoding, one high byte grows to two or three bytes of UTF-8.
    out.reserve(Text.size());
    out.append(Text.data(), From);
    // The loop has no step of its own, so `ConvertOne` must move `i` past the character it reads
    // or the loop would not end.
    for (size_t i = From; i < Text.size();) {
        const size_t run = AsciiRunEnd(Text, i);
        out.append(Text.data() + i, run - i);
        i = run;
        if (i < Text.size())
            ConvertOne(out, i);
    }
    return out;
}

} // namespace

void DOSCharsToUnicode(std::string &Text) {
    const size_t first = AsciiRunEnd(Text, 0);
    if (first == Text.size())
        return;
    // The new text is built apart and assigned only at the end, because the conversion still reads
    // from `Text`.
    Text = ConvertFrom(Text, first, [&Text](std::string &Out, size_t &At) {
        const char32_t c = NextCodePoint(Text, At);
        const int b = Win1252Byte(c);
        // A result below 0x80, a negative one included, keeps the character as it was.
        if (b >= 0x80)
            AppendHighByte(Out, static_cast<uint8_t>(b));
        else
            AppendUtf8(Out, c);
    });
}

std::string DOSBytesToUnicode(std::string_view Bytes) {
    const size_t first = AsciiRunEnd(Bytes, 0);
    if (first == Bytes.size())
        return std::string(Bytes);
    return ConvertFrom(Bytes, first, [Bytes](std::string &Out, size_t &At) {
        AppendHighByte(Out, static_cast<uint8_t>(Bytes[At++]));
    });
}

std::string UnicodeToDOSText(std::string_view Text) {
    const size_t first = AsciiRunEnd(Text, 0);
    if (first == Text.size())
        return std::string(Text);
    return ConvertFrom(Text, first, [Text](std::string &Out, size_t &At) {
        const char32_t c = NextCodePoint(Text, At);
        // U+0080 passes through as byte 0x80, the same byte that U+00C7 gets from the table.
        Out += static_cast<char>(c <= 128 ? static_cast<uint8_t>(c) : UnicodeToDOSChar(c));
    });
}

// U+00FF stands in the table twice, at 0x98 and 0xFF, and the search stops at 0x98. Byte 0xFF
// therefore does not survive a trip to Unicode and back.
uint8_t UnicodeToDOSChar(char32_t Code) {
    const auto &table = kCP437High;
    for (size_t i = 0; i < table.size(); ++i)
        if (table[i] == Code)
            return static_cast<uint8_t>(0x80 + i);
    return 32;
}

std::vector<uint8_t> UnicodeToDOSBytes(std::string_view Text) {
    // The bytes are copied into the vector, so the result does not depend on the temporary string
    // it may be made from.
    const auto asBytes = [](std::string_view Bytes) {
        const auto *data = reinterpret_cast<const uint8_t *>(Bytes.data());
        return std::vector<uint8_t>(data, data + Bytes.size());
    };
    // ASCII text is its own bytes.
    return IsAscii(Text) ? asBytes(Text) : asBytes(UnicodeToDOSText(Text));
}

} // namespace halvex
