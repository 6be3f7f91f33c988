// Recognising game directories and finding the interpreter version.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/library_state.h"
#include "game/game_dir.h"
#include "support/test_support.h"

namespace halvex {
namespace {

using test::TempDir;
using test::WriteFileText;

// A loader program: "LOADER" at offset 3.
const std::string kLoader = std::string("\xE9\x00\x00", 3) + "LOADER and the rest";

struct FileSpec {
    std::string name;
    std::string content;
};

void MakeFiles(const TempDir &dir, const std::vector<FileSpec> &files) {
    for (const FileSpec &f : files)
        WriteFileText(dir.path() / f.name, f.content);
}

class GameDirTest : public ::testing::Test {
protected:
    void SetUp() override {
        InitLibraryGlobals();
        // A marker that none of the test directories would give as an ID, so a test can see
        // whether GameID was written at all.
        State().GameID = "UNCHANGED";
        State().IsV3 = false;
    }
};

struct RecognitionCase {
    const char *label;
    std::vector<FileSpec> files;
    bool valid;
    std::string gameID;
    bool isV3;
};

TEST_F(GameDirTest, RecognisesLayoutAndGameID) {
    const std::vector<FileSpec> v2 = {
        {"LOGDIR", ""}, {"PICDIR", ""}, {"SNDDIR", ""}, {"VIEWDIR", ""}, {"VOL.0", ""}};
    // Copies the version-2 names before adding to them, so v2 itself stays the plain layout used
    // by the no-loader case.
    auto with = [&](std::vector<FileSpec> extra) {
        std::vector<FileSpec> all = v2;
        all.insert(all.end(), extra.begin(), extra.end());
        return all;
    };
    // A .COM file gives the game ID when it has LOADER at offset 3 and its name, upper-cased, can
    // be an ID; without one the version-2 layout falls back to AGI. A file that does not qualify,
    // such as the two-byte AAA.COM, must not stop the search from reaching BBB.COM.
    const std::vector<RecognitionCase> cases = {
        {"loader gives the ID", with({{"XYZ.COM", kLoader}}), true, "XYZ", false},
        {"lower-case loader name is upper-cased", with({{"kq.com", kLoader}}), true, "KQ", false},
        {"no loader", v2, true, "AGI", false},
        {"SIERRA.COM is ignored", with({{"SIERRA.COM", kLoader}}), true, "AGI", false},
        {"a .COM without the text", with({{"ABC.COM", "xxxNOTLDRyyy"}}), true, "AGI", false},
        {"a .COM too short to read is skipped", with({{"AAA.COM", "ab"}, {"BBB.COM", kLoader}}),
         true, "BBB", false},
        {"a loader whose name cannot be a game ID is skipped",
         with({{"A?B.COM", kLoader}, {"XYZ.COM", kLoader}}), true, "XYZ", false},
        {"version 3", {{"ABCDIR", ""}, {"ABCVOL.0", ""}}, true, "ABC", true},
        {"a DIR prefix that cannot be a game ID is no version-3 ID",
         {{"A*DIR", ""}, {"A*VOL.0", ""}},
         true,
         "AGI",
         false},
        {"version 3 in lower case", {{"abcdir", ""}, {"abcvol.0", ""}}, true, "ABC", true},
        {"no DIR file", {{"VOL.0", ""}, {"WORDS.TOK", ""}}, false, "UNCHANGED", false},
    };
    for (const RecognitionCase &c : cases) {
        SCOPED_TRACE(c.label);
        TempDir dir;
        MakeFiles(dir, c.files);
        // SetUp runs once for the whole table, so the state is put back here; otherwise the ID and
        // the version-3 flag of one case would still stand when the next begins.
        State().GameID = "UNCHANGED";
        State().IsV3 = false;
        EXPECT_EQ(IsValidGameDir(dir.dir()), c.valid);
        EXPECT_EQ(State().GameID, c.gameID);
        EXPECT_EQ(State().IsV3, c.isV3);
    }
}

TEST_F(GameDirTest, UnreadableLoaderIsSkipped) {
    TempDir dir;
    MakeFiles(dir, {{"LOGDIR", ""}, {"AAA.COM", kLoader}, {"BBB.COM", kLoader}});
    std::filesystem::permissions(dir.path() / "AAA.COM", std::filesystem::perms::none);
    // Taking the permissions away does not stop a privileged user such as root, so the test tries
    // the file itself and expects AAA when it can still be read.
    const bool readable = std::ifstream(dir.path() / "AAA.COM").good();
    EXPECT_TRUE(IsValidGameDir(dir.dir()));
    EXPECT_EQ(State().GameID, readable ? "AAA" : "BBB");
}

struct VersionCase {
    const char *label;
    std::string data; // AGIDATA.OVL; "-" for none
    bool isV3;
    std::vector<FileSpec> files;
    std::string version;
    bool isV3After;
};

TEST_F(GameDirTest, FindsInterpreterVersion) {
    // A known version in the data file decides, and IsV3 keeps its value in those rows. With no
    // data file, IsV3 picks between 3.002149 and 2.917. With a data file but no known text, the
    // files in the directory decide and IsV3 is set to match. In the 22.936 row, 2.936 inside a
    // longer number does not count, so the result is the fallback 2.917.
    const std::vector<VersionCase> cases = {
        {"2.936 in the data file", "junk 2.936 more", false, {}, "2.936", false},
        {"3.002098 in the data file", "xx3.002098yy", false, {}, "3.002098", false},
        {"first known text wins", "1.0 2.440 2.917", false, {}, "2.440", false},
        {"no data file, version 2", "-", false, {}, "2.917", false},
        {"no data file, version 3", "-", true, {}, "3.002149", true},
        {"22.917 hides 2.917", "22.917", false, {}, "2.917", false},
        {"22.917 hides 2.936 too", "22.936", true, {}, "2.917", false},
        {"unknown text in a version-3 layout",
         "no version here",
         false,
         {{"ABCDIR", ""}, {"ABCVOL.1", ""}},
         "3.002149",
         true},
        {"unknown text without the version-3 files", "2.9", true, {}, "2.917", false},
    };
    for (const VersionCase &c : cases) {
        SCOPED_TRACE(c.label);
        TempDir dir;
        if (c.data != "-")
            WriteFileText(dir.path() / "AGIDATA.OVL", c.data);
        MakeFiles(dir, c.files);
        State().GameDir = dir.dir();
        // Matches the ABCDIR and ABCVOL.1 files of the version-3 case, whose names begin with the
        // ID.
        State().GameID = "ABC";
        State().IsV3 = c.isV3;
        EXPECT_EQ(GetIntVersion(), c.version);
        EXPECT_EQ(State().IsV3, c.isV3After);
    }
}

TEST_F(GameDirTest, SafeNames) {
    const std::vector<std::string> badFolders = {
        "", ".", "..", "a/b", "a\\b", "c:", std::string("x\0y", 3)};
    for (const std::string &bad : badFolders)
        EXPECT_FALSE(IsSafeFolderName(bad)) << bad;
    EXPECT_TRUE(IsSafeFolderName("src"));
    EXPECT_TRUE(IsSafeFolderName("my src"));
    for (const char *bad : {"..", "a..b", "a/b", "a\\b", "c:", "a*", "a?"})
        EXPECT_FALSE(IsSafeGameID(bad)) << bad;
    // The explicit length keeps the zero byte in the string. Built from the bare literal it would
    // end after A and test a different name, so it cannot sit in the const char * list above.
    EXPECT_FALSE(IsSafeGameID(std::string("A\0B", 3)));
    EXPECT_TRUE(IsSafeGameID("DQ"));
}

} // namespace
} // namespace halvex
