/*
 * Checks that InitLibraryGlobals fills the tables and limits reached through State(), and that a
 * second call puts changed ones back. State() gives one object per thread, so the tests here share
 * the main thread's object when they run in one process. Each test therefore calls
 * InitLibraryGlobals first and does not rely on what an earlier one left.
 */
#include <gtest/gtest.h>

#include <thread>

#include "core/library_state.h"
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
        // The reversed colour swaps the outer bytes and keeps the middle one: 0xA00080 becomes
        // 0x8000A0.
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
    // As a number 2.9170 equals 2.917, so the check has to compare text.
    for (const char *v : {"2.9170", "2.917 ", " 2.917", "", "3.002", "2.91"})
        EXPECT_FALSE(IsValidIntVersion(v)) << v;
}

TEST(LibraryState, ScrambleKeyUnscramblesRealInventory) {
    InitLibraryGlobals();
    test::TempDir tmp;
    HALVEX_COPY_GAME_OR_SKIP("demoquest", tmp.path() / "game");
    const auto bytes = test::ReadFileBytes(tmp.path() / "game" / "OBJECT");
    ASSERT_GT(bytes.size(), 20u);
    std::string plain;
    // The key has 11 bytes and repeats from the start of the file, header included.
    for (size_t i = 0; i < bytes.size(); ++i)
        plain += static_cast<char>(bytes[i] ^ State().ScrambleKey[i % 11]);
    const size_t namesStart = static_cast<uint8_t>(plain[0]) | static_cast<uint8_t>(plain[1]) << 8;
    ASSERT_LT(namesStart, plain.size());
    // Item 0 is "?" and the names follow as NUL-terminated texts.
    const size_t firstName =
        (static_cast<uint8_t>(plain[3]) | static_cast<uint8_t>(plain[4]) << 8) + 3;
    // The explicit length keeps the NUL in the expected text.
    EXPECT_EQ(plain.substr(firstName, 2), std::string("?\0", 2));
    EXPECT_NE(plain.find(std::string("Pocket Lint\0", 12)), std::string::npos);
}

TEST(LibraryState, OneStatePerThread) {
    InitLibraryGlobals();
    State().GameID = "MAIN";
    std::string seen = "unset";
    // The new thread never sets a GameID, so it must read an empty one, not "MAIN".
    std::thread other([&] { seen = State().GameID; });
    other.join();
    EXPECT_EQ(seen, "");
    EXPECT_EQ(State().GameID, "MAIN");
    State().GameID.clear();
}

} // namespace
} // namespace halvex
