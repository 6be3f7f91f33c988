// AGIGame properties: limits, property-file keys, directories, file name, game ID, palette, and
// closing.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/library_state.h"
#include "base/property_file.h"
#include "game/game_fixture.h"
#include "halvex/halvex.h"
#include "halvex/logic.h"
#include "storage/dir_layout.h"
#include "support/test_support.h"

namespace halvex {
namespace {

namespace fs = std::filesystem;
using test::MakeV2Game;
using test::ReadFileText;
using test::TempDir;
using test::WriteFileBytes;
using test::WriteFileText;
using test::WriteNewWordsAndObjects;

// An empty version-3 game with ID ABC, two VOL files, an old VOL copy and ABC.mox.
std::string MakeV3Game(const fs::path &dir) {
    // A version-3 game has a single DIR file, and its name and those of the VOL files begin with
    // the game ID. That is why a change of ID has to rename them.
    WriteFileBytes(dir / "ABCDIR", EmptyV3DirFile());
    WriteFileText(dir / "ABCVOL.0", "");
    WriteFileText(dir / "ABCVOL.1", "");
    // This copy does not belong to the set that is renamed, so the ID test can check that it keeps
    // its old name.
    WriteFileText(dir / "ABCVOL.0.OLD", "");
    WriteNewWordsAndObjects(dir);
    const fs::path mox = dir / "ABC.mox";
    WriteFileText(mox, "#\r\n[General]\r\n   HalvexVersion = 2.1.1\r\n   GameID = ABC\r\n"
                       "   Interpreter = 3.002149\r\n");
    return mox.string();
}

// Looks in the list in memory, not in the file, so a value is found before it is saved. The
// default text tells a missing key from an empty value. A game must be open, since otherwise there
// is no list.
std::string Key(const std::string &section, const std::string &key) {
    return ReadSettingString(State().GamePropList.get(), section, key, "<missing>");
}

class GamePropertiesTest : public test::GameInTempDirTest {
protected:
    void SetUp() override {
        GameInTempDirTest::SetUp();
        // State() is shared, so the version is emptied after the base setup, and each test starts
        // without one.
        State().InterpreterVersion.clear();
    }
    void OpenV2() {
        MakeV2Game(dir_.path());
        game_.OpenGameDIR(dir_.dir());
    }
};

TEST_F(GamePropertiesTest, InformationTextsAreCutAndWrittenWhileOpen) {
    // Setter and getter have the same name; the pointer types of these two members pick the right
    // overload. A limit of 100000 stands above the 5000 characters used below, so for those texts
    // no cut is expected.
    struct Case {
        void (AGIGame::*set)(const std::string &);
        std::string (AGIGame::*get)() const;
        const char *key;
        size_t limit;
    };
    const std::vector<Case> cases = {
        {&AGIGame::GameAuthor, &AGIGame::GameAuthor, "Author", 256},
        {&AGIGame::GameVersion, &AGIGame::GameVersion, "GameVersion", 256},
        {&AGIGame::GameAbout, &AGIGame::GameAbout, "About", 4096},
        {&AGIGame::GameDescription, &AGIGame::GameDescription, "Description", 4096},
        {&AGIGame::Platform, &AGIGame::Platform, "Platform", 100000},
        {&AGIGame::PlatformOpts, &AGIGame::PlatformOpts, "PlatformOpts", 100000},
        {&AGIGame::DOSExec, &AGIGame::DOSExec, "DOSExec", 100000},
    };
    // Closed: only stored.
    (game_.*cases[0].set)("before");
    EXPECT_EQ((game_.*cases[0].get)(), "before");
    OpenV2();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        std::string accented;
        for (int i = 0; i < 5000; ++i)
            accented += "\xC3\xA9"; // one character, two bytes
        (game_.*c.set)(accented);
        // Limits count characters, not bytes. The text has 5000 characters in 10000 bytes: Author
        // keeps 256 of them, which is 512 bytes, About keeps 4096 in 8192 bytes, and Platform
        // keeps all 10000 bytes.
        EXPECT_EQ((game_.*c.get)().size(), std::min<size_t>(c.limit, 5000) * 2);
        (game_.*c.set)("plain value");
        EXPECT_EQ(Key("General", c.key), "plain value");
    }
}

TEST_F(GamePropertiesTest, HostSettings) {
    // Without a game this setting is dropped, unlike the platform type below, which is stored even
    // while closed.
    game_.UseLE(true);
    EXPECT_FALSE(game_.UseLE()); // no game open
    // A value outside the range, such as 7 or -1, is stored as 0; it is neither refused nor moved
    // to the nearest limit.
    for (auto [given, stored] : std::vector<std::pair<int, int>>{{4, 4}, {7, 0}, {-1, 0}, {0, 0}}) {
        game_.PlatformType(given);
        EXPECT_EQ(game_.PlatformType(), stored) << given;
    }
    OpenV2();
    game_.UseLE(true);
    EXPECT_TRUE(game_.UseLE());
    EXPECT_EQ(Key("General", "UseLE"), "True");
    game_.PlatformType(3);
    EXPECT_EQ(Key("General", "PlatformType"), "3");
}

TEST_F(GamePropertiesTest, PaletteAndTypeNames) {
    game_.EGAColor(3, 0x50FF00);
    EXPECT_EQ(game_.EGAColor(3), 0x50FF00);
    // EGARevColor swaps the lowest and the third byte and leaves the other two in place. So
    // 0x12345678 becomes 0x12785634: 34 and 78 change places, 12 and 56 stay.
    EXPECT_EQ(game_.EGARevColor(3), 0x00FF50);
    game_.EGAColor(4, static_cast<int32_t>(0x12345678));
    EXPECT_EQ(game_.EGARevColor(4), 0x12785634);
    // The indexes run from 0 to 15, and these are the two values just outside. Reading, setting
    // and the reversed form all check them.
    for (int16_t bad : {int16_t{-1}, int16_t{16}}) {
        HALVEX_EXPECT_AGI_ERROR(game_.EGAColor(bad), 9);
        HALVEX_EXPECT_AGI_ERROR(game_.EGAColor(bad, 0), 9);
        HALVEX_EXPECT_AGI_ERROR(game_.EGARevColor(bad), 9);
    }
    const char *names[4] = {"Logic", "Picture", "Sound", "View"};
    for (int t = 0; t < 4; ++t)
        EXPECT_EQ(game_.ResTypeName(static_cast<AGIResType>(t)), names[t]);
    HALVEX_EXPECT_AGI_ERROR(game_.ResTypeName(rtObjects), 9);

    OpenV2();
    // The colour is set again because the one above was set with no game open, when there was no
    // property list to write to. The key gets eight hexadecimal digits with leading zeros.
    game_.EGAColor(3, 0x50FF00);
    EXPECT_EQ(Key("Palette", "Color3"), "&H0050FF00");
}

TEST_F(GamePropertiesTest, MaxVol0SizeIsClamped) {
    // Sizes below 32768 are raised to it and sizes above 1047552 lowered to it. A negative size
    // counts as too small and does not turn into a large one.
    for (auto [given, stored] : std::vector<std::pair<int32_t, int32_t>>{
             {1000, 32768}, {2000000, 1047552}, {500000, 500000}, {-5, 32768}}) {
        game_.MaxVol0Size(given);
        EXPECT_EQ(game_.MaxVol0Size(), stored) << given;
    }
}

TEST_F(GamePropertiesTest, FolderNamesAreTrimmedAndChecked) {
    // Blanks at the ends are removed before the check, so "   " fails as an empty name, while a
    // blank inside, as in "a b", is refused.
    game_.DefResDir("  src ");
    EXPECT_EQ(game_.DefResDir(), "src");
    for (const char *bad :
         {"", "   ", "a b", "a/b", "a\\b", "c:", "x*", "x?", "<x", "x>", "a|b", ".", ".."}) {
        HALVEX_EXPECT_AGI_ERROR(game_.DefResDir(bad), 380);
        // The name is checked even with no game open, and both setters use the same rules.
        HALVEX_EXPECT_AGI_ERROR(game_.ResDirName(bad), 380);
    }
    // A refused name leaves the earlier one in force.
    EXPECT_EQ(game_.DefResDir(), "src");

    OpenV2();
    game_.ResDirName(" sources ");
    EXPECT_EQ(game_.ResDirName(), "sources");
    EXPECT_EQ(game_.ResDir(), dir_.dir() + "sources/");
    EXPECT_EQ(Key("General", "ResDir"), "sources");
    // Setting the name changes the path and the property key but does not create the folder.
    EXPECT_FALSE(fs::exists(dir_.path() / "sources"));
}

TEST_F(GamePropertiesTest, DirectoriesWhileClosed) {
    // While no game is open, both directories fall back to the current one, with a closing slash.
    const std::string cwd = fs::current_path().string() + "/";
    EXPECT_EQ(game_.GameDir(), cwd);
    EXPECT_EQ(game_.ResDir(), cwd);
    game_.GameDir(dir_.dir()); // does nothing without a game
    EXPECT_EQ(game_.GameDir(), cwd);

    // Written out with try and catch because the message is checked as well as the number.
    try {
        game_.TemplateDir(dir_.dir() + "missing");
        ADD_FAILURE() << "no error";
    } catch (const AGIError &e) {
        EXPECT_EQ(e.Number(), LibErrorNumber(630));
        EXPECT_EQ(e.Description(), "'" + dir_.dir() + "missing' is not a valid directory");
    }
    game_.TemplateDir(dir_.path().string());
    // Whatever form the path was given in, it comes back ending in a separator.
    EXPECT_EQ(game_.TemplateDir(), dir_.dir());
}

TEST_F(GamePropertiesTest, GameDirMovesFileNamesAndTheListsPath) {
    OpenV2();
    TempDir moved;
    // A folder that does not exist is refused, and the directory in use stays as it was.
    HALVEX_EXPECT_AGI_ERROR(game_.GameDir(moved.dir() + "missing"), LibErrorNumber(630));
    EXPECT_EQ(game_.GameDir(), dir_.dir());
    game_.GameDir(moved.path().string());
    EXPECT_EQ(game_.GameDir(), moved.dir());
    EXPECT_EQ(game_.GameFile(), moved.dir() + "AGI.mox");
    // This game's resource directory is the game directory itself, so it moves along.
    EXPECT_EQ(game_.ResDir(), moved.dir());
    // Saving shows that the property list has taken over the new path too; otherwise the file
    // would still be written to the old place.
    game_.SaveProperties();
    EXPECT_TRUE(fs::exists(moved.path() / "AGI.mox"));
}

TEST_F(GamePropertiesTest, GameFile) {
    // Without a game both reading and setting the file name fail with the same number.
    HALVEX_EXPECT_AGI_ERROR(game_.GameFile(), LibErrorNumber(693));
    HALVEX_EXPECT_AGI_ERROR(game_.GameFile(dir_.dir() + "x.mox"), LibErrorNumber(693));
    OpenV2();
    game_.GameFile(dir_.dir() + "renamed.mox");
    EXPECT_EQ(game_.GameFile(), dir_.dir() + "renamed.mox");
    // Setting the name renames the file on disk: the old one is gone, and its content is found
    // under the new name.
    EXPECT_FALSE(fs::exists(dir_.path() / "AGI.mox"));
    EXPECT_NE(ReadFileText(dir_.path() / "renamed.mox").find("GameID = AGI"), std::string::npos);
}

TEST_F(GamePropertiesTest, GameIDRenamesVersion3FilesAndThePropertyFile) {
    HALVEX_EXPECT_AGI_ERROR(game_.GameID(), LibErrorNumber(677));
    HALVEX_EXPECT_AGI_ERROR(game_.GameID("X"), LibErrorNumber(677));
    game_.OpenGameMOX(MakeV3Game(dir_.path()));
    ASSERT_EQ(game_.GameID(), "ABC");

    // The ID is passed in a variable because the call writes the shortened text back to it.
    // Version 3 allows five characters, so "abcdefgh" comes back as "abcde". The game then reports
    // the ID in capitals, while the property key keeps the lower-case text.
    std::string id = "abcdefgh";
    game_.GameID(id);
    EXPECT_EQ(id, "abcde");
    EXPECT_EQ(game_.GameID(), "ABCDE");
    EXPECT_EQ(Key("General", "GameID"), "abcde");
    for (const char *present :
         {"ABCDEDIR", "ABCDEVOL.0", "ABCDEVOL.1", "ABCVOL.0.OLD", "ABCDE.mox"})
        EXPECT_TRUE(fs::exists(dir_.path() / present)) << present;
    // The last name checks that the files take the ID in capitals, which shows on a file system
    // that tells upper and lower case apart.
    for (const char *gone : {"ABCDIR", "ABCVOL.0", "ABCVOL.1", "ABC.mox", "abcdeDIR"})
        EXPECT_FALSE(fs::exists(dir_.path() / gone)) << gone;
    EXPECT_EQ(game_.GameFile(), dir_.dir() + "ABCDE.mox");

    // The same ID again changes nothing.
    game_.GameID("ABCDE");
    EXPECT_TRUE(fs::exists(dir_.path() / "ABCDEDIR"));

    // Names that would leave the directory, or be taken as wildcards, are refused before
    // anything is renamed.
    for (const char *bad : {"../up", "X*", "X?Y"}) {
        HALVEX_EXPECT_AGI_ERROR(game_.GameID(bad), LibErrorNumber(530));
        EXPECT_EQ(game_.GameID(), "ABCDE") << bad;
        EXPECT_TRUE(fs::exists(dir_.path() / "ABCDEDIR")) << bad;
        EXPECT_TRUE(fs::exists(dir_.path() / "ABCDE.mox")) << bad;
    }

    // A new name that is taken stops the renaming before any file is renamed.
    WriteFileText(dir_.path() / "XYZVOL.1", "someone else's");
    // All target names are checked before the first rename. Without that order ABCDEDIR could
    // already have its new name when XYZVOL.1 turns out to be taken, leaving the game half
    // renamed.
    HALVEX_EXPECT_AGI_ERROR(game_.GameID("XYZ"), LibErrorNumber(530));
    for (const char *present : {"ABCDEDIR", "ABCDEVOL.0", "ABCDEVOL.1", "ABCDE.mox"})
        EXPECT_TRUE(fs::exists(dir_.path() / present)) << present;
    EXPECT_EQ(game_.GameID(), "ABCDE");
    // Takes the obstacle away, so that the next failure is due to the missing DIR file.
    fs::remove(dir_.path() / "XYZVOL.1");

    // A missing DIR file makes the rename fail.
    fs::remove(dir_.path() / "ABCDEDIR");
    // Number 530 covers several causes, so the description is checked too; it carries the number
    // and text of the underlying error.
    try {
        game_.GameID("XYZ");
        ADD_FAILURE() << "no error";
    } catch (const AGIError &e) {
        EXPECT_EQ(e.Number(), LibErrorNumber(530));
        EXPECT_EQ(e.Description(), "Error '53:File not found' occurred while setting game ID.");
    }
}

TEST_F(GamePropertiesTest, GameIDChangingOnlyInCaseKeepsTheVersion3Files) {
    const std::string mox = MakeV3Game(dir_.path());
    // Replaces the property file so that the ID is in lower case while the files on disk keep
    // their capitals.
    WriteFileText(mox, "#\r\n[General]\r\n   HalvexVersion = 2.1.1\r\n   GameID = abc\r\n"
                       "   Interpreter = 3.002149\r\n");
    game_.OpenGameMOX(mox);
    ASSERT_EQ(game_.GameID(), "abc");
    // "abc" and "ABC" are different texts but lead to the same file names. The check for names
    // already taken must not trip over the game's own files.
    game_.GameID("ABC");
    EXPECT_EQ(game_.GameID(), "ABC");
    EXPECT_TRUE(fs::exists(dir_.path() / "ABCDIR"));
    EXPECT_TRUE(fs::exists(dir_.path() / "ABCVOL.1"));
}

TEST_F(GamePropertiesTest, GameIDOfVersion2GameRenamesOnlyThePropertyFile) {
    OpenV2();
    // Version 2 allows six characters, one more than version 3, so "newname1" is cut to "newnam".
    std::string id = "newname1";
    game_.GameID(id);
    EXPECT_EQ(id, "newnam");
    EXPECT_EQ(game_.GameID(), "NEWNAM");
    EXPECT_EQ(game_.GameFile(), dir_.dir() + "NEWNAM.mox");
    EXPECT_TRUE(fs::exists(dir_.path() / "NEWNAM.mox"));
    // Version-2 DIR files have fixed names without the ID, so they stay as they are.
    EXPECT_TRUE(fs::exists(dir_.path() / "LOGDIR"));
}

TEST_F(GamePropertiesTest, PropertyAccessForTheHost) {
    OpenV2();
    // The last argument decides whether the file is saved at once. With false the value stays in
    // memory, and the file on disk does not have it yet.
    game_.WriteProperty("Host", "Colour", "blue", "", false);
    EXPECT_EQ(ReadFileText(dir_.path() / "AGI.mox").find("Colour"), std::string::npos);
    game_.WriteProperty("Host", "Colour", "red", "", true);
    EXPECT_NE(ReadFileText(dir_.path() / "AGI.mox").find("Colour = red"), std::string::npos);
    // The fourth argument names the group that the new section goes into. SaveProperties is called
    // before the file is searched for the group's opening mark.
    game_.WriteProperty("Logic9", "ID", "x", "Logics");
    game_.SaveProperties();
    EXPECT_NE(ReadFileText(dir_.path() / "AGI.mox").find("[::BEGIN Logics::]"), std::string::npos);
}

TEST_F(GamePropertiesTest, CloseGameReturnsToTheNoGameState) {
    game_.CloseGame(); // nothing open: nothing happens
    OpenV2();
    // These values are set so that the checks after closing can tell what is reset from what is
    // kept.
    game_.EGAColor(1, 0x123456);
    game_.GameAuthor("me");
    game_.UseLE(true);
    game_.DefResDir("res");
    const double before = game_.LastEdit();
    game_.CloseGame();
    EXPECT_FALSE(game_.GameLoaded());
    HALVEX_EXPECT_AGI_ERROR(game_.GameID(), LibErrorNumber(677));
    HALVEX_EXPECT_AGI_ERROR(game_.GameFile(), LibErrorNumber(693));
    // The palette goes back to its default colour, and the author is emptied.
    EXPECT_EQ(game_.EGAColor(1), 0xA00000);
    EXPECT_EQ(game_.GameAuthor(), "");
    // The default folder name is the host's setting and not the game's, so it outlives the
    // closing.
    EXPECT_EQ(game_.DefResDir(), "res");
    EXPECT_FALSE(State().GamePropList);
    // The collections can still be fetched after closing; they are empty or not loaded, not null.
    EXPECT_EQ(game_.Logics()->Count(), 0);
    EXPECT_FALSE(game_.VocabularyWords()->Loaded());
    EXPECT_FALSE(game_.InventoryObjects()->Loaded());
    EXPECT_GE(game_.LastEdit(), before);
    // The file holds the author and the colour although the test does not call SaveProperties, and
    // the reset after closing has not reached it.
    const std::string mox = ReadFileText(dir_.path() / "AGI.mox");
    EXPECT_NE(mox.find("Author = me"), std::string::npos);
    EXPECT_NE(mox.find("Color1 = &H00123456"), std::string::npos);
    game_.CloseGame();
    EXPECT_FALSE(game_.GameLoaded());
}

} // namespace
} // namespace halvex
