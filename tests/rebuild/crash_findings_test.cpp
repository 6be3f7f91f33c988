// What a stopped or failing rebuild, version change, save or open leaves on disk, on copies of
// demoquest: the game opens with every resource, backups survive a failed open, a failed write
// ends a rebuild, an enlarged last record never destroys its old copy, property-file failures are
// reported, and replaced files keep their permission bits.

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>

#include "base/fault_point.h"
#include "halvex/error.h"
#include "halvex/game.h"
#include "halvex/picture.h"
#include "rebuild/crash_sweep.h"
#include "support/test_support.h"

namespace halvex {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;
using test::ReadFileBytes;
using test::ReadGameContent;

// Limits the size of files the process writes (a write beyond fails) while it lives.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) : handler_(std::signal(SIGXFSZ, SIG_IGN)) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit small = saved_;
        small.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, handler_);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    rlimit saved_{};
    void (*handler_)(int);
};

class CrashFindings : public ::testing::Test {
protected:
    bool CopyGame() {
        gameDir_ = dir_.path() / "game";
        return test::CopySampleGame("demoquest", gameDir_);
    }
    void TearDown() override {
        try {
            game_.CloseGame();
        } catch (const AGIError &) {
        }
    }
    // Names of the files in the game folder.
    std::set<std::string> Names() const {
        std::set<std::string> names;
        for (const auto &entry : fs::directory_iterator(gameDir_))
            names.insert(entry.path().filename().string());
        return names;
    }

    test::TempDir dir_;
    fs::path gameDir_;
    AGIGame game_;
};

#define COPY_DEMOQUEST_OR_SKIP()                                                                   \
    do {                                                                                           \
        if (!CopyGame())                                                                           \
            GTEST_SKIP() << "sample game demoquest not available";                                 \
    } while (0)

TEST_F(CrashFindings, ARebuildKilledWhileSwitchingFilesLeavesAGameThatOpens) {
    COPY_DEMOQUEST_OR_SKIP();
    game_.OpenGameDIR(gameDir_.string());
    const std::string mox = game_.GameFile();
    const auto before = ReadGameContent(gameDir_, mox);
    // Count the calls, then end the process at the first call after the marker was written:
    // the live DIR file is then set aside and nothing new is in place yet.
    const fs::path pristine = dir_.path() / "pristine";
    test::RestoreFolder(gameDir_, pristine);
    const auto counted =
        test::RunInChild(fault::FaultAction::Count, 0, [&] { game_.CompileGame(true); });
    ASSERT_TRUE(counted.finished);
    // The switch comes at the end of the rebuild, so the search starts from the last call.
    for (int64_t at = counted.calls; at >= 1; --at) {
        test::RestoreFolder(pristine, gameDir_);
        test::RunInChild(fault::FaultAction::Exit, at, [&] { game_.CompileGame(true); });
        if (!Names().contains("LOGDIR.OLD") || Names().contains("LOGDIR"))
            continue;
        ASSERT_TRUE(Names().contains("REBUILD.SWITCH"));
        for (const std::string &way : {std::string(), mox}) {
            const auto found = ReadGameContent(gameDir_, way);
            ASSERT_TRUE(found.opened) << found.openError;
            EXPECT_EQ(found.resources, before.resources);
            EXPECT_TRUE(Names().contains("LOGDIR.OLD"));
            EXPECT_FALSE(Names().contains("REBUILD.SWITCH"));
        }
        return;
    }
    FAIL() << "no call left LOGDIR set aside";
}

