#pragma once
// Shared set-up of the vocabulary and inventory tests: a fresh library state, a temporary
// directory, and optionally a game in it (game directory and an open property list).

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "base/library_state.h"
#include "halvex/error.h"
#include "support/test_support.h"

namespace halvex::test {

class WordsTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Makes the temporary directory the open game's directory with an empty property list.
    void EnterGame();
    // Path of `name` inside the temporary directory.
    std::string PathOf(const std::string &name) const { return dir_.dir() + name; }
    // The value of `key` in `section` of the open property list.
    std::string GameSetting(const std::string &section, const std::string &key) const;

    TempDir dir_;
};

// Bytes from a list of small integers.
std::vector<uint8_t> Bytes(std::initializer_list<int> values);

// Runs `call` and returns the number of the AGIError it raises (0 when it raises none).
int32_t ErrorNumberOf(const std::function<void()> &call);

// Runs `call` and returns the AGIError it raises; fails the test when it raises none.
AGIError ErrorOf(const std::function<void()> &call);

} // namespace halvex::test
