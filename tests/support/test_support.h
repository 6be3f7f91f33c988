#pragma once
// Shared test helpers: a fresh temporary directory per test and the sample games folder.

#include <gtest/gtest.h>

#include "halvex/error.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace halvex::test {

// A new empty directory under the system temporary folder, removed when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir &) = delete;
    TempDir &operator=(const TempDir &) = delete;

    const std::filesystem::path &path() const { return path_; }
    // The directory as a string ending in "/".
    std::string dir() const { return path_.string() + "/"; }

private:
    std::filesystem::path path_;
};

// Folder of the sample games; empty when it is absent.
std::filesystem::path GamesDir();

// Copies the files of sample game `name` into `target` (made writable), none of its subfolders.
// False when the game is absent.
bool CopySampleGame(const std::string &name, const std::filesystem::path &target);

// The resources that the version-2 DIR file `dirFile` (for example "PICDIR") of sample game
// `game` names, by number, read from a copy of the game's DIR and VOL files. Empty when the game
// is absent.
std::vector<std::pair<int, std::vector<uint8_t>>> SampleRecords(const std::string &game,
                                                                const std::string &dirFile);

std::vector<uint8_t> ReadFileBytes(const std::filesystem::path &file);
void WriteFileBytes(const std::filesystem::path &file, const std::vector<uint8_t> &bytes);
std::string ReadFileText(const std::filesystem::path &file);
void WriteFileText(const std::filesystem::path &file, const std::string &text);

} // namespace halvex::test

// Skips the current test when sample game `name` is not available; otherwise copies it into
// `target`.
#define HALVEX_COPY_GAME_OR_SKIP(name, target)                                                     \
    do {                                                                                           \
        if (!::halvex::test::CopySampleGame(name, target))                                         \
            GTEST_SKIP() << "sample game " << name << " not available";                            \
    } while (0)

// Expects `statement` to raise an AGIError with error number `number` (a plain number or
// halvex::LibErrorNumber(id)).
#define HALVEX_EXPECT_AGI_ERROR(statement, number)                                                 \
    do {                                                                                           \
        try {                                                                                      \
            statement;                                                                             \
            ADD_FAILURE() << "no error raised by " #statement;                                     \
        } catch (const ::halvex::AGIError &e) {                                                    \
            EXPECT_EQ(e.Number(), (number)) << e.Description();                                    \
        }                                                                                          \
    } while (0)
