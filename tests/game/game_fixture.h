#pragma once
// Shared fixture code for tests that open games made in a temporary directory.

#include <gtest/gtest.h>

#include <filesystem>

#include "halvex/game.h"
#include "support/test_support.h"

namespace halvex::test {

// Writes WORDS.TOK and OBJECT into `dir` as the library writes them for a new list.
void WriteNewWordsAndObjects(const std::filesystem::path &dir);

// Writes an empty version-2 game into `dir` for opening from its directory (game ID AGI, property
// file AGI.mox).
void MakeV2Game(const std::filesystem::path &dir);

// A game object and an empty temporary directory per test. The default resource directory is
// cleared before each test; the game is closed after it, a failure to close ignored.
class GameInTempDirTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    AGIGame game_;
    TempDir dir_;
};

} // namespace halvex::test
