// Creating a game from nothing and from a template directory: the files written, the checks made
// before anything is created, and the errors of both ways.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "base/errors.h"
#include "base/library_state.h"
#include "base/property_file.h"
#include "halvex/halvex.h"
#include "halvex/inventory.h"
#include "halvex/logic.h"
#include "halvex/stringlist.h"
#include "halvex/words.h"
#include "support/test_support.h"

namespace halvex {
namespace {

namespace fs = std::filesystem;
using test::ReadFileBytes;
using test::ReadFileText;
using test::TempDir;
using test::WriteFileBytes;
using test::WriteFileText;
using Bytes = std::vector<uint8_t>;

// A game object whose game is closed when the test ends.
struct Host {
    // Runs on every way out of a test, also after a failed ASSERT and when NewGame raised an error
    // and no game is open.
    ~Host() { game.CloseGame(); }
    AGIGame game;
};

// Opens the property file anew from disk, so it shows what was saved rather than what the open
// game holds.
std::string Property(const fs::path &file, const std::string &section, const std::string &key) {
    auto list = OpenSettingList(file.string());
    return ReadSettingString(list.get(), section, key, "<missing>");
}

// Opens the property file with a game object of a thread of its own (a fresh library state, as
// after the host released its game object) and returns the number of logics, or -1.
int LogicsAfterReopening(const fs::path &file) {
    int count = -1;
    // The thread is joined at once, so the references it captures to count and file stay valid for
    // as long as it runs.
    std::thread([&] {
        AGIGame game;
        game.OpenGameMOX(file.string());
        count = game.Logics()->Count();
        game.CloseGame();
    }).join();
    return count;
}

TEST(NewGame, Version2FromNothingWritesTheGameFiles) {
    TempDir dir;
    Host host;
    std::string resDir = "src";
    host.game.NewGame("abcdefgh", "2.917", dir.path().string(), resDir);

    EXPECT_TRUE(host.game.GameLoaded());
    // For version 2 the ID is put into capitals and cut to six characters. It then names the
    // property file.
    EXPECT_EQ(host.game.GameID(), "ABCDEF");
    // 256 empty entries each; logic 0's entry is written when it is saved.
    for (const char *name : {"PICDIR", "SNDDIR", "VIEWDIR"})
        EXPECT_EQ(ReadFileBytes(dir.path() / name), Bytes(768, 0xFF)) << name;
    // Logic 0 is saved when it is added and again with its compiled source; the second record
    // never overwrites the first, and the entry points at the second.
    auto logDir = Bytes(768, 0xFF);
    // The entry points to volume 0, offset 0x0B. That is 11, the length of the first record, so it
    // selects the second.
    std::copy_n(Bytes{0x00, 0x00, 0x0B}.begin(), 3, logDir.begin());
    EXPECT_EQ(ReadFileBytes(dir.path() / "LOGDIR"), logDir);
    // The header is five bytes long and ends with the data length, 6 as a little-endian word. The
    // six bytes of the empty logic follow, 11 bytes in all.
    const Bytes logic0 = {0x12, 0x34, 0, 6, 0, 0x01, 0x00, 0x00, 0x00, 0x02, 0x00};
    Bytes vol0 = logic0;
    vol0.insert(vol0.end(), logic0.begin(), logic0.end());
    EXPECT_EQ(ReadFileBytes(dir.path() / "VOL.0"), vol0);
    EXPECT_TRUE(fs::is_directory(dir.path() / "src"));

    AGIWordList words;
    words.Load((dir.path() / "WORDS.TOK").string());
    EXPECT_EQ(words.WordCount(), 3);
    // In an AGI vocabulary group 1 matches any word and group 9999 the rest of the line, so
    // parsing relies on both being there.
    EXPECT_EQ(words.Item("anyword").Group, 1);
    EXPECT_EQ(words.Item("rol").Group, 9999);
    AGIInventoryObjects objects;
    objects.Load((dir.path() / "OBJECT").string());
    ASSERT_EQ(objects.Count(), 2);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(objects.Item(i)->ItemName() + std::to_string(objects.Item(i)->Room()), "?0");

    const auto mox = dir.path() / "ABCDEF.mox";
    EXPECT_EQ(Property(mox, "General", "HalvexVersion"), "2.1.1");
    EXPECT_EQ(Property(mox, "General", "GameID"), "ABCDEF");
    EXPECT_EQ(Property(mox, "General", "Interpreter"), "2.917");
    EXPECT_EQ(Property(mox, "General", "ResDir"), "src");
    EXPECT_EQ(Property(mox, "Palette", "Color5"), "&H00A00080");
    EXPECT_EQ(ReadFileText(mox).rfind("#\r\n#\r\n# Halvex Game Property File for ABCDEF\r\n#\r\n"
                                      "[General]\r\n   HalvexVersion = 2.1.1\r\n",
                                      0),
              0u);
    // The game must also open again in a fresh library state, with logic 0 as its only logic.
    EXPECT_EQ(LogicsAfterReopening(mox), 1);
}

TEST(NewGame, Version3FromNothingWritesOneDirFile) {
    TempDir dir;
    Host host;
    host.game.NewGame("abcdefgh", "3.002149", dir.path().string(), "src");

    // For version 3 the ID is cut to five characters, since it also becomes the start of the DIR
    // and VOL file names.
    EXPECT_EQ(host.game.GameID(), "ABCDE");
    const auto dirFile = ReadFileBytes(dir.path() / "ABCDEDIR");
    // The size is an 8-byte header plus four tables of 768 bytes: 8 + 4 * 768 = 3080.
    ASSERT_EQ(dirFile.size(), 3080u);
    // The header is four little-endian offsets, 0x0008, 0x0308, 0x0608 and 0x0908, each 0x300 or
    // 768 bytes after the one before.
    EXPECT_EQ(Bytes(dirFile.begin(), dirFile.begin() + 8),
              (Bytes{0x08, 0x00, 0x08, 0x03, 0x08, 0x06, 0x08, 0x09}));
    // Skips the header and the three bytes of logic 0's entry, the first in the first table. The
    // other 3069 bytes must still be empty.
    EXPECT_EQ(Bytes(dirFile.begin() + 8 + 3, dirFile.end()), Bytes(3080 - 11, 0xFF));
    // A version 3 header holds the length twice, full and stored. Both are 6 because the data is
    // not compressed, and the record is 13 bytes long.
    const Bytes logic0 = {0x12, 0x34, 0, 6, 0, 6, 0, 0x01, 0x00, 0x00, 0x00, 0x02, 0x00};
    Bytes vol0 = logic0;
    vol0.insert(vol0.end(), logic0.begin(), logic0.end());
    EXPECT_EQ(ReadFileBytes(dir.path() / "ABCDEVOL.0"), vol0);
    EXPECT_EQ(LogicsAfterReopening(dir.path() / "ABCDE.mox"), 1);
}

TEST(NewGame, AnEmptyResourceDirectoryTakesTheDefaultAndHandsItBack) {
    TempDir dir;
    Host host;
    // The spaces around the name are removed before it is used as a default.
    host.game.DefResDir("  mysrc ");
    std::string resDir;
    // The name is passed as an empty variable, which NewGame fills with the directory it chose.
    host.game.NewGame("game", "2.917", dir.path().string(), resDir);
    EXPECT_EQ(resDir, "mysrc");
    EXPECT_EQ(host.game.ResDirName(), "mysrc");
    EXPECT_TRUE(fs::is_directory(dir.path() / "mysrc"));
}

TEST(NewGame, RefusesBeforeCreatingAnything) {
    struct Case {
        const char *name;
        const char *existingFile; // put into the directory first
        // Null when the directory is to stay empty.
        const char *id;
        const char *version;
        const char *resDir;
        // When true, the game is to be created in a subdirectory that does not exist.
        bool missingDir;
        int32_t error;
    };
    // Each case breaks one condition and leaves the others good, so the error number shows which
    // check refused. A bad resource directory name gives a bare 380; the other errors go through
    // LibErrorNumber.
    const Case cases[] = {
        {"a directory that does not exist", nullptr, "test", "2.917", "src", true,
         LibErrorNumber(630)},
        {"a directory with a property file", "X.mox", "test", "2.917", "src", false,
         LibErrorNumber(687)},
        {"a directory with a DIR file", "LOGDIR", "test", "2.917", "src", false,
         LibErrorNumber(687)},
        {"a version 2 does not know", nullptr, "test", "2.5", "src", false, LibErrorNumber(543)},
        {"a version of no known family", nullptr, "test", "1.0", "src", false, LibErrorNumber(597)},
        {"a resource directory name with a space", nullptr, "test", "2.917", "my src", false, 380},
        {"a resource directory name with a separator", nullptr, "test", "2.917", "a/b", false, 380},
        {"no resource directory name at all", nullptr, "test", "2.917", "", false, 380},
        {"a game ID that leads outside the directory", nullptr, "../up", "2.917", "src", false,
         LibErrorNumber(530)},
        {"no game ID at all", nullptr, "", "2.917", "src", false, LibErrorNumber(530)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        // Without this a default name would stand in for the empty resource directory, as in the
        // test above, and that case would not fail.
        State().DefResDir.clear();
        if (c.existingFile)
            WriteFileBytes(dir.path() / c.existingFile, {0});
        const auto target = c.missingDir ? dir.path() / "missing" : dir.path();
        // Counted after the existing file is in place, so an equal count at the end means that
        // NewGame added nothing.
        const auto before = std::distance(fs::directory_iterator(dir.path()), {});
        // Declared after the directory and so destroyed before it, which closes the game first.
        Host host;
        try {
            host.game.NewGame(c.id, c.version, target.string(), c.resDir);
            ADD_FAILURE() << "no error";
        } catch (const AGIError &e) {
            EXPECT_EQ(e.Number(), c.error) << e.Description();
            if (c.error == LibErrorNumber(630)) {
                EXPECT_EQ(e.Description(), "'" + target.string() + "' is not a valid directory");
            }
        }
        EXPECT_FALSE(host.game.GameLoaded());
        EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), {}), before);
    }
}

