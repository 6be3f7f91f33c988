// Rebuilding a copy of the demoquest sample game: in place with RebuildOnly (every resource read
// raw and written to new VOL and DIR files), and into another directory with the vocabulary and
// inventory steps.

#include <benchmark/benchmark.h>

#include <string>

#include "halvex/halvex.h"
#include "sample_game_copy.h"

namespace {

using RebuildCopy = halvex::bench::SampleGameCopy;

void BM_CompileGameInPlace(benchmark::State &state) {
    RebuildCopy copy("demoquest", "_rebuild_inplace");
    halvex::AGIGame game;
    if (!halvex::bench::OpenCopy(game, copy, state))
        return;
    for (auto _ : state)
        game.CompileGame(true);
    game.CloseGame();
}
BENCHMARK(BM_CompileGameInPlace)->Unit(benchmark::kMillisecond);

void BM_CompileGameIntoAnotherDirectory(benchmark::State &state) {
    RebuildCopy copy("demoquest", "_rebuild_source");
    RebuildCopy target("demoquest", "_rebuild_target");
    halvex::AGIGame game;
    if (!halvex::bench::OpenCopy(game, copy, state))
        return;
    for (auto _ : state)
        game.CompileGame(false, target.dir());
    game.CloseGame();
}
BENCHMARK(BM_CompileGameIntoAnotherDirectory)->Unit(benchmark::kMillisecond);

} // namespace
