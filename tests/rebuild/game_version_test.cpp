// Setting the interpreter version of a game object: the version and its family, the refused
// versions, the property key of an open game, and the command tables it adapts.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "base/library_state.h"
#include "game/game_fixture.h"
#include "halvex/commands.h"
#include "halvex/game.h"
#include "support/test_support.h"

namespace halvex {
namespace {

using test::ReadFileText;

class GamePropertiesTest : public test::GameInTempDirTest {
protected:
    void SetUp() override {
        GameInTempDirTest::SetUp();
        State().InterpreterVersion.clear();
    }
    void OpenV2() {
        test::MakeV2Game(dir_.path());
        game_.OpenGameDIR(dir_.dir());
    }
};

TEST_F(GamePropertiesTest, InterpreterVersion) {
    EXPECT_EQ(game_.InterpreterVersion(), "2.917");
    game_.InterpreterVersion("2.936");
    EXPECT_EQ(game_.InterpreterVersion(), "2.936");
    game_.InterpreterVersion("3.002149");
    EXPECT_TRUE(State().IsV3);
    for (auto [bad, id] : std::vector<std::pair<const char *, int>>{
             {"2.9", 543}, {"3", 543}, {"4.0", 597}, {"1.0", 597}, {"", 597}}) {
        HALVEX_EXPECT_AGI_ERROR(game_.InterpreterVersion(bad), LibErrorNumber(id));
        EXPECT_EQ(game_.InterpreterVersion(), "3.002149") << bad;
    }

    OpenV2();
    game_.InterpreterVersion("2.440");
    EXPECT_EQ(game_.InterpreterVersion(), "2.440");
    EXPECT_FALSE(State().IsV3);
    EXPECT_NE(ReadFileText(dir_.path() / "AGI.mox").find("Interpreter = 2.440"), std::string::npos);
}

class CommandTablesGameTest : public test::GameInTempDirTest {};

TEST_F(CommandTablesGameTest, NewGameAndVersionChangeApplyTheVersion) {
    game_.NewGame("TEST", "2.272", dir_.dir(), "src");
    EXPECT_EQ(game_.Commands()->Count(), 161);
    EXPECT_EQ(game_.Commands()->AGICommand(151).ArgCount, 3);
    game_.InterpreterVersion("2.936");
    EXPECT_EQ(game_.Commands()->Count(), 175);
    EXPECT_EQ(game_.Commands()->AGICommand(151).ArgCount, 4);
    // Closing leaves the last version applied.
    game_.CloseGame();
    EXPECT_EQ(game_.Commands()->Count(), 175);
}

} // namespace
} // namespace halvex
