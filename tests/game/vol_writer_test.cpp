// First-fit placement of a single save, the record headers of both versions, the stored-length
// probe and the writer's failures.

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>

#include "base/library_state.h"
#include "base/property_file.h"
#include "game/collections_game.h"
#include "halvex/picture.h"
#include "pictures/pictures_impl.h"
#include "storage/resource_impl.h"
#include "storage/vol_writer.h"

namespace halvex {
namespace {

using test::CaughtError;
using test::Lib;
using Bytes = std::vector<uint8_t>;

// Builds the bytes of a stored record: the header, 5 bytes long in version 2 and 7 in version 3,
// followed by the data.
Bytes Record(const Bytes &data, bool v3 = false, uint8_t volume = 0) {
    Bytes r = RecordHeader(volume, static_cast<int32_t>(data.size()), v3);
    r.insert(r.end(), data.begin(), data.end());
    return r;
}

// Picture `n` of the game with a stored block of `size` bytes at `loc` of `vol` (the size is set
// directly, so no VOL file needs to hold it).
void Block(uint8_t n, uint8_t vol, int32_t loc, int32_t size) {
    WriteGameSetting("Picture" + std::to_string(n), "ID", "Block" + std::to_string(n));
    ImplOf(*State().Pictures).LoadPicture(n, vol, loc);
    ImplOf(*State().Pictures->Item(n)->Resource()).SizeInVol(size);
}

// Adds picture 100 holding `size` bytes, so that its first record is the one placed; returns its
// resource.
std::shared_ptr<AGIResource> SavePicture(int32_t size) {
    auto source = std::make_shared<AGIPicture>();
    source->SetData(Bytes(static_cast<size_t>(size), 0x5A));
    // Add stores the picture by itself: the VOL record and the DIR entry are written without a
    // separate Save call.
    return State().Pictures->Add(100, source)->Resource();
}

TEST(VolWriterTest, FirstFitExample) {
    test::CollectionsGame game;
    game.WriteEmptyDirs();
    game.Write("VOL.0", Record(Bytes(100, 1)));
    WriteGameSetting("Picture1", "ID", "Pic1");
    ImplOf(*State().Pictures).LoadPicture(1, 0, 0);
    // The existing record takes 5 + 100 bytes, so the first free place is 105. The new one takes
    // 55 bytes and ends the file at 160.
    auto res = SavePicture(50);
    EXPECT_EQ(res->Volume(), 0);
    EXPECT_EQ(res->Loc(), 105);
    EXPECT_EQ(res->SizeInVol(), 50);
    const Bytes vol = game.Read("VOL.0");
    ASSERT_EQ(vol.size(), 160u);
    // After the two signature bytes come the volume and the length, low byte first: 0x32, 0x00 is
    // 50.
    EXPECT_EQ(Bytes(vol.begin() + 105, vol.begin() + 110), (Bytes{0x12, 0x34, 0x00, 0x32, 0x00}));
    EXPECT_EQ(Bytes(vol.begin() + 110, vol.end()), Bytes(50, 0x5A));
    const Bytes dir = game.Read("PICDIR");
    // A DIR entry takes three bytes, so picture 100 starts at byte 300. Its last byte, 0x69, is
    // location 105.
    EXPECT_EQ(Bytes(dir.begin() + 300, dir.begin() + 303), (Bytes{0x00, 0x00, 0x69}));
    EXPECT_EQ(game.Prop("Picture100", "Size"), "50");
}

TEST(VolWriterTest, GapChoice) {
    struct Case {
        const char *name;
        std::vector<std::array<int32_t, 3>> blocks; // volume, loc, stored size
        int32_t size;
        int32_t volume, loc;
    };
    // The size limit of a volume, 1023 * 1024 bytes; the last byte of a record, header included,
    // must stay within it.
    const int32_t max = 1047552;
    // Each stored size takes 5 more bytes for its header. A gap from 105 to 160 holds exactly 50 +
    // 5; one byte less sends the record past the last block, to 159 + 15 = 174. In the nested case
    // the inner block ends at 100 but the outer at 200, so the search must keep the furthest end
    // seen. With equal starts, the 10 bytes in front hold 4 + 5. A block of max - 50 leaves 45
    // bytes, too few for 105, so volume 1 is used.
    const Case cases[] = {
        {"exact fit is taken", {{0, 0, 100}, {0, 160, 10}}, 50, 0, 105},
        {"one byte short is skipped", {{0, 0, 100}, {0, 159, 10}}, 50, 0, 174},
        {"nested block never reopens a gap", {{0, 0, 195}, {0, 50, 45}}, 20, 0, 200},
        {"equal starts", {{0, 10, 20}, {0, 10, 5}}, 4, 0, 0},
        {"space after the last block of a full volume 0", {{0, 0, max - 200}}, 100, 0, max - 195},
        {"volume 0 full goes to volume 1 at 0", {{0, 0, max - 50}}, 100, 1, 0},
        {"lowest volume with room", {{0, 0, max - 5}, {1, 0, 10}, {2, 0, 10}}, 10, 1, 15},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        test::CollectionsGame game;
        game.WriteEmptyDirs();
        // Some cases expect places far beyond 32768 in volume 0, so they fail if a single save
        // starts to obey this limit.
        State().MaxVol0Size = 32768; // honoured by the rebuild only
        uint8_t n = 1;
        for (const auto &b : c.blocks)
            Block(n++, static_cast<uint8_t>(b[0]), b[1], b[2]);
        auto res = SavePicture(c.size);
        EXPECT_EQ(res->Volume(), c.volume);
        EXPECT_EQ(res->Loc(), c.loc);
        const Bytes vol = game.Read("VOL." + std::to_string(c.volume));
        // The blocks exist only as entries with sizes, not as bytes on disk, so just the new
        // record's reach and header are checked.
        ASSERT_GE(vol.size(), static_cast<size_t>(c.loc + 5 + c.size));
        EXPECT_EQ(vol[static_cast<size_t>(c.loc)], 0x12);
        EXPECT_EQ(vol[static_cast<size_t>(c.loc) + 2], c.volume);
    }
}

TEST(VolWriterTest, OwnOldRecordIsNeverOverwritten) {
    test::CollectionsGame game;
    game.WriteEmptyDirs();
    // This block ends at 95 + 5 = 100, and the first picture then fills 100 to 145. Its
    // replacement needs 35 bytes and would fit at 100, but must go to 145, leaving the old bytes
    // whole while the DIR entry still points at them.
    Block(1, 0, 0, 95);
    auto res = SavePicture(40);
    EXPECT_EQ(res->Loc(), 100);
    auto picture = State().Pictures->Item(100);
    // The first fit (100) would overlap the record being replaced: the new one goes after it.
    picture->SetData(Bytes(30, 7));
    picture->Save();
    EXPECT_EQ(res->Loc(), 145);
    EXPECT_EQ(res->SizeInVol(), 30);
    const Bytes vol = game.Read("VOL.0");
    EXPECT_EQ(Bytes(vol.begin() + 105, vol.begin() + 145), Bytes(40, 0x5A));
    // Once the DIR entry points at the new record, the old space is free again.
    picture->SetData(Bytes(30, 8));
    picture->Save();
    EXPECT_EQ(res->Loc(), 100);
    // The entry now holds 0x64, location 100: the third save reused the 45 bytes freed by the
    // second.
    const Bytes dir = game.Read("PICDIR");
    EXPECT_EQ(Bytes(dir.begin() + 300, dir.begin() + 303), (Bytes{0x00, 0x00, 0x64}));
}

TEST(VolWriterTest, Version3HeaderRepeatsTheLength) {
    test::CollectionsGame game(true);
    game.WriteEmptyDirs();
    // Volumes 0 to 2 are filled to the last byte, since each size leaves out just the 7-byte
    // version 3 header. Volume 3 is used up to 107 only, so the new record must land there.
    Block(1, 3, 0, 100);
    Block(2, 0, 0, 1047552 - 7);
    Block(3, 1, 0, 1047552 - 7);
    Block(4, 2, 0, 1047552 - 7);
    auto res = SavePicture(0x0123);
    EXPECT_EQ(res->Volume(), 3);
    const Bytes vol = game.Read("TESTVOL.3");
    const size_t at = static_cast<size_t>(res->Loc());
    // The length 0x0123 appears twice, low byte first each time, because data stored unpacked has
    // equal full and stored lengths.
    EXPECT_EQ(Bytes(vol.begin() + at, vol.begin() + at + 7),
              (Bytes{0x12, 0x34, 0x03, 0x23, 0x01, 0x23, 0x01}));
}

TEST(VolWriterTest, NoRoomRaises593AndKeepsThePlace) {
    for (bool v3 : {false, true}) {
        SCOPED_TRACE(v3 ? "version 3" : "version 2");
        test::CollectionsGame game(v3);
        game.WriteEmptyDirs();
        // Version 2 may use volumes 0 to 4, version 3 volumes 0 to 15. Each is left with 5 or 3
        // free bytes, far too few for 20 bytes and a header.
        const int volumes = v3 ? 16 : 5;
        for (int v = 0; v < volumes; ++v)
            Block(static_cast<uint8_t>(v + 1), v, 0, 1047552 - 10);
        // A file for volume 5 exists on disk, yet version 2 must not take it as a place to write.
        game.Write("VOL.5", {});
        WriteGameSetting("Picture200", "ID", "Placed");
        ImplOf(*State().Pictures).LoadPicture(200, 4, 77);
        auto own = State().Pictures->Item(200);
        ImplOf(*own->Resource()).SetResourceData(Bytes(20, 1));
        auto e = CaughtError([&] { own->Save(); });
        EXPECT_EQ(e.Number(), Lib(593));
        EXPECT_EQ(e.Source(), "ResourceFunctions.FindFreeVOLSpace");
        // The resource keeps its old volume and location, so the failed save does not leave it
        // pointing at a record that was never written.
        EXPECT_EQ(own->Resource()->Volume(), 4);
        EXPECT_EQ(own->Resource()->Loc(), 77);
    }
}

TEST(VolWriterTest, FailedWriteRaises638AndKeepsThePlace) {
    test::CollectionsGame game;
    game.WriteEmptyDirs();
    // A directory under the volume's name cannot be opened for writing, which forces the failure
    // without relying on file permissions.
    std::filesystem::create_directory(game.Path("VOL.0"));
    WriteGameSetting("Picture7", "ID", "Seven");
    ImplOf(*State().Pictures).LoadPicture(7, 2, 300);
    auto picture = State().Pictures->Item(7);
    ImplOf(*picture->Resource()).SetResourceData(Bytes(10, 1));
    auto e = CaughtError([&] { picture->Save(); });
    EXPECT_EQ(e.Number(), Lib(638));
    // A result of 0 from rfind with start 0 means the description begins with this text; what
    // follows it is left open.
    EXPECT_EQ(e.Description().rfind("Unhandled error while adding resource to VOL file (75:", 0),
              0u);
    EXPECT_EQ(picture->Resource()->Volume(), 2);
    EXPECT_EQ(picture->Resource()->Loc(), 300);
    EXPECT_EQ(State().LastErrNumber, Lib(638));
    // All 256 entries of three bytes are still 0xFF: the DIR file is not touched when the VOL
    // write fails.
    EXPECT_EQ(game.Read("PICDIR"), Bytes(768, 0xFF));
}

// A DIR file that cannot be rewritten makes the save fail (638), and a failed Add takes the new
// resource and its property section out again.
TEST(VolWriterTest, DirFailureReachesTheSaver) {
    test::CollectionsGame game;
    // The DIR files start with three entries, 9 bytes. Entry 250 needs 251 * 3 = 753 bytes, which
    // is over the 500-byte limit set below, while the small VOL record is to stay under it.
    game.WriteEmptyDirs(3);
    // Writing past the file size limit raises SIGXFSZ, which by default ends the process. Ignored,
    // it lets the write return an error that the library can report.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    small.rlim_cur = 500;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    AGIError e(0, "", "");
    try {
        State().Pictures->Add(250);
    } catch (const AGIError &error) {
        e = error;
    }
    // The limit and handler apply to the whole process, so they are restored before the checks.
    // Keeping the error in a variable lets this run whether or not Add throws.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    // The caller sees Add's own error, 647, with the number of the cause, 638, inside the
    // description.
    EXPECT_EQ(e.Number(), Lib(647));
    EXPECT_NE(e.Description().find(std::to_string(Lib(638))), std::string::npos) << e.Description();
    EXPECT_FALSE(State().Pictures->Exists(250));
    EXPECT_FALSE(game.HasSection("Picture250"));
    EXPECT_EQ(game.Read("PICDIR"), Bytes(9, 0xFF));
}

TEST(VolWriterTest, StoredLengthProbe) {
    test::CollectionsGame game(true);
    // Seven other bytes come first, so a record is found at offset 7 but not at 0.
    Bytes vol = {0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF, 0x00};
    // The two lengths differ on purpose: 0x0010 is 16 and 0x0004 is 4. Version 3 must report the
    // second, which is the stored length.
    const Bytes packed = {0x12, 0x34, 0x00, 0x10, 0x00, 0x04, 0x00, 1, 2, 3, 4};
    vol.insert(vol.end(), packed.begin(), packed.end());
    game.Write("TESTVOL.0", vol);
    EXPECT_EQ(GetSizeInVOL(0, 0), -1);
    EXPECT_EQ(GetSizeInVOL(0, 7), 4);
    EXPECT_EQ(GetSizeInVOL(0, 12), -1);
    // Probing a volume that does not exist gives -1 and must not create its file.
    EXPECT_EQ(GetSizeInVOL(3, 0), -1);
    EXPECT_FALSE(std::filesystem::exists(game.Path("TESTVOL.3")));
    // Read as version 2, the same bytes have a 5-byte header with a single length, so the answer
    // becomes 16.
    State().IsV3 = false;
    game.Write("VOL.0", packed);
    EXPECT_EQ(GetSizeInVOL(0, 0), 16);
}

// SizeInVol asks the probe once and keeps the answer; no record there is 625.
TEST(VolWriterTest, SizeInVolOfAGameResource) {
    test::CollectionsGame game;
    game.Write("VOL.0", Record({1, 2, 3, 4, 5}));
    auto stored = ImplAccess::Make<AGIResource>();
    ImplOf(*stored).InitInGame(1, 0, 0);
    EXPECT_EQ(stored->SizeInVol(), 5);
    // The file now holds a one-byte record, so an answer of 5 can only come from the value kept by
    // the first call.
    game.Write("VOL.0", Record({1}));
    EXPECT_EQ(stored->SizeInVol(), 5);
    auto missing = ImplAccess::Make<AGIResource>();
    // Offset 2 lies inside the header of the record at 0, so no signature is found there and the
    // size request fails.
    ImplOf(*missing).InitInGame(2, 0, 2);
    auto e = CaughtError([&] { missing->SizeInVol(); });
    EXPECT_EQ(e.Number(), Lib(625));
    EXPECT_EQ(e.Description(), "Unable to retrieve resource size information");
    EXPECT_EQ(e.Source(), "HALVEX.agiResource");
    // Never set up as part of a game, this resource answers -1 even though a size was stored in
    // it.
    auto standAlone = ImplAccess::Make<AGIResource>();
    ImplOf(*standAlone).SizeInVol(40);
    EXPECT_EQ(standAlone->SizeInVol(), -1);
}

// Blocks are kept sorted by start, and the sizes serve as labels to tell them apart. Starts 50,
// 10, 50, 30 come out as 10, 30, 50, 50, with the first block inserted at 50 ahead of the later
// one.
TEST(VolWriterTest, UsedBlocksKeepInsertionOrderForEqualStarts) {
    std::vector<UsedBlock> blocks;
    InsertUsedBlock(blocks, 50, 1);
    InsertUsedBlock(blocks, 10, 2);
    InsertUsedBlock(blocks, 50, 3);
    InsertUsedBlock(blocks, 30, 4);
    ASSERT_EQ(blocks.size(), 4u);
    EXPECT_EQ(blocks[0].Size, 2);
    EXPECT_EQ(blocks[1].Size, 4);
    EXPECT_EQ(blocks[2].Size, 1);
    EXPECT_EQ(blocks[3].Size, 3);
}

} // namespace
} // namespace halvex
