// Condition lists: line layout, OR groups, negation, said, the operator form and test errors.

#include "logic/decoder_fixture.h"

namespace halvex::test {
namespace {

using Lines = std::vector<std::string>;
using Bytes = std::vector<uint8_t>;

// The lines of a logic made of one condition list (bytes between the two FF), an empty block
// of length `length` filled with show.pic(), and return().
Lines IfLines(const Bytes &tests, const DecodeInputs &in, uint8_t length = 1) {
    // The body is made of one-byte commands, so the length in bytes is also their number. The
    // default of 1 avoids the error that a block of length 0 gives at the default level.
    Bytes code = {0xFF};
    code.insert(code.end(), tests.begin(), tests.end());
    code.insert(code.end(), {0xFF, length, 0x00});
    for (int i = 0; i < length; ++i)
        code.push_back(26);
    code.push_back(0);
    return CodeLines(Decoded(BuildLogic(code), in));
}

// Keeps the lines of the condition and the warnings after it, which come before the block body.
// Cutting exactly three lines relies on the default body of one command.
std::vector<std::string> IfEntries(const Bytes &tests, const DecodeInputs &in) {
    Lines lines = IfLines(tests, in);
    lines.resize(lines.size() - 3); // the block body, its brace and return()
    return lines;
}

TEST(DecoderConditions, LineLayout) {
    const DecodeInputs in = TestInputs();
    struct Case {
        Bytes tests;
        Lines entries;
    };
    // Each test after the first gets its own line, and the last one carries the opening brace.
    // Tests are joined by &&, or by || between a pair of 0xFC; 0xFD negates the test that follows.
    // In the third case 0xFD 07 05 gives !isset(f5), then the pair of 0xFC puts brackets around
    // the two equaln tests. Words of said are stored low byte first after their count, so 20, 0 is
    // group 20.
    const Case cases[] = {
        {{0x07, 0x05}, {"if (isset(f5))\r\n  {"}},
        {{0x07, 0x05, 0x07, 0x06, 0x0D},
         {"if (isset(f5) && ", "    isset(f6) && ", "    have.key())\r\n  {"}},
        {{0xFD, 0x07, 0x05, 0xFC, 0x01, 0x00, 0x03, 0x01, 0x00, 0x04, 0xFC},
         {"if (!isset(f5) && ", "    (equaln(v0, 3) || ", "    equaln(v0, 4)))\r\n  {"}},
        // A group that opens the condition; two groups back to back.
        {{0xFC, 0x07, 0x01, 0x07, 0x02, 0xFC, 0xFC, 0x07, 0x03, 0xFD, 0x07, 0x04, 0xFC},
         {"if ((isset(f1) || ", "    isset(f2)) && ", "    (isset(f3) || ",
          "    !isset(f4)))\r\n  {"}},
        {{0x0B, 0x00, 10, 20, 30, 40}, {"if (posn(o0, 10, 20, 30, 40))\r\n  {"}},
        {{0x0E, 0x02, 20, 0, 101, 0}, {"if (said(20, 101))\r\n  {"}},
        {{0x13},
         {"if (unknowntest19())\r\n  {",
          "  [ WARNING: unknowntest19 is only valid in Amiga AGI versions"}},
        {{0xFD, 0x00},
         {"if (!return.false())\r\n  {",
          "  [ WARNING: return.false() is not a test that the interpreter "
          "evaluates"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(IfEntries(c.tests, in), c.entries);
}

TEST(DecoderConditions, NestedIfIsIndented) {
    // The outer length 0x0B covers 8 bytes of inner if, 1 of show.pic() and 2 of set(f4). The
    // block so ends right before return(), and set(f4) stays inside it.
    const Bytes code = {0xFF, 0x07, 0x01, 0xFF, 0x0B, 0x00, 0xFF, 0x07, 0x02,
                        0x07, 0x03, 0xFF, 0x01, 0x00, 26,   0x0C, 0x04, 0};
    EXPECT_EQ(CodeLines(Decoded(BuildLogic(code))),
              (Lines{"if (isset(f1))\r\n  {", "  if (isset(f2) && ", "      isset(f3))\r\n    {",
                     "    show.pic();", "    }", "  set(f4);", "  }", "return();"}));
}

TEST(DecoderConditions, SpecialSyntaxComparisons) {
    DecodeInputs in = TestInputs();
    in.SpecialSyntax = true;
    struct Case {
        Bytes tests;
        std::string entry;
    };
    // Tests 1, 3 and 5 compare with a number, 2, 4 and 6 with a variable. Negation turns the
    // operator round instead of adding a mark: == becomes !=, < becomes >= and > becomes <=.
    const Case cases[] = {
        {{0x01, 6, 3}, "if (v6 == 3)\r\n  {"},        {{0xFD, 0x01, 6, 3}, "if (v6 != 3)\r\n  {"},
        {{0x02, 1, 2}, "if (v1 == v2)\r\n  {"},       {{0x03, 1, 2}, "if (v1 < 2)\r\n  {"},
        {{0xFD, 0x04, 1, 2}, "if (v1 >= v2)\r\n  {"}, {{0x05, 1, 2}, "if (v1 > 2)\r\n  {"},
        {{0xFD, 0x05, 1, 2}, "if (v1 <= 2)\r\n  {"},  {{0x06, 1, 2}, "if (v1 > v2)\r\n  {"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(IfEntries(c.tests, in), Lines{c.entry});
    // Named mode: the variable on the left names the value on the right; the call form does not.
    in.NamedMode = true;
    EXPECT_EQ(IfEntries({0x01, 6, 3}, in), Lines{"if (egoDir == RIGHT)\r\n  {"});
    in.SpecialSyntax = false;
    EXPECT_EQ(IfEntries({0x01, 6, 3}, in), Lines{"if (equaln(egoDir, 3))\r\n  {"});
}

TEST(DecoderConditions, SaidWordsWithAGameOpen) {
    DecodeInputs in = TestInputs();
    in.Game.Loaded = true;
    // Groups without a word give an empty optional, which the decoder treats as unknown and
    // handles by error level.
    in.Game.WordGroupName = [](int32_t group) -> std::optional<std::string> {
        if (group == 20)
            return "look";
        if (group == 101)
            return "door";
        return std::nullopt;
    };
    EXPECT_EQ(IfEntries({0x0E, 0x02, 20, 0, 101, 0}, in),
              Lines{"if (said(\"look\", \"door\"))\r\n  {"});
    // Low byte first, 0x39, 0x05 is 5 * 256 + 57 = 1337.
    const Bytes unknown = {0x0E, 0x01, 0x39, 0x05};
    // The default level fails the decode, so the full logic goes to DecodeError; IfEntries expects
    // a decode that succeeds. Position 7 is the one after the two bytes of the group.
    EXPECT_EQ(DecodeError(BuildLogic({0xFF, 0x0E, 0x01, 0x39, 0x05, 0xFF, 0x01, 0x00, 26, 0}), in),
              "unknown word group (1337) at position 7");
    in.ErrorLevel = leMedium;
    EXPECT_EQ(IfEntries(unknown, in),
              (Lines{"if (said(1337))\r\n  {", "  [ WARNING: unknown word: 1337"}));
    in.ErrorLevel = leLow;
    EXPECT_EQ(IfEntries(unknown, in), Lines{"if (said(1337))\r\n  {"});
}

// The bytes 0x00, 0x80 give 32768, one more than a signed 16-bit number holds. Reading the group
// already fails, so no open game or word list is needed.
TEST(DecoderConditions, SaidGroupThatDoesNotFitIsAnError) {
    EXPECT_EQ(DecodeError(BuildLogic({0xFF, 0x0E, 0x01, 0x00, 0x80, 0xFF, 0x01, 0x00, 26, 0}),
                          TestInputs()),
              "Unhandled error (6: Overflow)\r\rat position 7 in DecodeIf");
}

// Test 9 takes an inventory item, and the list holds item 0 alone, so item 5 fails as it does for
// an action. The error text carries no position and is passed on unchanged.
TEST(DecoderConditions, TestArgumentFailureEndsTheDecode) {
    DecodeInputs in = TestInputs();
    in.NamedMode = true;
    in.Game.Loaded = true;
    in.Game.InventoryLoaded = true;
    in.Game.Inventory = {{"?", false}};
    EXPECT_EQ(DecodeError(BuildLogic({0xFF, 0x09, 0x05, 0xFF, 0x01, 0x00, 26, 0}), in),
              "Unknown inventory item (5)");
}

} // namespace
} // namespace halvex::test
