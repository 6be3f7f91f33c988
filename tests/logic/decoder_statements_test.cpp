// Actions, special-syntax statements, named resources and colours, and long message arguments.

#include "logic/decoder_fixture.h"

namespace halvex::test {
namespace {

using Lines = std::vector<std::string>;
using Bytes = std::vector<uint8_t>;

// Callers pass only the actions under test: the closing return byte is added here, and its line is
// checked and removed again. A test whose output goes on after the return, such as one with
// message lines, has to call Decoded itself.
Lines Code(const Bytes &code, const DecodeInputs &in,
           const std::vector<std::optional<std::string>> &messages = {}) {
    Bytes all = code;
    all.push_back(0);
    Lines lines = CodeLines(Decoded(BuildLogic(all, messages), in));
    EXPECT_EQ(lines.back(), "return();");
    lines.pop_back();
    return lines;
}

TEST(DecoderStatements, PlainActions) {
    const DecodeInputs in = TestInputs();
    // The action code decides how many bytes follow and how each one is shown: 37 takes 0, 10, 20
    // and prints the first as o0. Word arguments count from one, so the byte 0 after 116, 1 comes
    // out as w1.
    EXPECT_EQ(Code({3, 30, 5, 37, 0, 10, 20, 116, 1, 0, 121, 1, 2, 3}, in),
              (Lines{"assignn(v30, 5);", "position(o0, 10, 20);", "word.to.string(s1, w1);",
                     "set.key(1, 2, c3);"}));
}

TEST(DecoderStatements, SpecialSyntaxForms) {
    DecodeInputs in = TestInputs();
    in.SpecialSyntax = true;
    struct Case {
        Bytes code;
        std::string line;
    };
    // The text is compared exactly, so the two blanks before += are part of the expected output,
    // while -= has one.
    const Case cases[] = {
        {{1, 30}, "v30++;"},
        {{2, 30}, "v30--;"},
        {{3, 30, 5}, "v30 = 5;"},
        {{4, 30, 31}, "v30 = v31;"},
        {{5, 30, 5}, "v30  += 5;"},
        {{6, 30, 31}, "v30  += v31;"},
        {{7, 30, 5}, "v30 -= 5;"},
        {{8, 30, 31}, "v30 -= v31;"},
        {{9, 30, 31}, "*v30 = v31;"},
        {{10, 30, 31}, "v30 = *v31;"},
        {{11, 30, 5}, "*v30 = 5;"},
        {{165, 30, 5}, "v30 *= 5;"},
        {{166, 30, 31}, "v30 *= v31;"},
        {{167, 30, 5}, "v30 /= 5;"},
        {{168, 30, 31}, "v30 /= v31;"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Code(c.code, in), Lines{c.line});
    // assignn names the value by its variable in named mode.
    in.NamedMode = true;
    // The same value 1 becomes TOP_EDGE for v2 but stays 1 for v30, so the variable picks the set
    // of names. SpecialSyntax is still on from above, which gives the = form.
    EXPECT_EQ(Code({3, 6, 3, 3, 20, 5, 3, 26, 4, 3, 2, 1, 3, 30, 1}, in),
              (Lines{"egoDir = RIGHT;", "machineType = AMIGA;", "monitorType = VGA;",
                     "edgeEgoHit = TOP_EDGE;", "v30 = 1;"}));
}

TEST(DecoderStatements, ResourceIDsInNamedMode) {
    DecodeInputs in = TestInputs();
    in.NamedMode = true;
    in.Game.Loaded = true;
    in.Game.ResourceID = [](AGIResType type, uint8_t n) -> std::optional<std::string> {
        if (type == rtView && n == 5)
            return "Door";
        if (type == rtPicture && n == 6)
            return "door"; // below view 7 with the same ID: the compiler would take 6
        if (type == rtView && n == 7)
            return "Door";
        if (type == rtLogic && n == 9)
            return "bad name"; // not one word
        if (type == rtSound && n == 4)
            return "12"; // numeric
        if (type == rtLogic && n == 3)
            return "Shadowed";
        return std::nullopt;
    };
    // The define differs from logic 3's ID only in case, and that is enough to keep new.room(3) a
    // number. GlobalDefines is a span over this local, so the local must outlive each decode that
    // uses it.
    const TDefine shadow{"shadowed", "", "40", atNum, ""};
    in.GlobalDefines = std::span<const TDefine>(&shadow, 1);
    in.ErrorLevel = leMedium;
    // An ID that cannot be used gives a plain number without a warning, as with call(9). Only view
    // 6, for which the lookup returns nothing, is reported, on a line of its own after the action.
    EXPECT_EQ(Code({30, 5, 30, 7, 22, 9, 99, 4, 0, 18, 3, 30, 6}, in),
              (Lines{"load.view(Door);", "load.view(7);", "call(9);", "sound(4, onWater);",
                     "new.room(3);", "load.view(6);",
                     "[ WARNING: view 6 in load.view() does not exist"}));
    in.ErrorLevel = leLow;
    EXPECT_EQ(Code({30, 6}, in), Lines{"load.view(6);"});
    // With no game open every such argument stays a number with its warning.
    in.Game = DecodeGame{};
    // The lookup is gone with the old Game, so view 5, shown as Door above, now counts as missing.
    in.ErrorLevel = leHigh;
    EXPECT_EQ(Code({41, 1, 5}, in),
              (Lines{"set.view(o1, 5);", "[ WARNING: view 5 in set.view() does not exist"}));
}

TEST(DecoderStatements, ColourNamesInNamedMode) {
    DecodeInputs in = TestInputs();
    // Only colour arguments get names: in clear.lines the 4 turns into RED while the rows 1 and 2
    // stay numbers. 16 lies past the last colour, 15, and is left as it is.
    const Bytes code = {109, 15, 0, 105, 1, 2, 4, 154, 1, 2, 3, 4, 16};
    EXPECT_EQ(Code(code, in), (Lines{"set.text.attribute(15, 0);", "clear.lines(1, 2, 4);",
                                     "clear.text.rect(1, 2, 3, 4, 16);"}));
    in.NamedMode = true;
    EXPECT_EQ(Code(code, in), (Lines{"set.text.attribute(WHITE, BLACK);", "clear.lines(1, 2, RED);",
                                     "clear.text.rect(1, 2, 3, 4, 16);"}));
}

TEST(DecoderStatements, LongMessageIsWrappedAtABlank) {
    const std::string text = "The quick brown fox jumps over the lazy dog and keeps running "
                             "far away across the green fields.";
    const Lines lines = Code({101, 1}, TestInputs(), {text});
    // The blank stays at the end of the first piece, so the joined pieces give the text back
    // unchanged.
    EXPECT_EQ(lines, (Lines{"print(\"The quick brown fox jumps over the lazy dog and keeps "
                            "running far away \"",
                            "      \"across the green fields.\");"}));
}

TEST(DecoderStatements, WrappedPieceNeverEndsInAnEscape) {
    // No blank to cut at; the cut point would fall right after the backslash of \".
    const std::string text = std::string(72, 'a') + "\"bcdefghijklmnopq";
    const Lines lines = Code({101, 1}, TestInputs(), {text});
    ASSERT_EQ(lines.size(), 2u);
    // The opening print(" takes 7 columns, so 73 characters would fit up to column 80. The 73rd is
    // the backslash, so the cut moves back to 72 and the whole escape starts the next line.
    EXPECT_EQ(lines[0], "print(\"" + std::string(72, 'a') + "\"");
    EXPECT_EQ(lines[1], "      \"\\\"bcdefghijklmnopq\");");
}

TEST(DecoderStatements, ContinuationLinesStartUnderTheFirstArgument) {
    // Without a blank the text is cut where the line reaches column 80.
    const Lines lines = Code({103, 1, 2, 1}, TestInputs(), {std::string(150, 'x')});
    ASSERT_EQ(lines.size(), 3u);
    // The 15 columns of display(1, 2, " leave room for 65 characters; later lines have 8 blanks
    // and a quote, leaving 71. That splits 150 into 65, 71 and 14, with the closing quote just
    // past column 80.
    EXPECT_EQ(lines[0], "display(1, 2, \"" + std::string(65, 'x') + "\"");
    EXPECT_EQ(lines[1], std::string(8, ' ') + "\"" + std::string(71, 'x') + "\"");
    EXPECT_EQ(lines[2], std::string(8, ' ') + "\"" + std::string(14, 'x') + "\");");
}

TEST(DecoderStatements, LargeMessageUsedOftenFallsBackToItsMarker) {
    const std::string text(2000, 'x');
    Bytes code;
    // Written out at each use, the text would take 40 x 2000 = 80,000 characters.
    for (int i = 0; i < 40; ++i)
        code.insert(code.end(), {101, 1});
    const Lines lines = Decoded(BuildLogic(Bytes(code.begin(), code.end()), {text}));
    // The message declaration follows the code, so it is the last line; its first 12 characters
    // reach up to the opening quote.
    EXPECT_EQ(lines.back().substr(0, 12), "#message 1 \"");
    EXPECT_NE(std::find(lines.begin(), lines.end(), "print(m1);"), lines.end());
}

} // namespace
} // namespace halvex::test
