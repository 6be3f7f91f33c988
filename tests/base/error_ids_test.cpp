/*
 * Compares the lists of named error ids with the texts the library holds, in both directions, so
 * that neither a name without its text nor a text without its name goes unnoticed. The ids fall
 * into three lists: those with a text in the message table, those whose text comes from elsewhere,
 * and plain error numbers.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "base/errors.h"
#include "base/message_table.h"
#include "halvex/error_ids.h"

namespace halvex {
namespace {

TEST(ErrorIds, EveryNameHasATextAndEveryTextHasAName) {
    std::set<int> named;
    std::set<std::string> names;
    // Starting from 0 and asking for a strict rise also rules out zero, negative and repeated ids.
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

// Turns each (name, id) pair of a list macro into an {id, "name"} entry, so the arrays below
// cannot drift away from the lists.
#define HALVEX_TEST_ID_ENTRY(name, id) {id, #name},
constexpr MessageIdName kOwnTextIds[] = {HALVEX_OWN_TEXT_IDS(HALVEX_TEST_ID_ENTRY)};
constexpr MessageIdName kPlainErrors[] = {HALVEX_PLAIN_ERRORS(HALVEX_TEST_ID_ENTRY)};
#undef HALVEX_TEST_ID_ENTRY

TEST(ErrorIds, OwnTextIdsAreLibraryIdsWithoutATableText) {
    std::set<int> named;
    std::set<std::string> names;
    // The sets are filled with the table's entries first, so the insertions below fail on a clash
    // with those as well as on a repeat within the second list.
    for (const auto &entry : kMessageIds) {
        named.insert(entry.id);
        names.insert(entry.name);
    }
    for (const auto &entry : kOwnTextIds) {
        EXPECT_GT(entry.id, 500) << entry.name;
        EXPECT_LT(entry.id, 1000) << entry.name;
        EXPECT_FALSE(MessageTable().contains(entry.id)) << entry.name << " has a table text";
        EXPECT_TRUE(named.insert(entry.id).second) << entry.name << " names a message id";
        EXPECT_TRUE(names.insert(entry.name).second) << "name used twice: " << entry.name;
    }
}

TEST(ErrorIds, EveryPlainNumberWithAStandardTextHasAName) {
    std::set<int> named;
    std::set<std::string> names;
    int previous = 0;
    for (const auto &entry : kPlainErrors) {
        EXPECT_GT(entry.id, previous) << entry.name << " is out of number order";
        previous = entry.id;
        EXPECT_TRUE(names.insert(entry.name).second) << "name used twice: " << entry.name;
        named.insert(entry.id);
    }
    // A number without a text of its own gets the same fallback as -1. Comparing with that
    // fallback tells which numbers below 1000 have a standard text.
    const std::string unknown = PlainErrorText(-1);
    for (int number = 0; number < 1000; ++number) {
        const std::string &text = PlainErrorText(number);
        if (text == unknown)
            continue;
        EXPECT_TRUE(named.contains(number))
            << "plain error " << number << " \"" << text << "\" has no name";
    }
}

TEST(ErrorIds, ConstantsAreTheTableIds) {
    // The fixed numbers are checked while compiling; the table text needs a running test.
    static_assert(err::GameAlreadyOpen == 501);
    static_assert(err::FileNotFound == 524);
    static_assert(err::RenumberGroupExists == 697);
    EXPECT_EQ(MessageTable().at(err::NotLoaded),
              "Property or method not available until object is loaded.");
}

} // namespace
} // namespace halvex
