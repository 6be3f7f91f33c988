// Crash and failure sweeps over the first opening of a game that has logics and no source files
// yet, every resource loaded and the game closed: after the process ends at any file-changing
// call, or any one of them fails, each source file is either absent or complete and the same as
// an undisturbed opening writes (never empty, partly written or different), the game's own files
// are untouched, and a finished opening leaves no temporary file.

#include <gtest/gtest.h>

#include <iostream>
#include <map>

#include "halvex/error.h"
#include "halvex/game.h"
#include "halvex/logic.h"
#include "halvex/picture.h"
#include "halvex/sound.h"
#include "halvex/view.h"
#include "rebuild/crash_sweep.h"
#include "support/test_support.h"

namespace halvex {
namespace {

namespace fs = std::filesystem;
using fault::FaultAction;
using test::RunInChild;

using FolderFiles = std::map<std::string, std::vector<uint8_t>>;

// Every plain file below `dir`, by its path relative to `dir`.
FolderFiles FilesIn(const fs::path &dir) {
    FolderFiles files;
    for (const auto &entry : fs::recursive_directory_iterator(dir))
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), dir).string()] = test::ReadFileBytes(entry.path());
    return files;
}

bool IsTemporary(const std::string &path) {
    return fs::path(path).filename().string().rfind(".AGI", 0) == 0;
}

template <class Collection> void LoadAll(const std::shared_ptr<Collection> &collection) {
    for (const auto &item : collection->NewEnum()) {
        item->Load();
        item->Unload();
    }
}

class FirstOpenSweep : public ::testing::TestWithParam<const char *> {
protected:
    void SetUp() override {
        work_ = dir_.path() / "game";
        pristine_ = dir_.path() / "pristine";
    }

    // A copy of the sample game without its reference screens, which are not part of it, and a
    // pristine copy to restore before every run. False when the game is missing.
    bool Prepare() {
        if (!test::CopySampleGame(GetParam(), work_))
            return false;
        fs::remove_all(work_ / "screens");
        test::RestoreFolder(work_, pristine_);
        original_ = FilesIn(pristine_);
        return true;
    }

    // The opening by directory, every logic, picture, sound and view loaded once, and the close.
    void FirstOpen() const {
        AGIGame game;
        try {
            game.OpenGameDIR(work_.string());
        } catch (const AGIError &) {
            if (!game.GameLoaded())
                throw;
        }
        LoadAll(game.Logics());
        LoadAll(game.Pictures());
        LoadAll(game.Sounds());
        LoadAll(game.Views());
        game.CloseGame();
    }

    // An undisturbed opening: the source files it writes and the number of calls to sweep.
    int64_t Measure() {
        test::RestoreFolder(pristine_, work_);
        const auto run = RunInChild(FaultAction::Count, 0, [&] { FirstOpen(); });
        EXPECT_TRUE(run.finished);
        EXPECT_FALSE(run.raised) << run.errorText;
        for (const auto &[path, bytes] : FilesIn(work_))
            if (fs::path(path).extension() == ".lgc")
                sources_[path] = bytes;
        EXPECT_GT(sources_.size(), 1u);
        return run.calls;
    }

    // The game's files are as before, each source file is absent or the complete one, and
    // nothing else is new but the property file, its warning log and (after an ended process)
    // temporary files.
    void ExpectWholeOrAbsent(int64_t at, bool ended) const {
        SCOPED_TRACE("fault at call " + std::to_string(at));
        const FolderFiles found = FilesIn(work_);
        for (const auto &[path, bytes] : original_) {
            const auto now = found.find(path);
            EXPECT_TRUE(now != found.end() && now->second == bytes) << path << " changed";
        }
        for (const auto &[path, bytes] : found) {
            if (original_.count(path))
                continue;
            if (const auto source = sources_.find(path); source != sources_.end()) {
                EXPECT_EQ(bytes, source->second) << path << " is not the complete source file";
                continue;
            }
            const std::string name = fs::path(path).filename().string();
            const bool expected = fs::path(path).extension() == ".mox" || name == "errlog.txt" ||
                                  (ended && IsTemporary(path));
            EXPECT_TRUE(expected) << path << " should not be there";
        }
    }

    test::TempDir dir_;
    fs::path work_, pristine_;
    FolderFiles original_;
    FolderFiles sources_;
};

TEST_P(FirstOpenSweep, EverySourceFileIsWholeOrAbsent) {
    if (!Prepare())
        GTEST_SKIP() << "sample game " << GetParam() << " not available";
    const int64_t calls = Measure();
    ASSERT_GT(calls, 0);
    for (int64_t at = 1; at <= calls; ++at) {
        test::RestoreFolder(pristine_, work_);
        const auto run = RunInChild(FaultAction::Exit, at, [&] { FirstOpen(); });
        EXPECT_TRUE(run.exitedAtFault) << "call " << at;
        ExpectWholeOrAbsent(at, true);
    }
    for (int64_t at = 1; at <= calls; ++at) {
        test::RestoreFolder(pristine_, work_);
        const auto run = RunInChild(FaultAction::Fail, at, [&] { FirstOpen(); });
        EXPECT_TRUE(run.finished) << "call " << at;
        EXPECT_NE(run.errorNumber, -1) << "call " << at << ": not an AGIError";
        ExpectWholeOrAbsent(at, false);
    }
    std::cout << "[ sweep    ] first open of " << GetParam() << ": " << calls
              << " fault points, each ended at and failed\n";
}

INSTANTIATE_TEST_SUITE_P(SampleGames, FirstOpenSweep, ::testing::Values("demoquest", "ocanada"));

} // namespace
} // namespace halvex
