#pragma once
// A private copy of a sample game in the temporary folder for the benchmarks, removed afterwards.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "halvex/error.h"
#include "halvex/game.h"

namespace halvex::bench {

class SampleGameCopy {
public:
    // Copies sample game `name` into a folder named after it and `suffix`; ok() tells whether the
    // sample game was there.
    explicit SampleGameCopy(const std::string &name, const std::string &suffix = "")
        : dir_(std::filesystem::temp_directory_path() / ("halvex_bench_" + name + suffix)) {
        namespace fs = std::filesystem;
        fs::remove_all(dir_);
        const fs::path source = fs::path(HALVEX_GAMES_DIR) / name;
        if (!fs::is_directory(source))
            return;
        fs::create_directories(dir_);
        for (const auto &entry : fs::directory_iterator(source)) {
            // The game's files only; folders such as the reference screens are not needed.
            if (!entry.is_regular_file())
                continue;
            const fs::path target = dir_ / entry.path().filename();
            fs::copy_file(entry.path(), target);
            fs::permissions(target, fs::perms::owner_write, fs::perm_options::add);
        }
        ok_ = true;
    }
    ~SampleGameCopy() { std::filesystem::remove_all(dir_); }
    SampleGameCopy(const SampleGameCopy &) = delete;
    SampleGameCopy &operator=(const SampleGameCopy &) = delete;

    bool ok() const { return ok_; }
    const std::filesystem::path &path() const { return dir_; }
    std::string dir() const { return dir_.string() + "/"; }

private:
    std::filesystem::path dir_;
    bool ok_ = false;
};

// Runs an opening for a benchmark: its warnings (636) do not count as a failure; any other error
// skips the benchmark.
template <class F> bool TolerantOpen(benchmark::State &state, F &&open) {
    try {
        open();
    } catch (const halvex::AGIError &e) {
        if (e.Number() != halvex::LibErrorNumber(636)) {
            state.SkipWithError(e.Description().c_str());
            return false;
        }
    }
    return true;
}

// Opens a game copy by its directory for a benchmark.
template <class Copy>
bool OpenCopy(halvex::AGIGame &game, const Copy &copy, benchmark::State &state) {
    if (!copy.ok()) {
        state.SkipWithError("sample game demoquest not available");
        return false;
    }
    return TolerantOpen(state, [&] { game.OpenGameDIR(copy.dir()); });
}

} // namespace halvex::bench
