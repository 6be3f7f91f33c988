// The DIR file reader: sections, entries, skipped entries and the rewrite of their DIR file.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "base/errors.h"
#include "base/library_state.h"
#include "storage/dir_reader.h"
#include "support/test_support.h"

namespace halvex {
namespace {

using test::ReadFileBytes;
using test::ReadFileText;
using test::TempDir;
using test::WriteFileBytes;
using Bytes = std::vector<uint8_t>;

// Runs ExtractResources on DIR files written to a temporary game folder, with fakes in place of
// the resource collections. The reader learns the folder, version and game ID from the global
// State, decodes the entries type by type and passes each used one to the loaders of its type.
// FakeCollections records what arrives and can throw to mimic a failed load. The tests then look
// at the returned flag, the log, the DIR file and its `.OLD` copy, to see which failures skip an
// entry and which end the whole run.
Bytes Empty(int entries) {
    return Bytes(static_cast<size_t>(entries) * 3, 0xFF);
}

// Records what the reader hands to the collections; `fail` decides which entries fail to load.
struct FakeCollections {
    std::vector<std::tuple<int, int, int, int32_t>> loaded; // type, number, volume, location
    std::map<std::pair<int, int>, bool> present;
    std::vector<std::pair<int, int>> cleaned;
    // The default does nothing, so loads succeed unless a test puts in its own function.
    std::function<void(int type, int num)> fail = [](int, int) {};

    DirEntryLoaders Loaders() {
        // The functions capture `this`, so the fake must outlive the call that uses them and must
        // not be moved. The array is indexed by resource type, 0 to 3.
        DirEntryLoaders loaders;
        for (int type = 0; type < 4; ++type) {
            loaders[type].Load = [this, type](uint8_t num, uint8_t vol, int32_t loc) {
                // Runs before anything is recorded, so an entry whose load throws is neither
                // listed as loaded nor reported by Exists.
                fail(type, num);
                loaded.emplace_back(type, num, vol, loc);
                present[{type, num}] = true;
            };
            loaders[type].Exists = [this, type](uint8_t num) {
                return present.count({type, num}) > 0;
            };
            loaders[type].MarkClean = [this, type](uint8_t num) {
                cleaned.emplace_back(type, num);
            };
        }
        return loaders;
    }
};

// Records the LoadStatus events that the reader raises through its caller.
struct RecordingListener {
    DirLoadStatus Status() {
        return [this](ELStatus status, AGIResType type, uint8_t num) {
            events.emplace_back(status, type, num);
        };
    }
    std::vector<std::tuple<ELStatus, AGIResType, uint8_t>> events;
};

class DirReaderTest : public ::testing::Test {
protected:
    // State is global and other tests change it, so folder, version and ID are set afresh for each
    // test.
    void SetUp() override {
        InitLibraryGlobals();
        State().GameDir = dir_.dir();
        State().IsV3 = false;
        State().GameID = "AGI";
    }
    // The temporary folder goes away with the fixture, so the global must not keep its path.
    void TearDown() override { State().GameDir.clear(); }

    void WriteV2(const Bytes &log, const Bytes &pic, const Bytes &snd, const Bytes &view) {
        WriteFileBytes(dir_.path() / "LOGDIR", log);
        WriteFileBytes(dir_.path() / "PICDIR", pic);
        WriteFileBytes(dir_.path() / "SNDDIR", snd);
        WriteFileBytes(dir_.path() / "VIEWDIR", view);
    }

    std::string Log() const {
        // The log file exists only once something was logged; its absence is read as an empty log,
        // so that a test can expect no warnings.
        return std::filesystem::exists(dir_.path() / "errlog.txt")
                   ? ReadFileText(dir_.path() / "errlog.txt")
                   : std::string();
    }

