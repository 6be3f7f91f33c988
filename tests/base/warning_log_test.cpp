// The warning log errlog.txt.

#include <gtest/gtest.h>

#include <string>

#include "base/dates.h"
#include "base/library_state.h"
#include "base/warning_log.h"
#include "support/test_support.h"

namespace halvex {
namespace {

using test::ReadFileText;
using test::TempDir;

TEST(WarningLogTest, AppendsDatedLinesInOrder) {
    TempDir dir;
    // A line that is already in the file shows that logging appends rather than starting the file
    // anew.
    test::WriteFileText(dir.path() / "errlog.txt", "earlier line\r\n");
    State().GameDir = dir.dir();
    // Type 0 is written as WARNING, types 1 and 7 as ERROR.
    RecordLogEvent(0, "first problem");
    RecordLogEvent(1, "second problem");
    // The UTF-8 pair C3 A9 is expected in the file as the single byte E9.
    RecordLogEvent(7, "caf\xC3\xA9");
    const std::string text = ReadFileText(dir.path() / "errlog.txt");
    // Each line starts with today's medium date ("dd-MMM-yy"), a colon and a space.
    const std::string date = FormatMediumDate(OleNow());
    ASSERT_EQ(date.size(), 9u);
    EXPECT_EQ(text, "earlier line\r\n" + date + ": WARNING: first problem\r\n" + date +
                        ": ERROR: second problem\r\n" + date + ": ERROR: caf\xE9\r\n");
    // The library state outlives the test, so the folder is taken out again.
    State().GameDir.clear();
}

TEST(WarningLogTest, WritesNothingWithoutGameDirectory) {
    TempDir dir;
    const auto cwd = std::filesystem::current_path();
    // A bare "errlog.txt" would land in the current directory, so that is moved to the folder
    // being checked.
    std::filesystem::current_path(dir.path());
    State().GameDir.clear();
    RecordLogEvent(0, "nowhere to go");
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "errlog.txt"));
    std::filesystem::current_path(cwd);
}

} // namespace
} // namespace halvex
