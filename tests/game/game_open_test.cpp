// Opening the sample games from their directories and from their property files.

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "base/library_state.h"
#include "game/game_fixture.h"
#include "halvex/halvex.h"
#include "halvex/inventory.h"
#include "halvex/logic.h"
#include "halvex/picture.h"
#include "halvex/sound.h"
#include "halvex/view.h"
#include "halvex/words.h"
#include "storage/resource_impl.h"
#include "support/test_support.h"

namespace halvex {
namespace {

using test::ReadFileBytes;
using test::ReadFileText;
using test::TempDir;

// type, number -> volume, location
using Placement = std::map<std::pair<int, int>, std::pair<int, int32_t>>;

// The four collections are different types that offer the same calls, hence the template. The type
// is part of the key because logic 0 and picture 0 have the same number.
template <class Collection> void AddPlacement(Placement &out, int type, Collection &c) {
    for (const auto &item : c.NewEnum())
        out[{type, item->Number()}] = {item->Volume(), item->Loc()};
}

Placement GamePlacement(AGIGame &game) {
    Placement p;
    AddPlacement(p, rtLogic, *game.Logics());
    AddPlacement(p, rtPicture, *game.Pictures());
    AddPlacement(p, rtSound, *game.Sounds());
    AddPlacement(p, rtView, *game.Views());
    return p;
}

// type, number -> the resource's ID and description
using ResourceNames = std::map<std::pair<int, int>, std::pair<std::string, std::string>>;

template <class Collection> void AddNames(ResourceNames &out, int type, Collection &c) {
    for (const auto &item : c.NewEnum())
        out[{type, item->Number()}] = {item->ID(), item->Description()};
}

// Everything of an open game that a second opening must give again.
struct GameSnapshot {
    Placement placement;
    ResourceNames names;
    int32_t words = 0, groups = 0, items = 0;
    // The default comparison covers each member, so a new one joins it by itself, but Snapshot has
    // to fill it as well.
    bool operator==(const GameSnapshot &) const = default;
};

// Copies values and keeps no pointer into the game, so the result can still be compared after the
// game is closed and opened again.
GameSnapshot Snapshot(AGIGame &game) {
    GameSnapshot s;
    s.placement = GamePlacement(game);
    AddNames(s.names, rtLogic, *game.Logics());
    AddNames(s.names, rtPicture, *game.Pictures());
    AddNames(s.names, rtSound, *game.Sounds());
    AddNames(s.names, rtView, *game.Views());
    s.words = game.VocabularyWords()->WordCount();
    s.groups = game.VocabularyWords()->GroupCount();
    s.items = game.InventoryObjects()->Count();
    return s;
}

// What the version-2 DIR files of `dir` say, read independently of the library.
Placement V2DirPlacement(const std::filesystem::path &dir) {
    Placement p;
    // The order must match the values of rtLogic, rtPicture, rtSound and rtView, because the index
    // serves as the type in the key and the map is compared with GamePlacement.
    const char *names[4] = {"LOGDIR", "PICDIR", "SNDDIR", "VIEWDIR"};
    for (int type = 0; type < 4; ++type) {
        const std::vector<uint8_t> bytes = ReadFileBytes(dir / names[type]);
        // The high four bits of the first byte are the volume, and the low four lead a 20-bit
        // offset: 0x12 0x34 0x56 means volume 1, offset 0x23456. A first byte of 0xFF marks a free
        // number. Adding 2 on the left skips an incomplete entry at the end and avoids the
        // wrap-around that size() - 2 would give for an empty file.
        for (size_t n = 0; n + 2 < bytes.size(); n += 3)
            if (bytes[n] != 0xFF)
                p[{type, static_cast<int>(n / 3)}] = {
                    bytes[n] >> 4, (bytes[n] & 0x0F) * 65536 + bytes[n + 1] * 256 + bytes[n + 2]};
    }
    return p;
}

// type, number -> the resource's bytes
using ResourceBytes = std::map<std::pair<int, int>, std::vector<uint8_t>>;

template <class Collection> void AddBytes(ResourceBytes &out, int type, Collection &c) {
    for (const auto &item : c.NewEnum()) {
        // Load and Unload are called on the item's resource, not on the item. The bytes are copied
        // into the map before the unload, and each resource is released before the next is read,
        // whether or not it was loaded beforehand.
        const auto res = item->Resource();
        ImplOf(*res).Load();
        out[{type, item->Number()}] = res->AllData();
        ImplOf(*res).Unload();
    }
}

ResourceBytes AllResourceBytes(AGIGame &game) {
    ResourceBytes bytes;
    AddBytes(bytes, rtLogic, *game.Logics());
    AddBytes(bytes, rtPicture, *game.Pictures());
    AddBytes(bytes, rtSound, *game.Sounds());
    AddBytes(bytes, rtView, *game.Views());
    return bytes;
}

// If one vector is the beginning of the other, the result is the shorter length: {1, 2, 3} against
// {1, 2} gives 2. Equal vectors give their full size.
size_t FirstDifference(const std::vector<uint8_t> &a, const std::vector<uint8_t> &b) {
    size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i])
        ++i;
    return i;
}

