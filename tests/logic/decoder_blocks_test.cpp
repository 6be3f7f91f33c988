// Block structure, else and goto decisions, labels and the label pass's errors.

#include "logic/decoder_fixture.h"

namespace halvex::test {
namespace {

using Lines = std::vector<std::string>;
using Bytes = std::vector<uint8_t>;

// if (isset(f<flag>)) with a block of `length` bytes.
Bytes If(uint8_t flag, uint16_t length) {
    // The length is stored low byte first and counts from the byte after these six. A length of
    // 300 gives 0x2C, 0x01.
    return {0xFF,
            0x07,
            flag,
            0xFF,
            static_cast<uint8_t>(length & 0xFF),
            static_cast<uint8_t>(length >> 8)};
}

// The offset counts from the byte after the three-byte jump, and a negative one is stored as two's
// complement: -4 becomes 0xFFFC, written FC FF.
Bytes Jump(int16_t offset) {
    const auto raw = static_cast<uint16_t>(offset);
    return {0xFE, static_cast<uint8_t>(raw & 0xFF), static_cast<uint8_t>(raw >> 8)};
}

Bytes Join(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const auto &p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

Lines Code(const Bytes &code, const DecodeInputs &in) {
    return CodeLines(Decoded(BuildLogic(code), in));
}

Lines Code(const Bytes &code) {
    return Code(code, TestInputs());
}

TEST(DecoderBlocks, IfElse) {
    // if (isset(f5)) { set(f1); } else { reset(f1); } return();
    const Bytes code = Join({If(5, 5), {12, 1}, Jump(2), {13, 1}, {0}});
    // Code starts at position 2, after the header word. The block runs from 8 to 13 and ends with
    // a jump to 15, past reset(f1), so that jump becomes the else and its target closes the else
    // block.
    EXPECT_EQ(Code(code), (Lines{"if (isset(f5))\r\n  {", "  set(f1);", "  }", "else\r\n  {",
                                 "  reset(f1);", "  }", "return();"}));
    DecodeInputs in = TestInputs();
    in.ElseAsGoto = true;
    EXPECT_EQ(Code(code, in), (Lines{"if (isset(f5))\r\n  {", "  set(f1);", "  goto(Label1);",
                                     "  }", "reset(f1);", "Label1:", "return();"}));
}

// The jump fills the whole block from 8 to 11 and leads to 12, past show.pic(). It has the shape
// of an else, but with nothing before it in the block it stays a goto.
TEST(DecoderBlocks, JumpAloneInABlockIsAGoto) {
    const Bytes code = Join({If(5, 3), Jump(1), {26}, {0}});
    EXPECT_EQ(Code(code), (Lines{"if (isset(f5))\r\n  {", "  goto(Label1);", "  }", "show.pic();",
                                 "Label1:", "return();"}));
}

TEST(DecoderBlocks, LabelsAreNumberedByPosition) {
    // Label at the start of the code; two jumps share the label after them.
    const Bytes code = Join({{26}, Jump(-4), Jump(3), Jump(0), {0}});
    // The jump at 3 leads from 6 back to 2, the first command. The jumps at 6 and 9 lead to 9 + 3
    // and 12 + 0, both 12, so they share one label.
    EXPECT_EQ(Code(code), (Lines{"Label1:", "show.pic();", "goto(Label1);", "goto(Label2);",
                                 "goto(Label2);", "Label2:", "return();"}));
}

// Each round wraps the code so far in one more if whose block also takes in a closing return(),
// adding seven bytes. The outer lengths pass 255, which is why If takes a 16-bit length here.
TEST(DecoderBlocks, SixtyFourNestedBlocksPassAndTheNextFails) {
    auto nested = [](int depth) {
        Bytes code;
        for (int d = 0; d < depth; ++d)
            code = Join({If(1, static_cast<uint16_t>(code.size() + 1)), code, {0}});
        return code;
    };
    const Lines lines = Code(nested(64));
    // The 64th if has index 63 and is indented by 63 * 2 = 126 spaces; its brace and its body
    // stand two further in.
    EXPECT_EQ(lines[63],
              std::string(126, ' ') + "if (isset(f1))\r\n" + std::string(128, ' ') + "{");
    EXPECT_EQ(lines[64], std::string(128, ' ') + "return();");
    // The 65th if opens at position 2 + 64 * 6.
    EXPECT_EQ(DecodeError(BuildLogic(nested(65)), TestInputs()),
              "Too many nested blocks (65) at position 390");
}

TEST(DecoderBlocks, BlockPastItsParentByErrorLevel) {
    // if (isset(f1)) { if (isset(f5)) { show.pic(); <parent ends> } return(); <true end> }
    const Bytes code = Join({If(1, 7), If(5, 2), {26}, {0}, {0}});
    DecodeInputs in = TestInputs();
    // The outer block ends at 8 + 7 = 15, the inner one at 14 + 2 = 16. The error names the inner
    // end and the position where that block starts.
    EXPECT_EQ(DecodeError(BuildLogic(code), in),
              "Block end outside of nested block (16) at position14");
    in.ErrorLevel = leMedium;
    // The inner block is closed at its parent's end, 15. A false condition must still skip the
    // return() there, so an else with a goto to the true end, 16, is added.
    const Lines outside{"if (isset(f1))\r\n  {",
                        "  if (isset(f5))\r\n    {",
                        "    [ WARNING: Block end outside of nested block (16) at position 14",
                        "    show.pic();",
                        "    }",
                        "  else\r\n    {",
                        "    goto(Label1);",
                        "    }",
                        "  }",
                        "return();",
                        "Label1:",
                        "return();"};
    EXPECT_EQ(Code(code, in), outside);
    in.ErrorLevel = leLow;
    Lines quiet = outside;
    // The low level drops the warning, at index 2, and leaves the structure unchanged.
    quiet.erase(quiet.begin() + 2);
    EXPECT_EQ(Code(code, in), quiet);
    // The else form stays with ElseAsGoto on: it keeps the meaning of the bytecode.
    in.ElseAsGoto = true;
    EXPECT_EQ(Code(code, in), quiet);
}

TEST(DecoderBlocks, OutsideBlockEndingInAJumpIsNoElse) {
    // The inner block ends past its parent and its last instruction is a jump: a goto.
    const Bytes code = Join({If(1, 10), If(5, 5), {26}, Jump(0), {0}});
    DecodeInputs in = TestInputs();
    in.ErrorLevel = leLow;
    // The outer block ends at 18 and the inner one at 19. The jump at 15 leads to 18 and stays
    // goto(Label1), because the else is needed for the goto to 19, the end of the code.
    EXPECT_EQ(Code(code, in),
              (Lines{"if (isset(f1))\r\n  {", "  if (isset(f5))\r\n    {", "    show.pic();",
                     "    goto(Label1);", "    }", "  else\r\n    {", "    goto(Label2);", "    }",
                     "  }", "Label1:", "return();", "Label2:"}));
}

TEST(DecoderBlocks, EmptyBlockByErrorLevel) {
    const Bytes code = Join({If(5, 0), {0}});
    DecodeInputs in = TestInputs();
    // Position 8 is where the block would start, right after the length word.
    EXPECT_EQ(DecodeError(BuildLogic(code), in),
              "Encountered command block of length 0 at position 8");
    in.ErrorLevel = leMedium;
    EXPECT_EQ(Code(code, in),
              (Lines{"if (isset(f5))\r\n  {", "  [ WARNING: this block contains no commands", "  }",
                     "return();"}));
    in.ErrorLevel = leLow;
    EXPECT_EQ(Code(code, in), (Lines{"if (isset(f5))\r\n  {", "  }", "return();"}));
}

TEST(DecoderBlocks, BlockPastTheDataIsMovedToTheEnd) {
    const Bytes code = Join({If(5, 100), {26}, {0}});
    DecodeInputs in = TestInputs();
    // At the default level the end is reported as stored, 8 + 100 = 108, before it is moved.
    EXPECT_EQ(DecodeError(BuildLogic(code), in),
              "Block end outside of nested block (108) at position8");
    in.ErrorLevel = leMedium;
    // The moved end, 11, still lies past the code, which ends at 10. So the second warning
    // follows, and an else with a goto leads to a label after the last command.
    EXPECT_EQ(
        Code(code, in),
        (Lines{"if (isset(f5))\r\n  {",
               "  [ WARNING: block end past end of resource; adjusted to end of resource",
               "  [ WARNING: Block end outside of nested block (11) at position 8", "  show.pic();",
               "  return();", "  }", "else\r\n  {", "  goto(Label1);", "  }", "Label1:"}));
}

TEST(DecoderBlocks, GotoPastTheEndIsWrittenToALabelAtTheEnd) {
    const Bytes code = Join({{26}, Jump(100), {0}});
    DecodeInputs in = TestInputs();
    // The jump at 3 counts from 6, hence 6 + 100 = 106; the reported position is also the one
    // after the jump.
    EXPECT_EQ(DecodeError(BuildLogic(code), in),
              "Goto destination past end of logic (106)at position 6");
    in.ErrorLevel = leMedium;
    EXPECT_EQ(Code(code, in),
              (Lines{"show.pic();", "goto(Label1);",
                     "[ WARNING: Goto destination past end of logic at position 6 adjusted to "
                     "end of logic",
                     "return();", "Label1:"}));
    in.ErrorLevel = leLow;
    EXPECT_EQ(Code(code, in), (Lines{"show.pic();", "goto(Label1);", "return();", "Label1:"}));
}

// The target is 5 + 2 = 7, while the code ends at 6. It still lies within the data, so unlike a
// target past the data it gives neither an error nor a warning at the default level.
TEST(DecoderBlocks, JumpIntoTheMessageSectionGoesToTheEndOfTheCode) {
    const Bytes code = Join({Jump(2), {0}});
    EXPECT_EQ(Code(code), (Lines{"goto(Label1);", "return();", "Label1:"}));
}

TEST(DecoderBlocks, LabelInsideAnInstructionIsLeftOutAndLaterLabelsStay) {
    // The first jump leads into the arguments of set(f1); the second to return().
    const Bytes code = Join({Jump(1), {12, 1}, Jump(0), {0}});
    // The first target is 5 + 1 = 6, the argument byte of the set at 5. Its label keeps number 1
    // and its goto, the warning stands in for the label line, and the valid target at 10 is still
    // Label2.
    EXPECT_EQ(Code(code), (Lines{"goto(Label1);", "set(f1);", "goto(Label2);",
                                 "[ WARNING: Label1 (position 6) is not at the start of a command",
                                 "Label2:", "return();"}));
}

TEST(DecoderBlocks, ActionAboveTheVersionIsSteppedOver) {
    // set.pri.base(5) in a 2.440 game, then show.pic().
    const Bytes code = {174, 5, 26, 0};
    // The command keeps its name and argument count even above the version. Without them the
    // argument 5 would be read as the next command and the lines after it would be wrong.
    EXPECT_EQ(Code(code, TestInputs("2.440")),
              (Lines{"set.pri.base(5);",
                     "[ WARNING: this command not valid for selected interpreter version (2.440)",
                     "show.pic();", "return();"}));
}

TEST(DecoderBlocks, MalformedBytecodeGivesItsError) {
    const DecodeInputs in = TestInputs();
    struct Case {
        Bytes code;
        std::string error;
    };
    // Unknown command bytes are reported at the position after them: 200 stands at 2 and is
    // reported at 3. The length 0x8003 does not fit a signed 16-bit number and fails at its own
    // position, 6. Of three 0xFC in a row, the third is taken as a test command.
    const Case cases[] = {
        {{200, 0}, "Unknown action command (200) at position 3"},
        // A block that ends inside set(f1).
        {Join({If(5, 1), {12, 1}, {0}}), "Invalid goto position, or invalid if/then block length"
                                         ") at position 8"},
        // The last block ends inside the last instruction.
        {Join({If(5, 1), {12, 1}}), "Invalid goto position, or invalid if/then block length"
                                    ") at position 8"},
        {{0xFF, 0x07, 0x05, 0xFF, 0x03, 0x80, 0},
         "Unhandled error while decoding logic at "
         "position 6): "},
        {{0xFF, 0x07, 0x05, 0x30, 0xFF, 0, 0}, "Unknown test command (48) at position 6"},
        {{0xFF, 0xFC, 0xFC, 0xFC, 0x07, 0x05, 0xFF, 0, 0},
         "Unknown test command (252) at "
         "position 6"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DecodeError(BuildLogic(c.code), in), c.error);
    // Bytecode that runs to the end of the data: a jump offset, a condition and arguments.
    EXPECT_EQ(DecodeError({0x01, 0x00, 0xFE, 0x00}, in),
              "Unhandled error in FindLabels (9: Subscript out of range) at position 3");
    // These bytes skip BuildLogic, because the message section it appends would supply the bytes
    // that must be absent here.
    EXPECT_EQ(DecodeError({0x02, 0x00, 0xFF, 0x07, 0x00}, in),
              "Unhandled error while decoding logic at position 5): ");
    EXPECT_EQ(DecodeError({0x01, 0x00, 122, 0x00}, in),
              "Unhandled error in FindLabels (9: Subscript out of range) at position 3");
}

} // namespace
} // namespace halvex::test
