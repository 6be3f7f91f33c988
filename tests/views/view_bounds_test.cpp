// The view decoder on its own: bytes and a colour map in, a decoded view or a failure out, with a
// bound on the pixels one view may cost.

#include <gtest/gtest.h>

#include <algorithm>

#include "base/library_state.h"
#include "halvex/error.h"
#include "halvex/error_ids.h"
#include "support/test_support.h"
#include "views/view_codec.h"
#include "views/view_impl.h"
#include "views/view_test_support.h"

namespace halvex {
namespace {

constexpr ViewColourMap kIdentity = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};

// A view of `loops` loops whose blocks all point at one block of `cels` cels, which all point at
// one cel header of 160 x 168 pixels with empty rows: a few hundred bytes that read as loops x
// cels full-size cels.
std::vector<uint8_t> SharedBlockView(uint8_t loops, uint8_t cels) {
    std::vector<uint8_t> bytes = {1, 1, loops, 0, 0};
    const size_t block = 5 + 2 * size_t{loops};
    for (size_t i = 0; i < loops; ++i) {
        bytes.push_back(static_cast<uint8_t>(block & 0xFF));
        bytes.push_back(static_cast<uint8_t>(block >> 8));
    }
    bytes.push_back(cels);
    const size_t cel = 1 + 2 * size_t{cels};
    for (size_t j = 0; j < cels; ++j) {
        bytes.push_back(static_cast<uint8_t>(cel & 0xFF));
        bytes.push_back(static_cast<uint8_t>(cel >> 8));
    }
    bytes.insert(bytes.end(), {160, 168, 0});
    bytes.insert(bytes.end(), 168, 0);
    return bytes;
}

size_t PixelsOf(const DecodedView &view) {
    size_t pixels = 0;
    for (const auto &loop : view.Loops)
        for (const auto &cel : loop.Cels)
            pixels += size_t{cel.Width} * cel.Height;
    return pixels;
}

TEST(ViewBounds, DecodesFromBytesAndAColourMapAlone) {
    const ViewColourMap reversed = {15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0};
    // One loop of one 2 x 1 cel, transparent bits 3, pixels colour 5 then transparent; text "Hi".
    const std::vector<uint8_t> bytes = {1, 1, 1, 15, 0,    7, 0,   1,   3,
                                        0, 2, 1, 3,  0x51, 0, 'H', 'i', 0};
    const ViewDecodeResult result = DecodeView(bytes, reversed);
    ASSERT_TRUE(result.View);
    ASSERT_EQ(result.View->Loops.size(), 1u);
    ASSERT_EQ(result.View->Loops[0].Cels.size(), 1u);
    const DecodedCel &cel = result.View->Loops[0].Cels[0];
    EXPECT_EQ(cel.Width, 2);
    EXPECT_EQ(cel.Height, 1);
    EXPECT_EQ(cel.TransColor, static_cast<AGIColors>(12)); // colour map entry 3
    EXPECT_EQ(cel.Pixels, (std::vector<uint8_t>{5, 12}));
    EXPECT_EQ(result.View->Description, "Hi");
    EXPECT_EQ(DecodeView({}, reversed).FailureId, err::ExtractResourceError);
}

TEST(ViewBounds, SharedBlocksPastThePixelBoundFailAsDamagedData) {
    // 255 loops on one block of 160 full-size cels: loops 0 and 1 pair, every further loop up to
    // 7 reads the block again, and the fifth reading passes the bound.
    const auto bytes = SharedBlockView(255, 160);
    ASSERT_LT(bytes.size(), 2000u);
    const ViewDecodeResult result = DecodeView(bytes, kIdentity);
    EXPECT_FALSE(result.View);
    EXPECT_EQ(result.FailureId, err::InvalidResourceData);

    InitLibraryGlobals();
    auto view = test::ViewOf(bytes);
    try {
        view->Loops();
        ADD_FAILURE() << "no error";
    } catch (const AGIError &e) {
        EXPECT_EQ(e.Number(), LibErrorNumber(err::InvalidResourceData));
        EXPECT_EQ(e.Source(), "Halvex.agiView");
    }
    EXPECT_FALSE(view->Loaded());
    EXPECT_EQ(ImplOf(*view).GetLoops()->Count(), 0);
}

TEST(ViewBounds, SharedBlocksWithinTheBoundDecode) {
    // Loops 0 and 1 pair; loop 2 reads the block again: 320 cels of 160 x 168.
    const ViewDecodeResult result = DecodeView(SharedBlockView(3, 160), kIdentity);
    ASSERT_TRUE(result.View) << result.FailureId;
    EXPECT_EQ(result.View->Loops[1].MirrorOf, 0);
    EXPECT_EQ(result.View->Loops[2].MirrorOf, -1);
    EXPECT_EQ(PixelsOf(*result.View), size_t{320} * 160 * 168);
    EXPECT_LE(PixelsOf(*result.View), kMaxViewPixels);
}

TEST(ViewBounds, SampleViewsDecodeFarBelowTheBound) {
    size_t decoded = 0;
    size_t largest = 0;
    for (const char *game : {"demoquest", "ocanada"}) {
        for (const auto &[number, bytes] : test::SampleRecords(game, "VIEWDIR")) {
            const ViewDecodeResult result = DecodeView(bytes, kIdentity);
            ASSERT_TRUE(result.View) << game << " view " << number << ": " << result.FailureId;
            largest = std::max(largest, PixelsOf(*result.View));
            ++decoded;
        }
    }
    if (decoded == 0)
        GTEST_SKIP() << "sample games not available";
    EXPECT_LT(largest * 16, kMaxViewPixels) << largest;
}

} // namespace
} // namespace halvex
