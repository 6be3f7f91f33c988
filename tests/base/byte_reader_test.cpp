/*
 * Walks small byte arrays with a bounds-checked reader: values come out in either byte order, and
 * a read, seek or sub-range that would pass the end gives an empty or false result without moving
 * the position.
 */
#include "base/byte_reader.h"

#include <gtest/gtest.h>

#include <array>

using halvex::ByteReader;

TEST(ByteReader, ReadsBothByteOrdersAndFailsAtTheEnd) {
    const std::array<std::uint8_t, 5> bytes{0x34, 0x12, 0x12, 0x34, 0xAB};
    ByteReader r(bytes);
    EXPECT_EQ(r.U16LE(), 0x1234);
    EXPECT_EQ(r.U16BE(), 0x1234);
    EXPECT_EQ(r.U16LE(), std::nullopt);
    EXPECT_EQ(r.Pos(), 4u); // a failed read does not move
    EXPECT_EQ(r.Peek8(), 0xAB);
    EXPECT_EQ(r.U8(), 0xAB);
    EXPECT_TRUE(r.AtEnd());
    EXPECT_EQ(r.U8(), std::nullopt);
    EXPECT_EQ(r.Peek8(), std::nullopt);
}

TEST(ByteReader, SeekSkipAndSubRangesStayInBounds) {
    const std::array<std::uint8_t, 6> bytes{1, 2, 3, 4, 5, 6};
    ByteReader r(bytes);
    EXPECT_FALSE(r.Seek(7));
    EXPECT_EQ(r.Pos(), 0u);
    EXPECT_TRUE(r.Seek(6));
    EXPECT_FALSE(r.Skip(1));
    EXPECT_TRUE(r.Seek(2));
    // From position 2 the bytes 3, 4, 5, 6 are taken lowest first, giving 0x06050403.
    EXPECT_EQ(r.U32LE(), 0x06050403u);

    EXPECT_FALSE(r.Sub(4, 3).has_value());
    // Even an empty range is refused when it starts past the end: 7 lies beyond the 6 bytes.
    EXPECT_FALSE(r.Sub(7, 0).has_value());
    auto sub = r.Sub(1, 2);
    ASSERT_TRUE(sub.has_value());
    EXPECT_EQ(sub->Size(), 2u);
    EXPECT_EQ(sub->U16BE(), 0x0203);
    EXPECT_EQ(sub->U8(), std::nullopt);

    ByteReader from = *r.From(5);
    auto tail = from.Bytes(1);
    ASSERT_TRUE(tail.has_value());
    EXPECT_EQ((*tail)[0], 6);
    EXPECT_FALSE(from.Bytes(1).has_value());
    // A starting position past the end is cut back to the size, here from 99 to 6.
    EXPECT_EQ(ByteReader(bytes, 99).Pos(), 6u);
}
