// Drawing every picture of the demoquest sample game: the two screens alone through the engine,
// and the picture class's full redraw with both bitmaps. Figures are per picture.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "base/library_state.h"
#include "halvex/picture.h"
#include "pictures/picture_engine.h"

namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> ReadFile(const fs::path &file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The picture resources of demoquest, read from PICDIR and VOL.0; empty when absent.
std::vector<std::vector<uint8_t>> DemoquestPictures() {
    const fs::path dir = fs::path(HALVEX_GAMES_DIR) / "demoquest";
    const auto entries = ReadFile(dir / "PICDIR");
    const auto vol = ReadFile(dir / "VOL.0");
    std::vector<std::vector<uint8_t>> pictures;
    for (size_t i = 0; i + 2 < entries.size(); i += 3) {
        if (entries[i] == 0xFF || entries[i] >> 4 != 0)
            continue;
        const size_t loc = (entries[i] & 0x0Fu) << 16 | entries[i + 1] << 8 | entries[i + 2];
        if (loc + 5 > vol.size())
            continue;
        const size_t length = vol[loc + 3] | vol[loc + 4] << 8;
        if (loc + 5 + length <= vol.size())
            pictures.emplace_back(vol.begin() + static_cast<long>(loc) + 5,
                                  vol.begin() + static_cast<long>(loc + 5 + length));
    }
    return pictures;
}

// CPU time per picture drawn, shown in seconds with a metric prefix.
benchmark::Counter PerPicture(const benchmark::State &state, size_t pictures) {
    return benchmark::Counter(static_cast<double>(state.iterations() * pictures),
                              benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
                              benchmark::Counter::kIs1000);
}

void BM_DrawPictureScreens(benchmark::State &state) {
    const auto pictures = DemoquestPictures();
    if (pictures.empty()) {
        state.SkipWithError("sample game demoquest not available");
        return;
    }
    halvex::PictureScreen vis;
    halvex::PictureScreen pri;
    for (auto _ : state)
        for (const auto &bytes : pictures) {
            benchmark::DoNotOptimize(halvex::BuildPictures(vis, pri, bytes, -1, -1));
            benchmark::ClobberMemory();
        }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * pictures.size()));
    state.counters["per_picture"] = PerPicture(state, pictures.size());
}
BENCHMARK(BM_DrawPictureScreens)->Unit(benchmark::kMicrosecond);

void BM_DrawPictureBitmaps(benchmark::State &state) {
    halvex::InitLibraryGlobals();
    const auto pictures = DemoquestPictures();
    if (pictures.empty()) {
        state.SkipWithError("sample game demoquest not available");
        return;
    }
    std::vector<halvex::AGIPicture> objects(pictures.size());
    for (size_t i = 0; i < pictures.size(); ++i)
        objects[i].SetData(pictures[i]);
    bool step = false;
    for (auto _ : state) {
        // Toggling step drawing (with DrawPos -1 it still draws everything) makes each picture
        // redraw its screens and rebuild both bitmaps on the next handle request.
        step = !step;
        for (auto &picture : objects) {
            picture.StepDraw(step);
            benchmark::DoNotOptimize(picture.VisualBMP());
            benchmark::DoNotOptimize(picture.PriorityBMP());
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * pictures.size()));
    state.counters["per_picture"] = PerPicture(state, pictures.size());
}
BENCHMARK(BM_DrawPictureBitmaps)->Unit(benchmark::kMicrosecond);

} // namespace
