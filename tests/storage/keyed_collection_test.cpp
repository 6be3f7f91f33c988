// The ordered keyed collection: insertion order, keys without regard to letter case, snapshots.

#include <gtest/gtest.h>

#include "storage/keyed_collection.h"

namespace halvex {
namespace {

std::vector<int> Values(const KeyedCollection<int> &c) {
    std::vector<int> out;
    for (const auto &item : c.Snapshot())
        out.push_back(*item);
    return out;
}

TEST(KeyedCollectionTest, OrderKeysAndSnapshots) {
    KeyedCollection<int> c;
    EXPECT_TRUE(c.Add("v12", std::make_shared<int>(12)));
    EXPECT_TRUE(c.Add("Ärger", std::make_shared<int>(1)));
    EXPECT_TRUE(c.Add("v3", std::make_shared<int>(3)));
    EXPECT_FALSE(c.Add("V12", std::make_shared<int>(99))) << "keys ignore letter case";
    EXPECT_EQ(*c.Find("äRGER"), 1);
    EXPECT_EQ(c.Find("v4"), nullptr);
    EXPECT_EQ(Values(c), (std::vector<int>{12, 1, 3}));

    // An item taken out and added again goes last; a snapshot taken before is not affected.
    const auto before = c.Snapshot();
    auto item = c.Remove("V12");
    ASSERT_NE(item, nullptr);
    EXPECT_FALSE(c.Contains("v12"));
    EXPECT_TRUE(c.Add("v9", item));
    EXPECT_EQ(Values(c), (std::vector<int>{1, 3, 12}));
    EXPECT_EQ(before.size(), 3u);
    EXPECT_EQ(*before[0], 12);
    EXPECT_EQ(c.Remove("v12"), nullptr);
    c.Clear();
    EXPECT_EQ(c.Count(), 0);
}

} // namespace
} // namespace halvex
