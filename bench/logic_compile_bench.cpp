// Compiling every logic of the demoquest sample game from its decoded source text. The rate is
// the bytes of logic data (bytecode and message section) produced per second.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "base/cp437.h"
#include "base/library_state.h"
#include "compiler/compiler.h"
#include "halvex/halvex.h"
#include "sample_game_copy.h"

namespace {

using halvex::bench::SampleGameCopy;

struct Sources {
    std::vector<std::string> Texts;
    std::vector<halvex::CompileInputs> Inputs;
};

// Every logic's source text as the compiler reads it, with the inputs of its compile.
Sources GameSources(halvex::AGIGame &game) {
    Sources out;
    for (const auto &logic : game.Logics()->NewEnum()) {
        logic->Load();
        const std::vector<uint8_t> bytes = halvex::UnicodeToDOSBytes(logic->SourceText());
        out.Texts.emplace_back(bytes.begin(), bytes.end());
        out.Inputs.push_back(halvex::GameCompileInputs(logic->Number()));
    }
    return out;
}

void BM_CompileDemoquestSources(benchmark::State &state) {
    SampleGameCopy copy("demoquest", "_compile_sources");
    halvex::AGIGame game;
    if (!halvex::bench::OpenCopy(game, copy, state))
        return;
    const Sources sources = GameSources(game);
    int64_t produced = 0;
    for (auto _ : state) {
        for (size_t i = 0; i < sources.Texts.size(); ++i) {
            const halvex::CompileOutcome outcome =
                halvex::CompileLogicSource(sources.Texts[i], sources.Inputs[i]);
            if (!outcome.Success) {
                state.SkipWithError(outcome.ErrorMessage.c_str());
                return;
            }
            produced += static_cast<int64_t>(outcome.Data.size());
            benchmark::DoNotOptimize(outcome.Data.data());
        }
    }
    state.SetBytesProcessed(produced);
    game.CloseGame();
}
BENCHMARK(BM_CompileDemoquestSources)->Unit(benchmark::kMillisecond);

// The same through CompileLogic: the inputs gathered from the game and the CRC keys written.
void BM_CompileLogicDemoquest(benchmark::State &state) {
    SampleGameCopy copy("demoquest", "_compile_logics");
    halvex::AGIGame game;
    if (!halvex::bench::OpenCopy(game, copy, state))
        return;
    const auto logics = game.Logics()->NewEnum();
    for (const auto &logic : logics)
        logic->Load();
    int64_t produced = 0;
    for (auto _ : state) {
        for (const auto &logic : logics) {
            halvex::CompileLogic(*logic);
            produced += logic->Size();
        }
    }
    state.SetBytesProcessed(produced);
    game.CloseGame();
}
BENCHMARK(BM_CompileLogicDemoquest)->Unit(benchmark::kMillisecond);

} // namespace
