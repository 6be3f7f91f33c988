// Running out of disk space: on a small tmpfs (skipped where none can be mounted), a rebuild, a
// version change, the save of an enlarged last record and a vocabulary save are run with less
// and less free space; afterwards the game opens, every resource holds its old or its new bytes,
// a failure was raised unless everything is new, and no work files are left.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <iostream>
#include <thread>

#include "halvex/error.h"
#include "halvex/game.h"
#include "halvex/picture.h"
#include "halvex/words.h"
#include "rebuild/crash_sweep.h"
#include "support/test_support.h"

namespace halvex {
namespace {

namespace fs = std::filesystem;
using test::GameContent;
using test::ReadGameContent;

constexpr int64_t kPage = 4096;

// A tmpfs of `bytes` mounted on a new folder while the object lives.
class SmallDisk {
public:
    explicit SmallDisk(const fs::path &at, int64_t bytes) : path_(at) {
        fs::create_directory(path_);
        const std::string options = "size=" + std::to_string(bytes);
        mounted_ = ::mount("tmpfs", path_.c_str(), "tmpfs", 0, options.c_str()) == 0;
    }
    ~SmallDisk() {
        if (mounted_)
            ::umount2(path_.c_str(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;
    bool Mounted() const { return mounted_; }

    // Fills the disk up to `free` bytes of free space with a filler file.
    void LeaveFree(int64_t free) const {
        struct statvfs st {};
        ::statvfs(path_.c_str(), &st);
        const int64_t available = static_cast<int64_t>(st.f_bavail) * st.f_frsize;
        const int fd = ::open((path_ / "filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (available > free)
            ::posix_fallocate(fd, 0, available - free);
        ::close(fd);
    }
    void RemoveFiller() const { fs::remove(path_ / "filler"); }

private:
    fs::path path_;
    bool mounted_ = false;
};

using Operation = std::function<void(AGIGame &)>;

// Opens the game through `mox` on a thread of its own, runs `operation` and reports whether it
// raised.
bool RunOperation(const std::string &mox, const Operation &operation) {
    bool raised = false;
    std::thread runner([&] {
        AGIGame game;
        try {
            game.OpenGameMOX(mox);
        } catch (const AGIError &) {
        }
        try {
            operation(game);
        } catch (const AGIError &) {
            raised = true;
        }
        try {
            game.CloseGame();
        } catch (const AGIError &) {
        }
    });
    runner.join();
    return raised;
}

class DiskFull : public ::testing::Test {
protected:
    void SetUp() override {
        pristine_ = dir_.path() / "pristine";
        if (!test::CopySampleGame("demoquest", pristine_))
            GTEST_SKIP() << "sample game demoquest not available";
        {
            AGIGame game;
            game.OpenGameDIR(pristine_.string());
            moxName_ = fs::path(game.GameFile()).filename().string();
            game.CloseGame();
        }
        disk_ = std::make_unique<SmallDisk>(dir_.path() / "disk", 1536 * 1024);
        if (!disk_->Mounted())
            GTEST_SKIP() << "no tmpfs could be mounted here (" << std::strerror(errno)
                         << "); the disk-full test needs one";
        work_ = dir_.path() / "disk" / "game";
    }

    std::string Mox() const { return (work_ / moxName_).string(); }

    void Restore() {
        disk_->RemoveFiller();
        test::RestoreFolder(pristine_, work_);
    }

    // Runs `operation` with free space from `most` bytes down to none in steps of `step`.
    void Sweep(const char *name, const Operation &operation, int64_t most, int64_t step) {
        Restore();
        const GameContent before = ReadGameContent(work_, Mox());
        ASSERT_TRUE(before.opened) << before.openError;
        ASSERT_FALSE(RunOperation(Mox(), operation));
        const GameContent after = ReadGameContent(work_, Mox());
        int runs = 0, raised = 0;
        for (int64_t free = most; free >= 0; free -= step) {
            SCOPED_TRACE(std::string(name) + " with " + std::to_string(free) + " bytes free");
            Restore();
            disk_->LeaveFree(free);
            const bool failed = RunOperation(Mox(), operation);
            disk_->RemoveFiller();
            ++runs;
            raised += failed;
            EXPECT_EQ(test::LeftoverFiles(work_), std::vector<std::string>{});
            const GameContent found = ReadGameContent(work_, Mox());
            ASSERT_TRUE(found.opened) << found.openError;
            for (const auto &[key, bytes] : found.resources)
                EXPECT_TRUE(bytes == before.resources.at(key) || bytes == after.resources.at(key))
                    << "resource " << key.first << "/" << key.second;
            EXPECT_TRUE(found.resources.size() == before.resources.size());
            EXPECT_TRUE(found.words == before.words || found.words == after.words);
            if (!failed) {
                EXPECT_EQ(found.resources, after.resources);
                EXPECT_EQ(found.words, after.words);
            }
        }
        EXPECT_GT(raised, 0) << name << ": no run ran out of space";
        std::cout << "[ disk full] " << name << ": " << runs << " runs, " << raised << " raised\n";
    }

    test::TempDir dir_;
    fs::path pristine_, work_;
    std::string moxName_;
    std::unique_ptr<SmallDisk> disk_;
};

TEST_F(DiskFull, InPlaceRebuild) {
    Sweep(
        "in-place rebuild", [](AGIGame &game) { game.CompileGame(true); }, 192 * 1024, 2 * kPage);
}

TEST_F(DiskFull, VersionChange) {
    Sweep(
        "version change 2 to 3", [](AGIGame &game) { game.InterpreterVersion("3.002149"); },
        192 * 1024, 2 * kPage);
}

TEST_F(DiskFull, EnlargedPictureSave) {
    Sweep(
        "enlarged picture save",
        [](AGIGame &game) {
            auto picture = game.Pictures()->NewEnum().front();
            picture->Load();
            auto bytes = picture->Resource()->AllData();
            bytes.resize(45000, 0xFF);
            picture->SetData(bytes);
            picture->Save();
        },
        64 * 1024, kPage);
}

TEST_F(DiskFull, VocabularySave) {
    Sweep(
        "WORDS.TOK save",
        [](AGIGame &game) {
            game.VocabularyWords()->AddWord("diskfull", 1);
            game.VocabularyWords()->Save();
        },
        16 * 1024, kPage);
}

} // namespace
} // namespace halvex
