// The property list's index of sections and group lines follows every change: a list changed
// step by step through the property procedures (index kept up to date) and the same list
// indexed afresh before every step end with the same lines, and direct changes of the list
// between the steps are noticed.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "base/property_file.h"
#include "halvex/stringlist.h"

namespace halvex {
namespace {

using Lines = std::vector<std::string>;

// One property procedure on `list`; returns what a read gave ("" for the others).
std::string Step(StringList &list, std::mt19937 &random) {
    static const char *const sections[] = {"General", "general", "Logic1",
                                           "Logic2",  "View7",   "[::BEGIN Logics::]",
                                           "Palette", "Logic10"};
    static const char *const groups[] = {"", "", "Logics", "Views", "Logics"};
    static const char *const keys[] = {"ID", "id", "Size", "Description", "Bkgd", "BkgdImg"};
    static const char *const values[] = {"x", "a b", "", "line\r\nbreak", "#c", "9"};
    const auto pick = [&](const auto &table) {
        return std::string(table[random() % std::size(table)]);
    };
    const std::string section = pick(sections);
    const std::string key = pick(keys);
    switch (random() % 6) {
    case 0:
    case 1: {
        const std::string value = pick(values);
        WriteAppSetting(&list, section, key, value, pick(groups));
        return {};
    }
    case 2:
        return ReadAppSetting(&list, section, key, pick(values));
    case 3:
        DeleteSettingKey(&list, section, key);
        return {};
    case 4:
        DeleteSettingSection(&list, section);
        return {};
    default:
        // A change the index does not see: a line that opens or closes a block, or a plain one.
        static const char *const lines[] = {
            "[::END Logics::]", "[::BEGIN Views::]", "[Logic2]", "   Size = 5   # note", "",
            "# comment"};
        const int32_t pos =
            1 + static_cast<int32_t>(random() % static_cast<uint32_t>(list.Count()));
        if (random() % 3 == 0 && pos < list.Count())
            list.Delete(pos);
        else
            list.Add(pick(lines), pos);
        return {};
    }
}

TEST(PropertyIndex, FollowsEveryChangeAsAFreshScanWould) {
    for (uint32_t seed = 1; seed <= 25; ++seed) {
        std::mt19937 kept(seed), fresh(seed);
        StringList list;
        list.Assign(Lines{"p", "#", "[General]", "   GameID = A", "", "[::END Views::]"});
        for (int i = 0; i < 150; ++i) {
            // A copy of the lines is a list the index has never seen.
            StringList copy;
            copy.Assign(list.AllLines());
            const std::string fromKept = Step(list, kept);
            const std::string fromFresh = Step(copy, fresh);
            ASSERT_EQ(fromKept, fromFresh) << "seed " << seed << " step " << i;
            ASSERT_EQ(list.AllLines(), copy.AllLines()) << "seed " << seed << " step " << i;
        }
    }
}

TEST(PropertyIndex, RunsOfChangesInOneSectionThenAnotherMatchAFreshScan) {
    // Keys added to or deleted from one section one after another, then from a section before
    // or after it: every later section moves, however long the run before.
    StringList list;
    list.Assign(Lines{"p", "#"});
    for (int s = 0; s < 20; ++s)
        WriteAppSetting(&list, "S" + std::to_string(s), "ID", "x", s % 2 ? "Logics" : "Views");
    struct Run {
        int section;
        int keys;
        bool deleted;
    };
    const Run runs[] = {{10, 40, false}, {15, 30, false}, {2, 50, false}, {10, 20, true},
                        {19, 25, false}, {2, 30, true},   {7, 35, false}, {0, 10, false}};
    for (const Run &run : runs) {
        const std::string section = "S" + std::to_string(run.section);
        for (int k = 0; k < run.keys; ++k) {
            const std::string key = "K" + std::to_string(k);
            StringList copy;
            copy.Assign(list.AllLines());
            if (run.deleted) {
                DeleteSettingKey(&list, section, key);
                DeleteSettingKey(&copy, section, key);
            } else {
                ASSERT_EQ(ReadAppSetting(&list, section, key, "v"),
                          ReadAppSetting(&copy, section, key, "v"));
            }
            ASSERT_EQ(list.AllLines(), copy.AllLines()) << section << " " << key;
        }
    }
}

TEST(PropertyIndex, FindsEachOfManySectionsAsTheyComeAndGo) {
    // Hundreds of section names, added, deleted and added again in any order and spelling: the
    // table of names grows and closes the gaps its deleted names leave.
    std::mt19937 random(5);
    StringList list;
    list.Assign(Lines{"p", "#"});
    for (int step = 0; step < 1500; ++step) {
        const uint32_t number = random() % 400;
        const std::string section = (random() % 2 ? "Section" : "SECTION") + std::to_string(number);
        StringList copy;
        copy.Assign(list.AllLines());
        if (random() % 3 == 0) {
            DeleteSettingSection(&list, section);
            DeleteSettingSection(&copy, section);
        } else {
            const std::string value = std::to_string(step);
            ASSERT_EQ(ReadAppSetting(&list, section, "ID", value),
                      ReadAppSetting(&copy, section, "ID", value))
                << "step " << step;
        }
        ASSERT_EQ(list.AllLines(), copy.AllLines()) << "step " << step;
    }
    EXPECT_GT(list.Count(), 600);
}

TEST(PropertyIndex, WritesIntoGroupsFindTheBlocksTheFirstWritesMade) {
    // Each group's block is made by the first write into it, and found by every later one,
    // whichever groups are written between.
    StringList list;
    list.Assign(Lines{"p", "#"});
    const char *const groups[] = {"Logics", "Views", "Logics", "Sounds", "Views", "Logics"};
    int section = 0;
    for (const char *group : groups)
        for (int k = 0; k < 2; ++k)
            WriteAppSetting(&list, "S" + std::to_string(section++), "ID", "x", group);
    for (const std::string group : {"Logics", "Views", "Sounds"}) {
        const auto lines = list.AllLines();
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "[::BEGIN " + group + "::]"), 1) << group;
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "[::END " + group + "::]"), 1) << group;
    }
    StringList copy;
    copy.Assign(list.AllLines());
    WriteAppSetting(&list, "S0", "ID", "y", "Views");
    WriteAppSetting(&copy, "S0", "ID", "y", "Views");
    EXPECT_EQ(list.AllLines(), copy.AllLines()) << "a section moved into another group";
}

TEST(PropertyIndex, SeesLinesChangedDirectly) {
    StringList list;
    list.Assign(Lines{"p", "[General]", "   GameID = A"});
    EXPECT_EQ(ReadAppSetting(&list, "General", "GameID", "d"), "A");
    list.StringLine(1, "[Other]");
    list.Add("[General]", 1);
    list.Add("   GameID = B", 2);
    EXPECT_EQ(ReadAppSetting(&list, "General", "GameID", "d"), "B");
    list.Delete(1);
    EXPECT_EQ(ReadAppSetting(&list, "General", "GameID", "d"), "d")
        << "the section is gone; the read adds it again";
    EXPECT_EQ(list.AllLines(), (Lines{"p", "   GameID = B", "[Other]", "   GameID = A", "",
                                      "[General]", "   GameID = d"}));
}

} // namespace
} // namespace halvex
