// Every logic of the sample games, decoded and compiled again, gives its own bytes back.

#include <gtest/gtest.h>

#include "base/cp437.h"
#include "base/library_state.h"
#include "compiler/compiler.h"
#include "compiler/compiler_fixture.h"
#include "halvex/game.h"
#include "halvex/logic.h"
#include "halvex/source_settings.h"
#include "logic/decoder.h"
#include "storage/resource_impl.h"
#include "support/test_support.h"

namespace halvex::testing {
namespace {

// One combination of source settings. ReservedNames drives two of them, ReservedAsText and
// UseReservedNames, so decoder and compiler agree on how reserved values are written.
struct RoundTripSettings {
    LogicErrorLevel Level;
    bool SpecialSyntax;
    bool ReservedNames;
};

class SampleRoundTrip : public ::testing::TestWithParam<const char *> {};

// Needs an open game in the library state, whose logics and settings it uses. The settings stay
// changed afterwards.
void ExpectRoundTrip(const RoundTripSettings &Settings) {
    const auto settings = State().LogicSourceSettings;
    settings->ErrorLevel(Settings.Level);
    settings->ShowAllMessages(true);
    settings->SpecialSyntax(Settings.SpecialSyntax);
    settings->ReservedAsText(Settings.ReservedNames);
    settings->UseReservedNames(Settings.ReservedNames);
    int compiled = 0;
    for (const auto &logic : State().Logics->NewEnum()) {
        if (!logic->Resource()->Loaded())
            ImplOf(*logic->Resource()).Load();
        const std::vector<uint8_t> original = logic->Resource()->AllData();
        std::string text;
        const std::vector<std::string> lines = DecodeLogic(original).AllLines();
        // The lines are joined by a carriage return with none after the last: "a" and "b" give
        // "a\rb".
        for (size_t i = 0; i < lines.size(); ++i)
            text += (i ? "\r" : "") + lines[i];
        // The decoded text is Unicode, but the compiler is given bytes in the DOS code page.
        const std::vector<uint8_t> dos = UnicodeToDOSBytes(text);
        const CompileOutcome outcome = CompileLogicSource(std::string(dos.begin(), dos.end()),
                                                          GameCompileInputs(logic->Number()));
        // A failed ASSERT leaves only this function, so the caller still tries its next settings.
        // ErrorLine counts from 0, and the number is cast to int because a byte would print as a
        // character.
        ASSERT_TRUE(outcome.Success) << "logic " << int(logic->Number()) << ": "
                                     << outcome.ErrorLine + 1 << "|" << outcome.ErrorMessage << "\n"
                                     << text;
        EXPECT_EQ(ToHex(outcome.Data), ToHex(original)) << "logic " << int(logic->Number());
        ++compiled;
    }
    // A game without logics would otherwise pass with nothing compared.
    EXPECT_GT(compiled, 0);
}

TEST_P(SampleRoundTrip, DecodedLogicsCompileToTheirOwnBytes) {
    // Declared before the game, so the directory is destroyed after it.
    test::TempDir dir;
    HALVEX_COPY_GAME_OR_SKIP(GetParam(), dir.path() / "game");
    AGIGame game;
    game.OpenGameDIR((dir.path() / "game").string());
    for (const RoundTripSettings &settings :
         {RoundTripSettings{leLow, false, false}, RoundTripSettings{leLow, true, true},
          RoundTripSettings{leMedium, true, true}})
        ExpectRoundTrip(settings);
    game.CloseGame();
}

INSTANTIATE_TEST_SUITE_P(Games, SampleRoundTrip,
                         ::testing::Values("demoquest", "ocanada", "demoquest-v3"));

} // namespace
} // namespace halvex::testing
