// Costs that must grow linearly with the size of a game: a game of 64 and one of 256 resources
// of each type (demoquest's resources repeated over several VOL files), opened from its
// directory and from its property file, every resource loaded (for the first time and again),
// one resource saved and the game rebuilt into another directory (with and without compiling).
// Also a game whose four DIR files name 256 entries each, all at one tiny VOL record, and the
// conversion of a 256 KB property file of the older layout.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/library_state.h"
#include "base/old_prop_file.h"
#include "halvex/halvex.h"
#include "sample_game_copy.h"
#include "scale_game.h"

namespace {

namespace fs = std::filesystem;

// The folder of one benchmark's game, made fresh and removed afterwards.
class ScaleGame {
public:
    ScaleGame(const std::string &name, int perType)
        : dir_(fs::temp_directory_path() / ("halvex_bench_scale_" + name)) {
        ok_ = halvex::bench::MakeScaleGame(fs::path(HALVEX_GAMES_DIR) / "demoquest", dir_, perType);
    }
    ~ScaleGame() { fs::remove_all(dir_); }
    ScaleGame(const ScaleGame &) = delete;
    ScaleGame &operator=(const ScaleGame &) = delete;

    bool ok() const { return ok_; }
    const fs::path &path() const { return dir_; }
    std::string dir() const { return dir_.string() + "/"; }

private:
    fs::path dir_;
    bool ok_ = false;
};

// Back to a game that was never opened: no property file, warning log or resource folder.
void ForgetOpenings(const fs::path &dir) {
    for (const auto &entry : fs::directory_iterator(dir)) {
        const std::string ext = entry.path().extension().string();
        if (entry.is_directory() || ext == ".mox" || ext == ".OLD" ||
            entry.path().filename() == "errlog.txt")
            fs::remove_all(entry.path());
    }
}

bool Ready(benchmark::State &state, const ScaleGame &game) {
    if (!game.ok())
        state.SkipWithError("sample game demoquest not available");
    return game.ok();
}

void BM_ScaleFirstOpen(benchmark::State &state) {
    ScaleGame copy("first_open", static_cast<int>(state.range(0)));
    if (!Ready(state, copy))
        return;
    halvex::AGIGame game;
    for (auto _ : state) {
        state.PauseTiming();
        ForgetOpenings(copy.path());
        state.ResumeTiming();
        if (!halvex::bench::TolerantOpen(state, [&] { game.OpenGameDIR(copy.dir()); }))
            return;
        state.PauseTiming();
        game.CloseGame();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ScaleFirstOpen)->Arg(64)->Arg(256)->Unit(benchmark::kMillisecond);

void BM_ScaleReopen(benchmark::State &state) {
    ScaleGame copy("reopen", static_cast<int>(state.range(0)));
    halvex::AGIGame game;
    if (!halvex::bench::OpenCopy(game, copy, state))
        return;
    const std::string mox = game.GameFile();
    game.CloseGame();
    for (auto _ : state) {
        if (!halvex::bench::TolerantOpen(state, [&] { game.OpenGameMOX(mox); }))
            return;
        state.PauseTiming();
        game.CloseGame();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ScaleReopen)->Arg(64)->Arg(256)->Unit(benchmark::kMillisecond);

template <class Collection> void LoadAll(const std::shared_ptr<Collection> &items) {
    for (const auto &item : items->NewEnum()) {
        item->Load();
        item->Unload();
    }
}

void LoadEveryResource(halvex::AGIGame &game) {
    LoadAll(game.Logics());
    LoadAll(game.Pictures());
    LoadAll(game.Sounds());
    LoadAll(game.Views());
}

// Every resource loaded again, in a game that was opened and loaded before: its logics read
// their source files.
void BM_ScaleLoadEveryResource(benchmark::State &state) {
    ScaleGame copy("load", static_cast<int>(state.range(0)));
    halvex::AGIGame game;
    if (!halvex::bench::OpenCopy(game, copy, state))
        return;
    LoadEveryResource(game);
    for (auto _ : state)
        LoadEveryResource(game);
    game.CloseGame();
}
BENCHMARK(BM_ScaleLoadEveryResource)->Arg(64)->Arg(256)->Unit(benchmark::kMillisecond);

// Every resource loaded for the first time: each logic has no source file yet, so its bytecode
// is decoded and the source file written.
void BM_ScaleFirstLoadEveryResource(benchmark::State &state) {
    ScaleGame copy("first_load", static_cast<int>(state.range(0)));
    halvex::AGIGame game;
    if (!halvex::bench::OpenCopy(game, copy, state))
        return;
    // The source files of the last round are moved out of the game rather than deleted: the file
    // system would otherwise spend time on every new file skipping the just-freed ones.
    const fs::path moved = copy.path().string() + "_moved";
    fs::remove_all(moved);
    fs::create_directories(moved);
    size_t round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ++round;
        for (const auto &entry : fs::directory_iterator(copy.path()))
            if (entry.path().extension() == ".lgc")
                fs::rename(entry.path(), moved / (std::to_string(round) + "_" +
                                                  entry.path().filename().string()));
        state.ResumeTiming();
        LoadEveryResource(game);
    }
    game.CloseGame();
    fs::remove_all(moved);
}
BENCHMARK(BM_ScaleFirstLoadEveryResource)->Arg(64)->Arg(256)->Unit(benchmark::kMillisecond);

void BM_ScaleSaveOneResource(benchmark::State &state) {
    ScaleGame copy("save", static_cast<int>(state.range(0)));
    halvex::AGIGame game;
    if (!halvex::bench::OpenCopy(game, copy, state))
        return;
    const auto view = game.Views()->Item(1);
    view->Load();
    size_t turn = 0;
    for (auto _ : state) {
        // A longer and a shorter record in turn, so that the saves look for free space.
        view->ViewDescription(turn++ % 2 ? std::string(200, 'x') : std::string());
        view->Save();
    }
    game.CloseGame();
}
BENCHMARK(BM_ScaleSaveOneResource)->Arg(64)->Arg(256)->Unit(benchmark::kMillisecond);

// The rebuild into another directory: with `RebuildOnly` (argument 1) the resources are copied
// into new VOL and DIR files; without it every logic is compiled from its source text and
// pictures, sounds and views are checked first. The game was loaded once before, so its logics
// have their source files.
void BM_ScaleRebuildIntoAnotherDirectory(benchmark::State &state) {
    ScaleGame copy("rebuild", static_cast<int>(state.range(0)));
    const bool rebuildOnly = state.range(1) != 0;
    halvex::AGIGame game;
    if (!halvex::bench::OpenCopy(game, copy, state))
        return;
    const fs::path target = copy.path().string() + "_target";
    fs::remove_all(target);
    fs::create_directories(target);
    LoadEveryResource(game);
    for (auto _ : state)
        game.CompileGame(rebuildOnly, target.string() + "/");
    game.CloseGame();
    fs::remove_all(target);
}
BENCHMARK(BM_ScaleRebuildIntoAnotherDirectory)
    ->ArgsProduct({{64, 256}, {1, 0}})
    ->ArgNames({"", "RebuildOnly"})
    ->Unit(benchmark::kMillisecond);

void WriteBytes(const fs::path &file, const std::vector<uint8_t> &bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char *>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// Four DIR files of 256 entries each, every entry at the one record of VOL.0: 3 KB in all.
void BM_OpenGameOf1024Entries(benchmark::State &state) {
    const fs::path dir = fs::temp_directory_path() / "halvex_bench_scale_dense";
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::vector<uint8_t> entries;
    for (int n = 0; n < 256; ++n)
        entries.insert(entries.end(), {0x00, 0x00, 0x00});
    for (const char *name : {"LOGDIR", "PICDIR", "SNDDIR", "VIEWDIR"})
        WriteBytes(dir / name, entries);
    WriteBytes(dir / "VOL.0", {0x12, 0x34, 0x00, 0x01, 0x00, 0xFF});
    halvex::AGIGame game;
    for (auto _ : state) {
        state.PauseTiming();
        ForgetOpenings(dir);
        state.ResumeTiming();
        if (!halvex::bench::TolerantOpen(state, [&] { game.OpenGameDIR(dir.string() + "/"); }))
            break;
        state.PauseTiming();
        game.CloseGame();
        state.ResumeTiming();
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_OpenGameOf1024Entries)->Unit(benchmark::kMillisecond);

void Record(std::vector<uint8_t> &out, uint8_t code, uint8_t subCode, uint8_t number,
            const std::string &text) {
    out.insert(out.end(), {code, subCode, number, static_cast<uint8_t>(text.size()),
                           static_cast<uint8_t>(text.size() >> 8)});
    out.insert(out.end(), text.begin(), text.end());
}

// 256 KB of records: the game's own, then round after round of every resource number of every
// type, a few keys each, in the order of the types (so that each write goes into a different
// group block than the one before it).
std::vector<uint8_t> OldPropertyFile() {
    constexpr size_t kSize = 256 * 1024;
    const std::vector<std::vector<uint8_t>> subCodes = {
        {0, 1, 2, 3, 13, 254}, {0, 1, 18, 19, 20, 21, 254}, {0, 1, 4, 5, 6, 12, 254}, {0, 1, 254}};
    const uint8_t codes[] = {192, 208, 224, 240};
    std::vector<uint8_t> file;
    Record(file, 131, 0, 0, "BENCH");
    Record(file, 132, 0, 0, "2.917");
    Record(file, 129, 0, 0, "A game made by the benchmark");
    for (size_t round = 0; file.size() < kSize - 64; ++round)
        for (int number = 0; number < 256 && file.size() < kSize - 64; ++number)
            for (size_t type = 0; type < 4; ++type) {
                const auto &subs = subCodes[type];
                Record(file, codes[type], subs[round % subs.size()], static_cast<uint8_t>(number),
                       "value " + std::to_string(round) + "." + std::to_string(number));
            }
    const std::string signature = "HALVEX v1.2     ";
    file.insert(file.end(), signature.begin(), signature.end());
    return file;
}

void BM_ConvertOldPropertyFile256KB(benchmark::State &state) {
    const fs::path file = fs::temp_directory_path() / "halvex_bench_scale_old.mox";
    const auto bytes = OldPropertyFile();
    WriteBytes(file, bytes);
    halvex::AGIGame game;
    for (auto _ : state) {
        halvex::State().GameFile = file.string();
        halvex::State().GamePropList.reset();
        halvex::ConvertOldPropFile();
        benchmark::DoNotOptimize(halvex::State().GamePropList);
    }
    state.counters["lines"] =
        halvex::State().GamePropList ? halvex::State().GamePropList->Count() : 0;
    state.counters["bytes"] = static_cast<double>(bytes.size());
    halvex::State().GamePropList.reset();
    fs::remove(file);
}
BENCHMARK(BM_ConvertOldPropertyFile256KB)->Unit(benchmark::kMillisecond);

} // namespace
