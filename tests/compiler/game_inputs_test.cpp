// The inputs gathered for a compile hold the reserved defines as they are when they are gathered.

#include "compiler_fixture.h"

#include <memory>
#include <optional>

#include "base/library_state.h"
#include "compiler/compiler.h"
#include "halvex/words.h"
#include "logic/logic_state.h"
#include "logic/reserved_defines.h"

namespace halvex::testing {
namespace {

class GameInputs : public CompilerTest {
protected:
    // The old flag is read in the initialiser, before the body turns reserved names on, so the
    // destructor can put it back. The destructor also assigns the defines again, since a test may
    // leave one changed.
    GameInputs() : usedReservedNames_(State().UseReservedNames) { State().UseReservedNames = true; }
    ~GameInputs() override {
        State().UseReservedNames = usedReservedNames_;
        AssignReservedDefines();
    }

    // Whether `Source` compiles with inputs gathered now.
    static bool CompilesNow(const std::string &Source) {
        return CompileLogicSource(Source, GameCompileInputs(0)).Success;
    }

private:
    bool usedReservedNames_;
};

TEST_F(GameInputs, AChangedReservedDefineReachesLaterInputsOnly) {
    struct Case {
        int Group;
        size_t Index;
        const char *NewName;
        const char *Source; // uses the new name
    };
    const Case cases[] = {
        {1, 0, "roomNow", "roomNow = 3;\rreturn();"},
        {2, 0, "flagZero", "set(flagZero);\rreturn();"},
        {7, 4, "shade4", "v40 = shade4;\rreturn();"},
    };
    for (const Case &c : cases) {
        // A reference into the library's own table, so setting Name below changes what the next
        // GameCompileInputs gathers.
        TDefine &define = ReservedGroup(c.Group)[c.Index];
        const std::string oldName = define.Name;
        const CompileInputs before = GameCompileInputs(0);
        ASSERT_FALSE(CompilesNow(c.Source)) << c.NewName;

        define.Name = c.NewName;
        const CompileInputs after = GameCompileInputs(0);
        EXPECT_FALSE(CompileLogicSource(c.Source, before).Success)
            << c.NewName << ": inputs gathered before the change keep the old name";
        EXPECT_TRUE(CompileLogicSource(c.Source, after).Success) << c.NewName;

        // Putting the old name back affects new inputs only: the set gathered as `after` must go
        // on accepting the new name.
        define.Name = oldName;
        EXPECT_FALSE(CompilesNow(c.Source)) << c.NewName << ": the old name is back";
        EXPECT_TRUE(CompileLogicSource(c.Source, after).Success) << c.NewName;
    }
}

TEST_F(GameInputs, AChangedReservedValueReachesLaterInputs) {
    TDefine &red = LogicState().ColorDefs[4];
    const std::string name = red.Name;
    const CompileInputs before = GameCompileInputs(0);
    red.Value = "9";
    const CompileInputs after = GameCompileInputs(0);
    const std::string source = "v40 = " + name + ";\rreturn();";
    const CompileOutcome old = CompileLogicSource(source, before);
    const CompileOutcome changed = CompileLogicSource(source, after);
    ASSERT_TRUE(old.Success) << old.ErrorMessage;
    ASSERT_TRUE(changed.Success) << changed.ErrorMessage;
    ASSERT_GE(changed.Data.size(), 5u);
    // Bytes 0 and 1 are the length, 2 is the assignment command 03, 3 is variable 40 and 4 is the
    // assigned value, which is where the define's value shows.
    EXPECT_EQ(old.Data[4], 4);
    EXPECT_EQ(changed.Data[4], 9);
}

TEST_F(GameInputs, WordGroupReadsTheGamesWordsInDosText) {
    const std::shared_ptr<AGIWordList> saved = State().WordList;
    auto words = std::make_shared<AGIWordList>();
    words->NewWords();
    words->AddWord("lamp", 42);
    words->AddWord("\u00E9clair", 43); // éclair
    State().WordList = words;
    const CompileInputs inputs = GameCompileInputs(0);
    // Restored before the first assertion, so a failing one cannot leave the test list in the
    // shared state. The lookups below must still answer from the test list.
    State().WordList = saved;
    ASSERT_TRUE(inputs.WordGroup);
    struct Case {
        const char *word; // DOS bytes
        std::optional<int32_t> group;
    };
    // The octal escapes are the code page 437 bytes for é (\202) and É (\220). An octal escape
    // ends after three digits, while a hex one would swallow the c that follows. The word "a" has
    // group 0 without being added here.
    const Case cases[] = {
        {"lamp", 42},
        {"LaMP", 42},
        {"a", 0},
        {"\202clair", 43},
        {"\220CLAIR", 43},
        {"eclair", std::nullopt},
        {"lamps", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(inputs.WordGroup(c.word), c.group) << c.word;
}

} // namespace
} // namespace halvex::testing
