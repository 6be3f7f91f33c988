// The decoder with the inputs of the library state: the joined text is the list's text.

#include <gtest/gtest.h>

#include "base/library_state.h"
#include "halvex/error.h"
#include "logic/commands.h"
#include "logic/decoder.h"
#include "logic/decoder_fixture.h"
#include "logic/logic_state.h"
#include "logic/reserved_defines.h"

namespace halvex::test {
namespace {

using Bytes = std::vector<uint8_t>;

// The library state with the command tables and reserved names of version 2.917 and the test
// key; the state before is restored after each test.
class DecodeLogicTest : public ::testing::Test {
protected:
    void SetUp() override {
        AssignCommands();
        CorrectCommands("2.917");
        AssignReservedDefines();
        State().ScrambleKey = kTestKey;
    }
    void TearDown() override {
        LogicState() = savedLogic_;
        State().ScrambleKey = savedKey_;
    }

private:
    const LogicModuleState savedLogic_ = LogicState();
    const std::array<uint8_t, 11> savedKey_ = State().ScrambleKey;
};

// if (isset(f<flag>)) with a block of `length` bytes.
Bytes If(uint8_t flag, uint8_t length) {
    return {0xFF, 0x07, flag, 0xFF, length, 0x00};
}

TEST_F(DecodeLogicTest, JoinedTextIsTheListsText) {
    struct Case {
        const char *what;
        Bytes data;
    };
    Bytes nested = If(1, 9);
    const Bytes inner = If(2, 2);
    nested.insert(nested.end(), inner.begin(), inner.end());
    nested.insert(nested.end(), {26, 0, 0});
    const Case cases[] = {
        {"one line", {0x00}},
        {"an empty first line", {0x00, 0x00, 0x00}},
        {"code and messages", BuildLogic({101, 1, 0}, {"Hello", "World", std::nullopt, "a\rb"})},
        {"lines holding line breaks", BuildLogic(nested)},
    };
    for (const auto &c : cases) {
        const std::string listText = DecodeLogic(c.data).Text("\r");
        EXPECT_EQ(DecodeLogicJoined(c.data, "\r"), listText) << c.what;
        EXPECT_EQ(DecodeLogicJoined(c.data, "\r\n"), DecodeLogic(c.data).Text("\r\n")) << c.what;
    }
}

TEST_F(DecodeLogicTest, JoinedTextRaisesTheListsError) {
    // A block of length 0 is a fatal error at the default error level.
    const Bytes data = BuildLogic({0xFF, 0x07, 5, 0xFF, 0, 0, 0});
    std::optional<AGIError> fromList, fromText;
    try {
        DecodeLogic(data);
    } catch (const AGIError &e) {
        fromList = e;
    }
    try {
        DecodeLogicJoined(data, "\r");
    } catch (const AGIError &e) {
        fromText = e;
    }
    ASSERT_TRUE(fromList && fromText);
    EXPECT_EQ(fromText->Number(), LibErrorNumber(688));
    EXPECT_EQ(fromText->Number(), fromList->Number());
    EXPECT_EQ(fromText->Source(), fromList->Source());
    EXPECT_EQ(fromText->Description(), fromList->Description());
}

} // namespace
} // namespace halvex::test
