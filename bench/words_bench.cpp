// Reading and writing vocabularies of growing size: reading WORDS.TOK should take time linear in
// the number of words, since words arrive in ascending order and each is appended.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "base/library_state.h"
#include "halvex/words.h"

namespace {

namespace fs = std::filesystem;

// Distinct words in ascending order: "a00000", "a00001", ... (all under one letter, since the
// layout cannot start a letter's words beyond offset 32767).
std::string WordNumber(int64_t i) {
    return "a" + std::to_string(1000000 + i).substr(1);
}

fs::path BuildFile(int64_t words) {
    halvex::InitLibraryGlobals();
    halvex::AGIWordList list;
    list.NewWords();
    list.Clear();
    for (int64_t i = 0; i < words; ++i)
        list.AddWord(WordNumber(i), static_cast<int32_t>(i % 500));
    fs::path file = fs::temp_directory_path() / ("halvex_bench_words_" + std::to_string(words));
    list.Save(file.string(), 0);
    return file;
}

void BM_LoadWordsTok(benchmark::State &state) {
    const fs::path file = BuildFile(state.range(0));
    for (auto _ : state) {
        halvex::AGIWordList list;
        list.Load(file.string());
        benchmark::DoNotOptimize(list.WordCount());
    }
    state.SetComplexityN(state.range(0));
    fs::remove(file);
}
BENCHMARK(BM_LoadWordsTok)->RangeMultiplier(4)->Range(1024, 65536)->Complexity();

void BM_SaveWordsTok(benchmark::State &state) {
    const fs::path file = BuildFile(state.range(0));
    halvex::AGIWordList list;
    list.Load(file.string());
    for (auto _ : state) {
        list.IsDirty(true);
        list.Save();
    }
    state.SetComplexityN(state.range(0));
    fs::remove(file);
}
BENCHMARK(BM_SaveWordsTok)->RangeMultiplier(4)->Range(1024, 65536)->Complexity();

} // namespace