class GameOpenTest : public test::GameInTempDirTest {};

struct SampleGame {
    const char *name;
    int logics, pictures, sounds, views;
    std::string gameID;
};

TEST_F(GameOpenTest, SampleGamesOpenFromDirectoryAndAgainFromPropertyFile) {
    // The numbers are logics, pictures, sounds and views that are really present, not slots in the
    // DIR files; demoquest has 16 + 19 + 3 + 27 = 65 resources.
    const std::vector<SampleGame> games = {{"demoquest", 16, 19, 3, 27, "AGI"},
                                           {"ocanada", 2, 1, 1, 0, "AGI"}};
    for (const SampleGame &g : games) {
        SCOPED_TRACE(g.name);
        TempDir dir;
        // Opening writes a property file into the directory, so each sample is opened as a copy.
        HALVEX_COPY_GAME_OR_SKIP(g.name, dir.path());

        game_.OpenGameDIR(dir.path().string());
        EXPECT_TRUE(game_.GameLoaded());
        EXPECT_EQ(game_.GameID(), g.gameID);
        EXPECT_EQ(game_.GameDir(), dir.dir());
        EXPECT_EQ(game_.InterpreterVersion(), "2.917");
        EXPECT_EQ(game_.Logics()->Count(), g.logics);
        EXPECT_EQ(game_.Pictures()->Count(), g.pictures);
        EXPECT_EQ(game_.Sounds()->Count(), g.sounds);
        EXPECT_EQ(game_.Views()->Count(), g.views);
        const Placement fromDir = GamePlacement(game_);
        // Compares with the test's own reading of the DIR files. Comparing the two openings alone
        // would not reveal a decoding mistake made in both.
        EXPECT_EQ(fromDir, V2DirPlacement(dir.path()));
        EXPECT_TRUE(game_.VocabularyWords()->Loaded());
        EXPECT_GT(game_.VocabularyWords()->WordCount(), 0);
        EXPECT_TRUE(game_.InventoryObjects()->Loaded());
        EXPECT_GT(game_.InventoryObjects()->Count(), 0);
        EXPECT_FALSE(std::filesystem::exists(dir.path() / "errlog.txt"));

        // Fetched while the game is open, because GameFile raises an error once it is closed.
        const std::string moxFile = game_.GameFile();
        EXPECT_EQ(moxFile, dir.dir() + g.gameID + ".mox");
        const std::string mox = ReadFileText(moxFile);
        for (const char *key : {"HalvexVersion = 2.1.1", "GameID = AGI", "Interpreter = 2.917",
                                "ResDir = ", "LastEdit = ", "[Logic0]", "[::BEGIN Logics::]"})
            EXPECT_NE(mox.find(key), std::string::npos) << key;
        // Taken after the opening by directory, as the standard that the opening by property file
        // has to meet.
        const GameSnapshot first = Snapshot(game_);
        const auto logic0 = game_.Logics()->Item(0);
        EXPECT_EQ(logic0->SourceFile(), game_.ResDir() + logic0->ID() + ".lgc");

        game_.CloseGame();
        EXPECT_FALSE(game_.GameLoaded());
        game_.OpenGameMOX(moxFile);
        // The snapshot contains the placement too, but its comparison reports just true or false.
        // This separate check tells whether the placement is what differs.
        EXPECT_EQ(GamePlacement(game_), fromDir);
        EXPECT_EQ(game_.GameID(), g.gameID);
        EXPECT_TRUE(Snapshot(game_) == first);
        EXPECT_TRUE(game_.VocabularyWords()->Loaded());
        EXPECT_TRUE(game_.InventoryObjects()->Loaded());
        game_.CloseGame();
    }
}

