// Argument texts in plain and named mode: reserved names, flag 20 by version, inventory items.

#include "logic/decoder_fixture.h"

namespace halvex::test {
namespace {

using Lines = std::vector<std::string>;
using Bytes = std::vector<uint8_t>;

// Only the first decoded line is returned, so this suits actions whose text alone matters; a
// warning would stand on the second line and be dropped.
std::string Line(const Bytes &action, const DecodeInputs &in) {
    Bytes code = action;
    // Byte 0 decodes as return(); and ends the logic after the action.
    code.push_back(0);
    return CodeLines(Decoded(BuildLogic(code), in)).front();
}

TEST(DecoderArguments, PlainMarkers) {
    const DecodeInputs in = TestInputs();
    EXPECT_EQ(Line({4, 6, 27}, in), "assignv(v6, v27);");
    EXPECT_EQ(Line({12, 20}, in), "set(f20);");
    EXPECT_EQ(Line({33, 0}, in), "animate.obj(o0);");
    // The word argument counts from one in the text: its byte 0 is written w1, while the string
    // byte 0 stays s0.
    EXPECT_EQ(Line({116, 0, 0}, in), "word.to.string(s0, w1);");
    EXPECT_EQ(Line({92, 3}, in), "get(i3);");
}

TEST(DecoderArguments, NamedReservedNames) {
    DecodeInputs in = TestInputs("3.002149");
    in.NamedMode = true;
    EXPECT_EQ(Line({4, 6, 27}, in), "assignv(egoDir, v27);");
    EXPECT_EQ(Line({12, 20}, in), "set(forceAutoloop);");
    EXPECT_EQ(Line({12, 17}, in), "set(f17);");
    EXPECT_EQ(Line({12, 16}, in), "set(noPromptRestart);");
    EXPECT_EQ(Line({33, 0}, in), "animate.obj(ego);");
    EXPECT_EQ(Line({117, 0}, in), "parse(inputPrompt);");
    EXPECT_EQ(Line({3, 6, 3}, in), "assignn(egoDir, 3);");
    // Just the version text changes; the tables and reserved names stay those built for 3.002149,
    // so this text alone decides whether flag 20 is written by name.
    in.InterpreterVersion = "2.936";
    EXPECT_EQ(Line({12, 20}, in), "set(f20);");
}

TEST(DecoderArguments, RenamedReservedNamesAreUsed) {
    DecodeInputs in = TestInputs();
    in.NamedMode = true;
    std::vector<TDefine> gameInfo(in.Reserved.GameInfo.begin(), in.Reserved.GameInfo.end());
    std::vector<TDefine> vars(in.Reserved.Vars.begin(), in.Reserved.Vars.end());
    // Reserved refers to these vectors instead of copying them, so the edits below reach the next
    // decode and the vectors must outlive it. Editing copies leaves the tables shared with other
    // tests as they are.
    in.Reserved.GameInfo = gameInfo;
    in.Reserved.Vars = vars;
    gameInfo[0].Name = "hero";
    EXPECT_EQ(Line({33, 0}, in), "animate.obj(hero);");
    // An emptied name falls back to the marker.
    gameInfo[0].Name.clear();
    EXPECT_EQ(Line({33, 0}, in), "animate.obj(o0);");
    vars[6].Name.clear();
    EXPECT_EQ(Line({4, 6, 6}, in), "assignv(v6, v6);");
}

TEST(DecoderArguments, InventoryItems) {
    DecodeInputs in = TestInputs();
    in.NamedMode = true;
    in.Game.Loaded = true;
    in.Game.InventoryLoaded = true;
    in.Game.Inventory = {{"?", false},         {"key", true}, {"lamp", false},
                         {"lamp", false},      {"?", true},   {"a \"red\" gem", true},
                         {"back\\slash", true}};
    struct Case {
        uint8_t item;
        std::string line;
        std::string warning;
    };
    // Items 2 and 3 share the name lamp and carry false, so the marker is kept. Item 4 is refused
    // for its name '?' although it carries true, and item 6 gets the marker for its backslash
    // without a warning.
    const Case cases[] = {
        {1, "get(\"key\");", ""},
        {2, "get(i2);", "[ WARNING: non-unique object: 'lamp'"},
        {4, "get(i4);", "[ WARNING: reference to invalid inventory object ('?')"},
        {5, "get(\"a \\\"red\\\" gem\");", ""},
        {6, "get(i6);", ""},
    };
    for (const auto &c : cases) {
        const Lines code = CodeLines(Decoded(BuildLogic({92, c.item, 0}), in));
        EXPECT_EQ(code.front(), c.line);
        // Three lines are the action, its warning and return(); two mean that no warning was
        // written.
        EXPECT_EQ(code.size() == 3 ? code[1] : "", c.warning) << int(c.item);
    }
    // The list holds items 0 to 6, so 7 is the first index past it.
    EXPECT_EQ(DecodeError(BuildLogic({92, 7, 0}), in), "Unknown inventory item (7)");
    in.ErrorLevel = leMedium;
    EXPECT_EQ(CodeLines(Decoded(BuildLogic({92, 7, 0}), in)),
              (Lines{"get(i7);", "[ WARNING: unknown inventory item: 7", "return();"}));
    in.ErrorLevel = leLow;
    EXPECT_EQ(CodeLines(Decoded(BuildLogic({92, 2, 0}), in)), (Lines{"get(i2);", "return();"}));
    // No game open, or no inventory loaded: always the marker.
    in.Game.InventoryLoaded = false;
    EXPECT_EQ(Line({92, 1}, in), "get(i1);");
    in.Game = DecodeGame{};
    EXPECT_EQ(Line({92, 1}, in), "get(i1);");
}

} // namespace
} // namespace halvex::test
