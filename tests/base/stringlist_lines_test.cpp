// Long lists: inserting, replacing and deleting lines anywhere in a list of a few thousand lines
// (where the storage splits and drops its chunks) keeps the same lines as a plain vector would.

#include <gtest/gtest.h>

#include <random>

#include "base/stringlist_impl.h"

namespace halvex {
namespace {

TEST(StringListLines, LongListsMatchAPlainSequence) {
    std::mt19937 random(7);
    StringList list;
    std::vector<std::string> model;
    for (int step = 0; step < 6000; ++step) {
        const auto count = static_cast<uint32_t>(model.size());
        const uint32_t choice = random() % 10;
        if (choice < 6 || count == 0) {
            // Mostly inserting, so the list grows past several chunks.
            const int32_t pos = static_cast<int32_t>(random() % (count + 1));
            const std::string line = "line " + std::to_string(step);
            list.Add(line, pos);
            model.insert(model.begin() + pos, line);
        } else if (choice < 8) {
            const int32_t pos = static_cast<int32_t>(random() % count);
            list.Delete(pos);
            model.erase(model.begin() + pos);
        } else {
            const int32_t pos = static_cast<int32_t>(random() % count);
            list.StringLine(pos, "changed " + std::to_string(step));
            model[static_cast<size_t>(pos)] = "changed " + std::to_string(step);
        }
        ASSERT_EQ(list.Count(), static_cast<int32_t>(model.size()));
        if (!model.empty()) {
            const int32_t probe = static_cast<int32_t>(random() % model.size());
            ASSERT_EQ(list.LineAt(probe), model[static_cast<size_t>(probe)]) << "step " << step;
        }
    }
    EXPECT_GT(model.size(), 1000u);
    EXPECT_EQ(list.AllLines(), model);
    while (list.Count() > 0)
        list.Delete(list.Count() / 2);
    EXPECT_EQ(list.AllLines(), std::vector<std::string>{""}) << "emptied like a new list";
    list.Add("again");
    EXPECT_EQ(list.AllLines(), std::vector<std::string>{"again"});
}

TEST(StringListLines, RunsFromALineCoverTheRestInOrder) {
    std::mt19937 random(11);
    StringList list;
    std::vector<std::string> model;
    for (int step = 0; step < 3000; ++step) {
        const int32_t pos = static_cast<int32_t>(random() % (model.size() + 1));
        list.Add("line " + std::to_string(step), pos);
        model.insert(model.begin() + pos, "line " + std::to_string(step));
    }
    for (int32_t start : {0, 1, 255, 256, 1499, 2998, 2999}) {
        std::vector<std::string> walked;
        for (int32_t i = start; i < list.Count();) {
            const auto run = ImplOf(list).LinesFrom(i);
            ASSERT_FALSE(run.empty()) << "at " << i;
            walked.insert(walked.end(), run.begin(), run.end());
            i += static_cast<int32_t>(run.size());
        }
        EXPECT_EQ(walked, std::vector<std::string>(model.begin() + start, model.end()))
            << "from " << start;
    }
}

} // namespace
} // namespace halvex
