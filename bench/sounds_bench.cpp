// Loading and unloading every sound of the demoquest sample game, and building the MIDI file of
// every sound from its tracks.

#include <benchmark/benchmark.h>

#include "halvex/halvex.h"
#include "sample_game_copy.h"
#include "sounds/sound_impl.h"

namespace {

// Each benchmark opens its own copy of the sample game, with its own suffix, and returns before
// the timed loop when OpenCopy fails. The sounds are enumerated once, outside the timing. The
// first benchmark also loads them all beforehand, so that its loop holds the conversion alone,
// while the second keeps Load and Unload inside the loop.
void BM_BuildMIDIOfEverySound(benchmark::State &state) {
    halvex::bench::SampleGameCopy copy("demoquest", "_sounds");
    halvex::AGIGame game;
    if (!halvex::bench::OpenCopy(game, copy, state))
        return;
    const auto sounds = game.Sounds()->NewEnum();
    for (const auto &sound : sounds)
        sound->Load();
    int64_t bytes = 0;
    for (auto _ : state) {
        for (const auto &sound : sounds) {
            halvex::ImplOf(*sound).BuildMIDIData();
            // Added up inside the loop, so the total already covers all passes; the item count
            // below has to be multiplied by the iterations instead.
            bytes += static_cast<int64_t>(sound->MIDIData().size());
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(sounds.size()));
    state.SetBytesProcessed(bytes);
    game.CloseGame();
}
BENCHMARK(BM_BuildMIDIOfEverySound);

void BM_LoadAndUnloadEverySound(benchmark::State &state) {
    halvex::bench::SampleGameCopy copy("demoquest", "_sounds_load");
    halvex::AGIGame game;
    if (!halvex::bench::OpenCopy(game, copy, state))
        return;
    const auto sounds = game.Sounds()->NewEnum();
    for (auto _ : state) {
        for (const auto &sound : sounds) {
            sound->Load();
            sound->Unload();
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(sounds.size()));
    game.CloseGame();
}
BENCHMARK(BM_LoadAndUnloadEverySound);

} // namespace
