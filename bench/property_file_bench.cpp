// Property list reads and writes on a list the size of a large game's property file.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "base/crc32.h"
#include "base/library_state.h"
#include "base/property_file.h"
#include "halvex/stringlist.h"

namespace halvex {
namespace {

// About 20 lines a section (3000 for the 150 sections of a large game): logic sections of a few
// keys each inside their group block.
std::shared_ptr<StringList> LargeList(int sections = 150) {
    auto list = std::make_shared<StringList>();
    list->Add("/nonexistent/game.mox");
    list->Add("#");
    for (int i = 0; i < sections; ++i) {
        const std::string section = "Logic" + std::to_string(i);
        WriteAppSetting(list.get(), section, "ID", "Logic" + std::to_string(i), "Logics");
        WriteAppSetting(list.get(), section, "Description", "Room number " + std::to_string(i),
                        "Logics");
        for (int k = 0; k < 16; ++k)
            WriteAppSetting(list.get(), section, "Key" + std::to_string(k), "1", "Logics");
    }
    return list;
}

void BM_ReadLastSectionKey(benchmark::State &state) {
    auto list = LargeList();
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadSettingString(list.get(), "Logic149", "Key15", ""));
    state.counters["lines"] = list->Count();
}
BENCHMARK(BM_ReadLastSectionKey);

void BM_WriteLastSectionKey(benchmark::State &state) {
    auto list = LargeList();
    int n = 0;
    for (auto _ : state)
        WriteAppSetting(list.get(), "Logic149", "Key15", std::to_string(n++), "Logics");
}
BENCHMARK(BM_WriteLastSectionKey);

// Twelve keys of every section read from a list without them, as the first open of a game reads
// its resources' settings: each read adds its key's line. The time per key stays the same as
// the list grows.
void BM_ReadMissingKeys(benchmark::State &state) {
    const auto sections = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto list = LargeList(sections);
        state.ResumeTiming();
        for (int i = 0; i < sections; ++i)
            for (int k = 0; k < 12; ++k)
                benchmark::DoNotOptimize(ReadSettingBool(list.get(), "Logic" + std::to_string(i),
                                                         "Visible" + std::to_string(k), true));
    }
    state.SetItemsProcessed(state.iterations() * sections * 12);
}
BENCHMARK(BM_ReadMissingKeys)->Arg(150)->Arg(600);

void BM_SaveLargeList(benchmark::State &state) {
    auto list = LargeList();
    const auto file = std::filesystem::temp_directory_path() / "halvex-bench.mox";
    list->StringLine(0, file.string());
    for (auto _ : state)
        SaveSettingList(list.get());
    std::filesystem::remove(file);
}
BENCHMARK(BM_SaveLargeList);

void BM_CRC32(benchmark::State &state) {
    InitLibraryGlobals();
    const std::string data(static_cast<size_t>(state.range(0)), 'x');
    for (auto _ : state)
        benchmark::DoNotOptimize(CRC32(data));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CRC32)->Arg(65530);

} // namespace
} // namespace halvex
