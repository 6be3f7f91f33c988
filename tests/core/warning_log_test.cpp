// The warning log errlog.txt.

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "core/library_state.h"
#include "core/warning_log.h"
#include "support/test_support.h"

namespace halvex {
namespace {

using test::ReadFileText;
using test::TempDir;

TEST(WarningLogTest, AppendsDatedLinesInOrder) {
    TempDir dir;
    test::WriteFileText(dir.path() / "errlog.txt", "earlier line\r\n");
    State().GameDir = dir.dir();
    // Level 0 is written as WARNING, while 1 and 7 both come out as ERROR.
    RecordLogEvent(0, "first problem");
    RecordLogEvent(1, "second problem");
    // The message is UTF-8, and its two-byte last letter reaches the file as the single byte 0xE9.
    RecordLogEvent(7, "caf\xC3\xA9");
    const std::string text = ReadFileText(dir.path() / "errlog.txt");
    const std::regex expected("earlier line\r\n"
                              "\\d\\d-[A-Z][a-z][a-z]-\\d\\d: WARNING: first problem\r\n"
                              "\\d\\d-[A-Z][a-z][a-z]-\\d\\d: ERROR: second problem\r\n"
                              "\\d\\d-[A-Z][a-z][a-z]-\\d\\d: ERROR: caf\xE9\r\n");
    // regex_match has to cover the whole text, so an extra or missing line fails.
    EXPECT_TRUE(std::regex_match(text, expected)) << text;
    State().GameDir.clear();
}

TEST(WarningLogTest, WritesNothingWithoutGameDirectory) {
    TempDir dir;
    const auto cwd = std::filesystem::current_path();
    // A log written to a relative path would now land in the directory checked below.
    std::filesystem::current_path(dir.path());
    State().GameDir.clear();
    RecordLogEvent(0, "nowhere to go");
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "errlog.txt"));
    // Leaves the temporary directory before its destructor runs.
    std::filesystem::current_path(cwd);
}

} // namespace
} // namespace halvex
