// Opening games that are not quite right: every refusal of OpenGameDIR and OpenGameMOX, the DIR
// reader's failure, and the problems that are logged while the game still opens.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/library_state.h"
#include "game/game_fixture.h"
#include "halvex/halvex.h"
#include "halvex/logic.h"
#include "halvex/picture.h"
#include "halvex/sound.h"
#include "halvex/view.h"
#include "support/test_support.h"

namespace halvex {
namespace {

namespace fs = std::filesystem;
using test::ReadFileBytes;
using test::ReadFileText;
using test::TempDir;
using test::WriteFileBytes;
using test::WriteFileText;
using test::WriteNewWordsAndObjects;
using Bytes = std::vector<uint8_t>;

// One DIR entry takes three bytes, and a first byte of 0xFF marks a number without a resource. A
// file holding just this constant therefore has one slot, number 0, and that slot is free.
const Bytes kEmptyEntry = {0xFF, 0xFF, 0xFF};

// A small version-2 game: four DIR files (one entry each unless given), an empty VOL.0, and
// WORDS.TOK and OBJECT as the library writes them for a new game.
void MakeMiniGame(const fs::path &dir, const Bytes &logdir = kEmptyEntry, const Bytes &vol0 = {}) {
    WriteFileBytes(dir / "LOGDIR", logdir);
    WriteFileBytes(dir / "PICDIR", kEmptyEntry);
    WriteFileBytes(dir / "SNDDIR", kEmptyEntry);
    WriteFileBytes(dir / "VIEWDIR", kEmptyEntry);
    WriteFileBytes(dir / "VOL.0", vol0);
    WriteNewWordsAndObjects(dir);
}

// A missing errlog.txt reads as an empty string, so a test can compare with "" to show that
// nothing was logged.
std::string Log(const fs::path &dir) {
    return fs::exists(dir / "errlog.txt") ? ReadFileText(dir / "errlog.txt") : std::string();
}

class GameOpenErrorsTest : public test::GameInTempDirTest {
protected:
    // Runs `open` and returns the error it raises (a failure when it raises none).
    template <class F> AGIError ErrorOf(F open) {
        // Only AGIError is caught. An exception of another type leaves the helper and fails the
        // test by itself.
        try {
            open();
        } catch (const AGIError &e) {
            return e;
        }
        // ADD_FAILURE records the failure without ending the test, so a value is still needed. The
        // blank error has number 0, which then also fails the caller's comparison with the
        // expected number.
        ADD_FAILURE() << "no error raised";
        return AGIError(0, "", "");
    }

