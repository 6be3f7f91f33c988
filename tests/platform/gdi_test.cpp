// The in-memory device contexts and bitmaps, and the host's bitmap reader.

#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "halvex/bitmap.h"
#include "platform/gdi.h"

namespace halvex::platform {
namespace {

// Checks device contexts and bitmaps kept in memory, and ReadBitmap, which turns either kind of
// handle into an image. Header builds the description that CreateDIBSection needs; tests write
// pixels through the returned pointer and read them back as colours. A bitmap stays bound to the
// context it is selected into, so contexts are deleted before their bitmaps.
BITMAPINFO Header(int32_t width, int32_t height, uint16_t bits, std::vector<uint32_t> colors = {}) {
    BITMAPINFO info;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biBitCount = bits;
    // The count has to be taken before the next line moves the colours away.
    info.bmiHeader.biClrUsed = static_cast<uint32_t>(colors.size());
    info.bmiColors = std::move(colors);
    return info;
}

TEST(Gdi, HandlesAreNonZeroAndNeverReused) {
    // Contexts and bitmaps go into one set, so a number shared between the two kinds fails as
    // well. Both are deleted in each round, which would expose any reuse of freed numbers.
    std::set<int32_t> seen;
    for (int i = 0; i < 50; ++i) {
        const HDC dc = CreateCompatibleDC(0);
        void *bits = nullptr;
        const HBITMAP bmp = CreateDIBSection(dc, Header(2, -2, 32), DIB_RGB_COLORS, &bits);
        ASSERT_NE(dc, 0);
        ASSERT_NE(bmp, 0);
        EXPECT_TRUE(seen.insert(dc).second);
        EXPECT_TRUE(seen.insert(bmp).second);
        EXPECT_TRUE(DeleteObject(bmp));
        EXPECT_TRUE(DeleteDC(dc));
    }
}

TEST(Gdi, SelectionRulesAndLifetime) {
    // The count is compared with its value at the start, so objects left by other tests do not
    // matter.
    const int32_t before = LiveObjectCount();
    const HDC dc = CreateCompatibleDC(0);
    const HDC other = CreateCompatibleDC(0);
    const HBITMAP bmp = CreateDIBSection(dc, Header(1, 1, 32), DIB_RGB_COLORS, nullptr);
    const HGDIOBJ previous = SelectObject(dc, bmp);
    EXPECT_NE(previous, 0) << "a new context has an object to hand back";
    EXPECT_EQ(SelectObject(other, bmp), 0) << "a bitmap lives in one context at a time";
    EXPECT_FALSE(DeleteObject(bmp)) << "a selected bitmap cannot be deleted";
    // Selecting the earlier object again hands back the bitmap and releases it, so the deletion
    // refused above now succeeds, once.
    EXPECT_EQ(SelectObject(dc, previous), bmp);
    EXPECT_TRUE(DeleteObject(bmp));
    EXPECT_FALSE(DeleteObject(bmp));
    // SetBkColor returns the colour it replaces, white at first. After the context is deleted it
    // returns 0xFFFFFFFF, which cannot be mistaken for a 24-bit colour.
    EXPECT_EQ(SetBkColor(dc, 0x123456), 0xFFFFFFu);
    EXPECT_EQ(SetBkColor(dc, 0), 0x123456u);
    EXPECT_TRUE(DeleteDC(dc));
    EXPECT_TRUE(DeleteDC(other));
    EXPECT_FALSE(DeleteDC(dc));
    EXPECT_EQ(SetBkColor(dc, 0), 0xFFFFFFFFu);
    EXPECT_EQ(LiveObjectCount(), before);
}

TEST(Gdi, RefusesUnusableHeaders) {
    const HDC dc = CreateCompatibleDC(0);
    EXPECT_EQ(CreateDIBSection(dc, Header(0, 1, 32), DIB_RGB_COLORS, nullptr), 0);
    EXPECT_EQ(CreateDIBSection(dc, Header(1, 0, 32), DIB_RGB_COLORS, nullptr), 0);
    EXPECT_EQ(CreateDIBSection(dc, Header(1, 1, 24), DIB_RGB_COLORS, nullptr), 0);
    // The offset makes a handle number far beyond those given out, standing for a context that
    // does not exist.
    EXPECT_EQ(CreateDIBSection(dc + 1000000, Header(1, 1, 32), DIB_RGB_COLORS, nullptr), 0);
    DeleteDC(dc);
}

TEST(Gdi, InjectedFailuresHitOnlyTheNextCall) {
    FailNextCall(GdiCall::CreateCompatibleDC);
    EXPECT_EQ(CreateCompatibleDC(0), 0);
    const HDC dc = CreateCompatibleDC(0);
    EXPECT_NE(dc, 0);
    // The failure waits for the function it names: CreateDIBSection runs in between and is not
    // affected. The second SelectObject succeeds, so the failure is used up by one call.
    FailNextCall(GdiCall::SelectObject);
    const HBITMAP bmp = CreateDIBSection(dc, Header(1, 1, 32), DIB_RGB_COLORS, nullptr);
    EXPECT_EQ(SelectObject(dc, bmp), 0);
    EXPECT_NE(SelectObject(dc, bmp), 0);
    DeleteDC(dc);
    DeleteObject(bmp);
}

TEST(ReadBitmap, ThirtyTwoBitRowsComeBackTopDownWhicheverWayTheyAreStored) {
    // A negative height stores the top row first, a positive one the bottom row first. The same
    // memory thus reads as 1 to 6 for -2, and as 4, 5, 6, 1, 2, 3 for 2.
    for (int32_t height : {-2, 2}) {
        const HDC dc = CreateCompatibleDC(0);
        void *bits = nullptr;
        const HBITMAP bmp = CreateDIBSection(dc, Header(3, height, 32), DIB_RGB_COLORS, &bits);
        ASSERT_NE(bits, nullptr);
        // Memory rows: first row 1, 2, 3; second row 4, 5, 6.
        const uint32_t stored[] = {0x000001, 0x000002, 0x000003, 0xFF000004, 0x000005, 0x000006};
        // The fourth value carries 0xFF in its top byte and must come back as plain 4, since only
        // the three colour bytes count.
        std::memcpy(bits, stored, sizeof stored);
        SelectObject(dc, bmp);
        for (int32_t handle : {dc, bmp}) {
            auto image = halvex::ReadBitmap(handle);
            ASSERT_TRUE(image.has_value());
            EXPECT_EQ(image->Width, 3);
            EXPECT_EQ(image->Height, 2);
            EXPECT_TRUE(image->Palette.empty());
            const std::vector<uint32_t> topDown = height < 0
                                                      ? std::vector<uint32_t>{1, 2, 3, 4, 5, 6}
                                                      : std::vector<uint32_t>{4, 5, 6, 1, 2, 3};
            EXPECT_EQ(image->Pixels, topDown) << "height " << height;
        }
        // Deleting the context first releases the bitmap; in the other order DeleteObject would
        // refuse it and the handle would still be readable.
        DeleteDC(dc);
        DeleteObject(bmp);
        EXPECT_FALSE(halvex::ReadBitmap(bmp).has_value());
        EXPECT_FALSE(halvex::ReadBitmap(dc).has_value());
    }
    EXPECT_FALSE(halvex::ReadBitmap(0).has_value());
}

TEST(ReadBitmap, EightBitPixelsGoThroughThePalette) {
    const HDC dc = CreateCompatibleDC(0);
    void *bits = nullptr;
    const HBITMAP bmp = CreateDIBSection(dc, Header(5, -1, 8, {0x000000, 0xAA5500, 0x123456}),
                                         DIB_RGB_COLORS, &bits);
    // Rows are padded to a multiple of four bytes, so five pixels take eight. The three 99s are
    // padding and must not show up as pixels, while the index without an entry reads as 0.
    const uint8_t row[8] = {2, 1, 0, 7, 1, 99, 99, 99}; // index 7 has no palette entry
    std::memcpy(bits, row, sizeof row);
    SelectObject(dc, bmp);
    auto image = halvex::ReadBitmap(dc);
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->Palette, (std::vector<uint32_t>{0x000000, 0xAA5500, 0x123456}));
    EXPECT_EQ(image->Pixels, (std::vector<uint32_t>{0x123456, 0xAA5500, 0, 0, 0xAA5500}));
    DeleteDC(dc);
    DeleteObject(bmp);
}

TEST(ReadBitmap, ASectionShowsTheCallersMemoryAsItStandsAndOwnMemoryStartsCleared) {
    const BITMAPINFO info = Header(4, -2, 8, {0x000000, 0xAA5500, 0x123456});
    const HDC dc = CreateCompatibleDC(0);
    uint8_t memory[8] = {2, 1, 0, 2, 1, 1, 2, 0};
    void *bits = nullptr;
    const HBITMAP section = CreateDIBSection(dc, info, DIB_RGB_COLORS, &bits, memory);
    EXPECT_EQ(bits, memory);
    SelectObject(dc, section);
    EXPECT_EQ(
        halvex::ReadBitmap(dc)->Pixels,
        (std::vector<uint32_t>{0x123456, 0xAA5500, 0, 0x123456, 0xAA5500, 0xAA5500, 0x123456, 0}));
    // Index 7 is the last pixel of the second row. It was 0 and must now read as palette entry 1,
    // through the bitmap handle this time.
    memory[7] = 1;
    EXPECT_EQ(halvex::ReadBitmap(section)->Pixels[7], 0xAA5500u) << "no copy is taken";
    // Without a memory argument the bitmap gets its own storage and bits is pointed at that
    // instead.
    const HBITMAP own = CreateDIBSection(dc, info, DIB_RGB_COLORS, &bits);
    EXPECT_NE(bits, memory);
    EXPECT_EQ(halvex::ReadBitmap(own)->Pixels, std::vector<uint32_t>(8, 0));
    DeleteDC(dc);
    DeleteObject(section);
    DeleteObject(own);
}

} // namespace
} // namespace halvex::platform