TEST_F(CrashFindings, AFailingOpenKeepsTheBackupsAndThePropertyFile) {
    COPY_DEMOQUEST_OR_SKIP();
    // LOGDIR names a VOL file that is missing, LOGDIR.OLD is the only copy pointing into
    // VOL.0.OLD, and SNDDIR is missing, so the open fails with 524 after reading LOGDIR.
    fs::rename(gameDir_ / "LOGDIR", gameDir_ / "LOGDIR.OLD");
    fs::rename(gameDir_ / "VOL.0", gameDir_ / "VOL.0.OLD");
    test::WriteFileBytes(gameDir_ / "LOGDIR", {0x10, 0x00, 0x00, 0xFF, 0xFF, 0xFF});
    fs::remove(gameDir_ / "SNDDIR");
    test::WriteFileText(gameDir_ / "DQ.mox", "# kept");
    const auto oldLogdir = ReadFileBytes(gameDir_ / "LOGDIR.OLD");
    const auto names = Names();
    HALVEX_EXPECT_AGI_ERROR(game_.OpenGameDIR(gameDir_.string()), LibErrorNumber(524));
    EXPECT_EQ(ReadFileBytes(gameDir_ / "LOGDIR"), (Bytes{0x10, 0x00, 0x00, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(ReadFileBytes(gameDir_ / "LOGDIR.OLD"), oldLogdir);
    auto after = Names();
    after.erase("errlog.txt");
    EXPECT_EQ(after, names);
}

TEST_F(CrashFindings, AFailedVolWriteEndsTheRebuildAndTheVersionChange) {
    COPY_DEMOQUEST_OR_SKIP();
    game_.OpenGameDIR(gameDir_.string());
    const std::string mox = game_.GameFile();
    game_.CloseGame();
    game_.OpenGameMOX(mox);
    const auto before = ReadGameContent(gameDir_, mox);
    const auto names = Names();
    {
        // The new VOL file cannot grow past 100000 bytes.
        FileSizeLimit limit(100000);
        try {
            game_.CompileGame(true);
            ADD_FAILURE() << "no error";
        } catch (const AGIError &e) {
            EXPECT_EQ(e.Number(), LibErrorNumber(638)) << e.Description();
            EXPECT_EQ(e.Source(), "agiGame");
        }
        try {
            game_.InterpreterVersion("3.002149");
            ADD_FAILURE() << "no error";
        } catch (const AGIError &e) {
            EXPECT_EQ(e.Number(), LibErrorNumber(641)) << e.Description();
        }
    }
    EXPECT_EQ(game_.InterpreterVersion(), before.interpreter);
    EXPECT_EQ(Names(), names); // no NEW_VOL.* or other work files
    const auto after = ReadGameContent(gameDir_, mox);
    ASSERT_TRUE(after.opened) << after.openError;
    EXPECT_EQ(after.resources, before.resources);
    EXPECT_EQ(after.interpreter, before.interpreter);
}

TEST_F(CrashFindings, AnEnlargedLastRecordThatCannotBeWrittenKeepsItsOldCopy) {
    COPY_DEMOQUEST_OR_SKIP();
    game_.OpenGameDIR(gameDir_.string());
    const std::string mox = game_.GameFile();
    auto picture = game_.Pictures()->NewEnum().front();
    picture->Load();
    auto bytes = picture->Resource()->AllData();
    bytes.resize(static_cast<size_t>(picture->Resource()->Size()));
    // Grown beyond every gap of VOL.0, the picture's record becomes the last one.
    bytes.resize(45000, 0xFF);
    picture->SetData(bytes);
    picture->Save();
    const auto vol0 = fs::file_size(gameDir_ / "VOL.0");
    ASSERT_EQ(static_cast<uintmax_t>(picture->Resource()->Loc()) + 5 + bytes.size(), vol0);
    const auto saved = ReadGameContent(gameDir_, mox);
    // Grown again with no room left on the disk: the first fit is its own place, which must
    // not be written over.
    bytes.resize(bytes.size() + 1000, 0xFF);
    picture->SetData(bytes);
    {
        FileSizeLimit limit(vol0);
        HALVEX_EXPECT_AGI_ERROR(picture->Save(), LibErrorNumber(638));
    }
    const auto after = ReadGameContent(gameDir_, mox);
    ASSERT_TRUE(after.opened) << after.openError;
    EXPECT_EQ(after.resources, saved.resources);
}

TEST_F(CrashFindings, PropertyFileFailuresAreReported) {
    COPY_DEMOQUEST_OR_SKIP();
    game_.OpenGameDIR(gameDir_.string());
    const std::string mox = game_.GameFile();
    // A folder in the property file's place: nothing can be written there.
    fs::remove(mox);
    fs::create_directory(mox);
    HALVEX_EXPECT_AGI_ERROR(game_.SaveProperties(), 75);
    // The version change completes, then reports the property file it could not write.
    HALVEX_EXPECT_AGI_ERROR(game_.InterpreterVersion("3.002149"), 75);
    EXPECT_EQ(game_.InterpreterVersion(), "3.002149");
    EXPECT_TRUE(fs::exists(gameDir_ / (game_.GameID() + "DIR")));
    HALVEX_EXPECT_AGI_ERROR(game_.CompileGame(true), 75);
    fs::remove(mox);
    game_.CloseGame();
    const auto reopened = ReadGameContent(gameDir_);
    ASSERT_TRUE(reopened.opened) << reopened.openError;
}

TEST_F(CrashFindings, ReplacedFilesKeepTheirPermissionBits) {
    COPY_DEMOQUEST_OR_SKIP();
    game_.OpenGameDIR(gameDir_.string());
    const std::string mox = game_.GameFile();
    game_.CloseGame();
    const auto readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    fs::permissions(gameDir_ / "VOL.0", readOnly);
    fs::permissions(mox, readOnly);
    game_.OpenGameMOX(mox);
    EXPECT_EQ(fs::status(mox).permissions(), readOnly);
    game_.CompileGame(true);
    EXPECT_EQ(fs::status(gameDir_ / "VOL.0").permissions(), readOnly);
    EXPECT_EQ(fs::status(gameDir_ / "VOL.0.OLD").permissions(), readOnly);
    EXPECT_EQ(fs::status(mox).permissions(), readOnly);
}

} // namespace
} // namespace halvex
