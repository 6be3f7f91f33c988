// Opening a copy of the demoquest sample game: from its directory (which starts and writes a new
// property file) and from the property file that the first opening wrote.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "halvex/halvex.h"

namespace {

namespace fs = std::filesystem;

// A private copy of a sample game in the temporary folder, removed afterwards.
class GameCopy {
public:
    explicit GameCopy(const std::string &name)
        : dir_(fs::temp_directory_path() / ("halvex_bench_" + name)) {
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
    ~GameCopy() { fs::remove_all(dir_); }
    bool ok() const { return ok_; }
    std::string dir() const { return dir_.string() + "/"; }

    // Back to the state of a fresh copy: no property file, warning log or resource folder.
    void ForgetOpenings() const {
        for (const auto &entry : fs::directory_iterator(dir_)) {
            const std::string ext = entry.path().extension().string();
            if (entry.is_directory() || ext == ".mox" || ext == ".OLD" ||
                entry.path().filename() == "errlog.txt")
                fs::remove_all(entry.path());
        }
    }

private:
    fs::path dir_;
    bool ok_ = false;
};

void BM_OpenGameDIR(benchmark::State &state) {
    GameCopy copy("demoquest");
    if (!copy.ok()) {
        state.SkipWithError("sample game demoquest not available");
        return;
    }
    halvex::AGIGame game;
    for (auto _ : state) {
        state.PauseTiming();
        copy.ForgetOpenings();
        state.ResumeTiming();
        game.OpenGameDIR(copy.dir());
        state.PauseTiming();
        game.CloseGame();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenGameDIR)->Unit(benchmark::kMillisecond);

void BM_OpenGameMOX(benchmark::State &state) {
    GameCopy copy("demoquest");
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
