// The reserved define groups and their reset.

#include <gtest/gtest.h>

#include "halvex/game.h"
#include "halvex/source_settings.h"
#include "logic/logic_state.h"
#include "logic/reserved_defines.h"

namespace halvex {
namespace {

TEST(ReservedDefines, GroupsHaveTheirSizesTypesAndValues) {
    AGIGame game;
    // Renames and reserved values are read through the settings object, so the test needs no open
    // game.
    const auto settings = game.LogicSourceSettings();
    struct GroupCase {
        int16_t Group;
        size_t Count;
        ArgTypeEnum Type;
        const char *FirstName;
        const char *FirstValue;
    };
    // Type is compared with the first entry only, because a group may mix types: group 8 starts
    // with an atSObj and ends with an atStr.
    const GroupCase cases[] = {
        {1, 27, atVar, "currentRoom", "v0"}, {2, 18, atFlag, "onWater", "f0"},
        {3, 5, atNum, "NOT_HIT", "0"},       {4, 9, atNum, "STOPPED", "0"},
        {5, 5, atNum, "CGA", "0"},           {6, 9, atNum, "PC", "0"},
        {7, 16, atNum, "BLACK", "0"},        {8, 6, atSObj, "ego", "o0"},
    };
    for (const GroupCase &c : cases) {
        const std::vector<TDefine> group = settings->ResDefByGrp(c.Group);
        ASSERT_EQ(group.size(), c.Count) << c.Group;
        EXPECT_EQ(group[0].Name, c.FirstName);
        EXPECT_EQ(group[0].Value, c.FirstValue);
        EXPECT_EQ(group[0].Type, c.Type);
        // With nothing renamed, every define still carries its default name.
        for (const TDefine &define : group)
            EXPECT_EQ(define.Default, define.Name);
    }
    // Group 1 has 27 entries, so index 26 is the last; the value follows the index here, as v26
    // does.
    const auto vars = settings->ResDefByGrp(1);
    EXPECT_EQ(vars[26].Name, "monitorType");
    EXPECT_EQ(vars[26].Value, "v26");
    const auto colors = settings->ResDefByGrp(7);
    EXPECT_EQ(colors[15].Name, "WHITE");
    EXPECT_EQ(colors[15].Value, "15");
    const auto info = settings->ResDefByGrp(8);
    EXPECT_EQ(info[3].Name, "gameID");
    EXPECT_EQ(info[3].Type, atDefStr);
    EXPECT_EQ(info[4].Type, atNum);
    EXPECT_EQ(info[5].Name, "inputPrompt");
    EXPECT_EQ(info[5].Value, "s0");
    EXPECT_EQ(info[5].Type, atStr);
}

TEST(ReservedDefines, LastFlagStandsForF20) {
    AGIGame game;
    const auto flags = game.LogicSourceSettings()->ResDefByGrp(2);
    // At index 16 the value still matches the index; the next entry leaves out f17 to f19 and
    // stands for f20. Code that built the flag number from the index would be wrong for this last
    // entry only at the jump.
    EXPECT_EQ(flags[16].Name, "noPromptRestart");
    EXPECT_EQ(flags[16].Value, "f16");
    EXPECT_EQ(flags[17].Name, "forceAutoloop");
    EXPECT_EQ(flags[17].Value, "f20");
}

TEST(ReservedDefines, ResetRestoresNamesAndKeepsGameTexts) {
    AGIGame game;
    const auto settings = game.LogicSourceSettings();
    settings->ResDef(1, 0, "room");
    // These values go straight into the shared logic state, since no game is open to supply them.
    // The reset must put back the name of variable 0 yet leave both values alone; the quotes are
    // part of the version text.
    LogicState().GameInfoDefs[giGameVersionMsg].Value = "\"1.0\"";
    LogicState().GameInfoDefs[giNumberOfItems].Value = "7";
    settings->ResetResDefines();
    const auto vars = settings->ResDefByGrp(1);
    EXPECT_EQ(vars[0].Name, "currentRoom");
    EXPECT_EQ(vars[0].Default, "currentRoom");
    EXPECT_EQ(LogicState().GameInfoDefs[giGameVersionMsg].Value, "\"1.0\"");
    EXPECT_EQ(LogicState().GameInfoDefs[giNumberOfItems].Value, "7");
}

} // namespace
} // namespace halvex
