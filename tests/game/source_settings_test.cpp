// The logic source settings: per-object and shared options, the error boundaries, the reserved
// define lists by type and the validation of renamed reserved defines.

#include <gtest/gtest.h>

#include "base/library_state.h"
#include "base/property_file.h"
#include "game/game_fixture.h"
#include "halvex/game.h"
#include "halvex/inventory.h"
#include "halvex/source_settings.h"
#include "logic/logic_state.h"
#include "logic/source_settings.h"
#include "support/test_support.h"

namespace halvex {
namespace {

class SourceSettings : public ::testing::Test {
protected:
    // Renames are undone after every test so that none carries over to the next. This dereferences
    // the game's settings object, so a test must not leave the game without one.
    void TearDown() override { settings().ResetResDefines(); }
    AGILogicSourceSettings &settings() { return *game_.LogicSourceSettings(); }
    AGIGame game_;
};

TEST_F(SourceSettings, IndexBoundariesRaiseSubscriptOutOfRange) {
    EXPECT_EQ(settings().ArgTypePrefix(8), "c");
    EXPECT_EQ(settings().ArgTypePrefix(0), "");
    EXPECT_EQ(settings().ArgTypeName(5), "inventory item");
    // The first 9 is the index just past the last valid one, 8; the second is the error number
    // expected.
    HALVEX_EXPECT_AGI_ERROR(settings().ArgTypePrefix(9), 9);
    HALVEX_EXPECT_AGI_ERROR(settings().ArgTypeName(9), 9);

    // Warnings 5001 and 5107 are the two ends of the accepted range. Their neighbours 5000 and
    // 5108 must fail, and the setter checks the range just as the getter does.
    settings().IgnoreWarning(5001, true);
    settings().IgnoreWarning(5107, true);
    EXPECT_TRUE(settings().IgnoreWarning(5001));
    EXPECT_TRUE(settings().IgnoreWarning(5107));
    settings().IgnoreWarning(5001, false);
    settings().IgnoreWarning(5107, false);
    for (int32_t number : {5000, 5108, 0, -1})
        HALVEX_EXPECT_AGI_ERROR(settings().IgnoreWarning(number), 9);
    HALVEX_EXPECT_AGI_ERROR(settings().IgnoreWarning(5108, true), 9);

    // A rename changes Name only; Default keeps the original, which is what a reset or a failed
    // validation can go back to.
    settings().ResDef(1, 26, "lastVar");
    EXPECT_EQ(settings().ResDefByGrp(1)[26].Name, "lastVar");
    EXPECT_EQ(settings().ResDefByGrp(1)[26].Default, "monitorType");
    struct Bad {
        int16_t Group, Index;
    };
    // The indexes 27 and 6 equal the sizes of groups 1 and 8, so each is one past the end. Groups
    // 0 and 9 lie just outside the valid 1 to 8.
    for (const Bad &bad : {Bad{1, 27}, Bad{0, 0}, Bad{9, 0}, Bad{2, -1}, Bad{8, 6}})
        HALVEX_EXPECT_AGI_ERROR(settings().ResDef(bad.Group, bad.Index, "x"), 9);
    for (int16_t group : {0, 9, -1})
        HALVEX_EXPECT_AGI_ERROR(settings().ResDefByGrp(group), 9);
}

TEST_F(SourceSettings, SourceExtensionIsSharedAndResetByANewObject) {
    // A missing leading dot is added, and one that is there is not doubled. An empty extension
    // raises error 5 and leaves the earlier value in place.
    settings().SourceExt("txt");
    EXPECT_EQ(settings().SourceExt(), ".txt");
    settings().SourceExt(".abc");
    EXPECT_EQ(settings().SourceExt(), ".abc");
    HALVEX_EXPECT_AGI_ERROR(settings().SourceExt(""), 5);
    EXPECT_EQ(settings().SourceExt(), ".abc");

    settings().ErrorLevel(leLow);
    // Merely constructing another object puts the shared extension back to .lgc, also for the
    // first object. The error level belongs to each object, so leLow survives there while the new
    // one starts at leHigh.
    AGILogicSourceSettings other;
    EXPECT_EQ(settings().SourceExt(), ".lgc");
    EXPECT_EQ(settings().ErrorLevel(), leLow);
    EXPECT_EQ(other.ErrorLevel(), leHigh);
    // Shared options are the same through every object.
    other.ReservedAsText(true);
    EXPECT_TRUE(settings().ReservedAsText());
    other.ReservedAsText(false);
}

TEST_F(SourceSettings, CurrentOptionsFollowTheGamesObject) {
    settings().SpecialSyntax(true);
    settings().ErrorLevel(leMedium);
    EXPECT_TRUE(CurrentSpecialSyntax());
    EXPECT_EQ(CurrentErrorLevel(), leMedium);
    // The current options are read through the game's settings object at the time of the call, so
    // a replacement takes effect at once, with its own defaults.
    game_.LogicSourceSettings(std::make_shared<AGILogicSourceSettings>());
    EXPECT_FALSE(CurrentSpecialSyntax());
    EXPECT_EQ(CurrentErrorLevel(), leHigh);
    // With no settings object the option queries must still answer, and answer false, instead of
    // dereferencing null.
    game_.LogicSourceSettings(nullptr);
    EXPECT_FALSE(CurrentElseAsGoto());
    EXPECT_FALSE(CurrentShowAllMessages());
    // TearDown resets the defines through the game's settings object, so one must be in place
    // again before the test ends.
    game_.LogicSourceSettings(std::make_shared<AGILogicSourceSettings>());
}

TEST_F(SourceSettings, ReservedDefinesByType) {
    // The numeric list joins groups 3 to 7 in order and ends with the one number of group 8: 5 + 9
    // + 5 + 9 + 16 + 1 = 45. The checked indexes 0, 5, 14 and 19 are where groups 3, 4, 5 and 6
    // begin; 43 ends group 7.
    const auto numbers = settings().ReservedDefines(atNum);
    ASSERT_EQ(numbers.size(), 45u);
    EXPECT_EQ(numbers[0].Name, "NOT_HIT");
    EXPECT_EQ(numbers[5].Name, "STOPPED");
    EXPECT_EQ(numbers[14].Name, "CGA");
    EXPECT_EQ(numbers[19].Name, "PC");
    EXPECT_EQ(numbers[43].Name, "WHITE");
    EXPECT_EQ(numbers[44].Name, "numberOfItems");
    EXPECT_EQ(numbers[44].Value, "0");
    EXPECT_EQ(settings().ReservedDefines(atVar).size(), 27u);
    EXPECT_EQ(settings().ReservedDefines(atFlag).size(), 18u);
    const auto ego = settings().ReservedDefines(atSObj);
    ASSERT_EQ(ego.size(), 1u);
    EXPECT_EQ(ego[0].Value, "o0");
    EXPECT_EQ(settings().ReservedDefines(atStr)[0].Value, "s0");
    const auto texts = settings().ReservedDefines(atDefStr);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[2].Name, "gameID");
    EXPECT_EQ(texts[2].Value, "\"\"");
    EXPECT_EQ(texts[2].Type, atDefStr);
    // A type without reserved defines gives a single blank entry, so a caller cannot take a
    // nonempty list as proof that a define exists. Only a value outside the known types gives an
    // empty list.
    for (ArgTypeEnum type : {atMsg, atIObj, atWord, atCtrl, atVocWrd}) {
        const auto one = settings().ReservedDefines(type);
        ASSERT_EQ(one.size(), 1u);
        EXPECT_TRUE(one[0].Name.empty());
        EXPECT_TRUE(one[0].Value.empty());
    }
    EXPECT_TRUE(settings().ReservedDefines(static_cast<ArgTypeEnum>(11)).empty());
}

TEST_F(SourceSettings, ValidateResDefsResetsInvalidNames) {
    EXPECT_TRUE(settings().ValidateResDefs());
    struct Case {
        const char *Name;
        bool Valid;
    };
    // Names are compared without regard to case, as CURRENTROOM and Said show. A prefix letter
    // followed by digits reads as an argument, so v12 fails, while v alone and var12 pass.
    const Case cases[] = {
        {"CURRENTROOM", false}, // another reserved define's name
        {"v12", false},
        {"M3", false},
        {"v", true},
        {"var12", true},
        {"has blank", false},
        {"has-hyphen", false},
        {"", false},
        {"42", false},
        {"print", false},
        {"Said", false},
        {"ELSE", false},
        {"new\tname", false},
        {"bell\x07", false},
        {"under_score.ok", true},
        {"STOPPED", false}, // a direction's name stands for 0, not for f0
    };
    for (const Case &c : cases) {
        // Validation both reports and repairs: a bad name makes it return false and puts the
        // default back, while a good name stays. The name is then set to its default by hand,
        // since valid cases would otherwise remain for the next round.
        settings().ResDef(2, 0, c.Name);
        EXPECT_EQ(settings().ValidateResDefs(), c.Valid) << c.Name;
        EXPECT_EQ(settings().ResDefByGrp(2)[0].Name, c.Valid ? c.Name : "onWater") << c.Name;
        settings().ResDef(2, 0, "onWater");
        EXPECT_TRUE(ValidateResDef(settings().ResDefByGrp(2)[0]));
    }
}

TEST_F(SourceSettings, NumericGroupsMayShareANameForTheSameNumber) {
    // A shared name is judged by the number it stands for. UP for 1 in both groups is no conflict,
    // but at index 2 it would mean 1 and 2 at once, so that entry goes back to its default.
    settings().ResDef(3, 1, "UP"); // TOP_EDGE is 1, as UP of the directions
    EXPECT_TRUE(settings().ValidateResDefs());
    settings().ResDef(3, 2, "UP"); // RIGHT_EDGE is 2
    EXPECT_FALSE(settings().ValidateResDefs());
    EXPECT_EQ(settings().ResDefByGrp(3)[2].Name, "RIGHT_EDGE");
}

class SourceSettingsGame : public test::GameInTempDirTest {};

TEST_F(SourceSettingsGame, UseReservedNamesIsWrittenToTheOpenGame) {
    // The setting is stored in the open game's property list, so a game must exist before the
    // option is changed.
    game_.NewGame("TEST", "2.917", dir_.dir(), "src");
    auto settings = game_.LogicSourceSettings();
    settings->UseReservedNames(true);
    EXPECT_TRUE(settings->UseReservedNames());
    // The fallback is blank, so a setting that was never written fails the comparison instead of
    // passing by default.
    EXPECT_EQ(ReadSettingString(State().GamePropList.get(), "General", "UseResNames", ""), "True");
    settings->UseReservedNames(false);
    EXPECT_EQ(ReadSettingString(State().GamePropList.get(), "General", "UseResNames", ""), "False");
    const auto texts = settings->ReservedDefines(atDefStr);
    // With a game open, gameID takes its value from the game, and the quotes belong to the value.
    // Likewise numberOfItems, last in the numeric list, follows the inventory count.
    EXPECT_EQ(texts[2].Value, "\"TEST\"");
    const auto numbers = settings->ReservedDefines(atNum);
    EXPECT_EQ(numbers[44].Value, std::to_string(game_.InventoryObjects()->Count()));
}

} // namespace
} // namespace halvex
