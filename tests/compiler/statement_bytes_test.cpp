// The bytes that each statement, condition and special form compiles to.

#include "compiler_fixture.h"

namespace halvex::testing {
namespace {

struct BytesCase {
    const char *Source;
    const char *Bytes;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BytesCase. Failures then show the source text instead of the raw struct.
void PrintTo(const BytesCase &Case, std::ostream *Out) {
    *Out << Case.Source;
}

class StatementBytes : public CompilerTest, public ::testing::WithParamInterface<BytesCase> {};

// Bytecode cuts off the header word and the message section, so a print case expects only the
// command and its message number, not the text.
TEST_P(StatementBytes, CompileToTheirBytes) {
    const BytesCase &c = GetParam();
    EXPECT_EQ(ToHex(Bytecode(c.Source)), c.Bytes) << c.Source;
}

// A condition stands between two FF bytes, followed by the two-byte length of its block; FD
// negates the next test and a pair of FC bytes encloses alternatives. Comparisons without a
// command of their own are negated: v5 <= 10 becomes not v5 > 10, or FD 05 05 0A, and a bare v5
// becomes v5 > 0. FE is a jump with a signed offset, so going back three bytes is FD FF. Negative
// numbers are stored as their low byte, -1 as FF, and word w10 is stored as 9.
INSTANTIATE_TEST_SUITE_P(
    Constructs, StatementBytes,
    ::testing::Values(
        BytesCase{"if(isset(f5)){return();}\nreturn();", "FF 07 05 FF 01 00 00 00"},
        BytesCase{"if (!isset(f5)) { return(); }\nreturn();", "FF FD 07 05 FF 01 00 00 00"},
        BytesCase{"a:\ngoto(a);\nreturn();", "FE FD FF 00"},
        BytesCase{"goto(b);\nb:\nreturn();", "FE 00 00 00"},
        BytesCase{"if (v5 == 3 && v6 != v7) { return(); }\nreturn();",
                  "FF 01 05 03 FD 02 06 07 FF 01 00 00 00"},
        BytesCase{"if ((v5 > 2 || f3)) { return(); }\nreturn();",
                  "FF FC 05 05 02 07 03 FC FF 01 00 00 00"},
        BytesCase{"if (v5) { return(); }\nreturn();", "FF 05 05 00 FF 01 00 00 00"},
        BytesCase{"if (!v5) { return(); }\nreturn();", "FF FD 05 05 00 FF 01 00 00 00"},
        BytesCase{"if (v5 <= 10) { return(); }\nreturn();", "FF FD 05 05 0A FF 01 00 00 00"},
        BytesCase{"if (v5 =< 10) { return(); }\nreturn();", "FF FD 05 05 0A FF 01 00 00 00"},
        BytesCase{"if (v5 >= v6) { return(); }\nreturn();", "FF FD 04 05 06 FF 01 00 00 00"},
        BytesCase{"if (v5 < 2) { return(); }\nreturn();", "FF 03 05 02 FF 01 00 00 00"},
        BytesCase{"if (said(1, 2)) { return(); }\nreturn();",
                  "FF 0E 02 01 00 02 00 FF 01 00 00 00"},
        BytesCase{"if (posn(o1, 0, 0, 159, 167)) { return(); }\nreturn();",
                  "FF 0B 01 00 00 9F A7 FF 01 00 00 00"},
        BytesCase{"if (f1) { v1 = 1; } else { v1 = 2; }\nreturn();",
                  "FF 07 01 FF 06 00 03 01 01 FE 03 00 03 01 02 00"},
        BytesCase{"v5 = 3;\nreturn();", "03 05 03 00"},
        BytesCase{"v5 = v6;\nreturn();", "04 05 06 00"},
        BytesCase{"v5 += 2;\nreturn();", "05 05 02 00"},
        BytesCase{"v5 += v2;\nreturn();", "06 05 02 00"},
        BytesCase{"v5 -= 2;\nreturn();", "07 05 02 00"},
        BytesCase{"v5 -= v2;\nreturn();", "08 05 02 00"},
        BytesCase{"v5 = v5 + 2;\nreturn();", "05 05 02 00"},
        BytesCase{"v5 = v5 * v7;\nreturn();", "A6 05 07 00"},
        BytesCase{"v5 *= 3;\nreturn();", "A5 05 03 00"},
        BytesCase{"v5 /= v3;\nreturn();", "A8 05 03 00"}, BytesCase{"v5++;\nreturn();", "01 05 00"},
        BytesCase{"v5--;\nreturn();", "02 05 00"}, BytesCase{"++v7;\nreturn();", "01 07 00"},
        BytesCase{"--v7;\nreturn();", "02 07 00"}, BytesCase{"f3 = TRUE;\nreturn();", "0C 03 00"},
        BytesCase{"f3 = false;\nreturn();", "0D 03 00"},
        BytesCase{"*v5 = 7;\nreturn();", "0B 05 07 00"},
        BytesCase{"*v5 = v7;\nreturn();", "09 05 07 00"},
        BytesCase{"v5 = *v7;\nreturn();", "0A 05 07 00"},
        BytesCase{"v5 = -1;\nreturn();", "03 05 FF 00"},
        BytesCase{"assignn(v1, -128);\nreturn();", "03 01 80 00"},
        BytesCase{"set.view(o1, 2);\nreturn();", "29 01 02 00"},
        BytesCase{"word.to.string(s1, w10);\nreturn();", "74 01 09 00"},
        BytesCase{"set.key(65, 0, c1);\nreturn();", "79 41 00 01 00"},
        BytesCase{"#define door v40\ndoor = 3;\nreturn();", "03 28 03 00"},
        BytesCase{"currentRoom = 3;\nreturn();", "03 00 03 00"},
        BytesCase{"v1 = RIGHT_EDGE;\nreturn();", "03 01 02 00"},
        BytesCase{"set.view(ego, 2);\nreturn();", "29 00 02 00"},
        BytesCase{"print(\"hello\");\nreturn();", "65 01 00"},
        BytesCase{"s1 = \"hi\";\nreturn();", "72 01 01 00"},
        BytesCase{"print(m2);\nreturn();\n#message 2 \"x\"", "65 02 00"},
        BytesCase{"done:\nreturn();", "00"}, BytesCase{":done\nreturn();", "00"},
        BytesCase{"print(\"a\"\n);\nreturn();", "65 01 00"}));

// When f1 is clear, the 06 00 after the condition skips both the assignment and the jump and lands
// on the else block.
TEST_F(StatementBytes, AnElseBlockIsSkippedByTheJumpAtTheEndOfItsIfBlock) {
    // if block: v1 = 1 (3 bytes) and the jump (3 bytes); the jump skips the else block (3 bytes).
    EXPECT_EQ(ToHex(Bytecode("if (f1) {\nv1 = 1;\n}\nelse {\nv1 = 2;\n}\nreturn();")),
              "FF 07 01 FF 06 00 03 01 01 FE 03 00 03 01 02 00");
}

TEST_F(StatementBytes, BlocksNestSixtyFourDeep) {
    std::string source;
    for (int i = 0; i < 64; ++i)
        source += "if (f1) {\n";
    source += "return();\n";
    for (int i = 0; i < 64; ++i)
        source += "}\n";
    EXPECT_TRUE(Compile(source + "return();").Success);
    EXPECT_EQ(ErrorOf("if (f1) {\n" + source + "}\nreturn();"),
              "65||4110: Too many nested blocks (max 64)");
}

// Each goto takes three bytes and its offset counts from the byte after it. The first starts at 0
// and must go back 3, stored as 65533; the last starts at 762, is followed by byte 765 and must go
// back 765. The final size adds one byte for the return.
TEST_F(StatementBytes, GotosStoreTheirOffsetsRelativeToTheFollowingByte) {
    std::string source = "start:\n";
    for (int i = 0; i < 255; ++i)
        source += "goto(start);\n";
    const std::vector<uint8_t> code = Bytecode(source + "return();");
    ASSERT_EQ(code.size(), 255u * 3 + 1);
    EXPECT_EQ(code[1] + 256 * code[2], 0x10000 - 3);
    EXPECT_EQ(code[3 * 254 + 1] + 256 * code[3 * 254 + 2], 0x10000 - 3 * 255);
    EXPECT_EQ(ErrorOf(source + "goto(start);\nreturn();"),
              "257||4108: Too many 'goto' commands (max 255)");
}

} // namespace
} // namespace halvex::testing
