// The DIR entry codec, the version-3 header and the empty DIR files of a new game.

#include <gtest/gtest.h>

#include "base/library_state.h"
#include "storage/dir_layout.h"

namespace halvex {
namespace {

using Bytes = std::vector<uint8_t>;

// Fixes the byte layout of DIR files. An entry packs the volume into the top 4 bits and the
// location into the other 20 of its three bytes, a version-3 file puts four offsets ahead of its
// sections, and a new game starts with empty entries.
TEST(DirLayoutTest, EntryCodec) {
    struct Case {
        uint8_t volume;
        int32_t loc;
        DirEntryBytes bytes;
    };
    const Case cases[] = {
        {15, 16, {0xF0, 0x00, 0x10}},     {3, 300, {0x30, 0x01, 0x2C}},
        {0, 0, {0x00, 0x00, 0x00}},       {14, 0xFFFFF, {0xEF, 0xFF, 0xFF}},
        {1, 0x12345, {0x11, 0x23, 0x45}},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(EncodeDirEntry(c.volume, c.loc), c.bytes);
        auto entry = DecodeDirEntry(c.bytes[0], c.bytes[1], c.bytes[2]);
        ASSERT_TRUE(entry);
        EXPECT_EQ(entry->Volume, c.volume);
        EXPECT_EQ(entry->Loc, c.loc);
    }
    // A first byte of 0xFF alone marks an empty entry; the other two do not matter.
    EXPECT_FALSE(DecodeDirEntry(0xFF, 0x12, 0x34));
    EXPECT_FALSE(DecodeDirEntry(0xFF, 0xFF, 0xFF));
}

TEST(DirLayoutTest, Version3HeaderSections) {
    const Bytes file = {0x08, 0x00, 0x0B, 0x00, 0x0E, 0x00, 0x11, 0x00, 1,  2, 3,
                        4,    5,    6,    7,    8,    9,    10,   11,   12, 13};
    struct Case {
        AGIResType type;
        int32_t start, end;
    };
    const Case cases[] = {
        {rtLogic, 8, 11}, {rtPicture, 11, 14}, {rtView, 14, 17}, {rtSound, 17, 21}};
    for (const auto &c : cases) {
        auto section = V3DirSection(file, c.type);
        EXPECT_EQ(section.Start, c.start) << c.type;
        EXPECT_EQ(section.End, c.end) << c.type;
    }
    EXPECT_EQ(DirEntryCount(3), 1);
    // A partial entry is dropped: 7 bytes hold two entries.
    EXPECT_EQ(DirEntryCount(7), 2);
    EXPECT_EQ(DirEntryCount(8), 2);
}

TEST(DirLayoutTest, EmptyFilesOfANewGame) {
    EXPECT_EQ(EmptyV2DirFile(), Bytes(768, 0xFF));
    const Bytes v3 = EmptyV3DirFile();
    // 8 header bytes plus four sections of 256 entries, 768 bytes each; the offsets are therefore
    // 8, 776, 1544 and 2312.
    ASSERT_EQ(v3.size(), 3080u);
    EXPECT_EQ(Bytes(v3.begin(), v3.begin() + 8),
              (Bytes{0x08, 0x00, 0x08, 0x03, 0x08, 0x06, 0x08, 0x09}));
    EXPECT_EQ(Bytes(v3.begin() + 8, v3.end()), Bytes(3072, 0xFF));
    State() = LibraryState{};
    InitLibraryGlobals();
    EXPECT_EQ(V2DirFileName(rtLogic), "LOGDIR");
    EXPECT_EQ(V2DirFileName(rtPicture), "PICDIR");
    EXPECT_EQ(V2DirFileName(rtSound), "SNDDIR");
    EXPECT_EQ(V2DirFileName(rtView), "VIEWDIR");
    EXPECT_EQ(V3DirFileName("KQ4"), "KQ4DIR");
}

} // namespace
} // namespace halvex
