// The stand-alone picture: its initial state, step drawing, the pixel queries, IDs, clearing,
// copying, export, import and save to its own file.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "halvex/picture.h"
#include "pictures/picture_engine.h"
#include "pictures/picture_impl.h"
#include "storage/storage_test_game.h"
#include "support/test_support.h"

namespace halvex {
namespace {

using test::CaughtError;
using test::Lib;
using Bytes = std::vector<uint8_t>;

// Checks pictures that belong to no game, from construction to saving in a file of their own.
// PictureOf puts the bytes of a drawing stream into a new picture through SetPictureData, and the
// tests then read back pixels, positions, flags and error levels. Refused calls go through
// CaughtError, which hands back the raised error so that its number can be compared with Lib.
// ImplOf reaches the inner object where a test has to set a state directly. Each test makes its
// own pictures, so nothing carries over between tests.
std::shared_ptr<AGIPicture> PictureOf(const Bytes &bytes) {
    auto picture = std::make_shared<AGIPicture>();
    picture->SetPictureData(bytes);
    return picture;
}

TEST(PictureTest, ANewPicture) {
    AGIPicture picture;
    EXPECT_TRUE(picture.Loaded());
    EXPECT_TRUE(picture.IsDirty());
    EXPECT_FALSE(picture.InGame());
    EXPECT_EQ(picture.ID(), "NewPicture");
    // The end code 0xFF is the whole stream, so a new picture is valid to draw and gives blank
    // screens.
    EXPECT_EQ(picture.AllData(), Bytes{0xFF});
    EXPECT_EQ(picture.Size(), 1);
    EXPECT_EQ(picture.DrawPos(), -1);
    EXPECT_FALSE(picture.StepDraw());
    EXPECT_EQ(picture.PriBase(), 48);
    EXPECT_EQ(picture.BMPErrLevel(), 0);
    const auto vis = picture.VisData();
    // 160 columns by 168 rows make 26880 bytes, one for each pixel. Blank is 15 on the visual
    // screen and 4 on the priority screen.
    EXPECT_EQ(vis.size(), 26880u);
    EXPECT_TRUE(std::all_of(vis.begin(), vis.end(), [](uint8_t v) { return v == 15; }));
    const auto pri = picture.PriData();
    EXPECT_TRUE(std::all_of(pri.begin(), pri.end(), [](uint8_t v) { return v == 4; }));
    EXPECT_EQ(picture.BMPErrLevel(), 0);
}

TEST(PictureTest, MembersThatNeedTheBytesLoaded) {
    AGIPicture picture;
    picture.BkgdImgFile("back.png");
    // The file name is set before unloading because the setter itself needs the bytes, while the
    // two getters checked next still answer without them.
    picture.Unload();
    EXPECT_EQ(picture.BkgdImgFile(), "back.png");
    EXPECT_EQ(picture.BkgdShow(), false);
    const std::function<void()> calls[] = {
        [&] { picture.BkgdImgFile("x"); },    [&] { picture.BkgdPosition("x"); },
        [&] { picture.BkgdSize("x"); },       [&] { picture.BkgdTrans(1); },
        [&] { picture.BkgdShow(true); },      [&] { picture.PriBase(50); },
        [&] { picture.VisData(); },           [&] { picture.PriData(); },
        [&] { picture.CurrentToolStatus(); }, [&] { picture.DrawPos(3); },
        [&] { picture.DrawPos(); },           [&] { picture.StepDraw(true); },
        [&] { picture.StepDraw(); },          [&] { picture.VisPixel(0, 0); },
        [&] { picture.ObjOnWater(0, 0, 1); }, [&] { picture.Clear(); },
        [&] { picture.Export("x.pic"); },     [&] { picture.VisualBMP(); },
        [&] { picture.PriorityBMP(); },
    };
    // Each call must fail by itself with the same number and source. A member added to the table
    // is covered without further code.
    for (const auto &call : calls) {
        const auto e = CaughtError(call);
        EXPECT_EQ(e.Number(), Lib(563));
        EXPECT_EQ(e.Source(), "HALVEX.agiPicture");
    }
}

TEST(PictureTest, PriBaseIsClampedAndIs48OutsideALaterGame) {
    AGIPicture picture;
    picture.PriBase(200);
    // No game of interpreter 2.936 or later is open: the rule answers 48.
    EXPECT_EQ(picture.PriBase(), 48);
}

// DrawPos takes a variable by reference and writes the corrected position back, so both the
// picture and pos are checked. With 20 bytes, -5 becomes -1 and 100 becomes 19, the last index.
TEST(PictureTest, DrawPosIsKeptWithinTheData) {
    auto picture = PictureOf(Bytes(20, 0xF1));
    int32_t pos = -5;
    picture->DrawPos(pos);
    EXPECT_EQ(picture->DrawPos(), -1);
    EXPECT_EQ(pos, -1);
    pos = 100;
    picture->DrawPos(pos);
    EXPECT_EQ(picture->DrawPos(), 19);
    EXPECT_EQ(pos, 19);
    picture->DrawPos(7);
    EXPECT_EQ(picture->DrawPos(), 7);
    // The same value again keeps the screens: the bitmap handle stays.
    const int32_t handle = picture->VisualBMP();
    picture->DrawPos(7);
    EXPECT_EQ(picture->VisualBMP(), handle);
}

TEST(PictureTest, StepDrawingAndThePenAtDrawPos) {
    // Colour 1, a line (10,10)-(20,10), colour 2, a point (30,30).
    auto picture = PictureOf({0xF0, 0x01, 0xF6, 10, 10, 20, 10, 0xF0, 0x02, 0xFA, 30, 30, 0xFF});
    // Index 7 is the second 0xF0. The pen is reported as it stands before that command takes
    // effect, so it is still blue although the whole stream is drawn.
    picture->DrawPos(7);
    EXPECT_EQ(picture->VisPixel(30, 30), agGreen) << "without StepDraw everything is drawn";
    EXPECT_EQ(picture->CurrentToolStatus().VisColor, agBlue);
    // From here the drawing stops at the position as well: the line at indexes 2 to 6 is there,
    // the point at index 9 is not.
    picture->StepDraw(true);
    EXPECT_EQ(picture->VisPixel(30, 30), agWhite);
    EXPECT_EQ(picture->VisPixel(20, 10), agBlue);
    // Index 9 is the 0xFA command. The colour change at 7 and 8 now counts, so the pen is green,
    // but the point's coordinates lie beyond the position and it stays undrawn.
    picture->DrawPos(9);
    EXPECT_EQ(picture->VisPixel(30, 30), agWhite);
    EXPECT_EQ(picture->CurrentToolStatus().VisColor, agGreen);
    // With step drawing still on, -1 means the end of the stream, so the point appears again.
    picture->DrawPos(-1);
    EXPECT_EQ(picture->VisPixel(30, 30), agGreen);
}

TEST(PictureTest, PixelQueries) {
    // Priority 1 at rows 5 and 6 of column 10, 7 at row 7; water in row 20 from column 0 to 9;
    // priority 2 at (159,5); the visual screen gets colour 4 at (0,167).
    auto picture = PictureOf({0xF2, 0x01, 0xF6, 10,   5,    10,   6, 0xF2, 0x07, 0xF6, 10,
                              7,    0xF2, 0x03, 0xF6, 0,    20,   9, 20,   0xF2, 0x02, 0xF6,
                              159,  5,    0xF3, 0xF0, 0x04, 0xF6, 0, 167,  0xFF});
    // PixelPriority looks down the column past control values: rows 5 and 6 hold 1, row 7 holds 7,
    // so the answer is 7. Water, 3, is not skipped, as the query at (0,20) shows. PriPixel gives
    // the raw value instead.
    EXPECT_EQ(picture->PixelPriority(10, 5), 7);
    EXPECT_EQ(picture->PixelPriority(10, 7), 7);
    EXPECT_EQ(picture->PixelPriority(0, 20), 3);
    EXPECT_EQ(picture->PriPixel(10, 5), 1);
    EXPECT_EQ(picture->PixelControl(10, 5), 1);
    EXPECT_EQ(picture->PixelControl(9, 5), 4);
    // PixelControl returns the lowest value in a span. Twenty pixels from column 150 would reach
    // 169, so the span is cut at 159, where the 2 lies. Nine pixels end at 158 and see only the
    // blank 4.
    EXPECT_EQ(picture->PixelControl(150, 5, 20), 2) << "the span ends at column 159";
    EXPECT_EQ(picture->PixelControl(150, 5, 9), 4);
    EXPECT_EQ(picture->PixelControl(10, 5, 0), 15) << "an empty span returns at once";
    // Water must lie under the full length: columns 0 to 9 hold 3, so a length of 10 passes and 11
    // fails at column 10. A length of 0 is true even on a blank row.
    EXPECT_TRUE(picture->ObjOnWater(0, 20, 10));
    EXPECT_FALSE(picture->ObjOnWater(0, 20, 11));
    EXPECT_TRUE(picture->ObjOnWater(0, 0, 0));
    EXPECT_FALSE(picture->ObjOnWater(0, 0, 1));
    EXPECT_EQ(picture->VisPixel(0, 167), agRed);
    // Columns end at 159 and rows at 167. The last call has length 0 and still raises, so the
    // coordinates are checked before the empty span is answered.
    for (const auto &call : std::vector<std::function<void()>>{
             [&] { picture->VisPixel(160, 0); }, [&] { picture->PriPixel(0, 168); },
             [&] { picture->PixelPriority(200, 0); }, [&] { picture->PixelControl(160, 0); },
             [&] { picture->ObjOnWater(0, 255, 0); }}) {
        const auto e = CaughtError(call);
        EXPECT_EQ(e.Number(), Lib(621));
        EXPECT_EQ(e.Source(), "HALVEX.agiPicture");
    }
}

TEST(PictureTest, IDRules) {
    AGIPicture picture;
    picture.ID("Hall");
    // Setting the ID it already has is accepted without an error.
    picture.ID("Hall");
    EXPECT_EQ(picture.ID(), "Hall");
    EXPECT_EQ(CaughtError([&] { picture.ID(""); }).Number(), Lib(667));
    // SetID on the inner object forces an empty ID. Assigning an empty one must still raise, so
    // the test for empty has to come before any shortcut for an unchanged value.
    ImplOf(picture).SetID("");
    EXPECT_EQ(CaughtError([&] { picture.ID(""); }).Number(), Lib(667));
    // A long ID is cut to its first 64 characters instead of being refused.
    picture.ID(std::string(70, 'p'));
    EXPECT_EQ(picture.ID(), std::string(64, 'p'));
}

TEST(PictureTest, ClearLeavesTheEndCodeOnly) {
    auto picture = PictureOf({0xF0, 0x35, 0xF6, 1, 1, 0xFF});
    // 0x35 is 53, beyond the colours 0 to 15. The stream therefore starts with an error level,
    // which shows that Clear really resets it.
    EXPECT_EQ(picture->BMPErrLevel(), pebBadColor);
    picture->Clear();
    EXPECT_EQ(picture->AllData(), Bytes{0xFF});
    // Clear leaves the position at 1, one past index 0 of the single byte that remains.
    EXPECT_EQ(picture->DrawPos(), 1);
    EXPECT_TRUE(picture->IsDirty());
    EXPECT_EQ(picture->BMPErrLevel(), 0);
    EXPECT_EQ(picture->VisPixel(1, 1), agWhite);
}

TEST(PictureTest, SetPictureDataRedrawsAndMarksDirty) {
    AGIPicture picture;
    // A new picture is already dirty, so the flag is lowered first. Otherwise the check after
    // SetPictureData would prove nothing.
    ImplOf(picture).SetDirty(false);
    // The stream sets colour 1 and fills from (0,0) but has no closing 0xFF. The error level
    // becomes 8, yet the fill stays on the screen.
    Bytes data = {0xF0, 0x01, 0xF8, 0x00, 0x00};
    picture.SetPictureData(data);
    EXPECT_TRUE(picture.IsDirty());
    EXPECT_EQ(picture.BMPErrLevel(), 8);
    EXPECT_EQ(picture.VisPixel(80, 80), agBlue) << "the screens as drawn up to the failure";
}

TEST(PictureTest, SetPictureCopiesPropertiesBytesAndFlags) {
    auto source = PictureOf({0xF0, 0x02, 0xF8, 0x00, 0x00, 0xFF});
    source->ID("Source");
    source->Description("about it");
    source->BkgdImgFile("b.png");
    source->BkgdShow(true);
    source->BkgdTrans(40);
    source->BkgdPosition("1,2");
    source->BkgdSize("3,4");
    AGIPicture copy;
    // The position 0 differs from the -1 of a new picture, so the last check can tell that
    // SetPicture left it alone. Step drawing is off, so the fill still shows at (5,5).
    copy.DrawPos(0);
    copy.SetPicture(*source);
    EXPECT_EQ(copy.ID(), "Source");
    EXPECT_EQ(copy.Description(), "about it");
    EXPECT_EQ(copy.BkgdImgFile(), "b.png");
    EXPECT_TRUE(copy.BkgdShow());
    EXPECT_EQ(copy.BkgdTrans(), 40);
    EXPECT_EQ(copy.BkgdPosition(), "1,2");
    EXPECT_EQ(copy.BkgdSize(), "3,4");
    EXPECT_EQ(copy.AllData(), source->AllData());
    EXPECT_EQ(copy.VisPixel(5, 5), agGreen);
    EXPECT_TRUE(copy.IsDirty());
    EXPECT_EQ(copy.DrawPos(), 0) << "step drawing is not copied";
}

TEST(PictureTest, ExportNamesAStandAlonePictureAfterItsFile) {
    test::TempDir dir;
    auto picture = PictureOf({0xF0, 0x01, 0xFF});
    picture->Export(dir.dir() + "house.pic");
    EXPECT_EQ(picture->ID(), "house.pic");
    EXPECT_FALSE(picture->IsDirty());
    EXPECT_EQ(test::ReadFileBytes(dir.path() / "house.pic"), (Bytes{0xF0, 0x01, 0xFF}));
    picture->SetPictureData(Bytes{0xFF});
    // With false as the second argument the file is written but the picture keeps its dirty flag,
    // which SetPictureData had raised again.
    picture->Export(dir.dir() + "other.pic", false);
    EXPECT_TRUE(picture->IsDirty());
}

TEST(PictureTest, ImportTakesTheFileOrRaises) {
    test::TempDir dir;
    test::WriteFileBytes(dir.path() / "tree.pic", {0xF0, 0x02, 0xF8, 1, 1, 0xFF});
    test::WriteFileBytes(dir.path() / "empty.pic", {});
    AGIPicture picture;
    picture.Import(dir.dir() + "tree.pic");
    EXPECT_EQ(picture.ID(), "tree.pic");
    EXPECT_FALSE(picture.IsDirty());
    EXPECT_EQ(picture.VisPixel(100, 100), agGreen);
    // Each failure has its own number: no name given, no such file, and a file without any bytes.
    // A new picture is used for each one, so the kept ID shows that a failed import changes
    // nothing there.
    const struct {
        std::string File;
        int Id;
    } failures[] = {{"", 604}, {dir.dir() + "missing.pic", 524}, {dir.dir() + "empty.pic", 605}};
    for (const auto &f : failures) {
        AGIPicture other;
        other.ID("Kept");
        EXPECT_EQ(CaughtError([&] { other.Import(f.File); }).Number(), Lib(f.Id)) << f.File;
        EXPECT_EQ(other.ID(), "Kept");
    }
}

TEST(PictureTest, SaveWritesAStandAlonePictureToItsOwnFile) {
    test::TempDir dir;
    auto picture = PictureOf({0xF0, 0x01, 0xFF});
    // Without a file nothing can be written: the picture stays changed.
    picture->Save();
    EXPECT_TRUE(picture->IsDirty());
    // Export ties the picture to own.pic. The later Save takes no name and writes the new bytes to
    // that file.
    picture->Export(dir.dir() + "own.pic");
    picture->SetPictureData(Bytes{0xF0, 0x03, 0xFF});
    picture->Save();
    EXPECT_FALSE(picture->IsDirty());
    EXPECT_EQ(test::ReadFileBytes(dir.path() / "own.pic"), (Bytes{0xF0, 0x03, 0xFF}));
    // A file that cannot be written is reported and the picture stays changed.
    std::filesystem::remove_all(dir.path());
    // The folder is gone by now, so the write must fail. New bytes make the picture dirty
    // beforehand, and the failed Save must not lower that flag.
    picture->SetPictureData(Bytes{0xFF});
    EXPECT_EQ(CaughtError([&] { picture->Save(); }).Number(), Lib(582));
    EXPECT_TRUE(picture->IsDirty());
}

} // namespace
} // namespace halvex
