// The collection by resource number: order of adding, removal from anywhere, the highest number.

#include <gtest/gtest.h>

#include "storage/numbered_collection.h"

namespace halvex {
namespace {

std::vector<int> Values(const NumberedCollection<int> &c) {
    std::vector<int> out;
    for (const auto &item : c.Snapshot())
        out.push_back(*item);
    return out;
}

TEST(NumberedCollectionTest, OrderRemovalAndHighest) {
    NumberedCollection<int> c;
    // An empty collection gives -1, because 0 is a valid number.
    EXPECT_EQ(c.Highest(), -1);
    // Added out of numerical order, so that order of adding and order by number cannot be
    // confused; 0 and 255 are the ends of the uint8_t range.
    for (int n : {12, 0, 255, 64, 63})
        EXPECT_TRUE(c.Add(static_cast<uint8_t>(n), std::make_shared<int>(n)));
    EXPECT_FALSE(c.Add(12, std::make_shared<int>(99))) << "a number is taken once";
    EXPECT_EQ(c.Count(), 5);
    EXPECT_EQ(Values(c), (std::vector<int>{12, 0, 255, 64, 63}));
    EXPECT_EQ(c.Highest(), 255);

    // Taken out from the start, the middle and the end; an item added again goes last.
    const auto before = c.Snapshot();
    EXPECT_EQ(*c.Remove(255), 255);
    // The highest number is found anew among those left: 64, although 63 was added after it.
    EXPECT_EQ(c.Highest(), 64);
    EXPECT_EQ(*c.Remove(12), 12);
    EXPECT_EQ(*c.Remove(63), 63);
    EXPECT_EQ(c.Remove(63), nullptr);
    EXPECT_EQ(Values(c), (std::vector<int>{0, 64}));
    EXPECT_TRUE(c.Add(12, std::make_shared<int>(12)));
    EXPECT_EQ(Values(c), (std::vector<int>{0, 64, 12}));
    EXPECT_EQ(before.size(), 5u) << "a snapshot is not changed by later removals";
    EXPECT_FALSE(c.Contains(255));
    EXPECT_EQ(c.Find(63), nullptr);
    EXPECT_EQ(*c.Find(64), 64);

    // Removing the items one by one must lead back to the state of a new collection, with -1 as
    // the highest number.
    EXPECT_EQ(*c.Remove(64), 64);
    EXPECT_EQ(*c.Remove(0), 0);
    EXPECT_EQ(*c.Remove(12), 12);
    EXPECT_EQ(c.Count(), 0);
    EXPECT_EQ(c.Highest(), -1);
    EXPECT_TRUE(c.Snapshot().empty());
    EXPECT_TRUE(c.Add(7, std::make_shared<int>(7)));
    c.Clear();
    EXPECT_EQ(c.Count(), 0);
    EXPECT_TRUE(c.Snapshot().empty());
    // The 7 added before Clear() no longer counts as taken, so the same number is accepted again.
    EXPECT_TRUE(c.Add(7, std::make_shared<int>(7)));
    EXPECT_EQ(Values(c), (std::vector<int>{7}));
}

} // namespace
} // namespace halvex
