// Resource storage: loading every resource of the version-3 sample game (LZW expansion and picture
// unpacking included), and saving one picture of a copy of demoquest into the first VOL gap that
// holds it (used-block lists built from every resource of the game, VOL and DIR writes).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/library_state.h"
#include "halvex/halvex.h"
#include "storage/dir_layout.h"
#include "storage/resource_impl.h"

namespace {

namespace fs = std::filesystem;

// The places that the version-3 sample's DIR file names, by type.
struct Place {
    halvex::AGIResType Type;
    // Index of the entry within its type's section, not within the whole DIR file.
    uint8_t Number;
    halvex::DirEntry Entry;
};

// Walks the four sections of the one DIR file in turn, at three bytes an entry. With a section
// starting at byte 8, entry 2 is read from bytes 14 to 16.
std::vector<Place> Places(const std::vector<uint8_t> &Dir) {
    std::vector<Place> places;
    for (auto type : {halvex::rtLogic, halvex::rtPicture, halvex::rtSound, halvex::rtView}) {
        const auto section = halvex::V3DirSection(Dir, type);
        for (int32_t n = 0; n < halvex::DirEntryCount(section.End - section.Start); ++n) {
            const auto at = static_cast<size_t>(section.Start + 3 * n);
            // An entry that decodes to nothing is skipped while n still advances, so the resources
            // after it keep their own numbers.
            if (auto entry = halvex::DecodeDirEntry(Dir[at], Dir[at + 1], Dir[at + 2]))
                places.push_back({type, static_cast<uint8_t>(n), *entry});
        }
    }
    return places;
}

// Opens no game: it sets the library state by hand and loads each resource from the volume and
// offset in its DIR entry.
void BM_LoadVersion3Game(benchmark::State &state) {
    const fs::path dir = fs::path(HALVEX_GAMES_DIR) / "demoquest-v3";
    if (!fs::is_regular_file(dir / "DQDIR")) {
        state.SkipWithError("sample game demoquest-v3 not available");
        return;
    }
    // The reset must come before the game fields below, as it would clear them. It also drops what
    // an earlier benchmark in the same process left behind.
    halvex::State() = halvex::LibraryState{};
    halvex::InitLibraryGlobals();
    halvex::State().GameDir = dir.string() + "/";
    halvex::State().GameID = "DQ";
    halvex::State().IsV3 = true;
    std::vector<uint8_t> dirBytes;
    {
        std::ifstream file(dir / "DQDIR", std::ios::binary);
        dirBytes.assign(std::istreambuf_iterator<char>(file), {});
    }
    const auto places = Places(dirBytes);
    int64_t bytes = 0;
    for (auto _ : state) {
        for (const auto &place : places) {
            // A new resource for every place in every iteration, so that no Load meets one that is
            // already loaded.
            const auto res = halvex::ImplAccess::Make<halvex::AGIResource>();
            auto &impl = halvex::ImplOf(*res);
            impl.ResType(place.Type);
            impl.InitInGame(place.Number, place.Entry.Volume, place.Entry.Loc);
            impl.Load();
            bytes += res->Size();
        }
    }
    // The sum already covers all iterations, so it is not multiplied by their count.
    state.SetBytesProcessed(bytes);
    state.counters["resources"] = static_cast<double>(places.size());
    // Leaves default state behind, so that later benchmarks do not inherit the version-3 flag or
    // this directory.
    halvex::State() = halvex::LibraryState{};
}
BENCHMARK(BM_LoadVersion3Game)->Unit(benchmark::kMillisecond);

void BM_SavePictureFirstFit(benchmark::State &state) {
    const fs::path source = fs::path(HALVEX_GAMES_DIR) / "demoquest";
    if (!fs::is_directory(source)) {
        state.SkipWithError("sample game demoquest not available");
        return;
    }
    const fs::path dir = fs::temp_directory_path() / "halvex_bench_storage";
    // Clears what an interrupted run may have left, since copy_file fails on a target that exists.
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (const auto &entry : fs::directory_iterator(source)) {
        if (!entry.is_regular_file())
            continue;
        const fs::path target = dir / entry.path().filename();
        fs::copy_file(entry.path(), target);
        // A copy can take over read-only permissions from its source, and the saves below have to
        // write to these files.
        fs::permissions(target, fs::perms::owner_write, fs::perm_options::add);
    }
    {
        // The inner scope destroys the game before its folder is removed.
        halvex::AGIGame game;
        game.OpenGameDIR(dir.string() + "/");
        auto picture = game.Pictures()->Item(1);
        picture->Load();
        // Held outside the loop so that every iteration sets and saves the same bytes, with a
        // record of the same length each time.
        const auto bytes = picture->AllData();
        for (auto _ : state) {
            picture->SetData(bytes);
            picture->Save();
        }
        game.CloseGame();
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_SavePictureFirstFit)->Unit(benchmark::kMicrosecond);

} // namespace
