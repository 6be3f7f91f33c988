// Crash and failure sweeps over every file-changing call of the operations that change a game on
// disk: after the process ends at call N, or call N fails, the game opens again and every
// resource, the vocabulary, the inventory and the properties hold their old or their new
// content; a failure is raised and leaves the old content and no work or temporary files.

#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <set>

#include "halvex/error.h"
#include "halvex/game.h"
#include "halvex/inventory.h"
#include "halvex/picture.h"
#include "halvex/words.h"
#include "rebuild/crash_sweep.h"
#include "support/test_support.h"

namespace halvex {
namespace {

namespace fs = std::filesystem;
using fault::FaultAction;
using test::GameContent;
using test::ReadGameContent;
using test::RunInChild;

constexpr const char *kV3Version = "3.002149";
constexpr const char *kV2Version = "2.917";

// Whether `found` holds, for every resource, its bytes in `before` or in `after`.
bool HoldsOldOrNew(const test::ResourceBytes &found, const test::ResourceBytes &before,
                   const test::ResourceBytes &after) {
    if (found.size() != before.size() && found.size() != after.size())
        return false;
    for (const auto &[key, bytes] : found) {
        const auto old = before.find(key);
        const auto now = after.find(key);
        if ((old == before.end() || old->second != bytes) &&
            (now == after.end() || now->second != bytes))
            return false;
    }
    return true;
}

// A copy of demoquest, opened in this process through its property file, with a pristine copy
// of its folder to restore before every run.
class CrashSweep : public ::testing::Test {
protected:
    void SetUp() override {
        work_ = dir_.path() / "game";
        pristine_ = dir_.path() / "pristine";
    }
    void TearDown() override {
        try {
            game_.CloseGame();
        } catch (const AGIError &) {
        }
    }

    // Copies demoquest, opens it by directory (which writes its property file), converts it to
    // the version-3 layout when asked, and opens it again through the property file. False when
    // the sample game is missing.
    bool Prepare(bool v3) {
        if (!test::CopySampleGame("demoquest", work_))
            return false;
        game_.OpenGameDIR(work_.string());
        if (v3)
            game_.InterpreterVersion(kV3Version);
        mox_ = game_.GameFile();
        game_.CloseGame();
        game_.OpenGameMOX(mox_);
        RestoreFolder(work_, pristine_);
        old_ = ReadGameContent(work_, mox_);
        EXPECT_TRUE(old_.opened) << old_.openError;
        return true;
    }

    void RestoreFolder(const fs::path &from, const fs::path &to) { test::RestoreFolder(from, to); }

    // Runs `operation` once without faults: the new content and the number of calls to sweep.
    int64_t Measure(const std::function<void()> &operation) {
        test::RestoreFolder(pristine_, work_);
        const auto run = RunInChild(FaultAction::Count, 0, operation);
        EXPECT_TRUE(run.finished);
        EXPECT_FALSE(run.raised) << run.errorText;
        new_ = ReadGameContent(work_, mox_);
        EXPECT_TRUE(new_.opened) << new_.openError;
        return run.calls;
    }

    // Whether every part of `found` holds its old or its new content; with `raised` false after a
    // failing call (`failing`), the failure was passed over and everything is new.
    void ExpectOldOrNew(const GameContent &found, int64_t at, bool raised, bool failing) {
        ++opened_;
        SCOPED_TRACE("fault at call " + std::to_string(at));
        ASSERT_TRUE(found.opened) << found.openError;
        EXPECT_TRUE(HoldsOldOrNew(found.resources, old_.resources, new_.resources));
        auto either = [&](const auto &part, const auto &oldPart, const auto &newPart) {
            return part == oldPart || part == newPart;
        };
        EXPECT_TRUE(either(found.words, old_.words, new_.words));
        EXPECT_TRUE(either(found.object, old_.object, new_.object));
        EXPECT_TRUE(either(found.author, old_.author, new_.author));
        EXPECT_TRUE(either(found.interpreter, old_.interpreter, new_.interpreter));
        if (!failing || raised)
            return;
        // An operation that reports success has done all of its work.
        EXPECT_EQ(found.resources, new_.resources);
        EXPECT_EQ(found.words, new_.words);
        EXPECT_EQ(found.object, new_.object);
        EXPECT_EQ(found.author, new_.author);
        EXPECT_EQ(found.interpreter, new_.interpreter);
    }

