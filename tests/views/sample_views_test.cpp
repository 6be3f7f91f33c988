// Every view of the sample games decodes, and encoding it again gives bytes that decode to the
// same loops, cels, pixels, mirrors and description.

#include <gtest/gtest.h>

#include <algorithm>

#include "base/library_state.h"
#include "support/test_support.h"
#include "views/view_impl.h"
#include "views/view_test_support.h"

namespace halvex {
namespace {

// Everything a view shows: per loop its mirror partner and per cel its size, colour and rows.
std::vector<std::string> Look(AGIView &view) {
    std::vector<std::string> look{"description " + view.ViewDescription()};
    auto loops = view.Loops();
    for (const auto &loop : loops->NewEnum()) {
        look.push_back("loop " + std::to_string(loop->Index()) +
                       (loop->Mirrored() ? " mirrors " + std::to_string(loop->MirrorLoop()) : ""));
        auto cels = loop->Cels();
        for (int32_t c = 0; c < cels->Count(); ++c) {
            auto cel = cels->Item(static_cast<uint8_t>(c));
            look.push_back(std::to_string(cel->Width()) + "x" + std::to_string(cel->Height()) +
                           " t" + std::to_string(cel->TransColor()));
            for (const auto &row : test::RowsOf(*cel))
                look.push_back(row);
        }
    }
    return look;
}

// The run-length rows of every cel of every loop block, without what follows a cel's last row.
// Loops that share an earlier loop's block are skipped.
std::vector<std::vector<uint8_t>> CelRows(const std::vector<uint8_t> &bytes) {
    auto word = [&](size_t pos) {
        return static_cast<size_t>(bytes.at(pos) | bytes.at(pos + 1) << 8);
    };
    std::vector<std::vector<uint8_t>> rows;
    std::vector<size_t> blocks;
    for (size_t i = 0; i < bytes.at(2); ++i) {
        const size_t block = word(5 + 2 * i);
        if (std::find(blocks.begin(), blocks.end(), block) != blocks.end())
            continue;
        blocks.push_back(block);
        for (size_t c = 0; c < bytes.at(block); ++c) {
            const size_t start = block + word(block + 1 + 2 * c) + 3;
            size_t end = start;
            for (size_t y = 0; y < bytes.at(start - 2); ++y) {
                while (bytes.at(end) != 0)
                    ++end;
                ++end;
            }
            rows.emplace_back(bytes.begin() + static_cast<long>(start),
                              bytes.begin() + static_cast<long>(end));
        }
    }
    return rows;
}

TEST(SampleViews, DemoquestViewsSurviveEncodingAgain) {
    InitLibraryGlobals();
    const auto views = test::SampleRecords("demoquest", "VIEWDIR");
    if (views.empty())
        GTEST_SKIP() << "sample game demoquest not available";
    EXPECT_EQ(views.size(), 27u);
    std::vector<int> differing;
    for (const auto &[number, bytes] : views) {
        auto view = test::ViewOf(bytes);
        const auto look = Look(*view);
        ImplOf(*view).SetDirty(true);
        view->Save();
        const auto encoded = test::BytesOf(*view);
        if (encoded != bytes)
            differing.push_back(number);
        auto again = test::ViewOf(encoded);
        EXPECT_EQ(Look(*again), look) << "view " << number;
        EXPECT_EQ(CelRows(encoded), CelRows(bytes)) << "view " << number;
    }
    // Every cel's rows come back byte for byte. The game's encoder padded the cels of mirrored
    // loops with zeros by another rule than ours, so three of the four views with a mirrored pair
    // (98 is the fourth) come back a few bytes longer or shorter after some cels' last rows.
    EXPECT_EQ(differing, (std::vector<int>{0, 52, 77}));
}

} // namespace
} // namespace halvex
