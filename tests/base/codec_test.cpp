// CRC-32, DOS code page 437, Windows-1252 and case folding.
#include <gtest/gtest.h>

#include <span>
#include <string_view>
#include <thread>
#include <vector>

#include "base/cp437.h"
#include "base/crc32.h"
#include "base/library_state.h"
#include "base/text_codec.h"

namespace halvex {
namespace {

// Runs the library start-up on the test's own thread before each test. The library state belongs
// to one thread, so the test that starts a second thread sees a state on which this did not run.
class CodecTest : public ::testing::Test {
protected:
    void SetUp() override { InitLibraryGlobals(); }
};

TEST_F(CodecTest, CRC32KnownValues) {
    struct Case {
        std::string bytes;
        uint32_t crc;
    };
    const Case cases[] = {
        {"", 0x00000000u},
        {"123456789", 0xCBF43926u},
        {std::string(1, '\0'), 0xD202EF8Du},
        {"The quick brown fox jumps over the lazy dog", 0x414FA339u},
    };
    for (const auto &c : cases)
        EXPECT_EQ(static_cast<uint32_t>(CRC32(c.bytes)), c.crc) << c.bytes;
    // The checksum comes back as a signed number: 0xCBF43926 is 3421780262, and less 2^32 that is
    // -873187034. The other comparisons cast to unsigned first.
    EXPECT_EQ(CRC32(std::string_view("123456789")), -873187034);
    EXPECT_EQ(CRC32Table()[1], 0x77073096u);
    EXPECT_EQ(CRC32Table()[255], 0x2D02EF8Du);
    // The shift must bring in zero bits from the left. One that copied the sign bit would give
    // 0xFFFF0000 here and spoil the checksum.
    EXPECT_EQ(ShiftRight8(0xFF000000u), 0x00FF0000u);
}

// The checksum taken one byte at a time through the polynomial's table.
uint32_t BytewiseCRC32(std::span<const uint8_t> Data) {
    // Starting from all ones and inverting at the end makes the empty input give 0, as the first
    // known value above demands.
    uint32_t c = 0xFFFFFFFFu;
    for (uint8_t b : Data)
        c = ShiftRight8(c) ^ CRC32Table()[(b ^ c) & 0xFFu];
    return c ^ 0xFFFFFFFFu;
}

TEST_F(CodecTest, CRC32MatchesBytewiseChecksum) {
    // Bytes of every value in a fixed pseudo-random order, so that each table entry is used.
    std::vector<uint8_t> buffer(4099);
    // A fixed seed gives the same bytes on each run, so a failure can be repeated.
    uint32_t seed = 12345;
    for (uint8_t &b : buffer) {
        seed = seed * 1103515245u + 12345u;
        // Bits 16 to 23 are taken because the low bits of such a generator repeat after very few
        // steps.
        b = static_cast<uint8_t>(seed >> 16);
    }
    struct Case {
        size_t start;
        size_t length;
    };
    std::vector<Case> cases;
    // Lengths 0 to 17 run from nothing through two blocks of eight and one byte more, so leftovers
    // of different sizes after whole blocks are met.
    for (size_t length = 0; length <= 17; ++length)
        cases.push_back({0, length});
    // Starts 1 to 7 shift the data through the other offsets within a group of eight, each with
    // lengths just below, at and above whole groups.
    for (size_t start = 1; start < 8; ++start)
        for (size_t length : {size_t{1}, size_t{7}, size_t{8}, size_t{9}, size_t{16}, size_t{31}})
            cases.push_back({start, length});
    cases.push_back({0, buffer.size()});
    cases.push_back({3, buffer.size() - 3});
    for (const auto &c : cases) {
        const std::span<const uint8_t> bytes(buffer.data() + c.start, c.length);
        const std::string_view text(reinterpret_cast<const char *>(bytes.data()), bytes.size());
        EXPECT_EQ(static_cast<uint32_t>(CRC32(bytes)), BytewiseCRC32(bytes))
            << "start " << c.start << ", length " << c.length;
        // The text overload must agree with the byte overload on the same memory, also for bytes
        // of 0x80 and above, which a signed char would make negative.
        EXPECT_EQ(CRC32(text), CRC32(bytes)) << "start " << c.start << ", length " << c.length;
    }
}

TEST_F(CodecTest, CRC32NeedsNoStartUp) {
    // A new thread has a fresh library state on which no start-up ran.
    uint32_t crc = 0;
    // The thread is joined before crc is read, so the result is complete and the two threads do
    // not touch it at once.
    std::thread([&] { crc = static_cast<uint32_t>(CRC32(std::string_view("123456789"))); }).join();
    EXPECT_EQ(crc, 0xCBF43926u);
}

TEST_F(CodecTest, UnicodeToDOSBytes) {
    struct Case {
        std::string text;
        std::vector<uint8_t> bytes;
    };
    // What the code page lacks becomes a space, one for each character and not for each UTF-8
    // byte: U+8A9E takes three bytes and gives a single 0x20. U+0080 keeps its number as 0x80.
    const Case cases[] = {
        {"\u00C7\u00FC\u00E9", {0x80, 0x81, 0x82}},
        {"\u00A0", {0x20}},
        {"\u00FF", {0x98}},
        {"\u0080", {0x80}},
        {"\u8A9E", {0x20}},
        {"\u20AC", {0x20}},
        {"A\u2591\u00DF\u25A0~", {'A', 0xB0, 0xE1, 0xFE, '~'}},
        {"", {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(UnicodeToDOSBytes(c.text), c.bytes) << c.text;
}

TEST_F(CodecTest, DOSCharsToUnicodeReadsAnsiTextAsCodePage437) {
    // Each character stands for the Windows-1252 byte it came from.
    struct Case {
        std::string ansiText, expected;
    };
    // The byte 0x82 is U+201A in Windows-1252 but U+00E9 in code page 437. The conversion
    // therefore goes from the character back to its byte and then reads that byte as a DOS one.
    const Case cases[] = {
        {Win1252ToUtf8("\x82"), "\u00E9"},
        {Win1252ToUtf8("\xFF"), "\u00FF"},
        {"\x7F", "\x7F"},
        {Win1252ToUtf8("a\x80\xB0z"), "a\u00C7\u2591z"},
        {"\u4E2D", "\u4E2D"}, // a character outside the code page stays
    };
    for (const auto &c : cases) {
        // The conversion changes its argument in place, so it works on a copy of the constant
        // case.
        std::string text = c.ansiText;
        DOSCharsToUnicode(text);
        EXPECT_EQ(text, c.expected);
    }
}

TEST_F(CodecTest, DOSCharsToUnicodeTakesBrokenSequencesAsReplacementCharacters) {
    struct Case {
        std::string text, expected;
    };
    // A broken sequence gives one U+FFFD for each of its bytes, not one for the whole. After a
    // stray byte decoding goes on at once: C3 A9 is U+00E9, byte 0xE9 in Windows-1252, which code
    // page 437 shows as U+0398.
    const Case cases[] = {
        {"\xC3", "\uFFFD"},
        {"a\xE2\x82", "a\uFFFD\uFFFD"},                   // cut short at the end
        {"\xC0\x80z", "\uFFFD\uFFFDz"},                   // overlong
        {"\xED\xA0\x80", "\uFFFD\uFFFD\uFFFD"},           // a surrogate
        {"\xF4\x90\x80\x80", "\uFFFD\uFFFD\uFFFD\uFFFD"}, // beyond U+10FFFF
        {"\x80\xC3\xA9", "\uFFFD\u0398"},                 // a stray continuation byte
        {"\uFFFD\U0001F600", "\uFFFD\U0001F600"},         // valid, outside the code page
    };
    for (const auto &c : cases) {
        std::string text = c.text;
        DOSCharsToUnicode(text);
        EXPECT_EQ(text, c.expected) << c.text;
    }
}

// Every byte at every place of an ASCII run longer than a word of eight: the conversions that
// copy ASCII runs whole must convert the byte and keep the text around it.
TEST_F(CodecTest, EachByteConvertsAtEveryOffsetOfAnAsciiRun) {
    for (int b = 0; b < 256; ++b) {
        const std::string byte(1, static_cast<char>(b));
        const std::string unicode = DOSBytesToUnicode(byte);
        // The byte lands at offsets 0, 3, 6, 9, 12 and 15 of a text that is 20 bytes long each
        // time, so it falls into the first word of eight as well as the second.
        for (size_t before = 0; before <= 17; before += 3) {
            const std::string head(before, 'h'), tail(19 - before, 't');
            const std::string expected = head + unicode + tail;
            EXPECT_EQ(DOSBytesToUnicode(head + byte + tail), expected) << b << " " << before;
            std::string ansi = head + Win1252ToUtf8(byte) + tail;
            DOSCharsToUnicode(ansi);
            EXPECT_EQ(ansi, expected) << b << " " << before;
            const std::vector<uint8_t> bytes = UnicodeToDOSBytes(expected);
            // 0xFF is the one byte that does not come back: it decodes to U+00FF, whose DOS byte
            // is 0x98.
            EXPECT_EQ(std::string(bytes.begin(), bytes.end()),
                      head + (b == 0xFF ? std::string("\x98") : byte) + tail)
                << b << " " << before;
            EXPECT_EQ(UnicodeToDOSText(expected), std::string(bytes.begin(), bytes.end()));
        }
    }
}

TEST_F(CodecTest, DOSBytesRoundTripExceptFF) {
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    const std::vector<uint8_t> back = UnicodeToDOSBytes(DOSBytesToUnicode(all));
    ASSERT_EQ(back.size(), 256u);
    for (int b = 0; b < 255; ++b)
        EXPECT_EQ(back[b], b) << b;
    EXPECT_EQ(back[255], 0x98);
}

TEST_F(CodecTest, Win1252RoundTripsEveryByte) {
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    const std::string utf8 = Win1252ToUtf8(all);
    EXPECT_EQ(Utf8ToWin1252(utf8), all);
    // The bytes 81, 8D, 8F, 90 and 9D have no character in Windows-1252 and pass as the control
    // characters of the same number. Without that the round trip above would lose them.
    EXPECT_EQ(Win1252ToUtf8("\x80\x81\x8D\x8F\x90\x9D\x9F"),
              "\u20AC\u0081\u008D\u008F\u0090\u009D\u0178");
    EXPECT_EQ(Utf8ToWin1252("\u4E2D"), "?");
    EXPECT_EQ(Utf8ToWin1252("\xC3"), "?") << "a broken sequence";
}

TEST_F(CodecTest, CaseFolding) {
    EXPECT_TRUE(EqualNoCase("Logic", "LOGIC"));
    EXPECT_TRUE(EqualNoCase("\u00C9t\u00C9", "\u00E9t\u00E9"));
    // These pairs do not lie 32 apart as ASCII letters do: U+0178 folds to U+00FF and U+0160 to
    // U+0161.
    EXPECT_TRUE(EqualNoCase("\u0178\u0160", "\u00FF\u0161"));
    EXPECT_FALSE(EqualNoCase("Logic", "Logic1"));
    // In plain byte order 'B' (0x42) comes before 'a' (0x61), so this holds just because case is
    // folded first.
    EXPECT_LT(CompareNoCase("apple", "Banana"), 0);
    EXPECT_GT(CompareNoCase("Logic10", "logic1"), 0);
    EXPECT_LT(CompareNoCase("[", "a"), 0) << "folding to lower case puts '[' before letters";
    EXPECT_EQ(CompareNoCase("Zé", "zÉ"), 0);
    EXPECT_EQ(UCase("demo\u00E9"), "DEMO\u00C9");
    // U+00D7 stands among the accented capitals, and adding 32 as for its neighbours would turn it
    // into the division sign U+00F7.
    EXPECT_EQ(LCase("DEMO\u00D7"), "demo\u00D7") << "the multiplication sign has no case";
    // Characters are counted and not bytes: the text takes 1 + 2 + 3 = 6 bytes.
    EXPECT_EQ(CharCount("a\u00E9\u4E2D"), 3u);
}

} // namespace
} // namespace halvex
