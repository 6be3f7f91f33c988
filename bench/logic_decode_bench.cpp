// Decoding every logic of the demoquest sample game, through DecodeLogic with the open game and
// through the pure decoder; bytes processed count the bytecode only.

#include <benchmark/benchmark.h>

#include <vector>

#include "base/library_state.h"
#include "halvex/halvex.h"
#include "logic/decoder.h"
#include "logic/logic_state.h"
#include "sample_game_copy.h"

namespace {

// One byte vector per logic, plus the total bytecode length of them all, which both benchmarks use
// for the bytes of one iteration.
struct SampleLogics {
    std::vector<std::vector<uint8_t>> data;
    int64_t bytecode = 0;
};

// Opens the copy and copies out each logic's bytes, so the timed loops do no loading. The game
// stays open on return, and the caller closes it.
SampleLogics LoadLogics(halvex::AGIGame &game, const halvex::bench::SampleGameCopy &copy) {
    SampleLogics logics;
    try {
        game.OpenGameDIR(copy.dir());
    } catch (const halvex::AGIError &) {
        // Warnings while opening leave the game open.
    }
    for (const auto &logic : game.Logics()->NewEnum()) {
        logic->Load();
        auto bytes = logic->Resource()->AllData();
        // Brings the copy to exactly Size() bytes, cutting or zero-filling the tail, so the
        // decoders see only the resource itself.
        bytes.resize(static_cast<size_t>(logic->Resource()->Size()));
        // The bytecode length stands in the first two bytes, low byte first: 0x34 0x12 gives
        // 0x1234, or 4660. Data shorter than that adds nothing to the total but is still decoded.
        if (bytes.size() >= 2)
            logics.bytecode += bytes[0] | bytes[1] << 8;
        logics.data.push_back(std::move(bytes));
    }
    return logics;
}

void BM_DecodeLogicsOfGame(benchmark::State &state) {
    halvex::bench::SampleGameCopy copy("demoquest", "_decode");
    if (!copy.ok()) {
        state.SkipWithError("sample game demoquest not available");
        return;
    }
    // Declared after the copy, so it is destroyed before the copy's destructor removes the folder.
    halvex::AGIGame game;
    const SampleLogics logics = LoadLogics(game, copy);
    for (auto _ : state) {
        for (const auto &bytes : logics.data)
            benchmark::DoNotOptimize(halvex::DecodeLogic(bytes));
    }
    state.SetBytesProcessed(state.iterations() * logics.bytecode);
    game.CloseGame();
}
BENCHMARK(BM_DecodeLogicsOfGame);

void BM_DecodeLogicTextOfGame(benchmark::State &state) {
    halvex::bench::SampleGameCopy copy("demoquest", "_decode_text");
    if (!copy.ok()) {
        state.SkipWithError("sample game demoquest not available");
        return;
    }
    halvex::AGIGame game;
    const SampleLogics logics = LoadLogics(game, copy);
    const halvex::LogicModuleState &tables = halvex::LogicState();
    // Filled once from the library's state after the game is open, so the timed loop measures the
    // decoder without the gathering of its inputs.
    halvex::DecodeInputs in;
    in.Actions = tables.ActionCmdTable;
    in.ActionMax = tables.ActionCmdMax;
    in.Tests = tables.TestCmdTable;
    in.TestMax = tables.TestCmdMax;
    in.ScrambleKey = halvex::State().ScrambleKey;
    for (auto _ : state) {
        for (const auto &bytes : logics.data)
            benchmark::DoNotOptimize(halvex::DecodeLogicText(bytes, in));
    }
    state.SetBytesProcessed(state.iterations() * logics.bytecode);
    game.CloseGame();
}
BENCHMARK(BM_DecodeLogicTextOfGame);

} // namespace
