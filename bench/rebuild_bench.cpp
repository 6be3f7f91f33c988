// Rebuilding a copy of the demoquest sample game: in place with RebuildOnly (every resource read
// raw and written to new VOL and DIR files), and into another directory with the vocabulary and
// inventory steps.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "halvex/halvex.h"

namespace {

namespace fs = std::filesystem;

// A private copy of a sample game in the temporary folder, removed afterwards.
class RebuildCopy {
public:
    RebuildCopy(const std::string &name, const std::string &suffix)
        : dir_(fs::temp_directory_path() / ("halvex_rebuild_bench_" + name + suffix)) {
        fs::remove_all(dir_);
        const fs::path source = fs::path(HALVEX_GAMES_DIR) / name;
        if (!fs::is_directory(source))
            return;
        fs::create_directories(dir_);
        for (const auto &entry : fs::directory_iterator(source)) {
            const fs::path target = dir_ / entry.path().filename();
            fs::copy_file(entry.path(), target);
            fs::permissions(target, fs::perms::owner_write, fs::perm_options::add);
        }
        ok_ = true;
    }
    ~RebuildCopy() { fs::remove_all(dir_); }
    RebuildCopy(const RebuildCopy &) = delete;
    RebuildCopy &operator=(const RebuildCopy &) = delete;
    bool ok() const { return ok_; }
    std::string dir() const { return dir_.string() + "/"; }

private:
    fs::path dir_;
    bool ok_ = false;
};

// Opens the copy; warnings about the opening (636) are expected for a fresh copy.
bool Open(halvex::AGIGame &game, const RebuildCopy &copy, benchmark::State &state) {
    if (!copy.ok()) {
        state.SkipWithError("sample game demoquest not available");
        return false;
    }
    try {
        game.OpenGameDIR(copy.dir());
    } catch (const halvex::AGIError &e) {
        if (e.Number() != halvex::LibErrorNumber(636)) {
            state.SkipWithError(e.Description().c_str());
            return false;
        }
    }
    return true;
}

void BM_CompileGameInPlace(benchmark::State &state) {
    RebuildCopy copy("demoquest", "_inplace");
    halvex::AGIGame game;
    if (!Open(game, copy, state))
        return;
    for (auto _ : state)
        game.CompileGame(true);
    game.CloseGame();
}
BENCHMARK(BM_CompileGameInPlace)->Unit(benchmark::kMillisecond);

void BM_CompileGameIntoAnotherDirectory(benchmark::State &state) {
    RebuildCopy copy("demoquest", "_source");
    RebuildCopy target("demoquest", "_target");
    halvex::AGIGame game;
    if (!Open(game, copy, state))
        return;
    for (auto _ : state)
        game.CompileGame(false, target.dir());
    game.CloseGame();
}
BENCHMARK(BM_CompileGameIntoAnotherDirectory)->Unit(benchmark::kMillisecond);

} // namespace