TEST(NewGame, RefusesWhileAGameIsOpen) {
    TempDir dir, second;
    Host host;
    host.game.NewGame("one", "2.917", dir.path().string(), "src");
    try {
        host.game.NewGame("two", "2.917", second.path().string(), "src");
        FAIL() << "no error";
    } catch (const AGIError &e) {
        EXPECT_EQ(e.Number(), LibErrorNumber(501));
    }
    // The refused call must leave the first game open and the second directory untouched.
    EXPECT_EQ(host.game.GameID(), "ONE");
    EXPECT_TRUE(fs::is_empty(second.path()));
}

TEST(NewGame, AFailingStepRaises631AndLeavesNoGameOpen) {
    TempDir dir;
    // The checks at the start let this directory pass, so the failure comes later, when part of
    // the game has already been created.
    fs::create_directory(dir.path() / "WORDS.TOK"); // the vocabulary cannot be written
    Host host;
    try {
        host.game.NewGame("game", "2.917", dir.path().string(), "src");
        FAIL() << "no error";
    } catch (const AGIError &e) {
        EXPECT_EQ(e.Number(), LibErrorNumber(631));
        // Only the fixed start is compared; the reason for the failure follows it.
        EXPECT_EQ(e.Description().rfind("Can't create game: ", 0), 0u) << e.Description();
    }
    EXPECT_FALSE(host.game.GameLoaded());
    EXPECT_EQ(host.game.Logics()->Count(), 0);
}

