// Reading globals.txt and the define name and value checks.

#include <gtest/gtest.h>

#include <filesystem>

#include "base/library_state.h"
#include "halvex/game.h"
#include "logic/global_defines.h"
#include "logic/logic_state.h"
#include "support/test_support.h"

namespace halvex {
namespace {

// Only the name is filled in, as that is what the name check is tested on.
TDefine Named(const std::string &name) {
    TDefine define;
    define.Name = name;
    return define;
}

// UseReservedNames is shared by the whole process, so it is cleared on both sides of each test; a
// value left behind would change the codes that later tests get.
class DefineChecks : public ::testing::Test {
protected:
    void SetUp() override { State().UseReservedNames = false; }
    void TearDown() override { State().UseReservedNames = false; }

    static int32_t NameCode(const std::string &name) { return ValidateDefName(Named(name)); }

    AGIGame game_;
};

TEST_F(DefineChecks, NameCodes) {
    struct Case {
        const char *Name;
        int32_t Code;
    };
    // Each row pins one boundary. A marker is a letter followed by digits to the end: "V5" and
    // "v005" count, while "v" and "v5a" are free names. Commands and keywords match in either
    // letter case. The bytes \xc3\xa9 are a UTF-8 letter outside ASCII and make the name invalid.
    const Case cases[] = {
        {"", dnEmpty},
        {"12", dnNumeric},
        {"-1.5e3", dnNumeric},
        {"print", dnActionCommand},
        {"Print.At", dnActionCommand},
        {"adj.ego.move.to.x.y", dnActionCommand}, // every row counts, whatever the version
        {"said", dnTestCommand},
        {"unknowntest19", dnTestCommand},
        {"if", dnKeyword},
        {"THEN", dnKeyword},
        {"goto", dnKeyword},
        {"V5", dnMarker},
        {"v005", dnMarker},
        {"m3", dnMarker},
        {"v", dnOK},
        {"v5a", dnOK},
        {"RED", dnOK},
        {"currentroom", dnOK},
        {"my-name", dnBadChar},
        {"a b", dnBadChar},
        {"caf\xc3\xa9", dnBadChar},
        {"good_name.2", dnOK},
    };
    for (const Case &c : cases)
        EXPECT_EQ(NameCode(c.Name), c.Code) << c.Name;
}

TEST_F(DefineChecks, ReservedNamesCountOnlyWhenInUse) {
    State().UseReservedNames = true;
    struct Case {
        const char *Name;
        int32_t Code;
    };
    // "currentroom" is accepted by the test above with the switch off and refused here with it on,
    // so the difference comes from UseReservedNames alone.
    const Case cases[] = {
        {"currentroom", dnReservedVar},
        {"forceAutoloop", dnReservedFlag},
        {"RIGHT_EDGE", dnReservedNumber},
        {"up_left", dnReservedNumber},
        {"EGA", dnReservedNumber},
        {"numberOfItems", dnReservedNumber},
        {"ego", dnReservedObjOrStr},
        {"inputPrompt", dnReservedObjOrStr},
        {"gameID", dnReservedGameText},
        {"gameAboutMsg", dnReservedGameText},
        {"RED", dnOK},
        {"AMIGA", dnOK}, // colours and computers are free
    };
    for (const Case &c : cases)
        EXPECT_EQ(NameCode(c.Name), c.Code) << c.Name;
}

TEST_F(DefineChecks, ValueCodesAndTypes) {
    struct Case {
        const char *Value;
        // The setting of UseReservedNames for this row; "v26" appears with both values to show its
        // effect.
        bool Reserved;
        int32_t Code;
        ArgTypeEnum Type;
    };
    // The pairs v26 and v27, f15 and f16, o0 and o1 mark the last reserved and the first free
    // number of their kind. A lone quote counts as unquoted, since one character cannot both open
    // and close a string. Text without proper quotes still gets the type atDefStr.
    const Case cases[] = {
        {"", false, dvEmpty, atCtrl},
        {"300", false, dvOK, atNum},
        {"v256", false, dvOutOfRange, atCtrl},
        {"v26", true, dvReserved, atVar},
        {"v26", false, dvOK, atVar},
        {"v27", true, dvOK, atVar},
        {"f15", true, dvReserved, atFlag},
        {"f16", true, dvOK, atFlag},
        {"o0", true, dvReserved, atSObj},
        {"o1", true, dvOK, atSObj},
        {"s0", true, dvOK, atStr},
        {"m2", false, dvOK, atMsg},
        {"I4", false, dvOK, atIObj},
        {"w9", false, dvOK, atWord},
        {"c1", false, dvOK, atCtrl},
        {"word", false, dvNotQuoted, atDefStr},
        {"\"open", false, dvNotQuoted, atDefStr},
        {"\"", false, dvNotQuoted, atDefStr},
        {"\"a text\"", false, dvOK, atDefStr},
    };
    for (const Case &c : cases) {
        State().UseReservedNames = c.Reserved;
        // The type is an output: ValidateDefValue() sets it in the record it is given. It starts
        // as atCtrl, so in the rows that expect atCtrl the type check cannot tell a set value from
        // an untouched one.
        TDefine define{"name", "", c.Value, atCtrl, ""};
        EXPECT_EQ(ValidateDefValue(define), c.Code) << c.Value;
        EXPECT_EQ(define.Type, c.Type) << c.Value;
    }
}

// No game is opened here; the tests set the shared GameDir to a temporary folder and call the
// reader directly. GlobalsCRC stands for the file time last read, so it is reset to 0 to keep a
// value from one test from deciding whether the next one reads its file.
class GlobalsFile : public ::testing::Test {
protected:
    void SetUp() override {
        State().GameDir = dir_.dir();
        State().UseReservedNames = false;
        LogicState().GlobalsCRC = 0;
    }
    void TearDown() override {
        // The folder is deleted with the fixture, so the shared path must not outlive it.
        State().GameDir.clear();
        LogicState().GlobalsCRC = 0;
    }
    void Write(const std::string &text) { test::WriteFileText(dir_.path() / "globals.txt", text); }