    // Supplies the "#" line and the [General] header, so callers pass just the key lines, each
    // with its own CR LF. An earlier GAME.mox is replaced. The result is the full path, ready for
    // OpenGameMOX.
    std::string WriteMox(const std::string &general) {
        const std::string file = dir_.dir() + "GAME.mox";
        WriteFileText(file, "#\r\n[General]\r\n" + general);
        return file;
    }
};

TEST_F(GameOpenErrorsTest, OpeningWhileOpenChangesNothing) {
    MakeMiniGame(dir_.path());
    game_.OpenGameDIR(dir_.dir());
    TempDir other;
    // The second directory holds a complete game, so a refusal can come from nothing but the game
    // that is already open.
    MakeMiniGame(other.path());
    const std::string otherMox = other.dir() + "AGI.mox";
    WriteFileText(otherMox, "#");
    // Pass 0 tries the directory and pass 1 the property file. Both have to give the same error
    // and leave the first game's directory and file name as they were.
    for (int i = 0; i < 2; ++i) {
        const AGIError e = ErrorOf([&] {
            if (i == 0)
                game_.OpenGameDIR(other.dir());
            else
                game_.OpenGameMOX(otherMox);
        });
        EXPECT_EQ(e.Number(), LibErrorNumber(501));
        EXPECT_EQ(e.Description(), "A game is already open; close it before opening another.");
        EXPECT_TRUE(game_.GameLoaded());
        EXPECT_EQ(game_.GameDir(), dir_.dir());
        EXPECT_EQ(game_.GameFile(), dir_.dir() + "AGI.mox");
    }
    // Opening a directory sets an existing AGI.mox aside under this name. Its absence shows that
    // the refusal came before any file of the second directory was touched.
    EXPECT_FALSE(fs::exists(other.path() / "AGI.mox.OLD"));
}

TEST_F(GameOpenErrorsTest, DirectoryWithoutDirFileIsRefused) {
    // A VOL file by itself does not make a game directory; the opening looks for a DIR file.
    WriteFileText(dir_.path() / "VOL.0", "");
    // The path goes in as path() spells it, while the message is compared with dir(), which ends
    // in a separator.
    const AGIError e = ErrorOf([&] { game_.OpenGameDIR(dir_.path().string()); });
    EXPECT_EQ(e.Number(), LibErrorNumber(541));
    EXPECT_EQ(e.Source(), "agiGame");
    EXPECT_EQ(e.Description(), dir_.dir() + " is not a valid AGI game directory.");
    EXPECT_FALSE(game_.GameLoaded());
    // After the refusal the game has no ID to give, just as before any opening, and the shared
    // state must not keep the directory that was tried.
    HALVEX_EXPECT_AGI_ERROR(game_.GameID(), LibErrorNumber(677));
    EXPECT_TRUE(State().GameDir.empty());
}

TEST_F(GameOpenErrorsTest, PropertyFileRefusals) {
    struct Case {
        const char *label;
        std::string general; // "[General]" lines; "-" for no file
        std::string path;    // the file to open, relative to the game directory
        int32_t number;
        std::string description;
    };
    // The folder is written with its closing slash, because that is how the message for a missing
    // folder spells it.
    const std::string folderGone = dir_.dir() + "gone/";
    // A missing folder is told apart from a missing file and puts the folder into the description;
    // the other cases give the bare file name. An ID with a separator or wildcard gets the same
    // number as no ID at all. The last case, 2.9170, equals 2.917 as a number but not as text, and
    // is refused.
    const std::vector<Case> cases = {
        {"missing file in an existing folder", "-", "GAME.mox", LibErrorNumber(655), "GAME.mox"},
        {"missing folder", "-", "gone/GAME.mox", LibErrorNumber(541), folderGone},
        {"unknown library version",
         "HalvexVersion = 3.0\r\nGameID = ABC\r\nInterpreter = 2.917\r\n", "GAME.mox",
         LibErrorNumber(665), "GAME.mox"},
        {"no game ID", "HalvexVersion = 2.1.1\r\nInterpreter = 2.917\r\n", "GAME.mox",
         LibErrorNumber(690), "GAME.mox"},
        {"game ID leading out of the directory",
         "HalvexVersion = 2.1.1\r\nGameID = ../up\r\nInterpreter = 2.917\r\n", "GAME.mox",
         LibErrorNumber(690), "GAME.mox"},
        {"game ID with a separator",
         "HalvexVersion = 2.1.1\r\nGameID = a/b\r\nInterpreter = 2.917\r\n", "GAME.mox",
         LibErrorNumber(690), "GAME.mox"},
        {"game ID with a wildcard",
         "HalvexVersion = 2.1.1\r\nGameID = A*\r\nInterpreter = 2.917\r\n", "GAME.mox",
         LibErrorNumber(690), "GAME.mox"},
        {"unknown interpreter version",
         "HalvexVersion = 2.1.1\r\nGameID = ABC\r\nInterpreter = 2.9170\r\n", "GAME.mox",
         LibErrorNumber(691), "GAME.mox"},
    };
    // The game files themselves are complete, so each refusal comes from the property file or its
    // path.
    MakeMiniGame(dir_.path());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        // Clears away the file of the pass before, so a "-" case cannot meet it. Removing a file
        // that does not exist returns false and does not throw, which lets the first pass through.
        fs::remove(dir_.path() / "GAME.mox");
        if (c.general != "-")
            WriteMox(c.general);
        const AGIError e = ErrorOf([&] { game_.OpenGameMOX(dir_.dir() + c.path); });
        EXPECT_EQ(e.Number(), c.number);
        EXPECT_EQ(e.Source(), "agiGame");
        EXPECT_EQ(e.Description(), c.description);
        // The same game object goes through all the cases. If a refused opening left it marked as
        // loaded, the next case would get error 501 instead of its own.
        EXPECT_FALSE(game_.GameLoaded());
        EXPECT_TRUE(State().GameDir.empty());
        EXPECT_TRUE(State().GameID.empty());
        EXPECT_FALSE(State().GamePropList);
    }
}

TEST_F(GameOpenErrorsTest, OlderLibraryVersionIsAcceptedAndRewritten) {
    MakeMiniGame(dir_.path());
    // Version 1.2.5 is older than the library's 2.1.1 and is accepted, whereas the unknown 3.0 in
    // the refusal cases is not.
    const std::string file =
        WriteMox("HalvexVersion = 1.2.5\r\nGameID = MINI\r\nInterpreter = 2.440\r\n");
    game_.OpenGameMOX(file);
    EXPECT_EQ(game_.GameID(), "MINI");
    EXPECT_EQ(game_.InterpreterVersion(), "2.440");
    // The file is read while the game is still open and without a save call, so the new version
    // number must have been written during the opening.
    const std::string text = ReadFileText(file);
    EXPECT_NE(text.find("HalvexVersion = 2.1.1"), std::string::npos) << text;
    EXPECT_EQ(text.find("1.2.5"), std::string::npos) << text;
}

TEST_F(GameOpenErrorsTest, OlderRecordLayoutIsConverted) {
    MakeMiniGame(dir_.path());
    // Builds one record: the code, two zero bytes, the text's length, another zero, then the text
    // without a terminator. For example, record(131, "OLDID") gives 131, 0, 0, 5, 0 and the five
    // letters. The length has a single byte here, so a text must not be longer than 255 bytes.
    auto record = [](uint8_t code, const std::string &text) {
        Bytes r = {code, 0, 0, static_cast<uint8_t>(text.size()), 0};
        r.insert(r.end(), text.begin(), text.end());
        return r;
    };
    // Code 131 carries the game ID and code 132 the interpreter version, as the two expectations
    // after the opening show.
    Bytes file = record(131, "OLDID");
    const Bytes version = record(132, "2.936");
    file.insert(file.end(), version.begin(), version.end());
    // The signature stands behind the records, at the end of the file. It is padded with blanks to
    // 16 characters, and the padding is part of what is written.
    const std::string signature = "HALVEX v1.2     ";
    file.insert(file.end(), signature.begin(), signature.end());
    WriteFileBytes(dir_.path() / "OLDID.mox", file);
    game_.OpenGameMOX(dir_.dir() + "OLDID.mox");
    EXPECT_EQ(game_.GameID(), "OLDID");
    EXPECT_EQ(game_.InterpreterVersion(), "2.936");
    // Without this the next opening would be refused with 501 because a game is open, and the
    // missing ID would not be reached.
    game_.CloseGame();

    // Without a game ID record the converted list is dropped and the ID counts as missing.
    Bytes noID = version;
    // The signature is still appended, so the file keeps the old layout and differs from the first
    // one just by the missing record and its name.
    noID.insert(noID.end(), signature.begin(), signature.end());
    WriteFileBytes(dir_.path() / "NOID.mox", noID);
    HALVEX_EXPECT_AGI_ERROR(game_.OpenGameMOX(dir_.dir() + "NOID.mox"), LibErrorNumber(690));
    EXPECT_FALSE(game_.GameLoaded());
}

TEST_F(GameOpenErrorsTest, DirReaderFailureLeavesNoGameAndEmptyCollections) {
    MakeMiniGame(dir_.path());
    // LOGDIR is still there, so the directory passes as a game directory and the failure comes
    // later, with 524 and the missing file's name instead of 541.
    fs::remove(dir_.path() / "SNDDIR");
    // Both are fetched before the opening, so the comparison after it can show whether the game
    // has put new collections in their place.
    const auto oldLogics = game_.Logics();
    const auto oldWords = game_.VocabularyWords();
    const AGIError e = ErrorOf([&] { game_.OpenGameDIR(dir_.dir()); });
    EXPECT_EQ(e.Number(), LibErrorNumber(524));
    EXPECT_EQ(e.Source(), "agiGame");
    EXPECT_EQ(e.Description(), "File not found (" + dir_.dir() + "SNDDIR)");
    EXPECT_FALSE(game_.GameLoaded());
    // Even a failed opening replaces the collections. A host that fetched them earlier must fetch
    // them again, because what it holds no longer belongs to the game.
    EXPECT_NE(game_.Logics(), oldLogics);
    EXPECT_NE(game_.VocabularyWords(), oldWords);
    EXPECT_EQ(game_.Logics()->Count(), 0);
    EXPECT_FALSE(State().GamePropList);
    EXPECT_TRUE(State().GameDir.empty());
}

TEST_F(GameOpenErrorsTest, PreviousPropertyFileIsKeptAsOld) {
    MakeMiniGame(dir_.path());
    WriteFileText(dir_.path() / "AGI.mox", "#\r\n[General]\r\n   Author = someone\r\n");
    // An older copy is already in the way, so setting AGI.mox aside has to replace it.
    WriteFileText(dir_.path() / "AGI.mox.OLD", "an older copy");
    game_.OpenGameDIR(dir_.dir());
    EXPECT_EQ(ReadFileText(dir_.path() / "AGI.mox.OLD"),
              "#\r\n[General]\r\n   Author = someone\r\n");
    const std::string mox = ReadFileText(dir_.path() / "AGI.mox");
    // Opening by directory starts a new property file and takes nothing over from the previous
    // one, so the old author is gone from it.
    EXPECT_EQ(mox.find("someone"), std::string::npos);
    // The mini game's files name neither an ID nor an interpreter, so AGI and 2.917 are values
    // that the opening itself supplies.
    for (const char *key : {"HalvexVersion = 2.1.1", "GameID = AGI", "Interpreter = 2.917",
                            "ResDir = ", "LastEdit = "})
        EXPECT_NE(mox.find(key), std::string::npos) << key;

    // Without a property file the ".OLD" copy is the only one left, and it stays.
    game_.CloseGame();
    // With no AGI.mox to set aside, the existing ".OLD" file must not be deleted or overwritten.
    fs::remove(dir_.path() / "AGI.mox");
    game_.OpenGameDIR(dir_.dir());
    EXPECT_EQ(ReadFileText(dir_.path() / "AGI.mox.OLD"),
              "#\r\n[General]\r\n   Author = someone\r\n");
    EXPECT_TRUE(fs::exists(dir_.path() / "AGI.mox"));
}

TEST_F(GameOpenErrorsTest, ResourceDirectoryChoice) {
    struct Case {
        const char *label;
        std::vector<std::string> folders;
        std::string defResDir;
        std::string expectedName;
    };
    const std::vector<Case> cases = {
        {"the only subdirectory", {"source"}, "res", "source"},
        {"two subdirectories: the default name", {"one", "two"}, "res", "res"},
        {"none: the default name", {}, "res", "res"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        // A new directory for each case keeps the folders of one case from being counted as
        // subdirectories in the next.
        TempDir dir;
        MakeMiniGame(dir.path());
        for (const std::string &f : c.folders)
            fs::create_directory(dir.path() / f);
        // The default name has to be set before the opening, which is when the choice is made. In
        // the first case the folder "source" wins although the default is "res".
        game_.DefResDir(c.defResDir);
        game_.OpenGameDIR(dir.dir());
        EXPECT_EQ(game_.ResDirName(), c.expectedName);
        EXPECT_EQ(game_.ResDir(), dir.dir() + c.expectedName + "/");
        // In the second and third cases no folder "res" was made by the test, so its presence
        // shows that the opening created it.
        EXPECT_TRUE(fs::is_directory(dir.path() / c.expectedName));
        EXPECT_NE(ReadFileText(dir.path() / "AGI.mox").find("ResDir = " + c.expectedName),
                  std::string::npos);
        game_.CloseGame();
    }
}

TEST_F(GameOpenErrorsTest, ResourceDirectoryIsFoundWithoutRegardToCase) {
    MakeMiniGame(dir_.path());
    fs::create_directory(dir_.path() / "SRC");
    // The second folder rules out the choice of an only subdirectory, so the default name "src"
    // decides.
    fs::create_directory(dir_.path() / "other");
    game_.DefResDir("src");
    game_.OpenGameDIR(dir_.dir());
    // The name keeps the spelling that was asked for, while the path uses the spelling found on
    // disk.
    EXPECT_EQ(game_.ResDirName(), "src");
    EXPECT_EQ(game_.ResDir(), dir_.dir() + "SRC/");
    // No second folder may appear beside "SRC". The check needs a file system that tells the two
    // spellings apart.
    EXPECT_FALSE(fs::exists(dir_.path() / "src"));
}

TEST_F(GameOpenErrorsTest, WithoutAnyResourceDirectoryNameTheGameDirectoryServes) {
    MakeMiniGame(dir_.path());
    game_.OpenGameDIR(dir_.dir());
    // Neither a default name nor a subfolder exists, so the name stays empty and files go straight
    // into the game directory.
    EXPECT_EQ(game_.ResDirName(), "");
    EXPECT_EQ(game_.ResDir(), dir_.dir());
}

TEST_F(GameOpenErrorsTest, UncreatableResourceDirectoryIsLoggedAndTheGameOpens) {
    MakeMiniGame(dir_.path());
    // A plain file of that name prevents a folder from being created, and it does not count as a
    // subdirectory.
    WriteFileText(dir_.path() / "src", "a file in the way");
    game_.DefResDir("src");
    // Error 636 is raised after the game has opened and just reports that something was logged. A
    // caller has to ask GameLoaded and must not take the exception for a refusal.
    HALVEX_EXPECT_AGI_ERROR(game_.OpenGameDIR(dir_.dir()), LibErrorNumber(636));
    EXPECT_TRUE(game_.GameLoaded());
    EXPECT_EQ(game_.ResDir(), dir_.dir());
    EXPECT_NE(Log(dir_.path()).find(": WARNING: Can't create " + dir_.dir() + "src/\r\n"),
              std::string::npos)
        << Log(dir_.path());
}

TEST_F(GameOpenErrorsTest, PropertyFileNamesTheResourceDirectoryAndGameInformation) {
    MakeMiniGame(dir_.path());
    // As the only subdirectory this folder would be chosen if the property file named none, so the
    // test shows that the ResDir key goes first.
    fs::create_directory(dir_.path() / "other");
    // The blanks before the keys and the quotes around the author belong to the file's notation,
    // not to the values read back.
    const std::string mox = WriteMox("   HalvexVersion = 2.1.1\r\n   GameID = mini\r\n"
                                     "   Interpreter = 2.936\r\n   ResDir = named\r\n"
                                     "   Author = \"A. Writer\"\r\n   PlatformType = 2\r\n");
    game_.OpenGameMOX(mox);
    EXPECT_EQ(game_.GameID(), "mini"); // a property file's ID is taken as it stands
    EXPECT_EQ(game_.ResDirName(), "named");
    EXPECT_TRUE(fs::is_directory(dir_.path() / "named"));
    EXPECT_EQ(game_.GameAuthor(), "A. Writer");
    EXPECT_EQ(game_.PlatformType(), 2);
    EXPECT_EQ(game_.GameFile(), mox);
    // Creating the named folder is normal work and leaves no warning.
    EXPECT_EQ(Log(dir_.path()), "");
}

TEST_F(GameOpenErrorsTest, ResourceDirectoryNameOutsideTheGameIsIgnored) {
    TempDir outer;
    // The game lies one level down, so "../escape" would end up inside the outer directory, where
    // the test can look for it.
    const fs::path gameDir = outer.path() / "game";
    fs::create_directory(gameDir);
    MakeMiniGame(gameDir);
    // Once the name from the file is rejected, the usual choice applies, and this only
    // subdirectory is taken.
    fs::create_directory(gameDir / "src");
    const std::string mox = (gameDir / "MINI.mox").string();
    WriteFileText(mox, "#\r\n[General]\r\n   HalvexVersion = 2.1.1\r\n   GameID = MINI\r\n"
                       "   Interpreter = 2.917\r\n   ResDir = ../escape\r\n");
    HALVEX_EXPECT_AGI_ERROR(game_.OpenGameMOX(mox), LibErrorNumber(636));
    EXPECT_TRUE(game_.GameLoaded());
    EXPECT_EQ(game_.ResDirName(), "src");
    EXPECT_FALSE(fs::exists(outer.path() / "escape"));
    EXPECT_NE(Log(gameDir).find(": WARNING: Resource directory name '../escape'"),
              std::string::npos)
        << Log(gameDir);
}

TEST_F(GameOpenErrorsTest, MissingVocabularyIsLoggedAndTheGameOpens) {
    MakeMiniGame(dir_.path());
    // Unlike a missing DIR file, a missing vocabulary does not stop the opening.
    fs::remove(dir_.path() / "WORDS.TOK");
    const AGIError e = ErrorOf([&] { game_.OpenGameDIR(dir_.dir()); });
    EXPECT_EQ(e.Number(), LibErrorNumber(636));
    EXPECT_EQ(e.Source(), "agiGame");
    EXPECT_EQ(e.Description(), "Warnings generated during OpenGame");
    EXPECT_TRUE(game_.GameLoaded());
    // The vocabulary object exists but is not loaded, so callers can fetch it and must check
    // Loaded. The inventory objects load regardless of the failure.
    EXPECT_FALSE(game_.VocabularyWords()->Loaded());
    EXPECT_TRUE(game_.InventoryObjects()->Loaded());
    EXPECT_NE(Log(dir_.path()).find(": ERROR: An error occurred while loading WORDS.TOK: "),
              std::string::npos)
        << Log(dir_.path());
    // The warnings are raised once the work is done, so the property file has been written as
    // well.
    EXPECT_TRUE(fs::exists(dir_.path() / "AGI.mox"));
}

TEST_F(GameOpenErrorsTest, EntryWithoutRecordHeaderIsSkippedAndEmptiedForGood) {
    // Logic 0 points at offset 0 of VOL.0, which holds no record signature.
    const Bytes logdir = {0x00, 0x00, 0x00};
    // The first byte is not 0xFF, so the entry counts as used, and the opening has to look into
    // VOL.0 to find that it leads nowhere.
    MakeMiniGame(dir_.path(), logdir, Bytes(16, 0x00));
    HALVEX_EXPECT_AGI_ERROR(game_.OpenGameDIR(dir_.dir()), LibErrorNumber(636));
    EXPECT_TRUE(game_.GameLoaded());
    EXPECT_EQ(game_.Logics()->Count(), 0);
    const std::string log = Log(dir_.path());
    EXPECT_NE(log.find(": WARNING: Logic0 was skipped because it does not have a valid resource "
                       "header\r\n"),
              std::string::npos)
        << log;
    // The bad entry is overwritten with the empty one, and the file as it was before is kept under
    // ".OLD".
    EXPECT_EQ(ReadFileBytes(dir_.path() / "LOGDIR"), kEmptyEntry);
    EXPECT_EQ(ReadFileBytes(dir_.path() / "LOGDIR.OLD"), logdir);

    game_.CloseGame();
    // This opening raises nothing, because the entry is empty by now. The unchanged log shows that
    // the warning is not repeated.
    game_.OpenGameDIR(dir_.dir());
    EXPECT_EQ(Log(dir_.path()), log);
}

TEST_F(GameOpenErrorsTest, FinishGameLoadNeedsThePreparedFirstHalf) {
    // With no opening under way the call fails with plain number 5, which is not passed through
    // LibErrorNumber.
    HALVEX_EXPECT_AGI_ERROR(game_.FinishGameLoad(1), 5);
    EXPECT_FALSE(game_.GameLoaded());
    MakeMiniGame(dir_.path());
    game_.OpenGameDIR(dir_.dir());
    // Once a game is open the same call gives the "already open" error instead, and the open game
    // is left alone.
    HALVEX_EXPECT_AGI_ERROR(game_.FinishGameLoad(1), LibErrorNumber(501));
    EXPECT_TRUE(game_.GameLoaded());
}

} // namespace
} // namespace halvex