// --- From a template ---

// A template directory: a version-2 game made by NewGame, closed, with a globals.txt.
void MakeTemplate(const fs::path &dir, const std::string &globals) {
    Host host;
    host.game.NewGame("tmpl", "2.917", dir.string(), "tsrc");
    // The game is closed before its directory serves as a template. The Host closes it once more
    // at the end of the block, which does no harm.
    host.game.CloseGame();
    WriteFileText(dir / "globals.txt", globals);
}

TEST(NewGame, FromATemplateCopiesItAndNamesTheCopyAfterTheNewGame) {
    TempDir templ, dir;
    MakeTemplate(templ.path(), "#\r\n[ globals of the template\r\n#define a 1");
    Host host;
    // The version is left empty because the template already decides it.
    host.game.NewGame("newgame", "", dir.path().string(), "src", templ.path().string());

    EXPECT_TRUE(host.game.GameLoaded());
    EXPECT_EQ(host.game.GameID(), "NEWGAM");
    EXPECT_TRUE(fs::exists(dir.path() / "NEWGAM.mox"));
    // The copied property file and resource directory get new names, so the template's own names
    // must not remain beside them.
    EXPECT_FALSE(fs::exists(dir.path() / "TMPL.mox"));
    EXPECT_TRUE(fs::is_directory(dir.path() / "src"));
    EXPECT_FALSE(fs::exists(dir.path() / "tsrc"));
    EXPECT_EQ(ReadFileBytes(dir.path() / "LOGDIR"), ReadFileBytes(templ.path() / "LOGDIR"));
    EXPECT_EQ(host.game.Logics()->Count(), 1);
    // Only the second line is replaced. It takes the ID as the caller gave it, newgame, not the
    // shortened NEWGAM.
    EXPECT_EQ(ReadFileText(dir.path() / "globals.txt"),
              "#\r\n[ global defines file for newgame\r\n#define a 1");
    EXPECT_EQ(Property(dir.path() / "NEWGAM.mox", "General", "ResDir"), "src");
    EXPECT_EQ(Property(dir.path() / "NEWGAM.mox", "General", "GameID"), "NEWGAM");
}

