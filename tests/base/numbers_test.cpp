/*
 * Checks the number helpers: text to number, rounding with range checks, hexadecimal text, and
 * shifts on bytes and 32-bit values. Val accepts a leading number and ignores the rest, while
 * ParseNumber needs the whole text to be a number. The range-checked conversions return nullopt
 * when a value does not fit.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "base/numbers.h"

namespace halvex {
namespace {

TEST(Numbers, ValReadsLeadingNumber) {
    struct Case {
        std::string text;
        double value;
    };
    // Spaces between digits are skipped, so "1 2 3" gives 123. Eight hex digits form a signed
    // 32-bit value, so &HFFFFFFFF is -1.
    const Case cases[] = {
        {"12abc", 12}, {"  -3.5x", -3.5}, {"1 2 3", 123},     {"abc", 0},
        {"", 0},       {"&HFF", 255},     {"&HFFFFFFFF", -1}, {"&O17", 15},
        {"1e3", 1000}, {".5", 0.5},       {"2.917", 2.917},   {"-", 0},
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(Val(c.text), c.value) << c.text;
}

TEST(Numbers, ParseNumberNeedsWholeText) {
    struct Case {
        std::string text;
        std::optional<double> value;
    };
    const Case cases[] = {
        {"42", 42},         {" -7 ", -7},        {"1.5", 1.5},  {"&H00A000A0", 0xA000A0},
        {"&HFFFFFFFF", -1}, {"&h10", 16},        {"12abc", {}}, {"", {}},
        {"&H", {}},         {"&H123456789", {}}, {"&HG", {}},   {"1e2", 100},
        {"True", {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ParseNumber(c.text), c.value) << c.text;
}

TEST(Numbers, RoundingAndRanges) {
    EXPECT_EQ(RoundHalfEven(2.5), 2);
    EXPECT_EQ(RoundHalfEven(3.5), 4);
    EXPECT_EQ(RoundHalfEven(-2.5), -2);
    // The range applies after rounding, so a fraction above the largest value still fits when it
    // rounds down.
    EXPECT_EQ(ToLong(2147483647.4), 2147483647);
    EXPECT_EQ(ToLong(2147483648.0), std::nullopt);
    EXPECT_EQ(ToLong(-2147483648.0), INT32_MIN);
    EXPECT_EQ(ToLong(std::nan("")), std::nullopt);
    EXPECT_EQ(ToInteger(32767.5), std::nullopt) << "rounds to 32768";
    EXPECT_EQ(ToInteger(-32768), -32768);
    EXPECT_EQ(ToByte(255.4), 255);
    EXPECT_EQ(ToByte(-0.4), 0);
    EXPECT_EQ(ToByte(256), std::nullopt);
    EXPECT_EQ(BoolText(true), "True");
}

TEST(Numbers, HexText) {
    EXPECT_EQ(Hex2(0), "00");
    EXPECT_EQ(Hex2(10), "0A");
    EXPECT_EQ(Hex2(255), "FF");
    EXPECT_EQ(Hex2(256), "100");
    // Negative values print as their 32-bit pattern. The width is a minimum and never cuts digits.
    EXPECT_EQ(Hex2(-1), "FFFFFFFF");
    EXPECT_EQ(HexPad(170, 8), "000000AA");
    EXPECT_EQ(HexPad(4096, 2), "1000");
    EXPECT_EQ(HexPad(-1, 4), "FFFFFFFF");
}

TEST(Numbers, ShiftsAndLog) {
    EXPECT_EQ(ShiftLeftByte(0x81, 1), 0x02);
    EXPECT_EQ(ShiftLeftByte(0xFF, 8), 0);
    EXPECT_EQ(ShiftRightByte(0x81, 4), 0x08);
    EXPECT_EQ(ShiftLeftLong(0x40000000, 1), INT32_MIN);
    EXPECT_EQ(static_cast<uint32_t>(ShiftLeftLong(-1, 4)), 0xFFFFFFF0u);
    EXPECT_EQ(ShiftLeftLong(1, 32), 0);
    // The shift fills with zeros: 0x80000000 moved right by 7 is 0x01000000, not a negative
    // number.
    EXPECT_EQ(ShiftRightLong(INT32_MIN, 7), 0x01000000);
    EXPECT_EQ(ShiftRightLong(-1, 21), 0x7FF);
    EXPECT_DOUBLE_EQ(Log10(1000), 3);
    EXPECT_EQ(Log10(0), 0);
    EXPECT_EQ(Log10(-5), 0);
}

} // namespace
} // namespace halvex
