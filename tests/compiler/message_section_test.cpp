// The message section: count, end offset, pointers, escapes and the scrambled text area.

#include "compiler_fixture.h"
#include "halvex/error.h"

namespace halvex::testing {
namespace {

class MessageSection : public CompilerTest {
protected:
    // The section after the bytecode of `Source`, unscrambled.
    std::vector<uint8_t> Section(const std::string &Source) {
        const CompileOutcome outcome = Compile(Source);
        EXPECT_TRUE(outcome.Success) << Source << ": " << outcome.ErrorMessage;
        if (!outcome.Success)
            return {};
        std::vector<uint8_t> data = outcome.Data;
        // The section starts after the length word and the bytecode. Its text area follows one
        // count byte, a two-byte end offset and a two-byte pointer for each message: with one byte
        // of code and two messages, s is 3 and t is 10. The key starts at t, and a second XOR with
        // it restores the text.
        const size_t s = data[0] + 256 * data[1] + 2;
        const size_t t = s + 3 + 2 * data[s];
        for (size_t p = t; p < data.size(); ++p)
            data[p] ^= in.ScrambleKey[(p - t) % 11];
        return std::vector<uint8_t>(data.begin() + s, data.end());
    }
};

// 01 00 is the code length and 00 the return; then come count 0 and end offset 2, which is counted
// from the end offset's own first byte.
TEST_F(MessageSection, WithoutMessagesIsACountAndAnEndOffset) {
    const CompileOutcome outcome = Compile("return();");
    EXPECT_EQ(ToHex(outcome.Data), "01 00 00 00 02 00");
}

// Pointers count from section byte 1, so 08 leads to byte 9, the "a", and the end 0C to byte 13,
// just past the last one.
TEST_F(MessageSection, UndeclaredNumbersBelowTheHighestGetPointerZero) {
    // count 3, end, pointers 7 0 9, "a" 0 "b" 0
    EXPECT_EQ(ToHex(Section("return();\n#message 1 \"a\"\n#message 3 \"b\"")),
              "03 0C 00 08 00 00 00 0A 00 61 00 62 00");
}

struct EscapeCase {
    const char *Text;
    const char *Bytes;
};

// With a single message, the text starts at section byte 5: one count byte, two for the end and
// two for the pointer.
class MessageEscapes : public MessageSection, public ::testing::WithParamInterface<EscapeCase> {};

TEST_P(MessageEscapes, BecomeTheirBytes) {
    const std::string source = std::string("return();\n#message 1 \"") + GetParam().Text + "\"";
    const std::vector<uint8_t> section = Section(source);
    ASSERT_GE(section.size(), 5u);
    EXPECT_EQ(ToHex(std::vector<uint8_t>(section.begin() + 5, section.end())), GetParam().Bytes)
        << GetParam().Text;
}

// \x00 and \x without usable hex digits stay as typed, while \x4Z gives 04 and keeps the Z. An
// unknown escape loses its backslash, and a final \0 leaves the text without a terminator.
INSTANTIATE_TEST_SUITE_P(
    Texts, MessageEscapes,
    ::testing::Values(EscapeCase{"a\\nb", "61 0A 62 00"}, EscapeCase{"\\\"", "22 00"},
                      EscapeCase{"\\\\", "5C 00"}, EscapeCase{"\\x41", "41 00"},
                      EscapeCase{"\\x00", "5C 78 30 30 00"}, EscapeCase{"\\xZZ", "5C 78 5A 5A 00"},
                      EscapeCase{"\\x4Z", "04 5A 00"}, EscapeCase{"\\x4", "5C 78 34 00"},
                      EscapeCase{"\\q", "71 00"}, EscapeCase{"ab\\0", "61 62"},
                      EscapeCase{"\\N", "0A 00"}));

// The source holds a real tab byte, not an escape, and it is written as 20.
TEST_F(MessageSection, LowLevelAcceptsControlCharactersAndWritesThemAsSpaces) {
    in.ErrorLevel = leLow;
    const std::vector<uint8_t> section = Section("return();\n#message 1 \"a\tb\"");
    EXPECT_EQ(ToHex(std::vector<uint8_t>(section.begin() + 5, section.end())), "61 20 62 00");
}

// Ten characters and a terminator use up the eleven key bytes exactly. A zero terminator scrambles
// to the key byte itself.
TEST_F(MessageSection, TheKeyRunsOnAcrossTexts) {
    const CompileOutcome outcome =
        Compile("return();\n#message 1 \"0123456789\"\n#message 2 \"A\"");
    ASSERT_TRUE(outcome.Success);
    const std::vector<uint8_t> &d = outcome.Data;
    const size_t t = 3 + 3 + 4; // bytecode 1 byte at 2, section at 3, two pointers
    // Message 1's terminator uses key byte 10; message 2's first byte key byte 0 again.
    EXPECT_EQ(d[t + 10], in.ScrambleKey[10]);
    EXPECT_EQ(d[t + 11], 'A' ^ in.ScrambleKey[0]);
}

// "b" is already message 2, so both its prints use 2; "c" is new and gets 3, the first number not
// taken.
TEST_F(MessageSection, QuotedTextsShareNumbersWithDeclaredMessagesAndTakeTheLowestFreeOne) {
    EXPECT_EQ(ToHex(Bytecode("print(\"b\");\nprint(\"c\");\nprint(\"b\");\nreturn();\n"
                             "#message 1 \"a\"\n#message 2 \"b\"")),
              "65 02 65 03 65 02 00");
}

// The count rises to 2, message 1 has pointer 0, and message 2 points to a lone terminator.
TEST_F(MessageSection, AnUndeclaredMessageIsWrittenEmptyBelowTheHighLevel) {
    for (const LogicErrorLevel level : {leMedium, leLow}) {
        in.ErrorLevel = level;
        EXPECT_EQ(ToHex(Section("print(m2);\nreturn();")), "02 07 00 00 00 06 00 00");
    }
}

// 32765 increments of two bytes make 65530. The return, the two-byte header and the three-byte
// empty section bring the resource to 65536 bytes, and the refusal arrives as an exception, not as
// an outcome.
TEST_F(MessageSection, ALogicAtTheSizeLimitIsRefused) {
    std::string source;
    for (int i = 0; i < 65530 / 2; ++i)
        source += "v40++;\n";
    try {
        Compile(source + "return();");
        ADD_FAILURE() << "no error";
    } catch (const AGIError &e) {
        EXPECT_EQ(e.Number(), LibErrorNumber(516));
    }
}

// Each split literal must give the same section as the same text written in one piece.
TEST_F(MessageSection, AContinuedLiteralKeepsEveryCharacter) {
    in.ErrorLevel = leMedium;
    EXPECT_EQ(ToHex(Section("print(\"ab\"\n\"cd\");\nreturn();")),
              ToHex(Section("print(\"abcd\");\nreturn();")));
    // An unclosed piece gets its quote; nothing of it is dropped.
    EXPECT_EQ(ToHex(Section("print(\"ab\n\"cd\");\nreturn();")),
              ToHex(Section("print(\"abcd\");\nreturn();")));
    EXPECT_EQ(ToHex(Section("#message 1 \"ab\n\"cd\"\nreturn();")),
              ToHex(Section("#message 1 \"abcd\"\nreturn();")));
    // Pieces may also stand side by side on a continuation line.
    EXPECT_EQ(ToHex(Section("print(\"ab\"\n\"cd\" \"ef\");\nreturn();")),
              ToHex(Section("print(\"abcdef\");\nreturn();")));
}

} // namespace
} // namespace halvex::testing