TEST(NewGame, FromATemplateWithoutAPropertyFileRaises508) {
    TempDir templ, dir;
    // A DIR file alone does not make a template. Without a property file nothing is copied, so the
    // target stays empty.
    WriteFileBytes(templ.path() / "LOGDIR", Bytes(3, 0xFF));
    Host host;
    try {
        host.game.NewGame("game", "", dir.path().string(), "src", templ.path().string());
        FAIL() << "no error";
    } catch (const AGIError &e) {
        EXPECT_EQ(e.Number(), LibErrorNumber(508));
    }
    EXPECT_TRUE(fs::is_empty(dir.path()));
}

TEST(NewGame, FromATemplateReportsWhichStepFailed) {
    struct Case {
        const char *name;
        // Changes the finished template or the still empty target so that exactly one later step
        // fails.
        std::function<void(const fs::path &templ, const fs::path &dir)> spoil;
        const char *version;
        int32_t error;
        const char *descriptionStart;
    };
    // A file named tsrc blocks the copying of the template's directory of that name. A property
    // file without a GameID cannot be opened as a game. In version 3 newgame is cut to NEWGA, so
    // an existing NEWGADIR is in the way of the renaming.
    const Case cases[] = {
        {"the copy cannot be made",
         [](const fs::path &, const fs::path &dir) { WriteFileBytes(dir / "tsrc", {0}); }, "2.917",
         LibErrorNumber(683), "Unable to copy template files to game directory due to error: "},
        {"the copied property file names no game",
         [](const fs::path &templ, const fs::path &) {
             WriteFileText(templ / "TMPL.mox", "#\r\n[General]\r\n   HalvexVersion = 2.1.1\r\n");
         },
         "2.917", LibErrorNumber(684), "Unable to open the newly created game due to error: "},
        {"the new ID's file names are taken",
         [](const fs::path &templ, const fs::path &) { WriteFileBytes(templ / "NEWGADIR", {0}); },
         "3.002149", LibErrorNumber(685), "Unhandled error in NewGame method: "},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TempDir templ, dir;
        {
            // The inner block ends the template's game before its files are changed and before the
            // next game is created.
            Host maker;
            maker.game.NewGame("tmpl", c.version, templ.path().string(), "tsrc");
        }
        c.spoil(templ.path(), dir.path());
        Host host;
        try {
            host.game.NewGame("newgame", "", dir.path().string(), "src", templ.path().string());
            ADD_FAILURE() << "no error";
        } catch (const AGIError &e) {
            EXPECT_EQ(e.Number(), c.error) << e.Description();
            // The text after this start comes from the cause and is not compared.
            EXPECT_EQ(e.Description().rfind(c.descriptionStart, 0), 0u) << e.Description();
            EXPECT_EQ(e.Source(), "agiGame");
        }
    }
}

TEST(NewGame, FromATemplateThatOpensWithWarningsGoesOnAndEndsWith637) {
    TempDir templ, dir;
    MakeTemplate(templ.path(), "");
    // Without its vocabulary the copied game still opens, but with a warning.
    fs::remove(templ.path() / "WORDS.TOK");
    Host host;
    try {
        host.game.NewGame("game", "", dir.path().string(), "src", templ.path().string());
        FAIL() << "no error";
    } catch (const AGIError &e) {
        // Here an error does not mean failure: 637 is raised at the very end, with the new game
        // open and renamed. A caller must check GameLoaded() before giving up; the details are in
        // errlog.txt.
        EXPECT_EQ(e.Number(), LibErrorNumber(637));
    }
    EXPECT_TRUE(host.game.GameLoaded());
    EXPECT_EQ(host.game.GameID(), "GAME");
    EXPECT_NE(ReadFileText(dir.path() / "errlog.txt").find("ERROR: "), std::string::npos);
}

} // namespace
} // namespace halvex
