// Long lists: inserting, replacing and deleting lines anywhere in a list of a few thousand lines
// (where the storage splits and drops its chunks) keeps the same lines as a plain vector would.

#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "base/stringlist_impl.h"

namespace halvex {
namespace {

// Applies the same random step to the list and to a plain vector, then compares them. Of ten
// choices six insert, two delete and two replace, so the list gains about 0.4 lines a step and
// ends near 2400 after 6000 steps.
TEST(StringListLines, LongListsMatchAPlainSequence) {
    std::mt19937 random(7);
    StringList list;
    std::vector<std::string> model;
    for (int step = 0; step < 6000; ++step) {
        const auto count = static_cast<uint32_t>(model.size());
        const uint32_t choice = random() % 10;
        // An empty list must take the insert branch, since the other two compute random() % count,
        // which would divide by zero.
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
        // Checks one random line a step, which keeps 6000 steps quick; the whole list is compared
        // once, after the loop.
        if (!model.empty()) {
            const int32_t probe = static_cast<int32_t>(random() % model.size());
            ASSERT_EQ(list.LineAt(probe), model[static_cast<size_t>(probe)]) << "step " << step;
        }
    }
    // Guards the test itself: had the list stayed short, the comparisons would say little about
    // long lists.
    EXPECT_GT(model.size(), 1000u);
    EXPECT_EQ(list.AllLines(), model);
    // Deletes from the middle, so lines on both sides remain until the end; with one line left, 1
    // / 2 gives position 0.
    while (list.Count() > 0)
        list.Delete(list.Count() / 2);
    // An emptied list has Count() 0, yet AllLines() gives one empty string, so it can't be
    // compared with an empty vector.
    EXPECT_EQ(list.AllLines(), std::vector<std::string>{""}) << "emptied like a new list";
    // The added line takes the place of that empty string instead of following it.
    list.Add("again");
    EXPECT_EQ(list.AllLines(), std::vector<std::string>{"again"});
}

TEST(StringListLines, RunsOfChangesInOnePlaceThenAnotherKeepEveryLine) {
    // Lines added or removed one after another at one place, then at a place before or after
    // it: every line after each place moves, however many changes came before.
    struct Run {
        double place; // of the list's length
        int count;    // lines added; below 0, lines removed
    };
    const Run runs[] = {{0.5, 300}, {0.9, 200}, {0.1, 250},  {0.5, -150}, {0.95, -100},
                        {0.0, 120}, {1.0, 80},  {0.3, -200}, {0.7, 150},  {0.2, -300}};
    StringList list;
    std::vector<std::string> model;
    for (int i = 0; i < 400; ++i) {
        list.Add("first " + std::to_string(i));
        model.push_back("first " + std::to_string(i));
    }
    int made = 0;
    for (const Run &run : runs) {
        // Fixed once per run from the length at its start: the first run has 0.5 * 400 = 200, so
        // its 300 lines go in at 200 to 499. A place of 1.0 gives the length itself, which
        // appends.
        const auto at = static_cast<int32_t>(run.place * static_cast<double>(model.size()));
        for (int k = 0; k < run.count; ++k) {
            const std::string line = "made " + std::to_string(made++);
            list.Add(line, at + k);
            model.insert(model.begin() + at + k, line);
        }
        for (int k = 0; k < -run.count; ++k) {
            const int32_t pos = std::min<int32_t>(at, static_cast<int32_t>(model.size()) - 1);
            list.Delete(pos);
            model.erase(model.begin() + pos);
        }
        ASSERT_EQ(list.AllLines(), model) << "after the run at " << run.place;
        for (int32_t i = 0; i < list.Count(); i += 37)
            ASSERT_EQ(list.LineAt(i), model[static_cast<size_t>(i)]) << "line " << i;
    }
}

// Walks the list by asking LinesFrom for the lines starting at i and moving on by as many as it
// returned. The pieces joined must equal the rest of the list, whatever their lengths.
TEST(StringListLines, RunsFromALineCoverTheRestInOrder) {
    std::mt19937 random(11);
    StringList list;
    std::vector<std::string> model;
    for (int step = 0; step < 3000; ++step) {
        const int32_t pos = static_cast<int32_t>(random() % (model.size() + 1));
        list.Add("line " + std::to_string(step), pos);
        model.insert(model.begin() + pos, "line " + std::to_string(step));
    }
    // Every step above inserts, so there are 3000 lines and 2999 is the last one.
    for (int32_t start : {0, 1, 255, 256, 1499, 2998, 2999}) {
        std::vector<std::string> walked;
        for (int32_t i = start; i < list.Count();) {
            const auto run = ImplOf(list).LinesFrom(i);
            // An empty run would leave i where it is and the loop would never end, so the test
            // stops here.
            ASSERT_FALSE(run.empty()) << "at " << i;
            walked.insert(walked.end(), run.begin(), run.end());
            i += static_cast<int32_t>(run.size());
        }
        EXPECT_EQ(walked, std::vector<std::string>(model.begin() + start, model.end()))
            << "from " << start;
    }
}

TEST(StringListLines, AListFilledWholeIsCutUpAtItsFirstChange) {
    // A list given all its lines at once keeps them as they came until a line is added or
    // removed; from then on it changes like any other long list.
    std::vector<std::string> lines;
    for (int i = 0; i < 2000; ++i)
        lines.push_back("given " + std::to_string(i));
    std::string text;
    for (const auto &line : lines)
        text += line + "\r\n";
    // Drops the final "\r\n", leaving it only between lines.
    text.resize(text.size() - 2);
    const std::function<void(StringList &)> fills[] = {
        [&](StringList &list) { list.Assign(text, "\r\n"); },
        [&](StringList &list) { ImplOf(list).TakeLines(std::vector<std::string>(lines)); },
    };
    struct FirstChange {
        int32_t at;
        bool add;
    };
    // Position 2000 is one past the last line, valid for adding only; the last that can be deleted
    // is 1999.
    const FirstChange firsts[] = {{0, true}, {1000, true}, {2000, true}, {0, false}, {1999, false}};
    for (const auto &fill : fills) {
        for (const FirstChange &first : firsts) {
            // Each pairing of fill and first change needs a fresh list, as only the first change
            // meets it still whole.
            StringList list;
            fill(list);
            ASSERT_EQ(list.AllLines(), lines);
            std::vector<std::string> model = lines;
            if (first.add) {
                list.Add("first", first.at);
                model.insert(model.begin() + first.at, "first");
            } else {
                list.Delete(first.at);
                model.erase(model.begin() + first.at);
            }
            std::mt19937 random(static_cast<uint32_t>(first.at) + 3);
            for (int step = 0; step < 400; ++step) {
                const auto count = static_cast<uint32_t>(model.size());
                // Two inserts to each delete: 400 steps add 267 lines and remove 133, so the model
                // can't run empty and the remainders below stay defined.
                if (step % 3 != 2) {
                    const int32_t pos = static_cast<int32_t>(random() % (count + 1));
                    list.Add("made " + std::to_string(step), pos);
                    model.insert(model.begin() + pos, "made " + std::to_string(step));
                } else {
                    const int32_t pos = static_cast<int32_t>(random() % count);
                    list.Delete(pos);
                    model.erase(model.begin() + pos);
                }
                const int32_t probe = static_cast<int32_t>(random() % model.size());
                ASSERT_EQ(list.LineAt(probe), model[static_cast<size_t>(probe)])
                    << "first change at " << first.at << ", step " << step;
            }
            EXPECT_EQ(list.AllLines(), model) << "first change at " << first.at;
        }
    }
}

} // namespace
} // namespace halvex
