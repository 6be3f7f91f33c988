// Message section reading, the message list and the smallest logics.

#include "logic/decoder_fixture.h"

namespace halvex::test {
namespace {

using Lines = std::vector<std::string>;

TEST(DecoderMessages, SmallestLogics) {
    EXPECT_EQ(Decoded({0x01, 0x00, 0x00, 0x00, 0x02, 0x00}),
              (Lines{"return();", "", "[ Messages"}));
    EXPECT_EQ(Decoded({0x00}), (Lines{"return();"}));
    // No messages and no end field, and no code at all.
    EXPECT_EQ(Decoded({0x01, 0x00, 0x00, 0x00}), (Lines{"return();", "", "[ Messages"}));
    EXPECT_EQ(Decoded({0x00, 0x00, 0x00}), (Lines{"", "[ Messages"}));
}

TEST(DecoderMessages, ListsMessagesNotWrittenInPlace) {
    // print(m1); return();  messages 1 and 2.
    const auto data = BuildLogic({101, 1, 0}, {"Hello", "World"});
    EXPECT_EQ(Decoded(data),
              (Lines{"print(\"Hello\");", "return();", "", "[ Messages", "#message 2 \"World\""}));
    DecodeInputs in = TestInputs();
    in.ShowAllMessages = true;
    EXPECT_EQ(Decoded(data, in), (Lines{"print(\"Hello\");", "return();", "", "[ Messages",
                                        "#message 1 \"Hello\"", "#message 2 \"World\""}));
}

TEST(DecoderMessages, MissingTextsAreAbsent) {
    // Message 1 has pointer 0, message 2 points into the pointer table, message 3 has a text.
    auto data = BuildLogic({0}, {std::nullopt, std::nullopt, "three"});
    const size_t s = 3;
    data[s + 5] = 2; // pointer of message 2: position s + 3, inside the table
    EXPECT_EQ(Decoded(data), (Lines{"return();", "", "[ Messages", "#message 3 \"three\""}));
}

TEST(DecoderMessages, TextBytesInSourceForm) {
    const std::string text = std::string("a\r") + '\x7F' + '\xFF' + "\n\"\\" + '\xE9';
    const auto lines = Decoded(BuildLogic({0}, {text}));
    EXPECT_EQ(lines.back(), "#message 1 \"a\\x0D\\x7F\\xFF\\n\\\"\\\\\xC3\xA9\"");
}

TEST(DecoderMessages, KeyIndexRunsOnAcrossTexts) {
    const auto lines = Decoded(BuildLogic({0}, {"0123456789", "abcdefghijklm"}));
    EXPECT_EQ(lines[3], "#message 1 \"0123456789\"");
    EXPECT_EQ(lines[4], "#message 2 \"abcdefghijklm\"");
}

TEST(DecoderMessages, UnterminatedLastTextKeepsItsLastByte) {
    auto data = BuildLogic({0}, {"abc"});
    data.pop_back(); // drop the terminator
    EXPECT_EQ(Decoded(data).back(), "#message 1 \"abc\"");
}

TEST(DecoderMessages, UseMarksDoNotCarryOver) {
    const auto a = BuildLogic({101, 3, 0}, {"one", "two", "three"});
    const auto b = BuildLogic({0}, {"one", "two", "three"});
    EXPECT_EQ(Decoded(a).size(), 6u);
    EXPECT_EQ(Decoded(b).back(), "#message 3 \"three\"");
}

TEST(DecoderMessages, DamagedSectionsGiveTheirErrors) {
    const DecodeInputs in = TestInputs();
    const std::string unhandled =
        "Unhandled error while decoding messages (9: Subscript out of range) at position ";
    // The header word points past the data: the count cannot be read.
    EXPECT_EQ(DecodeError({0x10, 0x00, 0x00}, in), unhandled + "18");
    // Count 1 without an end field, and without a pointer.
    EXPECT_EQ(DecodeError({0x01, 0x00, 0x00, 0x01, 0x05}, in), unhandled + "4");
    EXPECT_EQ(DecodeError({0x01, 0x00, 0x00, 0x01, 0x05, 0x00}, in), unhandled + "6");
    // A pointer past the last byte.
    EXPECT_EQ(DecodeError({0x01, 0x00, 0x00, 0x01, 0x05, 0x00, 0x40, 0x00}, in),
              "Invalid message section data");
    // No header word at all.
    EXPECT_EQ(DecodeError({}, in), unhandled + "0");
}

TEST(DecoderMessages, UndefinedMessageArgumentByErrorLevel) {
    // print(m7) at position 2: the position after the argument is 4.
    const auto data = BuildLogic({101, 7, 0}, {"x"});
    DecodeInputs in = TestInputs();
    EXPECT_EQ(DecodeError(data, in), "Undefined message (7)  at position 4");
    in.ErrorLevel = leMedium;
    EXPECT_EQ(Decoded(data, in), (Lines{"print(m7);", "[ WARNING: unknown message: 7 at position 4",
                                        "return();", "", "[ Messages", "#message 1 \"x\""}));
    in.ErrorLevel = leLow;
    EXPECT_EQ(CodeLines(Decoded(data, in)), (Lines{"print(m7);", "return();"}));
}

} // namespace
} // namespace halvex::test
