// The logic collection of a game: adding, renumbering and marking every logic for compiling.

#include <gtest/gtest.h>

#include <filesystem>

#include "base/library_state.h"
#include "base/property_file.h"
#include "game/game_fixture.h"
#include "halvex/error_ids.h"
#include "halvex/game.h"
#include "halvex/logic.h"
#include "halvex/stringlist.h"
#include "logic/logic_internal.h"
#include "support/test_support.h"

namespace halvex {
namespace {

namespace fs = std::filesystem;

// Compares whole lines, brackets included, so Logic7 does not match [Logic70]. The cast is there
// because StringLine is called on a non-const list; nothing is changed.
bool HasSection(const std::string &section) {
    const StringList &list = *State().GamePropList;
    for (int32_t i = 0; i < list.Count(); ++i)
        if (const_cast<StringList &>(list).StringLine(i) == "[" + section + "]")
            return true;
    return false;
}

std::string Prop(const std::string &section, const std::string &key) {
    return ReadSettingString(State().GamePropList.get(), section, key, "<none>");
}

// Every test starts with a new version 2 game whose only logic is number 0. Since it owns the
// Logic0 ID, the tests can use it as the logic already in the way.
class LogicsTest : public test::GameInTempDirTest {
protected:
    void SetUp() override {
        GameInTempDirTest::SetUp();
        game_.NewGame("LOGS", "2.917", dir_.dir(), "src");
        logics_ = game_.Logics();
    }
    std::shared_ptr<AGILogics> logics_;
};

TEST(LogicsAlone, EmptyCollection) {
    AGIGame game;
    AGILogics logics;
    // An empty collection gives -1 because 0 is a valid logic number.
    EXPECT_EQ(logics.Max(), -1);
    EXPECT_EQ(logics.Count(), 0);
    HALVEX_EXPECT_AGI_ERROR(logics.Item(3), LibErrorNumber(err::InvalidResourceNumber));
    HALVEX_EXPECT_AGI_ERROR(logics.Remove(3), LibErrorNumber(err::InvalidResourceNumber));
}

TEST_F(LogicsTest, AddNumbersATakenDefaultID) {
    // Logic 0 takes the default ID of number 12, so Add has to put a suffix on it.
    logics_->Item(0)->ID("Logic12");
    auto first = logics_->Add(12);
    EXPECT_EQ(first->ID(), "Logic12_1");
    logics_->Remove(12);
    // Logic12 and Logic12_1 are now both taken, by logics 0 and 5, so the next Add counts on to
    // _2.
    logics_->Add(5)->ID("Logic12_1");
    EXPECT_EQ(logics_->Add(12)->ID(), "Logic12_2");
    EXPECT_EQ(Prop("Logic12", "ID"), "Logic12_2");
    EXPECT_EQ(logics_->Max(), 12);
}

TEST_F(LogicsTest, AddOfATakenNumberChangesNothing) {
    // The count and the existing ID show that the number is checked before anything is changed.
    const int32_t count = logics_->Count();
    HALVEX_EXPECT_AGI_ERROR(logics_->Add(0), LibErrorNumber(602));
    EXPECT_EQ(logics_->Count(), count);
    EXPECT_EQ(logics_->Item(0)->ID(), "Logic0");
}

TEST_F(LogicsTest, AddCopiesAStandAloneLogic) {
    auto alone = std::make_shared<AGILogic>();
    alone->ID("Intro");
    alone->Description("the start");
    // The text and the bytes set next do not belong together: one prints, the other sets a flag.
    // Each must therefore be copied for itself, not derived from the other.
    alone->SourceText("print(\"hi\");");
    alone->SetData({3, 0, 0x0C, 0x05, 0x00, 0, 2, 0});
    auto added = logics_->Add(7, alone);
    // Add returns a new object that belongs to the game. The one passed in stays outside it and
    // can still be used.
    EXPECT_NE(added, alone);
    EXPECT_EQ(added->ID(), "Intro");
    EXPECT_EQ(added->Description(), "the start");
    EXPECT_EQ(added->SourceText(), "print(\"hi\");");
    EXPECT_EQ(added->AllData(), (std::vector<uint8_t>{3, 0, 0x0C, 0x05, 0x00, 0, 2, 0}));
    EXPECT_TRUE(added->InGame());
    EXPECT_FALSE(alone->InGame());
    EXPECT_EQ(Prop("Logic7", "Description"), "the start");
    EXPECT_FALSE(added->IsDirty());
}

TEST_F(LogicsTest, RenumberCarriesTheDefaultIDAndItsSourceFile) {
    auto logic = logics_->Add(5);
    logic->Load();
    logic->SaveSource();
    // Renumber must leave an unloaded logic unloaded, which is checked below; the second part does
    // the same with a loaded one.
    logic->Unload();
    const std::string resDir = game_.ResDir();
    ASSERT_TRUE(fs::exists(resDir + "Logic5.lgc"));
    logics_->Renumber(5, 7);
    EXPECT_EQ(logic->Number(), 7);
    // The ID was the default for number 5, so it becomes the default for 7, and the source file
    // and property section move along with it.
    EXPECT_EQ(logic->ID(), "Logic7");
    EXPECT_FALSE(fs::exists(resDir + "Logic5.lgc"));
    EXPECT_TRUE(fs::exists(resDir + "Logic7.lgc"));
    EXPECT_FALSE(logic->Loaded());
    EXPECT_TRUE(HasSection("Logic7"));
    EXPECT_FALSE(HasSection("Logic5"));
    EXPECT_EQ(Prop("Logic7", "CRC32"), CRCText(logic->CRC()));

    // An ID that is not the default is no longer tied to the number, so neither it nor its source
    // file changes.
    logic->ID("Intro");
    logic->Load();
    logic->SaveSource();
    logics_->Renumber(7, 8);
    EXPECT_EQ(logic->ID(), "Intro");
    EXPECT_TRUE(fs::exists(resDir + "Intro.lgc"));
    EXPECT_TRUE(logic->Loaded()) << "a logic loaded before stays loaded";

    // Renumbering to the same number is accepted and does nothing, even though that number is in
    // use.
    logics_->Renumber(8, 8);
    EXPECT_EQ(logic->Number(), 8);
    logics_->Add(6);
    HALVEX_EXPECT_AGI_ERROR(logics_->Renumber(8, 6), LibErrorNumber(err::RenumberInUse));
    EXPECT_EQ(logics_->Item(8), logic);
}

TEST_F(LogicsTest, MarkAllAsDirtyClearsEveryCompiledCRC) {
    auto logic = logics_->Add(3);
    logic->Load();
    EXPECT_TRUE(logic->Compiled());
    // Setting the compiled CRC to 0 makes it differ from the CRC of the text, so Compiled() turns
    // false without a change to text or bytes.
    logics_->MarkAllAsDirty();
    EXPECT_EQ(Prop("Logic0", "CompCRC32"), "&H0");
    EXPECT_EQ(Prop("Logic3", "CompCRC32"), "&H0");
    EXPECT_FALSE(logic->Compiled());
    const std::string saved = test::ReadFileText(State().GamePropList->StringLine(0));
    EXPECT_NE(saved.find("CompCRC32 = &H0"), std::string::npos);
}

TEST_F(LogicsTest, FailedAddLeavesCollectionDirAndProperties) {
    // Kept to show that a failed Add leaves the directory file as it was, byte for byte.
    const auto logDir = test::ReadFileBytes(dir_.path() / "LOGDIR");
    // A VOL file that cannot be written makes the save of the new logic fail.
    fs::remove(dir_.path() / "VOL.0");
    fs::create_directory(dir_.path() / "VOL.0");
    const int32_t count = logics_->Count();
    try {
        logics_->Add(9);
        ADD_FAILURE() << "no error";
    } catch (const AGIError &e) {
        // The caller gets the Add error, whatever went wrong underneath; the description is
        // printed to help find the cause.
        EXPECT_EQ(e.Number(), LibErrorNumber(err::LogicsAddError)) << e.Description();
    }
    EXPECT_EQ(logics_->Count(), count);
    EXPECT_FALSE(logics_->Exists(9));
    EXPECT_FALSE(HasSection("Logic9"));
    EXPECT_EQ(test::ReadFileBytes(dir_.path() / "LOGDIR"), logDir);
}

} // namespace
} // namespace halvex
