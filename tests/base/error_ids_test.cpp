#include <gtest/gtest.h>

#include <set>
#include <string>

#include "base/message_table.h"
#include "halvex/error_ids.h"

namespace halvex {
namespace {

TEST(ErrorIds, EveryNameHasATextAndEveryTextHasAName) {
    std::set<int> named;
    std::set<std::string> names;
    int previous = 0;
    for (const auto &entry : kMessageIds) {
        EXPECT_GT(entry.id, previous) << entry.name << " is out of id order";
        previous = entry.id;
        EXPECT_TRUE(names.insert(entry.name).second) << "name used twice: " << entry.name;
        named.insert(entry.id);
        EXPECT_TRUE(MessageTable().contains(entry.id))
            << entry.name << " (" << entry.id << ") has no text in the message table";
    }
    for (const auto &[id, text] : MessageTable())
        EXPECT_TRUE(named.contains(id)) << "message " << id << " \"" << text << "\" has no name";
}

TEST(ErrorIds, ConstantsAreTheTableIds) {
    static_assert(err::GameAlreadyOpen == 501);
    static_assert(err::FileNotFound == 524);
    static_assert(err::RenumberGroupExists == 697);
    EXPECT_EQ(MessageTable().at(err::NotLoaded),
              "Property or method not available until object is loaded.");
}

} // namespace
} // namespace halvex
