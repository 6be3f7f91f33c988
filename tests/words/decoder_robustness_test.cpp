// The four file decoders and the lists' loads read only inside their buffers, whatever the bytes
// (run under the address and undefined-behaviour sanitizers).

#include <gtest/gtest.h>

#include <random>

#include "halvex/inventory.h"
#include "halvex/words.h"
#include "words/inventory_text.h"
#include "words/object_file_codec.h"
#include "words/word_list_text.h"
#include "words/words_fixture.h"
#include "words/words_tok_codec.h"

namespace halvex::test {
namespace {

using DecoderRobustnessTest = WordsTest;

// Feeds damaged input to the file decoders and to the loads of both list types. No result is
// compared: the test passes if nothing crashes or throws out of it, and the sanitizers report
// reads outside a buffer. It collects valid encoded files as seeds, runs each one cut short and
// with bytes replaced, and ends with purely random data. DecodeAll hands the bytes straight to the
// decoders, while LoadAll goes through files and is run on a sample of the inputs.
void DecodeAll(const std::vector<uint8_t> &data) {
    (void)DecodeWordsTok(data);
    (void)DecodeObjectFile(data);
    (void)DecodeWordListText(data);
    (void)DecodeInventoryText(data);
}

// Loads `data` from a file into both list types by all four readers; a refusal is fine.
void LoadAll(const std::vector<uint8_t> &data, const std::string &dir) {
    // Both lists try each name, so each also meets the file kinds meant for the other.
    for (const char *name : {"f.tok", "f.agw", "f.obj", "f.ago"}) {
        WriteFileBytes(dir + name, data);
        AGIWordList words;
        AGIInventoryObjects items;
        ErrorNumberOf([&] { words.Load(dir + name); });
        ErrorNumberOf([&] { items.Load(dir + name); });
    }
}

TEST_F(DecoderRobustnessTest, TruncatedAndCorruptedFilesAreReadSafely) {
    std::vector<std::vector<uint8_t>> seeds = {
        EncodeWordsTok({{"a", 0}, {"anyword", 1}, {"rol", 9999}}, "test"),
        EncodeObjectFile({{{"?", 0}, {"lamp", 5}, {"key", 2}}, 16, true, false}, "test"),
        EncodeObjectFile({{{"?", 0}, {"rope", 1}}, 16, false, true}, "test"),
    };
    for (const std::string &text :
         {EncodeWordListText({{1, {"anyword"}}, {9, {"rol", "roll"}}}, "notes", "test"),
          EncodeInventoryText(16, {{"?", 0}, {"lamp", 5}}, "notes", "test")})
        seeds.emplace_back(text.begin(), text.end());
    for (const char *game : {"demoquest", "ocanada"}) {
        const auto copy = dir_.path() / game;
        if (!CopySampleGame(game, copy))
            continue; // the sample games are optional here
        seeds.push_back(ReadFileBytes(copy / "WORDS.TOK"));
        seeds.push_back(ReadFileBytes(copy / "OBJECT"));
    }

    // The fixed seed repeats the same sequence on each run. How much of it a seed file uses up
    // depends on its size, so having the sample games changes the data of later rounds.
    std::mt19937 random(20261226);
    for (const auto &seed : seeds) {
        // Runs from 0 up to and including the full size, so the empty and the undamaged file are
        // covered too.
        for (size_t length = 0; length <= seed.size(); ++length) {
            std::vector<uint8_t> part(seed.begin(), seed.begin() + length);
            DecodeAll(part);
            if (length % 7 == 0)
                LoadAll(part, dir_.dir());
        }
        for (int round = 0; round < 300; ++round) {
            auto data = seed;
            // Replaces one to four bytes, for example three in round 6. The empty check also
            // guards the modulo below against a zero size.
            for (int flips = 1 + round % 4; flips > 0 && !data.empty(); --flips)
                data[random() % data.size()] = static_cast<uint8_t>(random());
            DecodeAll(data);
            if (round % 10 == 0)
                LoadAll(data, dir_.dir());
        }
    }
    for (int round = 0; round < 300; ++round) {
        // Lengths from 0 to 63.
        std::vector<uint8_t> data(random() % 64);
        for (auto &b : data)
            b = static_cast<uint8_t>(random());
        DecodeAll(data);
    }
}

} // namespace
} // namespace halvex::test