TEST_F(GameOpenTest, GameWithLowerCaseFileNamesOpens) {
    HALVEX_COPY_GAME_OR_SKIP("ocanada", dir_.path());
    // It is unspecified whether the iterator meets a file again under its new name. That does no
    // harm here, since a lower-case name is then renamed to itself, which changes nothing.
    for (const auto &entry : std::filesystem::directory_iterator(dir_.path())) {
        std::string lower = entry.path().filename().string();
        // tolower is undefined for negative values other than EOF, so a char goes through unsigned
        // char first.
        for (char &ch : lower)
            ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        std::filesystem::rename(entry.path(), dir_.path() / lower);
    }
    game_.OpenGameDIR(dir_.dir());
    EXPECT_EQ(game_.Logics()->Count(), 2);
    EXPECT_EQ(game_.Pictures()->Count(), 1);
    EXPECT_EQ(game_.Sounds()->Count(), 1);
    EXPECT_TRUE(game_.VocabularyWords()->Loaded());
    EXPECT_TRUE(game_.InventoryObjects()->Loaded());
    EXPECT_FALSE(std::filesystem::exists(dir_.path() / "errlog.txt"));
}

TEST_F(GameOpenTest, Version3SampleHasTheResourcesOfTheVersion2One) {
    TempDir v2;
    HALVEX_COPY_GAME_OR_SKIP("demoquest", v2.path());
    HALVEX_COPY_GAME_OR_SKIP("demoquest-v3", dir_.path());

    game_.OpenGameDIR(v2.dir());
    // The map holds copies, so the bytes outlive the closing that has to come before the same game
    // object can open the second sample.
    const ResourceBytes v2Bytes = AllResourceBytes(game_);
    game_.CloseGame();

    game_.OpenGameDIR(dir_.dir());
    // A version-3 game carries its ID at the front of its file names, so the ID is not the AGI of
    // a version-2 directory, and the property file is named after it.
    EXPECT_EQ(game_.GameID(), "DQ");
    EXPECT_EQ(game_.InterpreterVersion(), "3.002149");
    EXPECT_EQ(game_.GameFile(), dir_.dir() + "DQ.mox");
    EXPECT_FALSE(std::filesystem::exists(dir_.path() / "errlog.txt"));
    const ResourceBytes v3Bytes = AllResourceBytes(game_);
    // Equal sizes, together with each version-2 key being found below, mean that both games hold
    // the same types and numbers. Volumes and offsets are left out, since only the content has to
    // agree.
    EXPECT_EQ(v3Bytes.size(), v2Bytes.size());
    for (const auto &[key, bytes] : v2Bytes) {
        const auto it = v3Bytes.find(key);
        // An assertion that ends the test is needed, because the next check dereferences the
        // iterator.
        ASSERT_NE(it, v3Bytes.end()) << key.first << " " << key.second;
        EXPECT_EQ(it->second, bytes)
            << "type " << key.first << " number " << key.second << ", first difference at byte "
            << FirstDifference(it->second, bytes);
    }
}

} // namespace
} // namespace halvex
