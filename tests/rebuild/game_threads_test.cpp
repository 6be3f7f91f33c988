// Games on several threads at once: each thread opens its own copy of a sample game, compiles
// every logic, draws every picture and rebuilds the game into another folder, and gets the same
// results as a thread that does it alone.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "halvex/bitmap.h"
#include "halvex/events.h"
#include "halvex/game.h"
#include "halvex/logic.h"
#include "halvex/picture.h"
#include "halvex/resource.h"
#include "support/test_support.h"

namespace halvex {
namespace {

namespace fs = std::filesystem;

constexpr int kThreads = 3;
constexpr int kRounds = 3;

// What one round made, by name: resource bytes, screens, rebuilt files and event counts.
using RoundResult = std::map<std::string, std::string>;

template <class T> std::string Bytes(const std::vector<T> &Values) {
    std::string bytes(Values.size() * sizeof(T), '\0');
    if (!Values.empty())
        std::memcpy(bytes.data(), Values.data(), bytes.size());
    return bytes;
}

struct WarningCounter : AGIGameEventsListener {
    void LogCompWarning(std::string &Warning, uint8_t &LogNum) override {
        (void)Warning;
        ++Warnings[LogNum];
    }
    std::map<uint8_t, int> Warnings;
};

// One round on the game copy in `gameDir`, rebuilding it into `outDir`.
RoundResult PlayRound(const fs::path &gameDir, const fs::path &outDir) {
    RoundResult result;
    AGIGame game;
    auto counter = std::make_shared<WarningCounter>();
    game.GameEvents()->AddListener(counter);
    try {
        game.OpenGameDIR(gameDir.string() + "/");
    } catch (const AGIError &e) {
        if (e.Number() != LibErrorNumber(636))
            throw;
    }
    for (const auto &logic : game.Logics()->NewEnum()) {
        logic->Load();
        logic->Compile();
        result["logic " + std::to_string(logic->Number())] = Bytes(logic->Resource()->AllData());
        logic->Unload();
    }
    for (const auto &picture : game.Pictures()->NewEnum()) {
        picture->Load();
        const std::string name = "picture " + std::to_string(picture->Number());
        result[name + " visual"] = Bytes(picture->VisData());
        const auto bitmap = ReadBitmap(picture->PriorityBMP());
        result[name + " priority bitmap"] = bitmap ? Bytes(bitmap->Pixels) : "none";
        picture->Unload();
    }
    fs::create_directories(outDir);
    game.CompileGame(false, outDir.string() + "/");
    game.CloseGame();
    for (const auto &entry : fs::directory_iterator(outDir))
        if (entry.is_regular_file() && entry.path().extension() != ".mox")
            result["rebuilt " + entry.path().filename().string()] =
                Bytes(test::ReadFileBytes(entry.path()));
    for (const auto &[logic, count] : counter->Warnings)
        result["warnings of logic " + std::to_string(logic)] = std::to_string(count);
    return result;
}

// The rounds of one thread, each on a fresh copy of the game.
std::vector<RoundResult> PlayRounds(const fs::path &workDir) {
    std::vector<RoundResult> rounds;
    for (int round = 0; round < kRounds; ++round) {
        const fs::path gameDir = workDir / ("game" + std::to_string(round));
        test::CopySampleGame("demoquest", gameDir);
        rounds.push_back(PlayRound(gameDir, workDir / ("rebuilt" + std::to_string(round))));
    }
    return rounds;
}

// The names whose contents differ between two results, or that only one of them has.
std::vector<std::string> Differences(const RoundResult &expected, const RoundResult &actual) {
    std::vector<std::string> names;
    for (const auto &[name, bytes] : expected)
        if (!actual.contains(name) || actual.at(name) != bytes)
            names.push_back(name);
    for (const auto &[name, bytes] : actual)
        if (!expected.contains(name))
            names.push_back(name);
    return names;
}

TEST(GameThreadsTest, GamesOnThreeThreadsMatchAGameOnOneThread) {
    test::TempDir temp;
    if (!test::CopySampleGame("demoquest", temp.path() / "probe"))
        GTEST_SKIP() << "sample game demoquest not available";
    const RoundResult alone = PlayRound(temp.path() / "probe", temp.path() / "probe-rebuilt");
    ASSERT_TRUE(alone.contains("logic 0"));
    ASSERT_TRUE(alone.contains("picture 1 visual"));
    ASSERT_TRUE(alone.contains("rebuilt VOL.0"));

    std::vector<std::vector<RoundResult>> results(kThreads);
    std::vector<std::string> failures(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            try {
                results[t] = PlayRounds(temp.path() / ("thread" + std::to_string(t)));
            } catch (const AGIError &e) {
                failures[t] = std::to_string(e.Number()) + " " + e.Description();
            }
        });
    for (auto &thread : threads)
        thread.join();

    for (int t = 0; t < kThreads; ++t) {
        EXPECT_EQ(failures[t], "") << "thread " << t;
        ASSERT_EQ(results[t].size(), static_cast<size_t>(kRounds)) << "thread " << t;
        for (int round = 0; round < kRounds; ++round)
            EXPECT_EQ(Differences(alone, results[t][round]), std::vector<std::string>{})
                << "thread " << t << ", round " << round;
    }
}

} // namespace
} // namespace halvex
