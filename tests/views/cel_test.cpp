// Cels: pixel access, whole-array access, resizing, copying and the cel bitmap.

#include <gtest/gtest.h>

#include "base/library_state.h"
#include "halvex/bitmap.h"
#include "platform/gdi.h"
#include "support/test_support.h"
#include "views/cel_impl.h"
#include "views/view_test_support.h"

namespace halvex {
namespace {

using test::MakeCel;
using test::Rows;
using test::RowsOf;

// Each test starts from fresh library globals. The palette is put back afterwards because it is
// shared state and one test changes an entry.
class CelTest : public ::testing::Test {
protected:
    void SetUp() override { InitLibraryGlobals(); }
    void TearDown() override { ResetDefaultPalette(); }
};

TEST_F(CelTest, NewCelIsOneBlackPixel) {
    AGICel cel;
    EXPECT_EQ(cel.Width(), 1);
    EXPECT_EQ(cel.Height(), 1);
    EXPECT_EQ(cel.TransColor(), agBlack);
    EXPECT_EQ(cel.CelData(0, 0), agBlack);
    EXPECT_EQ(cel.Index(), 0);
}

TEST_F(CelTest, PixelOutsideTheCelRaisesSubscriptOutOfRange) {
    auto cel = MakeCel({"123", "456"});
    // For a cel of 3 by 2, the first two are one step past the right and the bottom edge.
    const std::pair<uint8_t, uint8_t> outside[] = {{3, 0}, {0, 2}, {255, 255}};
    for (auto [x, y] : outside) {
        try {
            cel->CelData(x, y, agWhite);
            ADD_FAILURE() << "no error at " << int(x) << "," << int(y);
        } catch (const AGIError &e) {
            EXPECT_EQ(e.Number(), 9);
            EXPECT_EQ(e.Description(), "Subscript out of range");
            EXPECT_EQ(e.Source(), "HALVEX.AGICel");
        }
        HALVEX_EXPECT_AGI_ERROR(cel->CelData(x, y), 9);
    }
    EXPECT_EQ(RowsOf(*cel), (std::vector<std::string>{"123", "456"}));
}

TEST_F(CelTest, WholeArrayOfTheWrongShapeRaises614AndKeepsThePixels) {
    auto cel = MakeCel({"123", "456"});
    // The cel is 3 wide and 2 high, and pixels are held as columns. The ragged array has the right
    // three columns, but the middle one is a single pixel high, so checking the first column alone
    // would let it through.
    const CelPixels wrong[] = {
        {},                                             // no bounds
        Rows({"12", "45"}),                             // too narrow
        Rows({"1234", "4567"}),                         // too wide
        Rows({"123"}),                                  // too short
        {{agBlue, agBlue}, {agBlue}, {agBlue, agBlue}}, // ragged
    };
    for (const auto &pixels : wrong)
        HALVEX_EXPECT_AGI_ERROR(cel->AllCelData(pixels), LibErrorNumber(614));
    EXPECT_EQ(RowsOf(*cel), (std::vector<std::string>{"123", "456"}));
}

TEST_F(CelTest, SizeAndColourLimits) {
    struct Case {
        const char *what;
        std::function<void(AGICel &)> set;
        int id;
    };
    const Case cases[] = {
        {"width 0", [](AGICel &c) { c.Width(0); }, 533},
        {"width 161", [](AGICel &c) { c.Width(161); }, 533},
        {"height 0", [](AGICel &c) { c.Height(0); }, 532},
        {"height 169", [](AGICel &c) { c.Height(169); }, 532},
        {"colour 16", [](AGICel &c) { c.TransColor(agNone); }, 556},
        {"colour -1", [](AGICel &c) { c.TransColor(static_cast<AGIColors>(-1)); }, 556},
    };
    for (const auto &c : cases) {
        // A fresh cel for each case shows that a refused value leaves the old one in place.
        AGICel cel;
        HALVEX_EXPECT_AGI_ERROR(c.set(cel), LibErrorNumber(c.id));
        EXPECT_EQ(cel.Width(), 1) << c.what;
        EXPECT_EQ(cel.Height(), 1) << c.what;
        EXPECT_EQ(cel.TransColor(), agBlack) << c.what;
    }
    AGICel largest;
    largest.Width(160);
    largest.Height(168);
    // The outer size is the width and the inner one the height: a pixel is addressed as [x][y].
    EXPECT_EQ(largest.AllCelData().size(), 160u);
    EXPECT_EQ(largest.AllCelData()[159].size(), 168u);
}

TEST_F(CelTest, ShrinkingAndGrowingRefillsWithTheTransparentColour) {
    auto cel = MakeCel({"1234", "5678", "9ABC"}, agWhite);
    // Cut pixels are gone for good: growing back from 2 to 4 columns yields F, the transparent
    // colour agWhite, not the old 3 and 4.
    cel->Width(2);
    EXPECT_EQ(RowsOf(*cel), (std::vector<std::string>{"12", "56", "9A"}));
    cel->Width(4);
    EXPECT_EQ(RowsOf(*cel), (std::vector<std::string>{"12FF", "56FF", "9AFF"}));
    cel->Height(1);
    cel->Height(3);
    EXPECT_EQ(RowsOf(*cel), (std::vector<std::string>{"12FF", "FFFF", "FFFF"}));

    // Resizing works on the stored columns: through a mirror the left columns go and come back.
    auto mirrored = MakeCel({"1234"}, agWhite);
    // Stored 1234 shows as 4321. Keeping the stored columns 12 shows 21, and the F column then
    // appended in storage appears on the left.
    ImplOf(*mirrored).SetMirrored(true);
    mirrored->Width(2);
    EXPECT_EQ(RowsOf(*mirrored), (std::vector<std::string>{"21"}));
    mirrored->Width(3);
    EXPECT_EQ(RowsOf(*mirrored), (std::vector<std::string>{"F21"}));
}

TEST_F(CelTest, OnlyRealChangesMarkTheView) {
    test::DirtyCounter owner;
    auto cel = MakeCel({"12", "34"});
    ImplOf(*cel).SetParent(owner.link);
    cel->Width(2);
    cel->Height(2);
    cel->TransColor(agBlack);
    EXPECT_EQ(owner.marks, 0);
    // The changes run in order on one cel: it is 3 by 1 when the copy makes it a single 7, and
    // flipping that one pixel must still mark the view. A change may mark more than once, so only
    // a rise is expected.
    const std::function<void()> changes[] = {
        [&] { cel->CelData(0, 0, agRed); },
        [&] {
            cel->AllCelData(Rows({"55", "66"}));
        },
        [&] { cel->Width(3); },
        [&] { cel->Height(1); },
        [&] { cel->TransColor(agWhite); },
        [&] { cel->CopyCel(*MakeCel({"7"})); },
        [&] { ImplOf(*cel).FlipCel(); },
        [&] { cel->Clear(); },
    };
    for (size_t i = 0; i < std::size(changes); ++i) {
        const int before = owner.marks;
        changes[i]();
        EXPECT_GT(owner.marks, before) << "change " << i;
    }
}

TEST_F(CelTest, CopyShowsWhatTheSourceShows) {
    auto source = MakeCel({"1230", "4500"}, agLtRed);
    AGICel copy;
    copy.CopyCel(*source);
    EXPECT_EQ(RowsOf(copy), RowsOf(*source));
    EXPECT_EQ(copy.TransColor(), agLtRed);

    // Seen through a mirror on either side, the copy still shows what the source showed.
    ImplOf(*source).SetMirrored(true);
    // The mirrored source shows 0321 and 0054. To show the same through its own mirror, the target
    // must store 1230 and 4500, which switching the mirror off then reveals.
    AGICel mirrorTarget;
    ImplOf(mirrorTarget).SetMirrored(true);
    mirrorTarget.CopyCel(*source);
    EXPECT_EQ(RowsOf(mirrorTarget), (std::vector<std::string>{"0321", "0054"}));
    ImplOf(mirrorTarget).SetMirrored(false);
    EXPECT_EQ(RowsOf(mirrorTarget), (std::vector<std::string>{"1230", "4500"}));
}

TEST_F(CelTest, MirrorAccessFlipsReadsButNotWholeArrayWrites) {
    auto cel = MakeCel({"123"});
    ImplOf(*cel).SetMirrored(true);
    EXPECT_EQ(cel->CelData(0, 0), agCyan);
    // Stored 123 shows as 321. The write goes through the mirror to the last stored pixel, giving
    // 12F, seen as F21; storing that array as it stands makes the stored row F21.
    cel->CelData(0, 0, agWhite);
    const CelPixels seen = cel->AllCelData();
    cel->AllCelData(seen); // written back as given, so stored flipped
    ImplOf(*cel).SetMirrored(false);
    EXPECT_EQ(RowsOf(*cel), (std::vector<std::string>{"F21"}));
}

TEST_F(CelTest, BitmapShowsThePixelsInTheGamePalette) {
    auto cel = MakeCel({"0123", "4F50"});
    cel->CelData(3, 1, agNone); // a value with no colour
    const auto &palette = State().EGARevColor;
    auto image = ReadBitmap(cel->CelBMP());
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->Width, 4);
    EXPECT_EQ(image->Height, 2);
    // Bitmap pixels run row by row, unlike the columns of AllCelData, so index 7 is x 3, y 1: the
    // pixel set to agNone, drawn as 0.
    EXPECT_EQ(image->Pixels, (std::vector<uint32_t>{palette[0], palette[1], palette[2], palette[3],
                                                    palette[4], palette[15], palette[5], 0}));

