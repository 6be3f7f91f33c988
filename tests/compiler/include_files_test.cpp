// Finding an include file: names resolved against the resource folder, and only regular files
// inside the game directory read, those lying directly in it included.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "compiler/include_files.h"
#include "support/test_support.h"

namespace halvex {
namespace {

namespace fs = std::filesystem;

// A game directory with a file directly in it, one in a subfolder and the resource folder "src",
// beside a folder outside the game with a file of its own.
class IncludeFiles : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(game() / "src");
        fs::create_directories(game() / "other");
        fs::create_directories(root.path() / "outside");
        test::WriteFileText(game() / "atgame.txt", "at game");
        test::WriteFileText(game() / "other" / "o.txt", "other");
        test::WriteFileText(game() / "src" / "inc.txt", "in src");
        test::WriteFileText(root.path() / "outside" / "secret.txt", "secret");
        fs::create_symlink(root.path() / "outside" / "secret.txt", game() / "link.txt");
        fs::create_directory_symlink(root.path() / "outside", game() / "out");
        ASSERT_EQ(mkfifo((game() / "pipe.txt").c_str(), 0600), 0);
    }
    fs::path game() const { return root.path() / "game"; }
    std::string gameDir() const { return game().string() + "/"; }

    test::TempDir root;
};

TEST_F(IncludeFiles, FilesInsideTheGameDirectoryAreRead) {
    const struct {
        std::string Name;
        std::string ResFolder; // below the game directory; "" for the game directory itself
        std::string Bytes;
    } cases[] = {
        // Sources kept in the game directory itself.
        {"atgame.txt", "", "at game"},
        {"ATGAME.TXT", "", "at game"}, // letter case does not matter
        {"src\\inc.txt", "", "in src"},
        // From the resource folder, relative names.
        {"inc.txt", "src", "in src"},
        {"../atgame.txt", "src", "at game"},
        {"..\\Atgame.txt", "src", "at game"},
        {"../other/o.txt", "src", "other"},
        // Full paths ("@game/" stands for the game directory).
        {"@game/atgame.txt", "src", "at game"},
        {"@game/src/../atgame.txt", "src", "at game"},
        {"@game/other/o.txt", "src", "other"},
    };
    for (const auto &c : cases) {
        std::string name = c.Name;
        if (name.starts_with("@game/"))
            name = gameDir() + name.substr(6);
        const std::string resDir = c.ResFolder.empty() ? gameDir() : gameDir() + c.ResFolder + "/";
        // The game directory as the library state holds it (ending in "/") and without the "/".
        for (const std::string &dir : {gameDir(), game().string()}) {
            const IncludeRead read = ReadIncludeFile(name, resDir, dir);
            EXPECT_EQ(read.State, IncludeRead::Found)
                << c.Name << " from " << resDir << " in " << dir;
            EXPECT_EQ(read.Bytes, c.Bytes) << c.Name;
        }
    }
}

TEST_F(IncludeFiles, NothingOutsideTheGameDirectoryAndNoOtherKindOfFileIsRead) {
    const std::string outside = (root.path() / "outside" / "secret.txt").string();
    const struct {
        std::string Name;
        std::string Path; // the resolved name that the compile error shows
    } cases[] = {
        {outside, outside},
        {"../outside/secret.txt", outside},
        {"src/../../outside/secret.txt", outside},
        {"link.txt", gameDir() + "link.txt"},
        {"out/secret.txt", gameDir() + "out/secret.txt"},
        {"pipe.txt", gameDir() + "pipe.txt"},
        {"other", gameDir() + "other"},
        {".", gameDir()},
        {"..", root.path().string() + "/"},
        {"../game", game().string()},
        {"missing.txt", gameDir() + "missing.txt"},
    };
    for (const auto &c : cases)
        for (const std::string &dir : {gameDir(), game().string()}) {
            const IncludeRead read = ReadIncludeFile(c.Name, gameDir(), dir);
            EXPECT_EQ(read.State, IncludeRead::Missing) << c.Name << " in " << dir;
            EXPECT_EQ(read.Path, c.Path) << c.Name;
            EXPECT_TRUE(read.Bytes.empty()) << c.Name;
        }
}

} // namespace
} // namespace halvex
