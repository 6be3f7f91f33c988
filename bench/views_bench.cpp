// Decoding and encoding the largest view of the demoquest sample game, and building the bitmap of
// a full-size cel.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "base/library_state.h"
#include "halvex/halvex.h"
#include "views/view_impl.h"

namespace {

namespace fs = std::filesystem;

// Times views and cels without opening a game: LargestView digs the bytes of one resource straight
// out of the directory and volume files, and the decoding and encoding benchmarks hand them to a
// view that stands alone. Each benchmark therefore calls InitLibraryGlobals itself before it makes
// its object. When no view is found, those two skip with an error; the cel benchmark needs no
// files.
std::vector<uint8_t> ReadFile(const fs::path &file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The bytes of the largest view of demoquest, read from VIEWDIR and VOL.0; empty when absent.
std::vector<uint8_t> LargestView() {
    const fs::path dir = fs::path(HALVEX_GAMES_DIR) / "demoquest";
    const auto entries = ReadFile(dir / "VIEWDIR");
    const auto vol = ReadFile(dir / "VOL.0");
    std::vector<uint8_t> largest;
    for (size_t i = 0; i + 2 < entries.size(); i += 3) {
        if (entries[i] == 0xFF || entries[i] >> 4 != 0)
            continue;
        // The low 20 bits of the three-byte entry, high byte first: 01 23 45 gives offset 0x12345.
        const size_t loc = (entries[i] & 0x0Fu) << 16 | entries[i + 1] << 8 | entries[i + 2];
        if (loc + 5 > vol.size())
            continue;
        // Low byte first, unlike the offset: 34 12 gives 0x1234. The check above keeps both reads
        // inside the file.
        const size_t length = vol[loc + 3] | vol[loc + 4] << 8;
        if (loc + 5 + length <= vol.size() && length > largest.size())
            largest.assign(vol.begin() + static_cast<long>(loc) + 5,
                           vol.begin() + static_cast<long>(loc + 5 + length));
    }
    return largest;
}

void BM_DecodeView(benchmark::State &state) {
    halvex::InitLibraryGlobals();
    const auto bytes = LargestView();
    if (bytes.empty()) {
        state.SkipWithError("sample game demoquest not available");
        return;
    }
    halvex::AGIView view;
    for (auto _ : state) {
        view.SetData(bytes);
        benchmark::DoNotOptimize(view.Loops()->Count());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_DecodeView);

void BM_EncodeView(benchmark::State &state) {
    halvex::InitLibraryGlobals();
    const auto bytes = LargestView();
    if (bytes.empty()) {
        state.SkipWithError("sample game demoquest not available");
        return;
    }
    halvex::AGIView view;
    view.SetData(bytes);
    view.Loops();
    for (auto _ : state) {
        // Set again in each pass, so that every timed save starts from a view marked as changed.
        halvex::ImplOf(view).SetDirty(true);
        view.Save();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_EncodeView);

void BM_FullSizeCelBitmap(benchmark::State &state) {
    halvex::InitLibraryGlobals();
    halvex::AGICel cel;
    cel.Width(160);
    cel.Height(168);
    uint8_t colour = 0;
    for (auto _ : state) {
        // Neighbouring passes write different colours, so the bitmap is never asked for twice with
        // the same pixels. The mask keeps the value in 0 to 15, and the wrap from 255 to 0
        // continues the cycle evenly.
        cel.CelData(0, 0, static_cast<halvex::AGIColors>(colour++ & 0x0F));
        benchmark::DoNotOptimize(cel.CelBMP());
    }
}
BENCHMARK(BM_FullSizeCelBitmap);

} // namespace
