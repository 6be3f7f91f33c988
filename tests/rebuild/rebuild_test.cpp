// Whole-game rebuilds: the new VOL files and their limits, the DIR files written from scratch,
// the events and cancelling, the old files kept and put back, and rebuilds of the sample games.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "base/errors.h"
#include "base/library_state.h"
#include "halvex/halvex.h"
#include "halvex/logic.h"
#include "halvex/picture.h"
#include "halvex/sound.h"
#include "halvex/view.h"
#include "rebuild/rebuild_files.h"
#include "rebuild/rebuild_vol.h"
#include "storage/file_switch.h"
#include "storage/resource_impl.h"
#include "support/test_support.h"

namespace halvex {
namespace {

namespace fs = std::filesystem;
using test::ReadFileBytes;
using test::TempDir;
using test::WriteFileBytes;
using Bytes = std::vector<uint8_t>;

// --- Fixture games built byte by byte ---

struct FixtureResource {
    AGIResType type;
    uint8_t number;
    Bytes bytes;
};

Bytes Filled(size_t size, uint8_t first) {
    Bytes bytes(size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<uint8_t>(first + i);
    return bytes;
}

Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const auto &part : parts)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}

Bytes Header(uint8_t volume, size_t size, bool v3) {
    const auto lo = static_cast<uint8_t>(size & 0xFF), hi = static_cast<uint8_t>(size >> 8);
    if (v3)
        return {0x12, 0x34, volume, lo, hi, lo, hi};
    return {0x12, 0x34, volume, lo, hi};
}

void WriteDefaultWordsAndObjects(const fs::path &dir) {
    AGIWordList words;
    words.NewWords();
    words.Export((dir / "WORDS.TOK").string(), 0);
    AGIInventoryObjects objects;
    objects.NewObjects();
    objects.Export((dir / "OBJECT").string(), 0);
}

// Writes a game into `dir`: the records in VOL.0 (ID & "VOL.0" for version 3) with `gap` free
// bytes in front of each, going on in VOL.1 once VOL.0 holds a megabyte, the DIR files pointing at
// them, and a default vocabulary and inventory.
void WriteFixtureGame(const fs::path &dir, bool v3, const std::vector<FixtureResource> &resources,
                      size_t gap = 3, const std::string &id = "FIX") {
    constexpr size_t kFixtureVolSize = 1000000;
    std::array<Bytes, 4> sections;
    std::vector<Bytes> vols(1);
    for (const auto &r : resources) {
        if (vols.back().size() + gap + r.bytes.size() > kFixtureVolSize)
            vols.emplace_back();
        auto &vol = vols.back();
        const auto volume = static_cast<uint8_t>(vols.size() - 1);
        vol.insert(vol.end(), gap, 0xEE);
        const auto loc = vol.size();
        auto &section = sections[r.type];
        if (section.size() < 3u * (r.number + 1))
            section.resize(3u * (r.number + 1), 0xFF);
        section[3 * r.number] = static_cast<uint8_t>(volume * 16 + (loc >> 16));
        section[3 * r.number + 1] = static_cast<uint8_t>(loc >> 8);
        section[3 * r.number + 2] = static_cast<uint8_t>(loc);
        vol = Concat({vol, Header(volume, r.bytes.size(), v3), r.bytes});
    }
    for (auto &section : sections)
        if (section.empty())
            section = {0xFF, 0xFF, 0xFF};
    const std::string prefix = v3 ? id : "";
    for (size_t v = 0; v < vols.size(); ++v)
        WriteFileBytes(dir / (prefix + "VOL." + std::to_string(v)), vols[v]);
    if (v3) {
        Bytes file(8);
        const AGIResType order[] = {rtLogic, rtPicture, rtView, rtSound};
        for (int i = 0; i < 4; ++i) {
            file[2 * i] = static_cast<uint8_t>(file.size());
            file[2 * i + 1] = static_cast<uint8_t>(file.size() >> 8);
            file = Concat({file, sections[order[i]]});
        }
        WriteFileBytes(dir / (id + "DIR"), file);
    } else {
        const char *names[] = {"LOGDIR", "PICDIR", "SNDDIR", "VIEWDIR"};
        for (int t = 0; t < 4; ++t)
            WriteFileBytes(dir / names[t], sections[t]);
    }
    WriteDefaultWordsAndObjects(dir);
}

// The game files a rebuild may change, with their bytes.
std::map<std::string, Bytes> GameFiles(const fs::path &dir) {
    std::map<std::string, Bytes> files;
    for (const auto &entry : fs::directory_iterator(dir)) {
        const auto name = entry.path().filename().string();
        if (entry.is_regular_file() &&
            (name.find("DIR") != std::string::npos || name.find("VOL.") != std::string::npos))
            files[name] = ReadFileBytes(entry.path());
    }
    return files;
}

struct Event {
    ECStatus status;
    AGIResType type;
    int number;
    std::string text;
    bool operator==(const Event &) const = default;
};

void PrintTo(const Event &e, std::ostream *os) {
    *os << "{" << e.status << ", " << int(e.type) << ", " << e.number << ", \"" << e.text << "\"}";
}

// Records CompileGameStatus events; `onEvent` may cancel the rebuild.
class EventLog : public AGIGameEventsListener {
public:
    void CompileGameStatus(ECStatus &status, AGIResType &type, uint8_t &number,
                           std::string &text) override {
        events.push_back({status, type, number, text});
        if (onEvent)
            onEvent(events.back());
    }
    std::vector<Event> events;
    std::function<void(const Event &)> onEvent;
};

// A game object with an event log connected; the game is closed when the test ends.
struct Host {
    Host() { game.GameEvents()->AddListener(log); }
    ~Host() { game.CloseGame(); }
    AGIGame game;
    std::shared_ptr<EventLog> log = std::make_shared<EventLog>();
};

const std::vector<FixtureResource> kExampleResources = {
    {rtPicture, 1, Filled(30, 0x40)}, {rtLogic, 2, Filled(20, 0x20)}, {rtLogic, 0, Filled(10, 1)}};

// --- The new VOL files ---

struct PlacementCase {
    const char *name;
    int volumeCount;
    int32_t maxVol0, maxVol;
    std::vector<int32_t> sizes;
    std::vector<std::pair<int, int32_t>> expected; // volume, position per size
};

TEST(RebuildVolumes, PlacesRecordsWithinTheLimitsAndReturnsToEarlierFiles) {
    const std::vector<PlacementCase> cases = {
        {"fills volume 0 up to its limit, header not counted",
         5,
         100,
         200,
         {40, 50},
         {{0, 0}, {0, 45}}},
        {"a record that would end past the limit opens the next file",
         5,
         100,
         200,
         {60, 41},
         {{0, 0}, {1, 0}}},
        {"the current file is kept while it has room",
         5,
         100,
         200,
         {60, 41, 10},
         {{0, 0}, {1, 0}, {1, 46}}},
        {"a full current file sends a small record back to volume 0",
         5,
         100,
         200,
         {60, 150, 40, 30},
         {{0, 0}, {1, 0}, {1, 155}, {0, 65}}},
        {"a record larger than volume 0's limit goes to volume 1", 5, 100, 200, {150}, {{1, 0}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        NewVolFiles vols(dir.dir(), c.volumeCount, c.maxVol0, c.maxVol);
        vols.OpenFirst();
        for (size_t i = 0; i < c.sizes.size(); ++i) {
            vols.ValidateVolAndLoc(c.sizes[i]);
            EXPECT_EQ(std::make_pair(vols.CurrentVol(), vols.CurrentVolPos()), c.expected[i]);
            ASSERT_TRUE(
                vols.Stream().WriteAt(vols.CurrentVolPos(), std::string(c.sizes[i] + 5, 'x')));
            vols.RecordWritten(c.sizes[i] + 5);
        }
        vols.Close();
    }
}

TEST(RebuildVolumes, RaisesTooBigWhenNoAllowedFileHasRoom) {
    TempDir dir;
    NewVolFiles vols(dir.dir(), 2, 100, 100);
    vols.OpenFirst();
    for (int i = 0; i < 2; ++i) {
        vols.ValidateVolAndLoc(90);
        ASSERT_TRUE(vols.Stream().WriteAt(vols.CurrentVolPos(), std::string(95, 'x')));
        vols.RecordWritten(95);
    }
    try {
        vols.ValidateVolAndLoc(90);
        FAIL() << "no error";
    } catch (const AGIError &e) {
        EXPECT_EQ(e.Number(), LibErrorNumber(593));
        EXPECT_EQ(e.Source(), "VolManager.ValidateVolAndLoc");
    }
    EXPECT_FALSE(fs::exists(dir.path() / "NEW_VOL.2"));
}

// --- Putting the new files in place and the old ones back ---

TEST(RebuildFilesSwitch, PutsTheOldFilesBackWhenAFileCannotBeSetAside) {
    TempDir dir;
    AGIGame game; // fills the type abbreviations
    WriteFileBytes(dir.path() / "LOGDIR", {1, 2, 3});
    WriteFileBytes(dir.path() / "PICDIR", {4, 5, 6});
    WriteFileBytes(dir.path() / "VOL.0", {7, 8});
    WriteFileBytes(dir.path() / "VOL.1.OLD", {9});
    WriteFileBytes(dir.path() / "NEW_VOL.0", {10});
    WriteFileBytes(dir.path() / "NEW_VOL.1", {11});
    WriteFileBytes(dir.path() / "VOL.1", {12});
    fs::create_directory(dir.path() / "VOL.1.OLD.d");
    const auto before = GameFiles(dir.path());

    RebuildFiles files(dir.dir(), false, "");
    for (auto type : {rtLogic, rtPicture, rtSound, rtView})
        files.WriteDirWorkFile(files.DirFileName(type), {0xFF, 0xFF, 0xFF});
    // VOL.1 cannot be set aside: its ".OLD" name is taken by a folder.
    fs::remove(dir.path() / "VOL.1.OLD");
    fs::rename(dir.path() / "VOL.1.OLD.d", dir.path() / "VOL.1.OLD");
    try {
        files.Switch({"NEW_VOL.0", "NEW_VOL.1"});
        FAIL() << "no error";
    } catch (const AGIError &e) {
        EXPECT_EQ(e.Number(), 58);
        EXPECT_EQ(e.Description(),
                  "Unable to delete existing VOL.1. New VOL.1 file was not created.");
    }
    fs::remove(dir.path() / "VOL.1.OLD");
    auto expected = before;
    expected.erase("VOL.1.OLD"); // older copies are deleted for good
    expected.erase("VOL.1.OLD.d");
    expected.erase("NEW_VOL.0"); // the new files are gone
    expected.erase("NEW_VOL.1");
    EXPECT_EQ(GameFiles(dir.path()), expected);
    EXPECT_FALSE(fs::exists(dir.path() / kSwitchMarkerName));
}

TEST(RebuildFilesSwitch, FindsLiveFilesAndOlderBackupsInAnyLetterCase) {
    TempDir dir;
    AGIGame game; // fills the type abbreviations
    WriteFileBytes(dir.path() / "logdir", {1});
    const auto ownerOnly = fs::perms::owner_read | fs::perms::owner_write;
    fs::permissions(dir.path() / "logdir", ownerOnly);
    WriteFileBytes(dir.path() / "vol.0", {2});
    WriteFileBytes(dir.path() / "VOL.1", {3});
    WriteFileBytes(dir.path() / "Vol.1.old", {4}); // a backup of an earlier rebuild
    WriteFileBytes(dir.path() / "NEW_VOL.0", {10});
    WriteFileBytes(dir.path() / "NEW_VOL.1", {11});
    RebuildFiles files(dir.dir(), false, "");
    for (auto type : {rtLogic, rtPicture, rtSound, rtView})
        files.WriteDirWorkFile(files.DirFileName(type), {0xFF});

    files.Switch({"NEW_VOL.0", "NEW_VOL.1"});

    std::map<std::string, Bytes> found;
    for (const auto &entry : fs::directory_iterator(dir.path()))
        found[entry.path().filename().string()] = ReadFileBytes(entry.path());
    EXPECT_EQ(found, (std::map<std::string, Bytes>{{"LOGDIR", {0xFF}},
                                                   {"PICDIR", {0xFF}},
                                                   {"SNDDIR", {0xFF}},
                                                   {"VIEWDIR", {0xFF}},
                                                   {"logdir.OLD", {1}},
                                                   {"VOL.0", {10}},
                                                   {"vol.0.OLD", {2}},
                                                   {"VOL.1", {11}},
                                                   {"VOL.1.OLD", {3}}}));
    // The new file takes the mode of the one it replaces.
    EXPECT_EQ(fs::status(dir.path() / "LOGDIR").permissions(), ownerOnly);
}

// --- Rebuilds of fixture games ---

TEST(CompileGame, Version2InPlaceWritesTheRecordsAndDirFilesFromScratch) {
    TempDir dir;
    WriteFixtureGame(dir.path(), false, kExampleResources);
    Host host;
    host.game.OpenGameDIR(dir.dir());
    host.game.CompileGame(true);

    EXPECT_EQ(host.log->events, (std::vector<Event>{{csAddResource, rtLogic, 0, ""},
                                                    {csAddResource, rtLogic, 2, ""},
                                                    {csAddResource, rtPicture, 1, ""},
                                                    {csDoneAdding, rtLogic, 0, ""},
                                                    {csCompileComplete, rtLogic, 0, ""}}));
    EXPECT_EQ(ReadFileBytes(dir.path() / "VOL.0"),
              Concat({Header(0, 10, false), Filled(10, 1), Header(0, 20, false), Filled(20, 0x20),
                      Header(0, 30, false), Filled(30, 0x40)}));
    EXPECT_EQ(ReadFileBytes(dir.path() / "LOGDIR"), (Bytes{0, 0, 0, 0xFF, 0xFF, 0xFF, 0, 0, 0x0F}));
    EXPECT_EQ(ReadFileBytes(dir.path() / "PICDIR"), (Bytes{0xFF, 0xFF, 0xFF, 0, 0, 0x28}));
    EXPECT_EQ(ReadFileBytes(dir.path() / "SNDDIR"), (Bytes{0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(ReadFileBytes(dir.path() / "VIEWDIR"), (Bytes{0xFF, 0xFF, 0xFF}));
    for (const char *kept : {"VOL.0.OLD", "LOGDIR.OLD", "PICDIR.OLD", "SNDDIR.OLD", "VIEWDIR.OLD"})
        EXPECT_TRUE(fs::exists(dir.path() / kept)) << kept;
    EXPECT_FALSE(fs::exists(dir.path() / "NEW_VOL.0"));
    const auto logic2 = host.game.Logics()->Item(2)->Resource();
    EXPECT_EQ(std::make_tuple(logic2->Volume(), logic2->Loc(), logic2->SizeInVol()),
              std::make_tuple(0, 15, 20));
    EXPECT_FALSE(State().Compiling);
}

TEST(CompileGame, Version3StoresEveryResourceUnpackedWithTheHeaderOffsets) {
    TempDir dir;
    WriteFixtureGame(dir.path(), true, kExampleResources, 3, "ABC");
    Host host;
    host.game.OpenGameDIR(dir.dir());
    ASSERT_EQ(host.game.GameID(), "ABC");
    host.game.CompileGame(true);

    const auto dirFile = ReadFileBytes(dir.path() / "ABCDIR");
    ASSERT_EQ(dirFile.size(), 8u + 9 + 6 + 3 + 3);
    EXPECT_EQ(Bytes(dirFile.begin(), dirFile.begin() + 8),
              (Bytes{0x08, 0x00, 0x11, 0x00, 0x17, 0x00, 0x1A, 0x00}));
    EXPECT_EQ(Bytes(dirFile.begin() + 8, dirFile.end()),
              (Bytes{0,    0, 0, 0xFF, 0xFF, 0xFF, 0,    0,    17,   0xFF, 0xFF,
                     0xFF, 0, 0, 44,   0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(ReadFileBytes(dir.path() / "ABCVOL.0"),
              Concat({Header(0, 10, true), Filled(10, 1), Header(0, 20, true), Filled(20, 0x20),
                      Header(0, 30, true), Filled(30, 0x40)}));
}

TEST(CompileGame, EmptyTypesGetOneEmptyEntry) {
    TempDir dir;
    WriteFixtureGame(dir.path(), false, {{rtView, 3, Filled(8, 9)}});
    Host host;
    host.game.OpenGameDIR(dir.dir());
    host.game.CompileGame(true);
    for (const char *name : {"LOGDIR", "PICDIR", "SNDDIR"})
        EXPECT_EQ(ReadFileBytes(dir.path() / name), (Bytes{0xFF, 0xFF, 0xFF})) << name;
    EXPECT_EQ(ReadFileBytes(dir.path() / "VIEWDIR"),
              (Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0}));
}

TEST(CompileGame, CancelAtTheFirstResourceLeavesTheGameFilesAsTheyWere) {
    TempDir dir;
    WriteFixtureGame(dir.path(), false, kExampleResources);
    Host host;
    host.game.OpenGameDIR(dir.dir());
    const auto before = GameFiles(dir.path());
    host.log->onEvent = [&](const Event &e) {
        if (e.status == csAddResource)
            host.game.CancelCompile();
    };
    host.game.CompileGame(true);

    EXPECT_EQ(host.log->events,
              (std::vector<Event>{{csAddResource, rtLogic, 0, ""}, {csCanceled, rtLogic, 0, ""}}));
    auto after = GameFiles(dir.path());
    EXPECT_EQ(after.count("NEW_VOL.0"), 1u);
    EXPECT_TRUE(after["NEW_VOL.0"].empty());
    after.erase("NEW_VOL.0");
    EXPECT_EQ(after, before);
    EXPECT_FALSE(State().Compiling);
    EXPECT_TRUE(State().CancelRequested);
    EXPECT_EQ(host.game.Logics()->Item(2)->Resource()->Loc(), 41);
}

TEST(CompileGame, ACancelStopsRightAfterTheEventAtEveryCancelPoint) {
    const std::vector<FixtureResource> resources = {{rtLogic, 0, Filled(10, 1)},
                                                    {rtView, 2, {0x01, 0x01, 0x05}}};
    for (const auto status : {csCompWords, csCompObjects, csAddResource, csWarning, csDoneAdding}) {
        SCOPED_TRACE(status);
        TempDir dir;
        WriteFixtureGame(dir.path(), false, resources);
        Host host;
        host.game.OpenGameDIR(dir.dir());
        const auto before = GameFiles(dir.path());
        host.log->onEvent = [&](const Event &e) {
            if (e.status == status)
                host.game.CancelCompile();
        };
        host.game.CompileGame(false);

        const auto &events = host.log->events;
        ASSERT_GE(events.size(), 2u);
        EXPECT_EQ(events[events.size() - 2].status, status);
        EXPECT_EQ(events.back(), (Event{csCanceled, rtLogic, 0, ""}));
        auto after = GameFiles(dir.path());
        after.erase("NEW_VOL.0");
        EXPECT_EQ(after, before);
        EXPECT_FALSE(State().Compiling);
    }
}

TEST(CompileGame, ATargetNamedDifferentlyButTheSameDirectoryIsInPlace) {
    TempDir dir;
    WriteFixtureGame(dir.path(), false, kExampleResources);
    fs::create_directory(dir.path() / "sub");
    Host host;
    host.game.OpenGameDIR(dir.dir());
    host.game.CompileGame(true, (dir.path() / "sub" / "..").string());
    EXPECT_TRUE(fs::exists(dir.path() / "VOL.0.OLD"));
    EXPECT_EQ(host.game.Logics()->Item(2)->Resource()->Loc(), 15);
}

TEST(CompileGame, VolumeFailuresStopTheRebuildAndLeaveTheGameFiles) {
    struct Case {
        const char *name;
        int logics;        // of 65000 bytes each; none fits into volume 0 under 32768
        bool blockVolume1; // a folder in the way of the work file NEW_VOL.1
        std::string description;
    };
    const Case cases[] = {
        {"a work file that cannot be opened", 2, true,
         "Unhandled error while adding resource to VOL file (-2147220864:Unhandled file access "
         "error while creating new VOL file)"},
        {"a version-2 game that needs a sixth file", 65, false,
         "Maximum number of VOL files exceeded - GAME IS TOO BIG!!!"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<FixtureResource> resources;
        for (int n = 0; n < c.logics; ++n)
            resources.push_back({rtLogic, static_cast<uint8_t>(n), Filled(65000, n)});
        TempDir dir;
        WriteFixtureGame(dir.path(), false, resources, 0);
        if (c.blockVolume1)
            fs::create_directory(dir.path() / "NEW_VOL.1");
        Host host;
        host.game.OpenGameDIR(dir.dir());
        host.game.MaxVol0Size(32768);
        const auto before = GameFiles(dir.path());
        try {
            host.game.CompileGame(true);
            ADD_FAILURE() << "no error";
        } catch (const AGIError &e) {
            EXPECT_EQ(e.Description(), c.description);
            EXPECT_EQ(e.Source(), "agiGame");
        }
        EXPECT_NE(host.log->events.back().status, csCanceled);
        EXPECT_FALSE(State().Compiling);
        auto after = GameFiles(dir.path());
        for (int n = 0; n < 5; ++n)
            after.erase("NEW_VOL." + std::to_string(n));
        EXPECT_EQ(after, before);
    }
}

TEST(CompileGame, ACancelWhenCompleteNoLongerStopsTheRebuild) {
    TempDir dir;
    WriteFixtureGame(dir.path(), false, kExampleResources);
    Host host;
    host.game.OpenGameDIR(dir.dir());
    host.log->onEvent = [&](const Event &e) {
        if (e.status == csCompileComplete)
            host.game.CancelCompile();
    };
    host.game.CompileGame(true);
    EXPECT_EQ(host.log->events.back().status, csCompileComplete);
    EXPECT_EQ(host.game.Logics()->Item(2)->Resource()->Loc(), 15);
}

TEST(CompileGame, RefusesBeforeAnyEvent) {
    struct Case {
        const char *name;
        bool v3;
        const char *id;
        bool missingTarget;
        bool blockedWorkFile; // a folder that cannot be deleted in the place of NEW_VOL.0
        int error;
        const char *source;
    };
    const Case cases[] = {
        {"a missing target directory", false, "FIX", true, false, 561, "agiGame"},
        {"a version-3 game ID of six characters", true, "ABCDEF", false, false, 694, "agiGame"},
        {"a first work file that cannot be opened", false, "FIX", false, true, 503,
         "VolManager.ValidateVolAndLoc"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        WriteFixtureGame(dir.path(), c.v3, kExampleResources, 3, c.id);
        if (c.blockedWorkFile) {
            fs::create_directory(dir.path() / "NEW_VOL.0");
            WriteFileBytes(dir.path() / "NEW_VOL.0" / "keep", {0});
        }
        const auto before = GameFiles(dir.path());
        Host host;
        host.game.OpenGameDIR(dir.dir());
        const std::string target = c.missingTarget ? dir.dir() + "nowhere" : "";
        try {
            host.game.CompileGame(true, target);
            ADD_FAILURE() << "no error";
        } catch (const AGIError &e) {
            EXPECT_EQ(e.Number(), LibErrorNumber(c.error));
            EXPECT_EQ(e.Source(), c.source);
            if (c.missingTarget) {
                EXPECT_EQ(e.Description(), "Can't set source dir to " + target + "/");
            }
            if (c.blockedWorkFile) {
                EXPECT_EQ(e.Description(), "File access error while creating temporary DIR file: "
                                           "(75:Path/File access error)");
            }
        }
        EXPECT_TRUE(host.log->events.empty());
        EXPECT_EQ(GameFiles(dir.path()), before);
        EXPECT_FALSE(State().Compiling);
    }
}

TEST(CompileGame, DoesNothingWithoutAGame) {
    Host host;
    host.game.CompileGame(false, "/no/such/dir");
    EXPECT_TRUE(host.log->events.empty());
}

TEST(CompileGame, Volume0LimitMovesResourcesIntoVolume1AndBack) {
    // Logic 0 fills most of volume 0; sixteen large pictures and one smaller fill volume 1 to
    // within 1467 bytes of its limit, so view 0 goes back into volume 0.
    std::vector<FixtureResource> resources = {{rtLogic, 0, Filled(30000, 1)}};
    for (uint8_t n = 1; n <= 16; ++n)
        resources.push_back({rtPicture, n, Filled(65000, n)});
    resources.push_back({rtPicture, 17, Filled(6000, 17)});
    resources.push_back({rtView, 0, Filled(2000, 99)});
    TempDir dir;
    WriteFixtureGame(dir.path(), false, resources, 0);
    Host host;
    host.game.OpenGameDIR(dir.dir());
    host.game.MaxVol0Size(32768);
    host.game.CompileGame(true);

    EXPECT_EQ(fs::file_size(dir.path() / "VOL.0"), 30005u + 2005u);
    EXPECT_EQ(fs::file_size(dir.path() / "VOL.1"), 16u * 65005u + 6005u);
    EXPECT_FALSE(fs::exists(dir.path() / "NEW_VOL.1"));
    EXPECT_EQ(ReadFileBytes(dir.path() / "VIEWDIR"), (Bytes{0x00, 0x75, 0x35}));
    EXPECT_EQ(ReadFileBytes(dir.path() / "PICDIR").at(3), 0x10);
    const auto view = host.game.Views()->Item(0)->Resource();
    EXPECT_EQ(std::make_pair(view->Volume(), view->Loc()), std::make_pair(0, 30005));
}

TEST(CompileGame, AFailureAfterTheOldFilesWereSetAsidePutsThemBack) {
    TempDir dir;
    WriteFixtureGame(dir.path(), false,
                     {{rtLogic, 0, Filled(30000, 1)}, {rtPicture, 1, Filled(9000, 2)}});
    fs::create_directory(dir.path() / "VOL.1"); // the second new VOL file cannot take its name
    Host host;
    host.game.OpenGameDIR(dir.dir());
    host.game.MaxVol0Size(32768);
    const auto before = GameFiles(dir.path());
    try {
        host.game.CompileGame(true);
        FAIL() << "no error";
    } catch (const AGIError &e) {
        EXPECT_EQ(e.Number(), 75);
        EXPECT_EQ(e.Source(), "agiGame");
    }
    auto after = GameFiles(dir.path());
    after.erase("NEW_VOL.0");
    after.erase("NEW_VOL.1");
    EXPECT_EQ(after, before);
    EXPECT_FALSE(State().Compiling);

    host.game.CloseGame();
    host.game.OpenGameDIR(dir.dir());
    EXPECT_EQ(host.game.Pictures()->Item(1)->Resource()->Size(), 9000);
}

TEST(CompileGame, AnOldFileThatCannotBeSetAsideEndsTheRebuildWithTheOldFilesInPlace) {
    // A folder under the ".OLD" name keeps LOGDIR or VOL.0 from being set aside.
    struct Case {
        const char *blockedOldName;
        int32_t number;
        const char *description;
    };
    const Case cases[] = {
        {"LOGDIR.OLD", 75, "Path/File access error"},
        {"VOL.0.OLD", 58, "Unable to delete existing VOL.0. New VOL.0 file was not created."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.blockedOldName);
        TempDir dir;
        WriteFixtureGame(dir.path(), false, kExampleResources);
        fs::create_directory(dir.path() / c.blockedOldName);
        WriteFileBytes(dir.path() / c.blockedOldName / "keep", {0});
        Host host;
        host.game.OpenGameDIR(dir.dir());
        const auto before = GameFiles(dir.path());
        try {
            host.game.CompileGame(true);
            ADD_FAILURE() << "no error";
        } catch (const AGIError &e) {
            EXPECT_EQ(e.Number(), c.number);
            EXPECT_EQ(e.Source(), "agiGame");
            EXPECT_EQ(e.Description(), c.description);
        }
        EXPECT_EQ(GameFiles(dir.path()), before);
        EXPECT_FALSE(fs::exists(dir.path() / kSwitchMarkerName));
        host.game.CloseGame();
        host.game.OpenGameDIR(dir.dir());
        EXPECT_EQ(host.game.Logics()->Count(), 2);
        EXPECT_EQ(host.game.Logics()->Item(2)->Resource()->Size(), 20);
    }
}

TEST(CompileGame, IntoAnotherDirectoryCopiesTheListFilesAndLeavesTheGameAsItIs) {
    TempDir dir, target;
    WriteFixtureGame(dir.path(), false, kExampleResources);
    WriteFileBytes(target.path() / "WORDS.TOK", {1, 2, 3});
    Host host;
    host.game.OpenGameDIR(dir.dir());
    const auto before = GameFiles(dir.path());
    host.game.CompileGame(false, target.path().string());

    ASSERT_GE(host.log->events.size(), 2u);
    EXPECT_EQ(host.log->events[0], (Event{csCompWords, rtLogic, 0, ""}));
    EXPECT_EQ(host.log->events[1], (Event{csCompObjects, rtLogic, 0, ""}));
    EXPECT_EQ(ReadFileBytes(target.path() / "WORDS.OLD"), (Bytes{1, 2, 3}));
    EXPECT_EQ(ReadFileBytes(target.path() / "WORDS.TOK"), ReadFileBytes(dir.path() / "WORDS.TOK"));
    EXPECT_EQ(ReadFileBytes(target.path() / "OBJECT"), ReadFileBytes(dir.path() / "OBJECT"));
    EXPECT_EQ(ReadFileBytes(target.path() / "LOGDIR"),
              (Bytes{0, 0, 0, 0xFF, 0xFF, 0xFF, 0, 0, 0x0F}));
    EXPECT_EQ(fs::file_size(target.path() / "VOL.0"), 75u);
    EXPECT_EQ(GameFiles(dir.path()), before);
    EXPECT_EQ(host.game.Logics()->Item(2)->Resource()->Loc(), 41);
}

TEST(CompileGame, ListFileProblemsAreReportedAndTheRebuildGoesOn) {
    struct Case {
        const char *name;
        const char *blockedInTarget; // a folder in the way of the copy
        bool wordsChanged;           // the vocabulary must be saved first, and its file is a folder
        std::vector<std::string> errors;
    };
    const Case cases[] = {
        {"the vocabulary cannot be copied",
         "WORDS.TOK",
         false,
         {"Error while creating WORDS.TOK file ("}},
        {"the inventory cannot be copied", "OBJECT", false, {"Error while creating OBJECT file ("}},
        {"the changed vocabulary cannot be saved",
         nullptr,
         true,
         {"Error during compilation of WORDS.TOK (", "Error while creating WORDS.TOK file ("}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir, target;
        WriteFixtureGame(dir.path(), false, kExampleResources);
        if (c.blockedInTarget)
            fs::create_directory(target.path() / c.blockedInTarget);
        Host host;
        host.game.OpenGameDIR(dir.dir());
        if (c.wordsChanged) {
            host.game.VocabularyWords()->AddWord("door", 5);
            fs::remove(dir.path() / "WORDS.TOK");
            fs::create_directory(dir.path() / "WORDS.TOK");
        }
        host.game.CompileGame(false, target.path().string());

        std::vector<std::string> errors;
        for (const auto &e : host.log->events)
            if (e.status == csResError)
                errors.push_back(e.text.substr(0, e.text.find('(') + 1));
        EXPECT_EQ(errors, c.errors);
        EXPECT_EQ(host.log->events.back().status, csCompileComplete);
        EXPECT_EQ(fs::file_size(target.path() / "VOL.0"), 75u);
    }
}

// --- Rebuilds of the sample games ---

using ResourceBytes = std::map<std::pair<int, int>, Bytes>;

template <class Collection>
void CollectBytes(Collection &collection, AGIResType type, ResourceBytes &out) {
    for (const auto &item : collection.NewEnum()) {
        auto res = item->Resource();
        const bool loaded = res->Loaded();
        if (!loaded)
            ImplOf(*res).Load();
        out[std::make_pair(int(type), int(item->Number()))] = res->AllData();
        if (!loaded)
            ImplOf(*res).Unload();
    }
}

ResourceBytes AllResourceBytes(AGIGame &game) {
    ResourceBytes bytes;
    CollectBytes(*game.Logics(), rtLogic, bytes);
    CollectBytes(*game.Pictures(), rtPicture, bytes);
    CollectBytes(*game.Sounds(), rtSound, bytes);
    CollectBytes(*game.Views(), rtView, bytes);
    return bytes;
}

// Opens a directory; warnings (636) are accepted.
void OpenTolerant(AGIGame &game, const std::string &dir) {
    try {
        game.OpenGameDIR(dir);
    } catch (const AGIError &e) {
        ASSERT_EQ(e.Number(), LibErrorNumber(636)) << e.Description();
    }
}

TEST(CompileGameSamples, DemoquestRebuiltInPlaceAndElsewhereKeepsEveryResourcesBytes) {
    TempDir dir, other;
    HALVEX_COPY_GAME_OR_SKIP("demoquest", dir.path());
    Host host;
    auto &game = host.game;
    OpenTolerant(game, dir.dir());
    const auto original = AllResourceBytes(game);
    ASSERT_EQ(original.size(), 16u + 19 + 27 + 3);

    game.CompileGame(true);
    EXPECT_EQ(AllResourceBytes(game), original);
    EXPECT_LT(fs::file_size(dir.path() / "VOL.0"), fs::file_size(dir.path() / "VOL.0.OLD"));
    const auto gameFile = game.GameFile();
    game.CloseGame();
    game.OpenGameMOX(gameFile);
    EXPECT_EQ(AllResourceBytes(game), original);

    game.CompileGame(false, other.path().string());
    game.CloseGame();
    OpenTolerant(game, other.dir());
    EXPECT_EQ(AllResourceBytes(game), original);
}

TEST(CompileGameSamples, DemoquestConvertedToVersion3AndBackKeepsEveryResourcesBytes) {
    TempDir dir;
    HALVEX_COPY_GAME_OR_SKIP("demoquest", dir.path());
    Host host;
    auto &game = host.game;
    OpenTolerant(game, dir.dir());
    const auto original = AllResourceBytes(game);
    const auto id = game.GameID();

    game.InterpreterVersion("3.002149");
    EXPECT_TRUE(State().IsV3);
    EXPECT_TRUE(fs::exists(dir.path() / (id + "DIR")));
    EXPECT_TRUE(fs::exists(dir.path() / (id + "VOL.0")));
    EXPECT_TRUE(fs::exists(dir.path() / "LOGDIR"));
    EXPECT_EQ(AllResourceBytes(game), original);
    auto gameFile = game.GameFile();
    game.CloseGame();
    game.OpenGameMOX(gameFile);
    EXPECT_EQ(game.InterpreterVersion(), "3.002149");
    EXPECT_EQ(AllResourceBytes(game), original);

    game.InterpreterVersion("2.917");
    EXPECT_FALSE(State().IsV3);
    gameFile = game.GameFile();
    game.CloseGame();
    game.OpenGameMOX(gameFile);
    EXPECT_EQ(AllResourceBytes(game), original);
    EXPECT_FALSE(State().ChangingVersion);
}

TEST(CompileGameSamples, TheSmallSampleSurvivesARebuildAndAConversion) {
    TempDir dir;
    HALVEX_COPY_GAME_OR_SKIP("ocanada", dir.path());
    Host host;
    auto &game = host.game;
    OpenTolerant(game, dir.dir());
    const auto original = AllResourceBytes(game);
    ASSERT_EQ(original.size(), 2u + 1 + 1);
    // Logics are compiled from the source that the decoder writes for them; with every message
    // declared, a message text that two numbers share keeps its number.
    game.LogicSourceSettings()->ShowAllMessages(true);
    game.CompileGame(false);
    game.InterpreterVersion("3.002149");
    const auto gameFile = game.GameFile();
    game.CloseGame();
    game.OpenGameMOX(gameFile);
    EXPECT_EQ(AllResourceBytes(game), original);
}

TEST(CompileGameSamples, Version3SampleIsStoredUnpackedWithTheSameBytes) {
    TempDir dir;
    HALVEX_COPY_GAME_OR_SKIP("demoquest-v3", dir.path());
    Host host;
    auto &game = host.game;
    OpenTolerant(game, dir.dir());
    const auto expected = AllResourceBytes(game);
    game.CompileGame(true);
    EXPECT_EQ(AllResourceBytes(game), expected);
    const auto vol = ReadFileBytes(dir.path() / "DQVOL.0");
    size_t records = 0;
    for (size_t pos = 0; pos + 7 <= vol.size(); ++records) {
        ASSERT_EQ(vol[pos], 0x12);
        EXPECT_EQ(vol[pos + 2] & 0x80, 0);
        EXPECT_EQ(vol[pos + 3], vol[pos + 5]);
        EXPECT_EQ(vol[pos + 4], vol[pos + 6]);
        pos += 7 + vol[pos + 3] + 256 * vol[pos + 4];
    }
    EXPECT_EQ(records, expected.size());
}

TEST(CompileGame, AResourceThatCannotBeLoadedIsLeftOutAndASoundWithBadDataIsStillAdded) {
    const Bytes unknownSound = {0x07, 0x00}; // no known format word
    for (const bool rebuildOnly : {false, true}) {
        SCOPED_TRACE(rebuildOnly ? "rebuild only" : "full rebuild");
        TempDir dir;
        WriteFixtureGame(dir.path(), false,
                         {{rtLogic, 0, Filled(10, 1)},
                          {rtLogic, 2, Filled(20, 0x20)},
                          {rtSound, 3, unknownSound}});
        Host host;
        host.game.OpenGameDIR(dir.dir());
        auto vol = ReadFileBytes(dir.path() / "VOL.0");
        vol[3 + 10 + 5 + 3] = 0; // logic 2's record loses its signature
        WriteFileBytes(dir.path() / "VOL.0", vol);
        host.game.CompileGame(rebuildOnly);

        std::vector<Event> events = host.log->events;
        const auto unableToLoad = std::find_if(
            events.begin(), events.end(), [](const Event &e) { return e.status == csResError; });
        ASSERT_NE(unableToLoad, events.end());
        EXPECT_EQ(unableToLoad->text.rfind("Unable to load Logic2 (", 0), 0u) << unableToLoad->text;
        unableToLoad->text.clear();
        // Logic 0's bytes decode to no source text: its compile fails, and it keeps its bytes.
        std::vector<Event> expected = {
            {csCompWords, rtLogic, 0, ""},
            {csCompObjects, rtLogic, 0, ""},
            {csAddResource, rtLogic, 0, ""},
            {csLogicError, rtLogic, 0, "1||4159: Logic source code is empty"},
            {csAddResource, rtLogic, 2, ""},
            {csResError, rtLogic, 2, ""},
            {csAddResource, rtSound, 3, ""},
            {csWarning, rtSound, 3,
             "--|Invalid sound data (Invalid sound data: unable to "
             "load sound resource)|--|--"},
            {csDoneAdding, rtLogic, 0, ""},
            {csCompileComplete, rtLogic, 0, ""}};
        if (rebuildOnly) {
            expected.erase(expected.begin() + 7);
            expected.erase(expected.begin() + 3);
            expected.erase(expected.begin(), expected.begin() + 2);
        }
        EXPECT_EQ(events, expected);
        EXPECT_EQ(ReadFileBytes(dir.path() / "LOGDIR"),
                  (Bytes{0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
        EXPECT_EQ(ReadFileBytes(dir.path() / "SNDDIR"), Concat({Bytes(9, 0xFF), Bytes{0, 0, 15}}));
        const auto logic2 = host.game.Logics()->Item(2)->Resource();
        EXPECT_EQ(std::make_pair(logic2->Volume(), logic2->Loc()), std::make_pair(15, 0xFFFFF));
    }
}

TEST(CompileGame, AViewThatLoadsWithAWarningIsStillAdded) {
    TempDir dir;
    const Bytes brokenView = {0x01, 0x01, 0x05};
    WriteFixtureGame(dir.path(), false, {{rtLogic, 0, Filled(10, 1)}, {rtView, 2, brokenView}});
    Host host;
    host.game.OpenGameDIR(dir.dir());
    host.game.CompileGame(false);

    const auto warning = std::find_if(host.log->events.begin(), host.log->events.end(),
                                      [](const Event &e) { return e.status == csWarning; });
    ASSERT_NE(warning, host.log->events.end());
    EXPECT_EQ(std::make_pair(warning->type, warning->number), std::make_pair(rtView, 2));
    EXPECT_EQ(warning->text.rfind("--|Invalid view data (", 0), 0u) << warning->text;
    EXPECT_EQ(warning->text.substr(warning->text.size() - 7), ")|--|--");
    EXPECT_EQ(ReadFileBytes(dir.path() / "VIEWDIR"),
              (Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 15}));
    EXPECT_EQ(ReadFileBytes(dir.path() / "VOL.0"),
              Concat({Header(0, 10, false), Filled(10, 1), Header(0, 3, false), brokenView}));
    EXPECT_FALSE(host.game.Views()->Item(2)->Loaded());
}

TEST(InterpreterVersionChange, AConversionToVersion3MayUseMoreThanFiveVolFiles) {
    // 65 logics that fit only into volumes 1 and up need a sixth new VOL file.
    std::vector<FixtureResource> resources;
    for (int n = 0; n < 65; ++n)
        resources.push_back({rtLogic, static_cast<uint8_t>(n), Filled(65000, n)});
    TempDir dir;
    WriteFixtureGame(dir.path(), false, resources, 0);
    Host host;
    host.game.OpenGameDIR(dir.dir());
    host.game.MaxVol0Size(32768);
    host.game.InterpreterVersion("3.002149");

    const auto id = host.game.GameID();
    EXPECT_EQ(fs::file_size(dir.path() / (id + "VOL.0")), 0u);
    EXPECT_EQ(fs::file_size(dir.path() / (id + "VOL.5")), 65007u);
    EXPECT_EQ(host.game.Logics()->Item(64)->Resource()->Volume(), 5);
}

TEST(InterpreterVersionChange, AConversionToVersion3CutsTheGameIDToFiveCharacters) {
    for (const bool cancel : {false, true}) {
        SCOPED_TRACE(cancel ? "cancelled" : "completed");
        TempDir dir;
        WriteFixtureGame(dir.path(), false, kExampleResources);
        test::WriteFileText(dir.path() / "LONGID.COM", "xxxLOADER");
        Host host;
        host.game.OpenGameDIR(dir.dir());
        ASSERT_EQ(host.game.GameID(), "LONGID");
        host.log->onEvent = [&](const Event &e) {
            if (cancel && e.status == csDoneAdding)
                host.game.CancelCompile();
        };
        host.game.InterpreterVersion("3.002149");

        EXPECT_EQ(host.game.GameID(), cancel ? "LONGID" : "LONGI");
        EXPECT_EQ(fs::exists(dir.path() / "LONGIDIR"), !cancel);
        EXPECT_EQ(fs::exists(dir.path() / "LONGIVOL.0"), !cancel);
        EXPECT_EQ(fs::exists(dir.path() / (host.game.GameID() + ".mox")), true);
        EXPECT_FALSE(State().ChangingVersion);
    }
}

TEST(InterpreterVersionChange, ACancelledConversionKeepsTheVersionAndTheFiles) {
    TempDir dir;
    WriteFixtureGame(dir.path(), false, kExampleResources);
    Host host;
    host.game.OpenGameDIR(dir.dir());
    const auto before = GameFiles(dir.path());
    host.log->onEvent = [&](const Event &e) {
        if (e.status == csAddResource)
            host.game.CancelCompile();
    };
    host.game.InterpreterVersion("3.002149");

    EXPECT_EQ(host.game.InterpreterVersion(), "2.917");
    EXPECT_FALSE(State().IsV3);
    EXPECT_FALSE(State().ChangingVersion);
    EXPECT_FALSE(State().CancelRequested);
    auto after = GameFiles(dir.path());
    after.erase("NEW_VOL.0");
    EXPECT_EQ(after, before);
}

TEST(InterpreterVersionChange, ACancelAfterTheNewFilesAreInPlaceStillChangesTheVersion) {
    TempDir dir;
    WriteFixtureGame(dir.path(), false, kExampleResources);
    Host host;
    host.game.OpenGameDIR(dir.dir());
    host.log->onEvent = [&](const Event &e) {
        if (e.status == csCompileComplete)
            host.game.CancelCompile();
    };
    host.game.InterpreterVersion("3.002149");

    EXPECT_EQ(host.game.InterpreterVersion(), "3.002149");
    EXPECT_TRUE(State().IsV3);
    EXPECT_FALSE(State().CancelRequested);
    host.log->onEvent = nullptr;
    const auto file = host.game.GameFile();
    host.game.CloseGame();
    host.game.OpenGameMOX(file);
    EXPECT_TRUE(State().IsV3);
    auto logic2 = host.game.Logics()->Item(2);
    logic2->Load();
    EXPECT_EQ(logic2->Resource()->AllData(), Filled(20, 0x20));
}

TEST(InterpreterVersionChange, AFailedConversionRaises641AndKeepsTheVersion) {
    TempDir dir;
    WriteFixtureGame(dir.path(), false, kExampleResources);
    Host host;
    host.game.OpenGameDIR(dir.dir());
    fs::create_directory(dir.path() / (host.game.GameID() + "VOL.0"));
    try {
        host.game.InterpreterVersion("3.002149");
        FAIL() << "no error";
    } catch (const AGIError &e) {
        EXPECT_EQ(e.Number(), LibErrorNumber(641));
        EXPECT_EQ(e.Description(), "Version conversion error (75:Path/File access error)");
    }
    EXPECT_EQ(host.game.InterpreterVersion(), "2.917");
    EXPECT_FALSE(State().ChangingVersion);
    EXPECT_FALSE(fs::exists(dir.path() / (host.game.GameID() + "DIR")));
    host.game.CompileGame(true); // a later rebuild keeps the game's own layout
    EXPECT_FALSE(fs::exists(dir.path() / (host.game.GameID() + "DIR")));
    EXPECT_EQ(ReadFileBytes(dir.path() / "LOGDIR"), (Bytes{0, 0, 0, 0xFF, 0xFF, 0xFF, 0, 0, 0x0F}));
}

} // namespace
} // namespace halvex
