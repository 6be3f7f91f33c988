// Thousands of random and mutated logic resources decode without a crash, a hang or a read outside
// the data, with output bounded by the size of the input, in every mode and at every error level.

#include <gtest/gtest.h>

#include <random>

#include "halvex/game.h"
#include "halvex/logic.h"
#include "logic/decoder_fixture.h"
#include "support/test_support.h"

namespace halvex::test {
namespace {

using Bytes = std::vector<uint8_t>;

// Logic bytes of the sample game, or none when it is absent.
std::vector<Bytes> SampleLogics() {
    std::vector<Bytes> logics;
    TempDir dir;
    if (!CopySampleGame("demoquest", dir.path()))
        return logics;
    AGIGame game;
    try {
        game.OpenGameDIR(dir.dir());
    } catch (const AGIError &) {
    }
    for (const auto &logic : game.Logics()->NewEnum()) {
        logic->Load();
        Bytes bytes = logic->Resource()->AllData();
        bytes.resize(static_cast<size_t>(logic->Resource()->Size()));
        logics.push_back(std::move(bytes));
    }
    game.CloseGame();
    return logics;
}

// Hand-made seeds that reach blocks, else, goto, said, OR groups and messages.
std::vector<Bytes> FixtureLogics() {
    return {
        BuildLogic({0xFF, 0xFC, 0x07, 0x01, 0xFD, 0x0E, 0x02, 1,   0, 2,    0,
                    0xFC, 0x01, 6,    3,    0xFF, 0x05, 0x00, 101, 1, 0xFE, 0x02,
                    0x00, 12,   1,    0xFE, 0xF4, 0xFF, 92,   1,   0},
                   {"one", "two \\ \"three\"", std::nullopt, std::string(120, 'w')}),
        BuildLogic({3, 6, 3, 5, 1, 2, 165, 30, 4, 109, 15, 0, 30, 5, 0}, {"x"}),
    };
}

DecodeInputs FuzzInputs(std::mt19937 &rng) {
    DecodeInputs in = TestInputs(rng() % 2 ? "2.917" : "3.002149");
    in.ErrorLevel = static_cast<LogicErrorLevel>(rng() % 4);
    in.SpecialSyntax = rng() % 2;
    in.ElseAsGoto = rng() % 2;
    in.ShowAllMessages = rng() % 2;
    in.NamedMode = rng() % 2;
    if (rng() % 2) {
        in.Game.Loaded = true;
        in.Game.InventoryLoaded = true;
        in.Game.Inventory = {{"?", false}, {"key", true}, {"a \"b\"", true}, {"?", true}};
        in.Game.WordGroupName = [](int32_t g) -> std::optional<std::string> {
            if (g % 3 == 0)
                return std::nullopt;
            return "word" + std::to_string(g);
        };
        in.Game.ResourceID = [](AGIResType t, uint8_t n) -> std::optional<std::string> {
            if (n % 2)
                return std::nullopt;
            return "Res" + std::to_string(static_cast<int>(t) * 256 + n % 7);
        };
    }
    return in;
}

void Mutate(Bytes &data, std::mt19937 &rng) {
    const int edits = 1 + static_cast<int>(rng() % 8);
    for (int e = 0; e < edits; ++e) {
        const size_t at = data.empty() ? 0 : rng() % data.size();
        switch (rng() % 5) {
        case 0:
            if (!data.empty())
                data[at] = static_cast<uint8_t>(rng());
            break;
        case 1:
            data.insert(data.begin() + static_cast<std::ptrdiff_t>(at),
                        static_cast<uint8_t>(rng()));
            break;
        case 2:
            if (!data.empty())
                data.erase(data.begin() + static_cast<std::ptrdiff_t>(at));
            break;
        case 3:
            data.resize(at);
            break;
        default:
            // Interesting values: block and jump markers and small offsets.
            if (!data.empty()) {
                constexpr uint8_t kSpecial[] = {0x00, 0x01, 0x03, 0x0E, 0x7F,
                                                0x80, 0xFC, 0xFD, 0xFE, 0xFF};
                data[at] = kSpecial[rng() % std::size(kSpecial)];
            }
            break;
        }
    }
}

void DecodeBounded(const Bytes &data, const DecodeInputs &in) {
    const DecodeResult result = DecodeLogicText(data, in);
    size_t outBytes = 0;
    for (const auto &line : result.Lines)
        outBytes += line.size();
    // Fixed multiple of the input plus room for 255 messages, the in-place budget and warnings.
    EXPECT_LE(outBytes, 2000 * (data.size() + 1) + 200000);
    if (!result.Ok) {
        EXPECT_FALSE(result.ErrorText.empty());
    }
}

TEST(DecoderFuzz, MutatedLogicsDecodeSafely) {
    std::vector<Bytes> seeds = SampleLogics();
    for (auto &b : FixtureLogics())
        seeds.push_back(std::move(b));
    std::mt19937 rng(20261229);
    for (int i = 0; i < 4000; ++i) {
        Bytes data = seeds[rng() % seeds.size()];
        Mutate(data, rng);
        DecodeBounded(data, FuzzInputs(rng));
    }
}

TEST(DecoderFuzz, RandomBytesDecodeSafely) {
    std::mt19937 rng(4242);
    for (int i = 0; i < 4000; ++i) {
        Bytes data(rng() % 300);
        for (auto &b : data)
            b = static_cast<uint8_t>(rng());
        // A header word inside the data reaches the label pass more often.
        if (data.size() > 4 && rng() % 2) {
            const size_t h = rng() % (data.size() - 3);
            data[0] = static_cast<uint8_t>(h & 0xFF);
            data[1] = static_cast<uint8_t>(h >> 8);
        }
        DecodeBounded(data, FuzzInputs(rng));
    }
}

} // namespace
} // namespace halvex::test