    // Setting the mirror must also drop the held bitmap; otherwise the unflipped image would come
    // back.
    ImplOf(*cel).SetMirrored(true);
    image = ReadBitmap(cel->CelBMP());
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->Pixels[0], palette[3]) << "rebuilt flipped";
    EXPECT_EQ(image->Pixels[7], palette[4]);
}

TEST_F(CelTest, PixelValuesOutsideTheColours) {
    // Any value is stored as given; the bitmap draws those outside 0..15 black, and a width
    // change carries over only what fits in a byte.
    struct Case {
        int32_t value;
        bool drawn;
        int32_t afterResize;
    };
    // After the resize a value that does not fit is 0, not its low byte: 300 gives 0 rather than
    // 44, and -1 gives 0 rather than 255.
    const Case cases[] = {{15, true, 15},  {16, false, 16}, {255, false, 255}, {256, false, 0},
                          {300, false, 0}, {-1, false, 0},  {-256, false, 0}};
    for (const auto &c : cases) {
        auto cel = MakeCel({"12"});
        cel->CelData(0, 0, static_cast<AGIColors>(c.value));
        EXPECT_EQ(cel->CelData(0, 0), c.value);
        auto image = ReadBitmap(cel->CelBMP());
        ASSERT_TRUE(image.has_value());
        EXPECT_EQ(image->Pixels[0],
                  c.drawn ? State().EGARevColor[static_cast<size_t>(c.value)] : 0u)
            << c.value;
        EXPECT_EQ(image->Pixels[1], State().EGARevColor[2]);
        cel->Width(3);
        EXPECT_EQ(cel->CelData(0, 0), c.afterResize) << c.value;
        EXPECT_EQ(cel->CelData(1, 0), agGreen);
    }
}

