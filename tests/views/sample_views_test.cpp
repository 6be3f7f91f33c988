// Every view of the sample games decodes, and encoding it again gives bytes that decode to the
// same loops, cels, pixels, mirrors and description.

#include <gtest/gtest.h>

#include "core/library_state.h"
#include "core/resource_internal.h"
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

TEST(SampleViews, DemoquestViewsSurviveEncodingAgain) {
    InitLibraryGlobals();
    const auto views = test::SampleViews("demoquest");
    if (views.empty())
        GTEST_SKIP() << "sample game demoquest not available";
    EXPECT_EQ(views.size(), 27u);
    int identical = 0;
    for (const auto &[number, bytes] : views) {
        auto view = test::ViewOf(bytes);
        const auto look = Look(*view);
        view->SetDirty(InternalKey(), true);
        view->Save();
        const auto encoded = test::BytesOf(*view);
        identical += encoded == bytes;
        auto again = test::ViewOf(encoded);
        EXPECT_EQ(Look(*again), look) << "view " << number;
    }
    // The game's files were written by another encoder; most views come back byte for byte.
    RecordProperty("identical", identical);
    EXPECT_GT(identical, 0);
}

} // namespace
} // namespace halvex
