// Cel lists: adding, removing and reaching cels.

#include <gtest/gtest.h>

#include "base/library_state.h"
#include "support/test_support.h"
#include "views/cels_impl.h"
#include "views/view_test_support.h"

namespace halvex {
namespace {

// Drives a standalone cel list through adding, inserting and removing, and checks that each cel's
// own Index matches its position afterwards. Indexes reads the list front to back, so a test can
// compare the whole numbering in one step. Two tests attach a DirtyCounter as the parent, and one
// of them counts the marks that changes send to it.
std::vector<uint8_t> Indexes(AGICels &cels) {
    std::vector<uint8_t> indexes;
    for (int32_t i = 0; i < cels.Count(); ++i)
        indexes.push_back(cels.Item(static_cast<uint8_t>(i))->Index());
    return indexes;
}

TEST(CelsTest, AddPlacesCelsAndKeepsIndexesInStep) {
    AGICels cels(*ImplAccess::Make<AGICels>());
    auto a = cels.Add();
    auto b = cels.Add();
    auto c = cels.Add();
    // The position goes in and comes back: 255 lies past the three cels, so the cel is appended
    // and pos becomes 3.
    uint8_t pos = 255;
    auto appended = cels.Add(pos);
    EXPECT_EQ(pos, 3) << "the caller learns where the cel went";
    EXPECT_EQ(cels.Item(3), appended);
    uint8_t front = 0;
    auto first = cels.Add(front);
    EXPECT_EQ(cels.Item(0), first);
    EXPECT_EQ(cels.Item(1), a);
    EXPECT_EQ(Indexes(cels), (std::vector<uint8_t>{0, 1, 2, 3, 4}));
    // The order is now first, a, b, c, appended; a cel put at 2 pushes b to 3 and c to 4.
    cels.Add(static_cast<uint8_t>(2));
    EXPECT_EQ(cels.Item(3), b);
    EXPECT_EQ(cels.Item(4), c);
    EXPECT_EQ(Indexes(cels), (std::vector<uint8_t>{0, 1, 2, 3, 4, 5}));
}

TEST(CelsTest, AddTakesValidSizesAndIgnoresInvalidOnes) {
    AGICels cels(*ImplAccess::Make<AGICels>());
    auto big = cels.Add(255, 4, 4, agWhite);
    EXPECT_EQ(big->Width(), 4);
    EXPECT_EQ(big->Height(), 4);
    EXPECT_EQ(big->TransColor(), agWhite);
    for (const auto &column : big->AllCelData())
        for (AGIColors p : column)
            EXPECT_EQ(p, agBlack) << "the size is set before the transparent colour";
    // Width 0, height 200 and colour 20 each fall back to a default, while position 0 is still
    // honoured.
    auto odd = cels.Add(0, 0, 200, static_cast<AGIColors>(20));
    EXPECT_EQ(odd->Width(), 1);
    EXPECT_EQ(odd->Height(), 1);
    EXPECT_EQ(odd->TransColor(), agBlack);
    EXPECT_EQ(cels.Item(0), odd);
}

TEST(CelsTest, ListErrors) {
    AGICels cels(*ImplAccess::Make<AGICels>());
    test::DirtyCounter owner;
    ImplOf(cels).SetParent(owner.link);
    // Positions run from 0 to 254 once the list is full, so 255 is no index.
    for (int i = 0; i < 255; ++i)
        cels.Add();
    HALVEX_EXPECT_AGI_ERROR(cels.Add(), LibErrorNumber(552));
    EXPECT_EQ(cels.Count(), 255);
    HALVEX_EXPECT_AGI_ERROR(cels.Item(255), 9);

    try {
        cels.Remove(255);
        ADD_FAILURE() << "no error";
    } catch (const AGIError &e) {
        EXPECT_EQ(e.Number(), 9);
        EXPECT_EQ(e.Description(), "subscript out of range");
        EXPECT_EQ(e.Source(), "HALVEX.agiCels");
    }
    HALVEX_EXPECT_AGI_ERROR(cels.Remove(-1), 9);

    AGICels one(*ImplAccess::Make<AGICels>());
    one.Add();
    HALVEX_EXPECT_AGI_ERROR(one.Remove(0), LibErrorNumber(612));
    // The rule about the last cel is tested before the index, so 7 gives 612 and not 9.
    HALVEX_EXPECT_AGI_ERROR(one.Remove(7), LibErrorNumber(612));
    EXPECT_EQ(one.Count(), 1);
}

TEST(CelsTest, RemoveRenumbersAndMarksTheView) {
    AGICels cels(*ImplAccess::Make<AGICels>());
    test::DirtyCounter owner;
    ImplOf(cels).SetParent(owner.link);
    for (int i = 0; i < 4; ++i)
        cels.Add();
    auto third = cels.Item(2);
    // Read after the four adds, so only later marks are counted.
    const int marks = owner.marks;
    cels.Remove(1);
    EXPECT_EQ(owner.marks, marks + 1);
    EXPECT_EQ(Indexes(cels), (std::vector<uint8_t>{0, 1, 2}));
    EXPECT_EQ(cels.Item(1), third);
    // Cels added to a list with a view mark the view when they change.
    third->CelData(0, 0, agRed);
    EXPECT_EQ(owner.marks, marks + 2);
}

} // namespace
} // namespace halvex