    AGIGame game_;
    test::TempDir dir_;
};

TEST_F(GlobalsFile, ReadsBothLineFormsAndSkipsUnusableLines) {
    // Five lines survive. The text mixes \r\n, \n and a lone \r as line ends. Skipped are the
    // comment, the #define with two spaces, the line with three fields, the command name print,
    // the second "first", and the lines without a usable separator. Two names may share the value
    // v50.
    Write("// a comment line\r\n"
          "first\tv50\r\n"
          "#define second v50\n"
          "#DEFINE third \"text\" // trailing comment\r"
          "#define  empty 1\r\n"
          "a\tb\tc\r\n"
          "print\t3\r\n"
          "RED\t4\r\n"
          "first\t9\r\n"
          "nospace\r\n"
          "#definefused 2\r\n"
          "  padded \t 12 \r\n");
    GetGlobalDefines();
    // A reference, so the checks below see the current state.
    const LogicModuleState &s = LogicState();
    ASSERT_EQ(s.GlobalDefCount, 5);
    const char *names[] = {"first", "second", "third", "RED", "padded"};
    const char *values[] = {"v50", "v50", "\"text\"", "4", "12"};
    const ArgTypeEnum types[] = {atVar, atVar, atDefStr, atNum, atNum};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(s.GlobalDefs[i].Name, names[i]);
        EXPECT_EQ(s.GlobalDefs[i].Value, values[i]);
        EXPECT_EQ(s.GlobalDefs[i].Type, types[i]);
        EXPECT_TRUE(s.GlobalDefs[i].Default.empty());
    }
    EXPECT_NE(s.GlobalsCRC, 0);
    EXPECT_EQ(s.GlobalsCRC, GlobalsFileCRC());
    // Once the list is loaded its names count as taken, without regard to letter case.
    EXPECT_EQ(ValidateDefName(Named("FIRST")), dnGlobal);
}

TEST_F(GlobalsFile, AMissingFileIsLookedForUntilOneAppears) {
    GetGlobalDefines();
    const LogicModuleState &s = LogicState();
    EXPECT_EQ(s.GlobalDefCount, 0);
    // The CRC stays 0 here, so the first file that appears differs from it and is read by the next
    // refresh.
    EXPECT_EQ(s.GlobalsCRC, 0) << "a missing file leaves the CRC as it was";
    RefreshGlobalDefines();
    EXPECT_EQ(s.GlobalDefCount, 0);

    Write("late\tv7\r\n");
    RefreshGlobalDefines();
    ASSERT_EQ(s.GlobalDefCount, 1);
    EXPECT_EQ(s.GlobalDefs[0].Name, "late");
}

TEST_F(GlobalsFile, AFileRemovedAndPutBackWithItsOldTimeIsNotReadAgain) {
    const std::filesystem::path file = dir_.path() / "globals.txt";
    Write("first\t1\r\n");
    GetGlobalDefines();
    const LogicModuleState &s = LogicState();
    const int32_t crc = s.GlobalsCRC;
    // The time has to be noted before the file is removed, because it is given back to the new
    // file below.
    const auto stamp = std::filesystem::last_write_time(file);
    std::filesystem::remove(file);
    RefreshGlobalDefines();
    EXPECT_EQ(s.GlobalDefCount, 0);
    EXPECT_EQ(s.GlobalsCRC, crc);
    // The CRC still names the old time, so the file that comes back with it is taken as read.
    Write("first\t1\r\nsecond\t2\r\n");
    // Writing sets a new time, so the old one must be put back after the write; in the other order
    // the refresh would read the file.
    std::filesystem::last_write_time(file, stamp);
    RefreshGlobalDefines();
    EXPECT_EQ(s.GlobalDefCount, 0);
    EXPECT_EQ(s.GlobalsCRC, crc);
    // One hour later no longer matches the remembered CRC, and the two lines are read at last.
    std::filesystem::last_write_time(file, stamp + std::chrono::hours(1));
    RefreshGlobalDefines();
    EXPECT_EQ(s.GlobalDefCount, 2);
    EXPECT_NE(s.GlobalsCRC, crc);
}

// The refresh looks at the file each time: a name in another letter case, a time that goes back
// to one seen before, and a removal are all noticed at the next refresh.
TEST_F(GlobalsFile, EachRefreshSeesTheFileAsItIsNow) {
    // The upper-case name must be found as well, also where file names are case-sensitive.
    const std::filesystem::path file = dir_.path() / "GLOBALS.TXT";
    test::WriteFileText(file, "first\t1\r\n");
    const auto stamp = std::filesystem::last_write_time(file);
    RefreshGlobalDefines();
    const LogicModuleState &s = LogicState();
    ASSERT_EQ(s.GlobalDefCount, 1);
    const int32_t first = s.GlobalsCRC;

    test::WriteFileText(file, "first\t1\r\nsecond\t2\r\n");
    // The time is set explicitly, because two quick writes could get the same time on a coarse
    // file system and the change would go unnoticed.
    std::filesystem::last_write_time(file, stamp + std::chrono::hours(2));
    RefreshGlobalDefines();
    ASSERT_EQ(s.GlobalDefCount, 2);
    EXPECT_NE(s.GlobalsCRC, first);

    test::WriteFileText(file, "third\t3\r\n");
    // The old time returns, but the CRC now remembers the later one, so the file is read again.
    // The CRC equals the first one although the text differs: it depends on the file's time, not
    // its content.
    std::filesystem::last_write_time(file, stamp);
    RefreshGlobalDefines();
    ASSERT_EQ(s.GlobalDefCount, 1);
    EXPECT_EQ(s.GlobalDefs[0].Name, "third");
    EXPECT_EQ(s.GlobalsCRC, first);
    EXPECT_EQ(GlobalsFileCRC(), first);

    std::filesystem::remove(file);
    RefreshGlobalDefines();
    EXPECT_EQ(s.GlobalDefCount, 0);
}

TEST_F(GlobalsFile, ReservedNamesAndValuesAreAllowedForGlobals) {
    State().UseReservedNames = true;
    // Both names are reserved and the switch is on, yet neither line is dropped; a command name
    // such as print would be.
    Write("currentRoom\tv0\r\nhorizon\tf5\r\n");
    GetGlobalDefines();
    EXPECT_EQ(LogicState().GlobalDefCount, 2);
}

TEST_F(GlobalsFile, MissingFileGivesOneEmptyRecord) {
    Write("first\t1\r\n");
    GetGlobalDefines();
    ASSERT_EQ(LogicState().GlobalDefCount, 1);
    std::filesystem::remove(dir_.path() / "globals.txt");
    const std::vector<TDefine> defines = game_.GlobalDefines();
    EXPECT_EQ(LogicState().GlobalDefCount, 0);
    // The result is never empty here: with no defines it holds one blank record, so a size of 1
    // does not prove that a define exists. GlobalDefCount, which is 0, tells the cases apart.
    ASSERT_EQ(defines.size(), 1u);
    EXPECT_TRUE(defines[0].Name.empty());
}

TEST_F(GlobalsFile, RefreshReadsAgainOnlyWhenTheFileTimeChanges) {
    Write("first\t1\r\n");
    ASSERT_EQ(game_.GlobalDefines().size(), 1u);
    EXPECT_EQ(game_.GlobalDefines()[0].Name, "first");
    // The same time: the list in memory is kept even though the text changed.
    const auto stamp = std::filesystem::last_write_time(dir_.path() / "globals.txt");
    Write("other\t2\r\nmore\t3\r\n");
    // With the old time restored, the refresh inside GlobalDefines() finds nothing new, so an edit
    // that keeps the file time is not seen.
    std::filesystem::last_write_time(dir_.path() / "globals.txt", stamp);
    EXPECT_EQ(game_.GlobalDefines()[0].Name, "first");
    std::filesystem::last_write_time(dir_.path() / "globals.txt", stamp + std::chrono::hours(1));
    const auto defines = game_.GlobalDefines();
    ASSERT_EQ(defines.size(), 2u);
    EXPECT_EQ(defines[1].Name, "more");
}

TEST(GlobalsNoGame, NothingIsReadWithoutAGameDirectory) {
    AGIGame game;
    // Cleared by hand, since the directory lives in shared state and not in the new game object.
    State().GameDir.clear();
    const auto defines = game.GlobalDefines();
    ASSERT_EQ(defines.size(), 1u);
    EXPECT_EQ(LogicState().GlobalDefCount, 0);
}

} // namespace
} // namespace halvex
