// Every logic of the sample games decodes at leHigh to the text kept in tests/game/golden, in
// plain mode and in named mode with special syntax. Set HALVEX_UPDATE_GOLDEN=1 to write the files
// again from the current decoder.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "halvex/game.h"
#include "halvex/logic.h"
#include "halvex/source_settings.h"
#include "logic/decoder.h"
#include "support/test_support.h"

namespace halvex::test {
namespace {

namespace fs = std::filesystem;

fs::path GoldenDir() {
    return fs::path(__FILE__).parent_path() / "golden";
}

// The decoded entries, one per line; the CR LF inside if and else entries becomes a line break.
std::string GoldenText(const StringList &lines) {
    std::string text;
    for (const std::string &line : lines.AllLines()) {
        for (char c : line) {
            if (c != '\r')
                text += c;
        }
        text += '\n';
    }
    return text;
}

void OpenSample(AGIGame &game, const TempDir &dir) {
    try {
        game.OpenGameDIR(dir.dir());
    } catch (const AGIError &e) {
        // Warnings while opening leave the game open.
        ASSERT_EQ(e.Number(), LibErrorNumber(636)) << e.Description();
    }
}

class DecoderSampleGames : public ::testing::TestWithParam<const char *> {};

TEST_P(DecoderSampleGames, EveryLogicDecodesToItsGoldenText) {
    const std::string name = GetParam();
    TempDir dir;
    HALVEX_COPY_GAME_OR_SKIP(name, dir.path());
    AGIGame game;
    OpenSample(game, dir);
    const bool update = std::getenv("HALVEX_UPDATE_GOLDEN") != nullptr;
    int decoded = 0;
    for (const bool named : {false, true}) {
        auto settings = game.LogicSourceSettings();
        settings->ErrorLevel(leHigh);
        settings->ReservedAsText(named);
        settings->UseReservedNames(named);
        settings->SpecialSyntax(named);
        const fs::path folder = GoldenDir() / name / (named ? "named" : "plain");
        if (update)
            fs::create_directories(folder);
        for (const auto &logic : game.Logics()->NewEnum()) {
            SCOPED_TRACE(name + " logic " + std::to_string(logic->Number()));
            logic->Load();
            std::vector<uint8_t> bytes = logic->Resource()->AllData();
            bytes.resize(static_cast<size_t>(logic->Resource()->Size()));
            std::string text;
            try {
                text = GoldenText(DecodeLogic(bytes));
            } catch (const AGIError &e) {
                ADD_FAILURE() << e.Description();
                continue;
            }
            const fs::path file = folder / ("logic" + std::to_string(logic->Number()) + ".txt");
            if (update)
                WriteFileText(file, text);
            EXPECT_EQ(text, ReadFileText(file));
            ++decoded;
        }
    }
    EXPECT_GT(decoded, 0);
    auto settings = game.LogicSourceSettings();
    settings->ReservedAsText(false);
    settings->UseReservedNames(false);
    settings->SpecialSyntax(false);
    game.CloseGame();
}

INSTANTIATE_TEST_SUITE_P(Samples, DecoderSampleGames,
                         ::testing::Values("demoquest", "ocanada", "demoquest-v3"),
                         [](const auto &info) {
                             std::string n = info.param;
                             std::erase(n, '-');
                             return n;
                         });

} // namespace
} // namespace halvex::test