    TempDir dir_;
    FakeCollections fake_;
};

TEST_F(DirReaderTest, ReadsEveryUsedEntryOfAllFourTypes) {
    // The second entry starts with 0xFF and counts as empty whatever follows. The third, 0xF0 0x00
    // 0x10, is volume 15 at location 16.
    Bytes log = {0x00, 0x00, 0x00, 0xFF, 0x12, 0x34, 0xF0, 0x00, 0x10};
    Bytes pic = {0x30, 0x01, 0x2C, 0x1F, 0xFF, 0xFF, 0x00}; // 7 bytes: two entries
    WriteV2(log, pic, Empty(256), Empty(1));
    auto listener = std::make_shared<RecordingListener>();

    // The result tells whether there were warnings: it is false here, and true in the tests where
    // an entry is skipped or a section is too large.
    EXPECT_FALSE(ExtractResources(fake_.Loaders(), listener->Status()));

    using E = std::tuple<int, int, int, int32_t>;
    EXPECT_EQ(fake_.loaded, (std::vector<E>{E{0, 0, 0, 0}, E{0, 2, 15, 16}, E{1, 0, 3, 300},
                                            E{1, 1, 1, 0xFFFFF}}));
    // Each of the four loaded entries is also marked clean, since reading it from disk is not a
    // change by the user.
    EXPECT_EQ(fake_.cleaned.size(), 4u);
    EXPECT_EQ(Log(), "");
    EXPECT_FALSE(std::filesystem::exists(dir_.path() / "LOGDIR.OLD"));

    // One start event, then one per entry position, types in the order logic, picture, sound,
    // view, numbers ascending.
    ASSERT_EQ(listener->events.size(), 1u + 3 + 2 + 256 + 1);
    EXPECT_EQ(listener->events[0], std::make_tuple(lsResources, rtNone, uint8_t{0}));
    EXPECT_EQ(listener->events[1], std::make_tuple(lsResources, rtLogic, uint8_t{0}));
    EXPECT_EQ(listener->events[3], std::make_tuple(lsResources, rtLogic, uint8_t{2}));
    EXPECT_EQ(listener->events[5], std::make_tuple(lsResources, rtPicture, uint8_t{1}));
    EXPECT_EQ(listener->events[6], std::make_tuple(lsResources, rtSound, uint8_t{0}));
    EXPECT_EQ(listener->events[261], std::make_tuple(lsResources, rtSound, uint8_t{255}));
    EXPECT_EQ(listener->events[262], std::make_tuple(lsResources, rtView, uint8_t{0}));
}

TEST_F(DirReaderTest, OversizedSectionReads256EntriesAndWarns) {
    Bytes view = Empty(257);
    // Entry 255 is the last that a uint8_t number can name. If the reader went on, entry 256 would
    // wrap round to number 0 and be loaded as that view.
    view[255 * 3] = 0x00;
    view[256 * 3] = 0x00; // entry 256 lies beyond the 256 that are read
    WriteV2(Empty(256), Empty(256), Empty(256), view);
    // The surplus entry is ignored with a warning; the section itself is not refused, and the
    // return value reports the warning.
    EXPECT_TRUE(ExtractResources(fake_.Loaders()));
    ASSERT_EQ(fake_.loaded.size(), 1u);
    EXPECT_EQ(std::get<1>(fake_.loaded[0]), 255);
    EXPECT_NE(
        Log().find(": WARNING: VIEWDIR file is larger than expected; it may be corrupted\r\n"),
        std::string::npos)
        << Log();
}

TEST_F(DirReaderTest, SkippedEntriesAreLoggedAndEmptiedInTheDirFile) {
    struct Case {
        int id;
        std::string warning;
    };
    // These error numbers mean that one resource is unusable, so the reader logs it and goes on.
    // Some warnings are built from the entry, such as 74565, which is 0x12345 in decimal, and
    // others quote the text of the error.
    const std::vector<Case> cases = {
        {502, "View12 was skipped due to file access error (inner text)"},
        {505,
         "View12 was skipped because it's location (74565) in the VOL file(VOL.2) is invalid."},
        {506, "View12 was skipped because it does not have a valid resource header"},
        {507, "View12 was skipped due to resource data error (inner text)"},
        {511, "View12 was skipped because it has already been loaded"},
        {606, "View12 was skipped because it's VOL file (VOL.2) is missing."},
        {646, "View12 was skipped due to an error while loading (inner text)"},
        {648, "View12 was skipped due to an error while loading (inner text)"},
        {650, "View12 was skipped due to an error while loading (inner text)"},
        {652, "View12 was skipped due to an error while loading (inner text)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.id);
        TempDir dir;
        State().GameDir = dir.dir();
        Bytes view = Empty(14);
        const Bytes entry12 = {0x21, 0x23, 0x45}; // volume 2, location 0x12345
        // Entry 12 begins at byte 12 * 3 = 36.
        std::copy(entry12.begin(), entry12.end(), view.begin() + 36);
        view[13 * 3] = 0x00; // view 13 loads fine
        WriteFileBytes(dir.path() / "LOGDIR", Empty(1));
        WriteFileBytes(dir.path() / "PICDIR", Empty(1));
        WriteFileBytes(dir.path() / "SNDDIR", Empty(1));
        WriteFileBytes(dir.path() / "VIEWDIR", view);
        FakeCollections fake;
        fake.fail = [&](int type, int num) {
            // Only view 12 fails. View 13 comes after it and shows that reading goes on past a
            // skipped entry.
            if (type == rtView && num == 12)
                throw AGIError(LibErrorNumber(c.id), "somewhere", "inner text");
        };

        EXPECT_TRUE(ExtractResources(fake.Loaders()));

        const std::string log = ReadFileText(dir.path() / "errlog.txt");
        EXPECT_NE(log.find(": WARNING: " + c.warning + "\r\n"), std::string::npos) << log;
        Bytes expected = view;
        // Only the three bytes of the failed entry are blanked, so the resource is not tried again
        // next time. The file as it was is kept under `.OLD`.
        expected[36] = expected[37] = expected[38] = 0xFF;
        EXPECT_EQ(ReadFileBytes(dir.path() / "VIEWDIR"), expected);
        EXPECT_EQ(ReadFileBytes(dir.path() / "VIEWDIR.OLD"), view);
        // A DIR file with no skipped entry is not rewritten, so it gets no backup either.
        EXPECT_FALSE(std::filesystem::exists(dir.path() / "LOGDIR.OLD"));
        ASSERT_EQ(fake.loaded.size(), 1u);
        EXPECT_EQ(std::get<1>(fake.loaded[0]), 13);
    }
    // The folder of the last case is already deleted, so the global goes back to the one owned by
    // the fixture.
    State().GameDir = dir_.dir();
}

TEST_F(DirReaderTest, UnexpectedLoadFailureEndsWith545AndRewritesNothing) {
    WriteV2({0x00, 0x00, 0x00, 0x00, 0x00, 0x10}, Empty(1), Empty(1), Empty(1));
    // Logic 0 loads and logic 1 fails with 602, which is not one of the skippable numbers. The run
    // stops there with 545, keeping the source of the inner error and quoting its number and text.
    fake_.fail = [](int, int num) {
        if (num == 1)
            throw AGIError(LibErrorNumber(602), "agiLogics", "index in use");
    };
    try {
        ExtractResources(fake_.Loaders());
        FAIL() << "no error";
    } catch (const AGIError &e) {
        EXPECT_EQ(e.Number(), LibErrorNumber(545));
        EXPECT_EQ(e.Source(), "agiLogics");
        EXPECT_EQ(e.Description(), "Unhandled error (" + std::to_string(LibErrorNumber(602)) +
                                       ":index in use) encountered while loading resources.");
    }
    EXPECT_EQ(fake_.loaded.size(), 1u);
    // The DIR file must stay untouched when the run is broken off, since the failure says nothing
    // about the entry being bad.
    EXPECT_FALSE(std::filesystem::exists(dir_.path() / "LOGDIR.OLD"));
}

struct DirErrorCase {
    const char *label;
    bool v3;
    std::map<std::string, Bytes> files;
    int32_t number;
    std::string descriptionEnd;
    size_t loadedBefore;
};

// A version-3 DIR file of 0x9003 bytes whose four header offsets are all 0x9000: read as
// unsigned values they would give three empty sections and one sound entry.
Bytes V3DirWithHighOffsets() {
    // Read as a signed 16-bit value, 0x9000 is -28672. Read as unsigned, it would leave room for
    // exactly one three-byte entry at the end of the file.
    Bytes file(0x9003, 0xFF);
    for (size_t slot = 0; slot < 4; ++slot) {
        file[slot * 2] = 0x00;
        file[slot * 2 + 1] = 0x90;
    }
    // Three zero bytes decode as volume 0 at location 0, a used entry. If the offsets were taken
    // as unsigned, a sound would be loaded and the case would fail.
    file[0x9000] = file[0x9001] = file[0x9002] = 0x00;
    return file;
}

TEST_F(DirReaderTest, UnusableDirFilesRaiseErrors) {
    const Bytes one = {0x00, 0x00, 0x00};
    // The version-2 case without SNDDIR expects two loads, because the logic and picture files are
    // read before the sound file is looked for. In the negative-length case logic starts at 11 and
    // picture at 8, so the logic section would have length -3. The empty file is expected to give
    // the plain number 511, not one passed through LibErrorNumber.
    const std::vector<DirErrorCase> cases = {
        {"version 2 without SNDDIR",
         false,
         {{"LOGDIR", one}, {"PICDIR", one}, {"VIEWDIR", one}},
         LibErrorNumber(524),
         "SNDDIR)",
         2},
        {"empty version-2 DIR file", false, {{"LOGDIR", {}}}, 511, "LOGDIR file is invalid", 0},
        {"version-3 DIR file of 10 bytes",
         true,
         {{"ABCDIR", Bytes(10, 0x08)}},
         LibErrorNumber(542),
         "ABCDIR is not a valid directory file.",
         0},
        {"version-3 picture section past the end",
         true,
         {{"ABCDIR", {0x08, 0x00, 0x0B, 0x00, 0x40, 0x00, 0x41, 0x00, 0xFF, 0xFF, 0xFF}}},
         LibErrorNumber(542),
         "ABCDIR is not a valid directory file.",
         0},
        {"version-3 section with a negative length",
         true,
         {{"ABCDIR", {0x0B, 0x00, 0x08, 0x00, 0x0B, 0x00, 0x0B, 0x00, 0xFF, 0xFF, 0xFF}}},
         LibErrorNumber(542),
         "ABCDIR is not a valid directory file.",
         0},
        {"missing version-3 DIR file", true, {}, LibErrorNumber(524), "ABCDIR)", 0},
        {"version-3 header offsets of 0x8000 or more are negative",
         true,
         {{"ABCDIR", V3DirWithHighOffsets()}},
         LibErrorNumber(542),
         "ABCDIR is not a valid directory file.",
         0},
    };
    for (const DirErrorCase &c : cases) {
        SCOPED_TRACE(c.label);
        TempDir dir;
        State().GameDir = dir.dir();
        State().IsV3 = c.v3;
        // Version 3 uses one file named after the game ID, hence ABCDIR; the version-2 cases do
        // not depend on the ID.
        State().GameID = "ABC";
        for (const auto &[name, bytes] : c.files)
            WriteFileBytes(dir.path() / name, bytes);
        FakeCollections fake;
        try {
            ExtractResources(fake.Loaders());
            ADD_FAILURE() << "no error";
        } catch (const AGIError &e) {
            EXPECT_EQ(e.Number(), c.number);
            EXPECT_EQ(e.Source(), "ResourceFunctions.ExtractResources");
            const std::string &d = e.Description();
            // Only the end of the text is compared, so whatever stands before it in the message is
            // left open.
            EXPECT_TRUE(d.size() >= c.descriptionEnd.size() &&
                        d.compare(d.size() - c.descriptionEnd.size(), std::string::npos,
                                  c.descriptionEnd) == 0)
                << d;
        }
        EXPECT_EQ(fake.loaded.size(), c.loadedBefore);
    }
    State().GameDir = dir_.dir();
}

TEST_F(DirReaderTest, ReadsVersion3SectionsInTypeOrder) {
    State().IsV3 = true;
    State().GameID = "ABC";
    // One entry per type: logic at 8, picture at 11, view at 14, sound at 17 to the end.
    const Bytes file = {0x08, 0x00, 0x0B, 0x00, 0x0E, 0x00, 0x11, 0x00, 0x00, 0x00,
                        0x01, 0x00, 0x00, 0x02, 0x00, 0x00, 0x03, 0x00, 0x00, 0x04};
    WriteFileBytes(dir_.path() / "abcdir", file); // found without regard to letter case
    EXPECT_FALSE(ExtractResources(fake_.Loaders()));
    using E = std::tuple<int, int, int, int32_t>;
    // The file holds view before sound, but the loads come in type order with sound first, so the
    // locations read 1, 2, 4, 3. The sound section has no offset after it and runs to the end of
    // the file.
    EXPECT_EQ(fake_.loaded, (std::vector<E>{E{rtLogic, 0, 0, 1}, E{rtPicture, 0, 0, 2},
                                            E{rtSound, 0, 0, 4}, E{rtView, 0, 0, 3}}));
}

TEST_F(DirReaderTest, Version3SkippedEntryRewritesTheOneDirFile) {
    State().IsV3 = true;
    State().GameID = "ABC";
    // The view entry at byte 14 is 0x10 0x00 0x03, volume 1 at location 3, which is where the `.1`
    // in the warning comes from.
    const Bytes file = {0x08, 0x00, 0x0B, 0x00, 0x0E, 0x00, 0x11, 0x00, 0x00, 0x00,
                        0x01, 0x00, 0x00, 0x02, 0x10, 0x00, 0x03, 0x00, 0x00, 0x04};
    WriteFileBytes(dir_.path() / "ABCDIR", file);
    fake_.fail = [](int type, int) {
        if (type == rtView)
            throw AGIError(LibErrorNumber(606), "x", "missing");
    };
    EXPECT_TRUE(ExtractResources(fake_.Loaders()));
    Bytes expected = file;
    // The entry is blanked at its place within the shared file, 14 plus 3 * 0. Header and other
    // sections must stay as they were, because a shift would move the entries of the other types
    // as well.
    expected[14] = expected[15] = expected[16] = 0xFF;
    EXPECT_EQ(ReadFileBytes(dir_.path() / "ABCDIR"), expected);
    EXPECT_EQ(ReadFileBytes(dir_.path() / "ABCDIR.OLD"), file);
    EXPECT_NE(Log().find("View0 was skipped because it's VOL file (ABCVOL.1) is missing."),
              std::string::npos)
        << Log();
}

} // namespace
} // namespace halvex
