// The resource buffer: cursor, writes, insert and remove, size limit, Change, export and import.

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>

#include "base/library_state.h"
#include "halvex/resource.h"
#include "storage/resource_impl.h"
#include "storage/storage_test_game.h"

namespace halvex {
namespace {

using test::CaughtError;
using test::Lib;
using Bytes = std::vector<uint8_t>;

// Counts notifications, so a test can tell an edit that raised Change once from one that raised it
// twice or not at all.
class CountingListener : public AGIResourceChangeListener {
public:
    void Change() override { ++count; }
    int count = 0;
};

// A loaded resource that is not in a game, with a listener attached. The start bytes go in before
// the listener does, so the count covers just the step under test. Without data the buffer keeps
// what NewResource gives, one zero byte with Size 1, and is not empty; a test that needs Size 0
// calls Clear.
struct Buffer {
    std::shared_ptr<AGIResource> res = ImplAccess::Make<AGIResource>();
    std::shared_ptr<CountingListener> listener = std::make_shared<CountingListener>();
    explicit Buffer(const Bytes &data = {}) {
        res->NewResource();
        if (!data.empty())
            ImplOf(*res).SetResourceData(data);
        res->AddChangeListener(listener);
        listener->count = 0;
    }
    // AllData still returns one zero byte when Size is 0, so the result is cut to Size: a cleared
    // resource gives {} here and not {0}.
    Bytes Data() const {
        auto all = res->AllData();
        all.resize(static_cast<size_t>(res->Size()));
        return all;
    }
};

class ResourceTest : public ::testing::Test {
protected:
    // The library state is shared by the whole process. Without this reset, a setting such as the
    // IsV3 flag that one test turns on would reach the tests that run after it.
    void SetUp() override {
        State() = LibraryState{};
        InitLibraryGlobals();
    }
    test::TempDir tmp;
};

TEST_F(ResourceTest, NewObjectAndNewResource) {
    auto res = ImplAccess::Make<AGIResource>();
    EXPECT_FALSE(res->Loaded());
    EXPECT_FALSE(res->InGame());
    EXPECT_EQ(res->Volume(), -1);
    EXPECT_EQ(res->Loc(), -1);
    EXPECT_EQ(res->SizeInVol(), -1);
    // Size is 1 before anything is loaded, while volume, location and size in the volume are all
    // -1. Size alone therefore does not tell whether there are bytes; AllData goes by Loaded and
    // raises 563.
    EXPECT_EQ(res->Size(), 1);
    EXPECT_EQ(CaughtError([&] { res->AllData(); }).Number(), Lib(563));
    res->NewResource();
    EXPECT_TRUE(res->Loaded());
    EXPECT_EQ(res->AllData(), Bytes{0});
    ImplOf(*res).InitInGame(3, 0, 10);
    // Once the resource has been placed in a game, it can no longer be turned into a new one.
    EXPECT_EQ(CaughtError([&] { res->NewResource(); }).Number(), Lib(510));
}

// Cursor reads: each case runs one call on a fresh buffer and expects a value or an error.
TEST_F(ResourceTest, CursorReads) {
    struct Case {
        const char *name;
        Bytes data;
        std::function<int32_t(AGIResource &)> call;
        int32_t expected; // value, or -id for an error
        // Checked after errors too, which shows that a refused read leaves the cursor alone:
        // ReadByte(2) on two bytes raises 513 and EORes stays false, although position 2 is the
        // end. Data(1) reads the last byte without moving the cursor to the end.
        bool eoRes;
    };
    // The bytes 0x34, 0x12 read as 0x1234 with the low byte first and as 0x3412 with the high byte
    // first. A word needs two bytes from its position, so position 1 of two bytes is already
    // refused. At INT32_MAX, adding 1 to the position would overflow; the case expects the same
    // 513 as for other positions past the end.
    const Case cases[] = {
        {"ReadWord LE", {0x34, 0x12}, [](AGIResource &r) { return r.ReadWord(0); }, 0x1234, true},
        {"ReadWord BE",
         {0x34, 0x12},
         [](AGIResource &r) { return r.ReadWord(0, true); },
         0x3412,
         true},
        {"ReadWord at last byte",
         {1, 2},
         [](AGIResource &r) { return r.ReadWord(1); },
         -513,
         false},
        {"ReadWord negative", {1, 2}, [](AGIResource &r) { return r.ReadWord(-2); }, -514, false},
        {"ReadWord at the largest position",
         {1, 2},
         [](AGIResource &r) { return r.ReadWord(INT32_MAX); },
         -513,
         false},
        {"ReadByte explicit", {7, 8}, [](AGIResource &r) { return r.ReadByte(1); }, 8, true},
        {"ReadByte at Size", {7, 8}, [](AGIResource &r) { return r.ReadByte(2); }, -513, false},
        {"ReadByte after last",
         {7},
         [](AGIResource &r) {
             // The first read takes the only byte and leaves the cursor at 1, which equals Size.
             // The second read has no position of its own, so it fails there and EORes remains
             // true.
             r.ReadByte();
             return r.ReadByte();
         },
         -513,
         true},
        {"SetPos to Size",
         {1, 2},
         [](AGIResource &r) {
             // Size itself is a valid cursor position, one behind the last byte. The next case
             // shows that Size + 1 is not.
             r.SetPos(2);
             return r.GetPos();
         },
         2,
         true},
        {"SetPos past Size", {1, 2}, [](AGIResource &r) { return (r.SetPos(3), 0); }, -513, false},
        {"Data get", {1, 2}, [](AGIResource &r) { return r.Data(1); }, 2, false},
        {"Data get past end", {1, 2}, [](AGIResource &r) { return r.Data(2); }, -515, false},
        {"Data get negative", {1, 2}, [](AGIResource &r) { return r.Data(-1); }, -514, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Buffer b(c.data);
        // A negative entry is an error number with its sign turned, so -513 stands for Lib(513).
        // This works because none of the cases expects a negative value.
        if (c.expected < 0) {
            EXPECT_EQ(CaughtError([&] { c.call(*b.res); }).Number(), Lib(-c.expected));
        } else {
            EXPECT_EQ(c.call(*b.res), c.expected);
        }
        EXPECT_EQ(b.res->EORes(), c.eoRes);
    }
}

// Writes and edits: the bytes afterwards, or the error (and then the bytes unchanged).
TEST_F(ResourceTest, WritesAndEdits) {
    struct Case {
        const char *name;
        std::function<void(AGIResource &)> call;
        Bytes after; // expected bytes, or the original ones when an error is expected
        int error;
    };
    const Bytes original = {1, 2, 3};
    // WriteWord at 2 puts 4 over the last byte and appends 5, growing three bytes to four.
    // Position 65529 lies past Size as well but gives 516 and not 513, so the size limit is tested
    // first. Inserting at Size is refused with 620, though WriteByte accepts that position;
    // InsertData appends when the position is left out. A RemoveData count of 0 still removes one
    // byte, and a count of 50 from position 1 is cut to the two bytes that are there.
    const Case cases[] = {
        {"WriteByte at Size appends",
         [](AGIResource &r) { ImplOf(r).WriteByte(9, 3); },
         {1, 2, 3, 9},
         0},
        {"WriteByte append", [](AGIResource &r) { ImplOf(r).WriteByte(9); }, {1, 2, 3, 9}, 0},
        {"WriteByte past Size", [](AGIResource &r) { ImplOf(r).WriteByte(9, 4); }, original, 517},
        {"WriteByte negative", [](AGIResource &r) { ImplOf(r).WriteByte(9, -2); }, original, 514},
        {"WriteWord over last byte",
         [](AGIResource &r) { ImplOf(r).WriteWord(0x0504, 2); },
         {1, 2, 4, 5},
         0},
        {"WriteWord big-endian",
         [](AGIResource &r) { ImplOf(r).WriteWord(0x0504, 0, true); },
         {5, 4, 3},
         0},
        {"WriteWord past Size", [](AGIResource &r) { ImplOf(r).WriteWord(1, 4); }, original, 513},
        {"WriteWord 65536", [](AGIResource &r) { ImplOf(r).WriteWord(65536, 0); }, original, 557},
        {"WriteWord -1 value", [](AGIResource &r) { ImplOf(r).WriteWord(-1, 0); }, original, 557},
        {"WriteWord at 65529", [](AGIResource &r) { ImplOf(r).WriteWord(1, 65529); }, original,
         516},
        {"Data let", [](AGIResource &r) { r.Data(0, 9); }, {9, 2, 3}, 0},
        {"Data let past end", [](AGIResource &r) { r.Data(3, 9); }, original, 515},
        {"InsertData array",
         [](AGIResource &r) {
             // The whole array goes in front of the old byte 1, giving 1, then 8 and 9, then 2 and
             // 3, and still raises a single Change.
             r.InsertData(Bytes{8, 9}, 1);
         },
         {1, 8, 9, 2, 3},
         0},
        {"InsertData append", [](AGIResource &r) { r.InsertData(int64_t{7}); }, {1, 2, 3, 7}, 0},
        {"InsertData digit text",
         [](AGIResource &r) { r.InsertData(std::string("7"), 0); },
         {7, 1, 2, 3},
         0},
        {"InsertData at Size", [](AGIResource &r) { r.InsertData(int64_t{7}, 3); }, original, 620},
        {"RemoveData count 0", [](AGIResource &r) { r.RemoveData(0, 0); }, {2, 3}, 0},
        {"RemoveData clipped", [](AGIResource &r) { r.RemoveData(1, 50); }, {1}, 0},
        {"RemoveData at Size", [](AGIResource &r) { r.RemoveData(3); }, original, 620},
        {"SetData",
         [](AGIResource &r) {
             r.SetData(Bytes{4, 5});
         },
         {4, 5},
         0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Buffer b(original);
        // An error of 0 marks a case that must succeed. A refused edit must stay silent as well as
        // leave the bytes alone, since a listener would otherwise react to a change that never
        // happened.
        if (c.error) {
            EXPECT_EQ(CaughtError([&] { c.call(*b.res); }).Number(), Lib(c.error));
            EXPECT_EQ(b.listener->count, 0);
        } else {
            c.call(*b.res);
            EXPECT_EQ(b.listener->count, 1) << "Change exactly once";
        }
        EXPECT_EQ(b.Data(), c.after);
    }
}

TEST_F(ResourceTest, InsertDataRejectsWhatIsNoByte) {
    // Each value fails in its own way: too large for a byte, not whole, not a number, negative.
    // Text as such is accepted, as the digit text case above shows.
    const ResourceValue bad[] = {int64_t{300}, 2.5, std::string("abc"), int64_t{-1}};
    for (const auto &value : bad) {
        Buffer b({1});
        auto e = CaughtError([&] { b.res->InsertData(value); });
        // This number is compared as it is, without Lib, because the type mismatch does not carry
        // a library error number.
        EXPECT_EQ(e.Number(), 13);
        EXPECT_EQ(e.Description(), "Type Mismatch");
        EXPECT_EQ(e.Source(), "HALVEX.agiResource");
        EXPECT_EQ(b.Data(), Bytes{1});
    }
}

// No change may make a resource larger than MaxResourceSize; a refused change changes nothing.
TEST_F(ResourceTest, NothingGrowsPastMaxResourceSize) {
    const Bytes full(MaxResourceSize, 0xAB);
    // The buffer is exactly full, so one more byte is already too many. The growers cover
    // appending a byte, a word and a value, and inserting an array at the front, where the
    // position is small but the resulting size is not.
    const std::function<void(AGIResource &)> growers[] = {
        [](AGIResource &r) { ImplOf(r).WriteByte(1); },
        [](AGIResource &r) { ImplOf(r).WriteWord(1); },
        [](AGIResource &r) { r.InsertData(int64_t{1}); },
        [](AGIResource &r) {
            r.InsertData(Bytes{1, 2}, 0);
        },
    };
    for (const auto &grow : growers) {
        Buffer b(full);
        EXPECT_EQ(CaughtError([&] { grow(*b.res); }).Number(), Lib(516));
        EXPECT_EQ(b.res->Size(), MaxResourceSize);
        EXPECT_EQ(b.listener->count, 0);
    }
    Buffer b({1, 2});
    // Replacing all bytes is held to the same limit as growing, through both the public call and
    // the internal one.
    const Bytes tooBig(MaxResourceSize + 1, 0);
    EXPECT_EQ(CaughtError([&] { b.res->SetData(tooBig); }).Number(), Lib(516));
    EXPECT_EQ(CaughtError([&] { ImplOf(*b.res).SetResourceData(tooBig); }).Number(), Lib(516));
    EXPECT_EQ(b.Data(), (Bytes{1, 2}));
    // The limit is inclusive: from one byte below it, a single write may still reach it.
    Buffer almost(Bytes(MaxResourceSize - 1, 0));
    ImplOf(*almost.res).WriteByte(5);
    EXPECT_EQ(almost.res->Size(), MaxResourceSize);
}

TEST_F(ResourceTest, ChangeOnlyFromByteChanges) {
    Buffer b({1, 2, 3});
    // Clearing leaves Size 0 while AllData shows one zero byte, and EORes is false even though
    // there is nothing to read.
    ImplOf(*b.res).Clear();
    EXPECT_EQ(b.res->Size(), 0);
    EXPECT_EQ(b.res->AllData(), Bytes{0});
    EXPECT_FALSE(b.res->EORes());
    ImplOf(*b.res).Unload();
    // With true, the new resource has Size 0; the plain call gives Size 1. Neither this nor Clear
    // and Unload before it may raise Change.
    b.res->NewResource(true);
    EXPECT_EQ(b.listener->count, 0);
    EXPECT_EQ(b.res->Size(), 0);
    // A listener that is gone is skipped; one that was removed hears nothing.
    auto second = std::make_shared<CountingListener>();
    b.res->AddChangeListener(second);
    // The buffer still owns the removed listener, so its count stays 0 because of the removal and
    // not because the object is gone.
    b.res->RemoveChangeListener(b.listener);
    ImplOf(*b.res).WriteByte(1);
    EXPECT_EQ(b.listener->count, 0);
    EXPECT_EQ(second->count, 1);
}

TEST_F(ResourceTest, UnloadKeepsSizeAndReadsNothing) {
    Buffer b({1, 2, 3});
    // Unloading drops the bytes but Size stays 3, so reads have to test Loaded first: position 0
    // is below Size and still raises 563.
    ImplOf(*b.res).Unload();
    EXPECT_EQ(b.res->Size(), 3);
    EXPECT_EQ(CaughtError([&] { b.res->ReadByte(0); }).Number(), Lib(563));
    // Making it a new resource again gives a buffer whose size matches its bytes.
    b.res->NewResource();
    EXPECT_EQ(b.res->Size(), 1);
    // Position 2 was inside the old Size of 3. Had NewResource kept that size, this read would go
    // past the single byte now in the buffer.
    EXPECT_EQ(CaughtError([&] { b.res->ReadByte(2); }).Number(), Lib(513));
}

TEST_F(ResourceTest, ExportAndImportOwnFile) {
    Buffer b({1, 2, 3});
    const std::string file = tmp.dir() + "pic.bin";
    // The old file is longer than the resource, so an export that only wrote over its start would
    // leave two bytes of 9 behind.
    test::WriteFileBytes(file, {9, 9, 9, 9, 9});
    b.res->Export(file);
    EXPECT_EQ(test::ReadFileBytes(file), (Bytes{1, 2, 3}));
    // Exporting makes the target the resource's own file, from which a later Load reads. The bytes
    // do not change, so there is no Change, whereas the import below raises one.
    EXPECT_EQ(b.res->ResFile(), file);
    EXPECT_EQ(b.listener->count, 0);

    Buffer other;
    ImplOf(*other.res).Import(file);
    EXPECT_EQ(other.Data(), (Bytes{1, 2, 3}));
    EXPECT_EQ(other.res->ResFile(), file);
    EXPECT_EQ(other.listener->count, 1);

    // Loading back from the resource's own file, also while a version-3 game is open.
    State().IsV3 = true;
    // The exported file holds just the resource bytes with no record header, so loading it must
    // not depend on the version flag.
    ImplOf(*other.res).Unload();
    ImplOf(*other.res).Load();
    EXPECT_EQ(other.Data(), (Bytes{1, 2, 3}));
    EXPECT_EQ(other.listener->count, 1) << "Unload and Load raise no Change";
}

TEST_F(ResourceTest, AnEmptyResourceExportsAnEmptyFileAndLoadsBackEmpty) {
    Buffer b;
    ImplOf(*b.res).Clear();
    ASSERT_EQ(b.res->Size(), 0);
    const std::string file = tmp.dir() + "empty.bin";
    test::WriteFileBytes(file, {9, 9});
    b.res->Export(file);
    EXPECT_EQ(test::ReadFileBytes(file), Bytes{});
    // Loading an empty file of its own is no error and gives Size 0, while Import refuses an empty
    // file with 605.
    ImplOf(*b.res).Unload();
    ImplOf(*b.res).Load();
    EXPECT_EQ(b.res->Size(), 0);
    EXPECT_EQ(b.res->AllData(), Bytes{0});
    // Unloaded, the resource is loaded for the export and unloaded again.
    ImplOf(*b.res).Unload();
    b.res->Export(tmp.dir() + "again.bin");
    EXPECT_EQ(test::ReadFileBytes(tmp.dir() + "again.bin"), Bytes{});
    EXPECT_FALSE(b.res->Loaded());
}

TEST_F(ResourceTest, ExportAndImportFailures) {
    Buffer b({1});
    test::WriteFileBytes(tmp.dir() + "pic.bin", {1, 2});
    const std::string missingDir = tmp.dir() + "no/such/dir/x.bin";
    const std::string empty = tmp.dir() + "empty.bin";
    test::WriteFileBytes(empty, {});
    EXPECT_EQ(CaughtError([&] { b.res->Export(""); }).Number(), Lib(599));
    EXPECT_EQ(CaughtError([&] { b.res->Export(missingDir); }).Number(), Lib(582));
    // A failed export does not touch the loaded state, in contrast to the failed import further
    // down, which leaves the resource unloaded.
    EXPECT_TRUE(b.res->Loaded());
    // A stand-alone save reports the failure of its export.
    EXPECT_EQ(CaughtError([&] { ImplOf(*b.res).Save(missingDir); }).Number(), Lib(582));

    EXPECT_EQ(CaughtError([&] { ImplOf(*b.res).Import(""); }).Number(), Lib(604));
    auto e = CaughtError([&] { ImplOf(*b.res).Import(tmp.dir() + "none.bin"); });
    EXPECT_EQ(e.Number(), Lib(524));
    EXPECT_EQ(e.Description(), "File not found (" + tmp.dir() + "none.bin)");
    e = CaughtError([&] { ImplOf(*b.res).Import(empty); });
    EXPECT_EQ(e.Number(), Lib(605));
    EXPECT_EQ(e.Description(), "File access error while importing " + empty);
    EXPECT_FALSE(b.res->Loaded());

    // A file too large for the buffer is refused and the buffer keeps what it had.
    Buffer keep({4, 5});
    const std::string big = tmp.dir() + "big.bin";
    test::WriteFileBytes(big, Bytes(MaxResourceSize + 1, 1));
    // The size refusal differs from the 605 failures: the old bytes stay and the resource remains
    // loaded, so Data can still be read.
    EXPECT_EQ(CaughtError([&] { ImplOf(*keep.res).Import(big); }).Number(), Lib(516));
    EXPECT_EQ(keep.Data(), (Bytes{4, 5}));

    // A file that cannot be read leaves the resource unloaded with 605.
    Buffer unreadable({6});
    // The file exists and can be looked up without a descriptor, so the import gets past the 524
    // check and fails on opening the file.
    e = test::WithoutFileDescriptors(
        [&] { ImplOf(*unreadable.res).Import(tmp.dir() + "pic.bin"); });
    EXPECT_EQ(e.Number(), Lib(605));
    EXPECT_FALSE(unreadable.res->Loaded());
    EXPECT_EQ(unreadable.listener->count, 0);

    // An export of an unloaded resource whose file is gone reports 601 and stays unloaded.
    auto unloaded = ImplAccess::Make<AGIResource>();
    // The name is set without any file behind it. Export has to load the resource first, and that
    // load is what fails.
    ImplOf(*unloaded).ResFile(tmp.dir() + "gone.bin");
    EXPECT_EQ(CaughtError([&] { unloaded->Export(tmp.dir() + "out.bin"); }).Number(), Lib(601));
    EXPECT_FALSE(unloaded->Loaded());
}

// A file named relative to the working folder stays the resource's file when the folder changes.
TEST_F(ResourceTest, OwnFileIsKeptAsAnAbsolutePath) {
    const auto saved = std::filesystem::current_path();
    Buffer exported({1, 2, 3});
    Buffer imported;
    // The working folder belongs to the whole process, so it is put back below. That happens
    // before Unload and Load, when the name "rel.bin" alone would no longer lead to the file.
    std::filesystem::current_path(tmp.path());
    exported.res->Export("rel.bin");
    ImplOf(*imported.res).Import("rel.bin");
    std::filesystem::current_path(saved);
    for (auto *b : {&exported, &imported}) {
        EXPECT_TRUE(std::filesystem::path(b->res->ResFile()).is_absolute()) << b->res->ResFile();
        ImplOf(*b->res).Unload();
        ImplOf(*b->res).Load();
        EXPECT_EQ(b->Data(), (Bytes{1, 2, 3}));
    }
}

// An export that cannot be completed leaves the old file as it was.
TEST_F(ResourceTest, FailedExportKeepsTheOldFile) {
    const std::string file = tmp.dir() + "old.bin";
    test::WriteFileBytes(file, {1, 2, 3});
    Buffer b(Bytes(600, 9));
    // Going over the file size limit raises SIGXFSZ, which ends the process by default. With the
    // signal ignored, the write fails with an error that Export can report.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    // With 600 bytes to write and 500 allowed, the failure comes in the middle of the data and not
    // on opening. Only the soft limit is lowered, so the process may raise it again afterwards.
    small.rlim_cur = 500;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // Stays 0 when Export raises nothing, which then fails the comparison below. The limit and the
    // signal handler are restored before the results are checked.
    int32_t number = 0;
    try {
        b.res->Export(file);
    } catch (const AGIError &e) {
        number = e.Number();
    }
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(number, Lib(582));
    EXPECT_EQ(test::ReadFileBytes(file), (Bytes{1, 2, 3}));
}

// Importing into a game resource stores it in the VOL files; a failed store is reported.
TEST_F(ResourceTest, InGameImportReportsAFailedSave) {
    test::StorageGame game;
    game.WriteEmptyDirs();
    const std::string file = game.Path("in.bin");
    test::WriteFileBytes(file, {4, 5, 6});
    // A directory with the name of the volume file keeps it from being opened for writing, so the
    // import reads its file but cannot store it.
    std::filesystem::create_directory(game.Path("VOL.0"));
    Buffer b;
    ImplOf(*b.res).InitInGame(1, 0, 0);
    ImplOf(*b.res).ResType(rtPicture);
    EXPECT_EQ(CaughtError([&] { ImplOf(*b.res).Import(file); }).Number(), Lib(638));
    std::filesystem::remove(game.Path("VOL.0"));
    ImplOf(*b.res).Import(file);
    // The record is two marker bytes, the volume 0, the length 3 with its low byte first, and then
    // the data.
    EXPECT_EQ(game.Read("VOL.0"), (Bytes{0x12, 0x34, 0, 3, 0, 4, 5, 6}));
    // An imported game resource does not keep the imported file as its own, because its bytes now
    // live in the volume.
    EXPECT_EQ(b.res->ResFile(), "");
}

// A copy holds bytes and a place of its own: changing it leaves its source alone, and saving it
// writes the copy's bytes and gives the copy, not its source, the new place.
TEST_F(ResourceTest, ACopyHoldsItsOwnBytesAndPlace) {
    test::StorageGame game;
    game.WriteEmptyDirs();
    Buffer source({1, 2, 3});
    ImplOf(*source.res).InitInGame(1, 3, 500);
    ImplOf(*source.res).ResType(rtPicture);
    AGIResource copied(*source.res);
    // The assigned copy starts with other bytes and no place in a game, so the assignment has to
    // replace both.
    Buffer other({9});
    AGIResource assigned(*other.res);
    assigned = *source.res;
    for (AGIResource *copy : {&copied, &assigned}) {
        copy->Data(0, 7);
        EXPECT_EQ(source.Data(), (Bytes{1, 2, 3}));
        EXPECT_EQ(copy->Loc(), 500);
    }
    // Both copies are saved under the same picture number. The second lands at location 0 again,
    // so the volume holds one record of eight bytes and not two, while the source keeps volume 3
    // and location 500.
    for (AGIResource *copy : {&copied, &assigned}) {
        ImplOf(*copy).Save();
        EXPECT_EQ(game.Read("VOL.0"), (Bytes{0x12, 0x34, 0, 3, 0, 7, 2, 3}));
        EXPECT_EQ(copy->Volume(), 0);
        EXPECT_EQ(copy->Loc(), 0);
        EXPECT_EQ(source.res->Volume(), 3);
        EXPECT_EQ(source.res->Loc(), 500);
    }
}

TEST_F(ResourceTest, CopyFromHidesPlaceOfStandAloneCopy) {
    Buffer source({1, 2, 3, 4});
    ImplOf(*source.res).InitInGame(7, 2, 500);
    ImplOf(*source.res).ResType(rtView);
    Buffer copy;
    // The name is set to show that CopyFrom drops it: the copied bytes did not come from that
    // file. Number and type are taken over, but volume and location read -1 because the copy is
    // not in a game.
    ImplOf(*copy.res).ResFile("keep.bin");
    ImplOf(*copy.res).CopyFrom(*source.res);
    EXPECT_EQ(copy.res->Number(), 7);
    EXPECT_EQ(copy.res->ResType(), rtView);
    EXPECT_EQ(copy.res->Size(), 4);
    EXPECT_EQ(copy.res->Volume(), -1);
    EXPECT_EQ(copy.res->Loc(), -1);
    EXPECT_EQ(copy.res->ResFile(), "");
    EXPECT_EQ(copy.listener->count, 0);
}

TEST_F(ResourceTest, UndeterminedSizeIsLearntByLoading) {
    const std::string file = tmp.dir() + "res.bin";
    test::WriteFileBytes(file, {1, 2, 3, 4, 5});
    auto res = ImplAccess::Make<AGIResource>();
    ImplOf(*res).ResFile(file);
    // A size of -1 means not yet known. Asking for Size then loads the file, counts its five bytes
    // and unloads again, so the question leaves Loaded as it was.
    ImplOf(*res).Size(-1);
    EXPECT_EQ(res->Size(), 5);
    EXPECT_FALSE(res->Loaded());
}

} // namespace
} // namespace halvex
