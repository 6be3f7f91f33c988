/*
 * Checks the per-thread library state: the tables and limits that InitLibraryGlobals fills, the
 * version lookup that reads them, and the key that unscrambles OBJECT files. The tests call
 * InitLibraryGlobals first because State() persists between tests on the same thread. The
 * inventory test needs sample games and skips itself when none can be copied.
 */
#include <gtest/gtest.h>

#include <thread>

#include "base/library_state.h"
#include "support/test_support.h"

namespace halvex {
namespace {

TEST(LibraryState, StartUpFillsTables) {
    InitLibraryGlobals();
    const auto &s = State();
    EXPECT_EQ(s.EGAColor[5], 0xA00080u);
    EXPECT_EQ(s.EGARevColor[5], 0x8000A0u);
    EXPECT_EQ(s.EGAColor[10], 0x50FF00u);
    EXPECT_EQ(s.EGARevColor[10], 0x00FF50u);
    for (int i = 0; i < 16; ++i) {
        const uint32_t c = s.EGAColor[i];
        // The reversed table swaps the lowest and third bytes and keeps the middle one: 0x50FF00
        // becomes 0x00FF50.
        EXPECT_EQ(s.EGARevColor[i], ((c & 0xFF) << 16) | (c & 0xFF00) | (c >> 16)) << i;
        EXPECT_EQ(s.ColorByIndex[i], i);
    }
    EXPECT_EQ(s.MaxVolSize, 1047552);
    EXPECT_EQ(s.MaxVol0Size, 1047552);
    EXPECT_EQ(s.ResTypeName[3], "View");
    EXPECT_EQ(s.ResTypeAbbrv[3], "VIEW");
    EXPECT_EQ(s.IntVersions[0], "2.089");
    EXPECT_EQ(s.IntVersions[15], "3.002149");
    EXPECT_FALSE(s.TempDir.empty());
    EXPECT_EQ(s.TempDir.back(), '/');
}

TEST(LibraryState, SecondStartUpResetsLimitsAndPalette) {
    InitLibraryGlobals();
    State().MaxVol0Size = 40000;
    State().EGAColor[3] = 0x123456;
    InitLibraryGlobals();
    EXPECT_EQ(State().MaxVol0Size, 1047552);
    EXPECT_EQ(State().EGAColor[3], 0xA0A000u);
}

TEST(LibraryState, KnownVersionsMatchExactly) {
    InitLibraryGlobals();
    for (const auto &v : State().IntVersions)
        EXPECT_TRUE(IsValidIntVersion(v)) << v;
    // Near misses: an extra digit, stray spaces, empty text, and "3.002", which is only the start
    // of the known "3.002149".
    for (const char *v : {"2.9170", "2.917 ", " 2.917", "", "3.002", "2.91"})
        EXPECT_FALSE(IsValidIntVersion(v)) << v;
}

TEST(LibraryState, ScrambleKeyUnscramblesRealInventories) {
    InitLibraryGlobals();
    struct Case {
        const char *game;
        std::string secondName; // "" when the game has only item 0
    };
    const Case cases[] = {
        {"demoquest", "Pocket Lint"}, {"demoquest-v3", "Pocket Lint"}, {"ocanada", ""}};
    test::TempDir tmp;
    int tried = 0;
    for (const auto &c : cases) {
        if (!test::CopySampleGame(c.game, tmp.path() / c.game))
            continue;
        ++tried;
        const auto bytes = test::ReadFileBytes(tmp.path() / c.game / "OBJECT");
        ASSERT_GT(bytes.size(), 5u) << c.game;
        std::string plain;
        // XOR undoes itself, so applying the key again gives plain text; the key repeats every 11
        // bytes.
        for (size_t i = 0; i < bytes.size(); ++i)
            plain += static_cast<char>(bytes[i] ^ State().ScrambleKey[i % 11]);
        // Records of 3 bytes follow the 2-byte offset of the names; item 0 is "?".
        const size_t namesStart = static_cast<uint8_t>(plain[0]) | static_cast<uint8_t>(plain[1])
                                                                       << 8;
        ASSERT_LT(namesStart + 3, plain.size()) << c.game;
        // Item 0's record starts at byte 3, and its stored name offset leaves out the 3 bytes
        // before the records. The names start with item 0, so both sums must agree.
        const size_t firstName =
            (static_cast<uint8_t>(plain[3]) | static_cast<uint8_t>(plain[4]) << 8) + 3;
        EXPECT_EQ(firstName, namesStart + 3) << c.game;
        // The explicit length 2 keeps the NUL in the expected string.
        EXPECT_EQ(plain.substr(firstName, 2), std::string("?\0", 2)) << c.game;
        if (!c.secondName.empty()) {
            // Skips "?" and its NUL. Comparing the terminator too makes a longer name fail.
            EXPECT_EQ(plain.substr(firstName + 2, c.secondName.size() + 1),
                      c.secondName + std::string(1, '\0'))
                << c.game;
        }
    }
    if (tried == 0)
        GTEST_SKIP() << "sample games not available";
}

TEST(LibraryState, OneStatePerThread) {
    InitLibraryGlobals();
    State().GameID = "MAIN";
    // A non-empty start value shows that the thread really replaced it with its own empty GameID.
    std::string seen = "unset";
    std::thread other([&] { seen = State().GameID; });
    other.join();
    EXPECT_EQ(seen, "");
    EXPECT_EQ(State().GameID, "MAIN");
    State().GameID.clear();
}

} // namespace
} // namespace halvex
