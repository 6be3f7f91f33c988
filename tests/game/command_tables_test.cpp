// The command tables as the host sees them, and how an interpreter version adapts them.

#include <gtest/gtest.h>

#include "game/game_fixture.h"
#include "halvex/commands.h"
#include "halvex/game.h"
#include "logic/commands.h"
#include "logic/logic_state.h"
#include "support/test_support.h"

namespace halvex {
namespace {

TEST(CommandTables, FreshGameObjectHasAllRowsInRange) {
    AGIGame game;
    EXPECT_EQ(game.Commands()->Count(), 182);
    EXPECT_EQ(game.Commands()->AGICommand(182).Name, "adj.ego.move.to.x.y");
    // Count() is also the highest number that can be asked for: 19 still answers, and 20 raises
    // error 9.
    EXPECT_EQ(game.TestCommands()->Count(), 19);
    const CommandStruct last = game.TestCommands()->TestCmd(19);
    EXPECT_EQ(last.Name, "unknowntest19");
    EXPECT_EQ(last.ArgCount, 0);
    HALVEX_EXPECT_AGI_ERROR(game.TestCommands()->TestCmd(20), 9);
    // The host can read these source names, so their spelling and case are fixed.
    EXPECT_EQ(game.Commands()->strErrSource, "Halvex.agiCommandInfo");
    EXPECT_EQ(game.TestCommands()->strErrSource, "Halvex.agiTestCommands");
}

TEST(CommandTables, RowsCarryNamesCountsAndTypes) {
    AGIGame game;
    const auto commands = game.Commands();
    const CommandStruct moveObj = commands->AGICommand(82);
    EXPECT_EQ(moveObj.Name, "move.obj.v");
    ASSERT_EQ(moveObj.ArgCount, 5);
    const ArgTypeEnum expected[] = {atSObj, atVar, atVar, atVar, atFlag};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(moveObj.ArgType[i], expected[i]) << i;
    // Slots from ArgCount onwards read as atNum, so callers must go by ArgCount and not by the
    // slot's type.
    EXPECT_EQ(moveObj.ArgType[5], atNum);
    const CommandStruct showMouse = commands->AGICommand(178);
    EXPECT_EQ(showMouse.Name, "show.mouse");
    EXPECT_EQ(showMouse.ArgCount, 1);
    EXPECT_EQ(showMouse.ArgType[0], atNum);
    EXPECT_EQ(commands->AGICommand(122).ArgCount, 7);
    EXPECT_EQ(commands->AGICommand(116).ArgType[1], atWord);
    EXPECT_EQ(commands->AGICommand(121).ArgType[2], atCtrl);
    EXPECT_EQ(game.TestCommands()->TestCmd(10).ArgType[0], atIObj);
    EXPECT_EQ(game.TestCommands()->TestCmd(14).ArgCount, 0); // said reads its own arguments
    EXPECT_EQ(game.TestCommands()->TestCmd(15).ArgType[1], atStr);
}

TEST(CommandTables, ChangingACopiedRowLeavesTheTable) {
    AGIGame game;
    // AGICommand hands out a copy of the row. Returning a reference to the table would let a host
    // change a command for everyone.
    CommandStruct copy = game.Commands()->AGICommand(101);
    copy.Name = "changed";
    copy.ArgCount = 6;
    EXPECT_EQ(game.Commands()->AGICommand(101).Name, "print");
    EXPECT_EQ(game.Commands()->AGICommand(101).ArgCount, 1);
}

// What is expected for one interpreter version: QuitArgs is the argument count of command 134,
// PrintAtArgs that of commands 151 and 152, and ActionMax the highest action number available.
struct VersionCase {
    const char *Version;
    int QuitArgs;
    int PrintAtArgs;
    int ActionMax;
};

class CorrectCommandsTest : public ::testing::TestWithParam<VersionCase> {};

TEST_P(CorrectCommandsTest, AppliesTheVersion) {
    AGIGame game;
    const VersionCase &c = GetParam();
    // The call takes no game: it changes tables in the library state, and the game object created
    // before it sees the result through Commands().
    CorrectCommands(c.Version);
    const auto commands = game.Commands();
    EXPECT_EQ(commands->Count(), c.ActionMax);
    EXPECT_EQ(commands->AGICommand(134).ArgCount, c.QuitArgs);
    EXPECT_EQ(commands->AGICommand(151).ArgCount, c.PrintAtArgs);
    EXPECT_EQ(commands->AGICommand(152).ArgCount, c.PrintAtArgs);
    // The last permitted row must be the same one in the host's view and in the internal table,
    // which catches an index shifted by one.
    EXPECT_EQ(commands->AGICommand(c.ActionMax).Name,
              LogicState().ActionCmdTable[c.ActionMax].Name);
    // One past the limit must fail. The highest limit here is 181, so the sum still fits the byte
    // parameter.
    HALVEX_EXPECT_AGI_ERROR(commands->AGICommand(static_cast<uint8_t>(c.ActionMax + 1)), 9);
}

// The limits rise from 155 to 181 and fall back to 155 in the last two cases, so applying a
// version must also undo what the one before it set. The argument counts change at different
// versions: quit gains its argument by 2.272, the other two commands their fourth by 2.411.
INSTANTIATE_TEST_SUITE_P(
    KnownVersions, CorrectCommandsTest,
    ::testing::Values(VersionCase{"2.089", 0, 3, 155}, VersionCase{"2.272", 1, 3, 161},
                      VersionCase{"2.411", 1, 4, 169}, VersionCase{"2.425", 1, 4, 169},
                      VersionCase{"2.426", 1, 4, 169}, VersionCase{"2.435", 1, 4, 169},
                      VersionCase{"2.439", 1, 4, 169}, VersionCase{"2.440", 1, 4, 169},
                      VersionCase{"2.915", 1, 4, 173}, VersionCase{"2.917", 1, 4, 173},
                      VersionCase{"2.936", 1, 4, 175}, VersionCase{"3.002086", 1, 4, 177},
                      VersionCase{"3.002098", 1, 4, 181}, VersionCase{"3.002102", 1, 4, 181},
                      VersionCase{"3.002107", 1, 4, 181}, VersionCase{"3.002149", 1, 4, 181},
                      // Text without a number counts as the oldest version.
                      VersionCase{"abc", 0, 3, 155}, VersionCase{"", 0, 3, 155}));

TEST(CommandTables, OldestVersionEndsAtSetUpperLeft) {
    AGIGame game;
    CorrectCommands("2.089");
    // The limit is inclusive: 155 itself can still be asked for.
    EXPECT_EQ(game.Commands()->AGICommand(155).Name, "set.upper.left");
    HALVEX_EXPECT_AGI_ERROR(game.Commands()->AGICommand(156), 9);
}

class CommandTablesGameTest : public test::GameInTempDirTest {};

TEST_F(CommandTablesGameTest, OpeningASampleGameAppliesItsVersion) {
    HALVEX_COPY_GAME_OR_SKIP("demoquest-v3", dir_.path());
    // Leaves the tables at 155 commands and quit without arguments, so the values checked below
    // can only come from opening the game.
    CorrectCommands("2.089");
    game_.OpenGameDIR(dir_.dir());
    EXPECT_EQ(game_.InterpreterVersion(), "3.002149");
    EXPECT_EQ(game_.Commands()->Count(), 181);
    EXPECT_EQ(game_.Commands()->AGICommand(134).ArgCount, 1);
}

} // namespace
} // namespace halvex