TEST_F(CelTest, ValuesBeyondAByteKeepEveryPixelThroughResizesFlipsAndCopies) {
    auto cel = MakeCel({"12", "34"}, agWhite);
    // Read by columns: -5 is at x 0, y 1 and 300 at x 1, y 0.
    const CelPixels wide = {{agBlue, static_cast<AGIColors>(-5)},
                            {static_cast<AGIColors>(300), agCyan}};
    cel->AllCelData(wide);
    EXPECT_EQ(cel->AllCelData(), wide);
    cel->Height(3);
    EXPECT_EQ(cel->AllCelData(), (CelPixels{{agBlue, static_cast<AGIColors>(-5), agWhite},
                                            {static_cast<AGIColors>(300), agCyan, agWhite}}));
    ImplOf(*cel).FlipCel();
    EXPECT_EQ(cel->CelData(0, 0), 300);
    EXPECT_EQ(cel->CelData(1, 1), -5);
    AGICel copy;
    copy.CopyCel(*cel);
    EXPECT_EQ(copy.AllCelData(), cel->AllCelData());
    // The flip left 300 in column 0. The height change and the flip kept it whole, but a width
    // change carries over only byte values, so it becomes 0.
    cel->Width(1);
    EXPECT_EQ(RowsOf(*cel), (std::vector<std::string>{"0", "3", "F"}));
    cel->CelData(0, 0, static_cast<AGIColors>(70000));
    EXPECT_EQ(cel->CelData(0, 0), 70000);
    EXPECT_EQ(cel->CelData(0, 1), agCyan);
}

TEST_F(CelTest, BitmapHandleIsKeptUntilTheCelChanges) {
    auto cel = MakeCel({"12"});
    const int32_t first = cel->CelBMP();
    EXPECT_NE(first, 0);
    EXPECT_EQ(cel->CelBMP(), first);

    // A palette change alone leaves the held bitmap as it was.
    State().EGARevColor[1] = 0xABCDEF;
    EXPECT_EQ(cel->CelBMP(), first);
    EXPECT_NE(ReadBitmap(first)->Pixels[0], 0xABCDEFu);

    // The pixel already is agGreen, yet writing it again is enough to drop the held bitmap.
    cel->CelData(1, 0, agGreen);
    const int32_t second = cel->CelBMP();
    EXPECT_NE(second, first);
    EXPECT_FALSE(ReadBitmap(first).has_value()) << "the old context is freed";
    EXPECT_EQ(ReadBitmap(second)->Pixels,
              (std::vector<uint32_t>{0xABCDEF, State().EGARevColor[2]}));

    // Clear frees the bitmap at once, without waiting for the next CelBMP call.
    cel->Clear();
    EXPECT_FALSE(ReadBitmap(second).has_value());
}

TEST_F(CelTest, BitmapFailuresRaise607AndLeakNothing) {
    // Each call is made to fail in turn, so whatever was created before it has to be released on
    // the way out.
    const platform::GdiCall calls[] = {platform::GdiCall::CreateCompatibleDC,
                                       platform::GdiCall::CreateDIBSection,
                                       platform::GdiCall::SelectObject};
    for (auto call : calls) {
        // Counted before the cel exists, so equality after the inner block shows that destroying
        // the cel released its bitmap objects.
        const int32_t live = platform::LiveObjectCount();
        {
            auto cel = MakeCel({"12"});
            // Fails one call only, so the second CelBMP call below can succeed on the same cel.
            platform::FailNextCall(call);
            HALVEX_EXPECT_AGI_ERROR(cel->CelBMP(), LibErrorNumber(607));
            EXPECT_EQ(platform::LiveObjectCount(), live);
            EXPECT_TRUE(ReadBitmap(cel->CelBMP()).has_value()) << "the next call tries again";
        }
        EXPECT_EQ(platform::LiveObjectCount(), live) << "a released cel frees its bitmap";
    }
}

} // namespace
} // namespace halvex
