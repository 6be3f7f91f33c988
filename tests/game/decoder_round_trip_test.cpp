// The decoded text of every sample-game logic compiles back to the same bytes: the decoder writes
// the source language that the compiler reads.

#include <gtest/gtest.h>

#include "compiler/compile_inputs.h"
#include "compiler/compiler.h"
#include "halvex/game.h"
#include "halvex/logic.h"
#include "halvex/source_settings.h"
#include "logic/decoder.h"
#include "support/test_support.h"

namespace halvex::test {
namespace {

// The parameter is a game name and a flag for the named mode; Combine with Bool() below makes four
// runs, two games in two modes.
class DecoderRoundTrip : public ::testing::TestWithParam<std::tuple<const char *, bool>> {};

TEST_P(DecoderRoundTrip, DecodedTextCompilesToTheSameBytes) {
    const auto [name, named] = GetParam();
    TempDir dir;
    HALVEX_COPY_GAME_OR_SKIP(name, dir.path());
    AGIGame game;
    try {
        game.OpenGameDIR(dir.dir());
    } catch (const AGIError &e) {
        ASSERT_EQ(e.Number(), LibErrorNumber(636)) << e.Description();
    }
    auto settings = game.LogicSourceSettings();
    settings->ShowAllMessages(true);
    settings->ReservedAsText(named);
    settings->UseReservedNames(named);
    settings->SpecialSyntax(named);
    for (const auto &logic : game.Logics()->NewEnum()) {
        SCOPED_TRACE(std::string(name) + " logic " + std::to_string(logic->Number()));
        logic->Load();
        std::vector<uint8_t> bytes = logic->Resource()->AllData();
        // Cut to Size() bytes before decoding, so that the decoder's input and the comparison
        // below cover exactly the resource's own length.
        bytes.resize(static_cast<size_t>(logic->Resource()->Size()));
        const std::string source = DecodeLogic(bytes).Text("\r");
        CompileInputs in = GameCompileInputs(logic->Number());
        // The compiler has to accept reserved names just when the decoder was told to write them,
        // so both get the same flag.
        in.UseReservedNames = named;
        const CompileOutcome out = CompileLogicSource(source, in);
        // ASSERT ends the run at the first logic that does not compile, since there is no output
        // worth comparing; a byte difference is only an EXPECT, so the loop goes on to the next
        // logic.
        ASSERT_TRUE(out.Success) << out.ErrorLine << ": " << out.ErrorMessage;
        EXPECT_EQ(out.Data, bytes);
    }
    settings->ShowAllMessages(false);
    settings->ReservedAsText(false);
    settings->UseReservedNames(false);
    settings->SpecialSyntax(false);
    game.CloseGame();
}

INSTANTIATE_TEST_SUITE_P(Samples, DecoderRoundTrip,
                         ::testing::Combine(::testing::Values("demoquest", "ocanada"),
                                            ::testing::Bool()));

} // namespace
} // namespace halvex::test
