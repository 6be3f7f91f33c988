// Opening a copy of the demoquest sample game: from its directory (which starts and writes a new
// property file) and from the property file that the first opening wrote.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "halvex/halvex.h"
#include "sample_game_copy.h"

namespace {

namespace fs = std::filesystem;

using halvex::bench::SampleGameCopy;

// Back to the state of a fresh copy: no property file, warning log or resource folder.
void ForgetOpenings(const SampleGameCopy &copy) {
    for (const auto &entry : fs::directory_iterator(copy.path())) {
        const std::string ext = entry.path().extension().string();
        if (entry.is_directory() || ext == ".mox" || ext == ".OLD" ||
            entry.path().filename() == "errlog.txt")
            fs::remove_all(entry.path());
    }
}

void BM_OpenGameDIR(benchmark::State &state) {
    SampleGameCopy copy("demoquest");
    if (!copy.ok()) {
        state.SkipWithError("sample game demoquest not available");
        return;
    }
    halvex::AGIGame game;
    for (auto _ : state) {
        state.PauseTiming();
        ForgetOpenings(copy);
        state.ResumeTiming();
        game.OpenGameDIR(copy.dir());
        state.PauseTiming();
        game.CloseGame();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenGameDIR)->Unit(benchmark::kMillisecond);

void BM_OpenGameMOX(benchmark::State &state) {
    SampleGameCopy copy("demoquest");
    if (!copy.ok()) {
        state.SkipWithError("sample game demoquest not available");
        return;
    }
    halvex::AGIGame game;
    game.OpenGameDIR(copy.dir());
    const std::string mox = game.GameFile();
    game.CloseGame();
    for (auto _ : state) {
        game.OpenGameMOX(mox);
        state.PauseTiming();
        game.CloseGame();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenGameMOX)->Unit(benchmark::kMillisecond);

} // namespace