    // Ends the child at every call in turn, then makes every call fail in turn. Returns the
    // number of calls swept.
    int64_t SweepBoth(const std::string &name, const std::function<void()> &operation,
                      bool byDirectoryToo = false) {
        const int64_t calls = Measure(operation);
        EXPECT_GT(calls, 0);
        // States of the folder already checked: an opening finds the same files in them, so its
        // result is known.
        std::set<std::string> checked;
        for (int64_t at = 1; at <= calls; ++at) {
            test::RestoreFolder(pristine_, work_);
            const auto run = RunInChild(FaultAction::Exit, at, operation);
            EXPECT_TRUE(run.exitedAtFault) << "call " << at;
            const bool byDirectory = byDirectoryToo && at % 2 != 0;
            if (!checked.insert(test::FolderStateKey(work_) + (byDirectory ? "dir" : "")).second)
                continue;
            ExpectOldOrNew(ReadGameContent(work_, byDirectory ? "" : mox_), at, false, false);
        }
        checked.clear();
        for (int64_t at = 1; at <= calls; ++at) {
            test::RestoreFolder(pristine_, work_);
            const auto run = RunInChild(FaultAction::Fail, at, operation);
            EXPECT_TRUE(run.finished) << "call " << at;
            EXPECT_NE(run.errorNumber, -1) << "call " << at << ": not an AGIError";
            // A switch whose marker could not be removed is settled by the next open.
            auto left = test::LeftoverFiles(work_);
            if (!run.raised)
                std::erase(left, "REBUILD.SWITCH");
            EXPECT_EQ(left, std::vector<std::string>{}) << "call " << at;
            if (!checked.insert(test::FolderStateKey(work_) + (run.raised ? "raised" : "")).second)
                continue;
            ExpectOldOrNew(ReadGameContent(work_, mox_), at, run.raised, true);
            EXPECT_EQ(test::LeftoverFiles(work_), std::vector<std::string>{}) << "call " << at;
        }
        std::cout << "[ sweep    ] " << name << ": " << calls
                  << " fault points, each ended at and failed; " << opened_
                  << " distinct states opened\n";
        return calls;
    }

    test::TempDir dir_;
    fs::path work_, pristine_;
    std::string mox_;
    AGIGame game_;
    GameContent old_, new_;
    int opened_ = 0;
};

TEST_F(CrashSweep, InPlaceRebuild) {
    if (!Prepare(false))
        GTEST_SKIP() << "sample game demoquest not available";
    SweepBoth(
        "in-place rebuild", [&] { game_.CompileGame(true); }, true);
}

TEST_F(CrashSweep, VersionChangeFrom2To3) {
    if (!Prepare(false))
        GTEST_SKIP() << "sample game demoquest not available";
    SweepBoth("version change 2 to 3", [&] { game_.InterpreterVersion(kV3Version); });
}

TEST_F(CrashSweep, VersionChangeFrom3To2) {
    if (!Prepare(true))
        GTEST_SKIP() << "sample game demoquest not available";
    SweepBoth("version change 3 to 2", [&] { game_.InterpreterVersion(kV2Version); });
}

TEST_F(CrashSweep, ResourceSaveOfTheLastRecordEnlarged) {
    if (!Prepare(false))
        GTEST_SKIP() << "sample game demoquest not available";
    // The picture whose record lies furthest into its VOL file grows, so that the first fit
    // would be its own old place.
    std::shared_ptr<AGIPicture> last;
    for (const auto &picture : game_.Pictures()->NewEnum())
        if (!last || picture->Resource()->Loc() > last->Resource()->Loc())
            last = picture;
    ASSERT_TRUE(last);
    last->Load();
    auto bytes = last->Resource()->AllData();
    bytes.resize(static_cast<size_t>(last->Resource()->Size()) + 300, 0xFF);
    last->SetData(bytes);
    SweepBoth("resource save", [&] { last->Save(); });
}

TEST_F(CrashSweep, WordListSave) {
    if (!Prepare(false))
        GTEST_SKIP() << "sample game demoquest not available";
    game_.VocabularyWords()->AddWord("crashword", 1);
    SweepBoth("WORDS.TOK save", [&] { game_.VocabularyWords()->Save(); });
}

TEST_F(CrashSweep, InventorySave) {
    if (!Prepare(false))
        GTEST_SKIP() << "sample game demoquest not available";
    game_.InventoryObjects()->Add("crash item", 3);
    SweepBoth("OBJECT save", [&] { game_.InventoryObjects()->Save(); });
}

TEST_F(CrashSweep, PropertyFileSave) {
    if (!Prepare(false))
        GTEST_SKIP() << "sample game demoquest not available";
    game_.GameAuthor("Somebody Else");
    SweepBoth("property file save", [&] { game_.SaveProperties(); });
}

} // namespace
} // namespace halvex
