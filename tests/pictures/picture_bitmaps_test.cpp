// The picture's two screen bitmaps: contents and colours, when they are rebuilt, error 610 with
// its partial clean-up, and their release.

#include <gtest/gtest.h>

#include "base/library_state.h"
#include "halvex/bitmap.h"
#include "halvex/picture.h"
#include "platform/gdi.h"
#include "storage/storage_test_game.h"

namespace halvex {
namespace {

using platform::FailNextCall;
using platform::GdiCall;
using platform::LiveObjectCount;
using test::CaughtError;
using test::Lib;
using Bytes = std::vector<uint8_t>;

// Colour 1 over the screen's left half, priority 9 over its top rows 0-9.
const Bytes kHalves = {0xF0, 0x00, 0xF6, 80,   0, 80, 167, 0xF0, 0x01, 0xF8, 0, 0,
                       0xF1, 0xF2, 0x09, 0xF6, 0, 10, 159, 10,   0xF8, 0,    0, 0xFF};

TEST(PictureBitmapsTest, TheBitmapsHoldTheScreensInTheGameColours) {
    AGIPicture picture;
    picture.SetPictureData(kHalves);
    const auto vis = ReadBitmap(picture.VisualBMP());
    const auto pri = ReadBitmap(picture.PriorityBMP());
    ASSERT_TRUE(vis && pri);
    EXPECT_EQ(vis->Width, 160);
    EXPECT_EQ(vis->Height, 168);
    const auto &colours = State().EGARevColor;
    EXPECT_EQ(vis->Palette, std::vector<uint32_t>(colours.begin(), colours.end()));
    EXPECT_EQ(pri->Palette, vis->Palette);
    EXPECT_EQ(vis->Pixels[5 * 160 + 10], colours[1]);
    EXPECT_EQ(vis->Pixels[5 * 160 + 80], colours[0]);
    EXPECT_EQ(vis->Pixels[5 * 160 + 100], colours[15]);
    EXPECT_EQ(pri->Pixels[5 * 160 + 100], colours[9]) << "priority p shows as colour p";
    EXPECT_EQ(pri->Pixels[50 * 160 + 100], colours[4]);
}

TEST(PictureBitmapsTest, HandlesStayUntilTheScreensChange) {
    AGIPicture picture;
    picture.SetPictureData(kHalves);
    const int32_t first = picture.VisualBMP();
    const int32_t firstPri = picture.PriorityBMP();
    EXPECT_NE(first, 0);
    EXPECT_EQ(picture.VisualBMP(), first);
    EXPECT_EQ(picture.PriorityBMP(), firstPri);
    picture.StepDraw(true);
    const int32_t second = picture.VisualBMP();
    EXPECT_NE(second, first);
    EXPECT_FALSE(ReadBitmap(first)) << "the old device context is released";
    EXPECT_FALSE(ReadBitmap(firstPri));
    picture.DrawPos(3);
    EXPECT_NE(picture.PriorityBMP(), second);
}

TEST(PictureBitmapsTest, ANewPaletteShowsAfterTheNextRebuild) {
    auto &colours = State().EGARevColor;
    const uint32_t saved = colours[15];
    AGIPicture picture;
    const int32_t before = picture.VisualBMP();
    colours[15] = 0x123456;
    EXPECT_EQ(ReadBitmap(picture.VisualBMP())->Pixels[0], saved);
    picture.StepDraw(true);
    EXPECT_EQ(ReadBitmap(picture.VisualBMP())->Pixels[0], 0x123456u);
    EXPECT_NE(picture.VisualBMP(), before);
    colours[15] = saved;
}

TEST(PictureBitmapsTest, AFailedPriorityBitmapKeepsTheVisualOneAndRebuildsNextTime) {
    const struct {
        GdiCall Call;
        int32_t Left; // objects still alive after the failure: the visual DC and section
    } cases[] = {{GdiCall::CreateCompatibleDC, 2},
                 {GdiCall::CreateDIBSection, 2},
                 {GdiCall::SelectObject, 2}};
    for (const auto &c : cases) {
        const int32_t baseline = LiveObjectCount();
        AGIPicture picture;
        // New bytes through the resource interface: the screens are out of date, not redrawn.
        picture.SetData(kHalves);
        // The second call of the kind is the priority bitmap's.
        FailNextCall(c.Call, 1);
        const auto e = CaughtError([&] { picture.VisualBMP(); });
        EXPECT_EQ(e.Number(), Lib(610));
        EXPECT_EQ(e.Source(), "HALVEX.agiPicture");
        EXPECT_EQ(LiveObjectCount() - baseline, c.Left);
        // The screens are drawn even so.
        EXPECT_EQ(picture.VisPixel(10, 100), agBlue);
        const int32_t handle = picture.VisualBMP();
        EXPECT_TRUE(ReadBitmap(handle));
        EXPECT_TRUE(ReadBitmap(picture.PriorityBMP()));
        EXPECT_EQ(LiveObjectCount() - baseline, 4);
    }
}

TEST(PictureBitmapsTest, AFailedVisualBitmapLeavesNothing) {
    for (const GdiCall call :
         {GdiCall::CreateCompatibleDC, GdiCall::CreateDIBSection, GdiCall::SelectObject}) {
        const int32_t baseline = LiveObjectCount();
        AGIPicture picture;
        FailNextCall(call);
        EXPECT_EQ(CaughtError([&] { picture.PriorityBMP(); }).Number(), Lib(610));
        EXPECT_EQ(LiveObjectCount(), baseline);
        // A failure while answering a pixel query is not reported.
        FailNextCall(call);
        EXPECT_EQ(picture.VisPixel(0, 0), agWhite);
        EXPECT_EQ(LiveObjectCount(), baseline);
    }
}

TEST(PictureBitmapsTest, UnloadAndDestructionReleaseTheBitmaps) {
    const int32_t baseline = LiveObjectCount();
    {
        AGIPicture picture;
        picture.VisualBMP();
        EXPECT_EQ(LiveObjectCount() - baseline, 4);
        picture.Unload();
        EXPECT_EQ(LiveObjectCount(), baseline);
        EXPECT_EQ(CaughtError([&] { picture.PriorityBMP(); }).Number(), Lib(563));
        picture.SetPictureData(Bytes{0xFF});
        picture.PriorityBMP();
        EXPECT_EQ(LiveObjectCount() - baseline, 4);
        // Selecting an old bitmap back fails: the section is freed all the same.
        FailNextCall(GdiCall::SelectObject);
        picture.Unload();
        EXPECT_EQ(LiveObjectCount(), baseline);
        picture.SetPictureData(Bytes{0xFF});
    }
    EXPECT_EQ(LiveObjectCount(), baseline);
}

} // namespace
} // namespace halvex
