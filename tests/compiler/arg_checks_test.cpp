// The argument checks of the action commands: for every check, a statement that trips it alone,
// and the error or the warnings, with their texts, that it gives at each error level.

#include "compiler_fixture.h"

#include <optional>

#include "base/errors.h"

namespace halvex::testing {
namespace {

// One message with its "%1" to "%3" values.
struct Finding {
    // Number of the message in the string resources. For a warning it is also the number that
    // stands before the first bar of the reported text.
    int Id;
    // Values a message does not use stay empty, so Finding{4118} is enough for a text without
    // placeholders.
    const char *A1 = "";
    const char *A2 = "";
    const char *A3 = "";

    // The text is loaded from the resources on each call, so these tests check which message is
    // given and with which values, not its wording. Finding{4140, "2", "1", "3"} names cel 2, loop
    // 1 and view 3, in that order.
    std::string Text() const { return FormatMessage(LoadResString(Id), A1, A2, A3); }
};

// One table row, compiled at three levels: call(5), for example, fails at leHigh with 4156,
// compiles at leMedium with warning 5076 and is silent at leLow. A row without an error expects
// the same warnings at leHigh as at leMedium. Behaviour that does not fit this pattern needs a
// test of its own, as shake.screen(0) has.
struct ArgCheckCase {
    const char *Statement;
    // At leHigh: the compile error, or none when the statement compiles with `Warnings`.
    std::optional<Finding> Error;
    // At leMedium; at leLow the statement compiles without a warning.
    std::vector<Finding> Warnings;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ArgCheckCase. Failures then show the statement instead of the bytes of the struct.
void PrintTo(const ArgCheckCase &Case, std::ostream *Out) {
    *Out << Case.Statement;
}

// Logic 5, view 12 and sound 5 are missing, view 13 cannot be loaded; every other view has two
// loops of two cels. The logic being compiled is logic 9; messages 1 ("x") and 2 (eleven
// characters) are declared.
class ArgChecks : public CompilerTest, public ::testing::WithParamInterface<ArgCheckCase> {
protected:
    // GoogleTest builds a new fixture for each test, so every row starts from these inputs and a
    // test may change them freely.
    ArgChecks() {
        in.LogicExists[5] = false;
        in.ViewExists[12] = false;
        in.SoundExists[5] = false;
        // A number other than 0 makes call(9) a logic calling itself, and lets script.size and
        // submit.menu give the findings they do not give in logic 0.
        in.LogicNumber = 9;
        // The default shape stands for a view that cannot be loaded. {2, 2} holds one cel count
        // per loop, so 1 is the highest valid loop and also the highest valid cel.
        in.ViewShape = [](uint8_t View) {
            return View == 13 ? CompileViewShape{} : CompileViewShape{true, {2, 2}};
        };
    }
    // Completes a row's statement into a whole logic: the source has to end with return, and rows
    // that use m1 or m2 would otherwise fail because the message is undefined. The declarations
    // may come after their use.
    CompileOutcome CompileAt(LogicErrorLevel Level, const std::string &Statement) {
        in.ErrorLevel = Level;
        return Compile(Statement + "\nreturn();\n#message 1 \"x\"\n#message 2 \"0123456789A\"");
    }
    // "number|text" of each warning of the last compile.
    std::vector<std::string> WarningTexts() const {
        std::vector<std::string> texts;
        // Cuts at the second bar, so that whatever follows the text is left out of the comparison.
        // Were there no second bar, find would give npos and the whole string would be kept.
        for (const std::string &w : warnings)
            texts.push_back(w.substr(0, w.find('|', w.find('|') + 1)));
        return texts;
    }
};

// Builds the expected side in the same "number|text" form as WarningTexts, so the two vectors
// compare directly, order and duplicates included.
std::vector<std::string> Texts(const std::vector<Finding> &Findings) {
    std::vector<std::string> texts;
    for (const Finding &f : Findings)
        texts.push_back(std::to_string(f.Id) + "|" + f.Text());
    return texts;
}

// Runs one row through all three levels. The warnings are compared after each compile that
// succeeds, because the next compile replaces them.
TEST_P(ArgChecks, GiveTheirFindingsByLevel) {
    const ArgCheckCase &c = GetParam();
    CompileOutcome outcome = CompileAt(leHigh, c.Statement);
    // With an expected error the row's warnings are not looked at here; they describe the leMedium
    // compile further down.
    if (c.Error) {
        EXPECT_FALSE(outcome.Success);
        EXPECT_EQ(outcome.ErrorMessage, c.Error->Text());
    } else {
        EXPECT_TRUE(outcome.Success) << outcome.ErrorMessage;
        EXPECT_EQ(WarningTexts(), Texts(c.Warnings)) << "at leHigh";
    }
    outcome = CompileAt(leMedium, c.Statement);
    EXPECT_TRUE(outcome.Success) << outcome.ErrorMessage;
    EXPECT_EQ(WarningTexts(), Texts(c.Warnings)) << "at leMedium";
    outcome = CompileAt(leLow, c.Statement);
    EXPECT_TRUE(outcome.Success) << outcome.ErrorMessage;
    // The streamed part is evaluated only when the check fails, which means there is a warning;
    // front() on an empty vector would be undefined.
    EXPECT_TRUE(warnings.empty()) << "at leLow: " << warnings.front();
}

// Expected wherever a row's command stores a value in v0 itself.
const Finding kCurrentRoom{5017, "currentRoom"};
// Expected wherever f5 is changed, directly or as the flag a command sets when it is done.
const Finding kNewRoomFlag{5025, "newRoom"};

// Commands that store into a variable. v6 is checked by value: 8 passes, 9 warns. lindirectv and
// lindirectn write to the variable that v0 points to, so v0 itself is untouched and nothing is
// given, while rindirect does store into v0. Commands that return a result in a variable warn with
// 5077 for v3 and v26 but not for v27, which marks the edge. get.posn has two results, and one bad
// one is enough. div.n by zero is the one row here that is an error at leHigh.
INSTANTIATE_TEST_SUITE_P(
    Variables, ArgChecks,
    ::testing::Values(ArgCheckCase{"increment(v0);", {}, {kCurrentRoom}},
                      ArgCheckCase{"decrement(v0);", {}, {kCurrentRoom}},
                      ArgCheckCase{"assignn(v0, 0);", {}, {kCurrentRoom}},
                      ArgCheckCase{"assignn(v6, 9);", {}, {{5018, "egoDir", "8"}}},
                      ArgCheckCase{"assignn(v6, 8);", {}, {}},
                      ArgCheckCase{"assignv(v0, v30);", {}, {kCurrentRoom}},
                      ArgCheckCase{"addn(v0, 1);", {}, {kCurrentRoom}},
                      ArgCheckCase{"addv(v0, v30);", {}, {kCurrentRoom}},
                      ArgCheckCase{"subn(v0, 1);", {}, {kCurrentRoom}},
                      ArgCheckCase{"subv(v0, v30);", {}, {kCurrentRoom}},
                      ArgCheckCase{"lindirectv(v0, v30);", {}, {}},
                      ArgCheckCase{"rindirect(v0, v30);", {}, {kCurrentRoom}},
                      ArgCheckCase{"lindirectn(v0, 1);", {}, {}},
                      ArgCheckCase{"mul.n(v0, 2);", {}, {kCurrentRoom}},
                      ArgCheckCase{"mul.v(v0, v30);", {}, {kCurrentRoom}},
                      ArgCheckCase{"div.n(v0, 2);", {}, {kCurrentRoom}},
                      ArgCheckCase{"div.n(v30, 0);", Finding{4149}, {{5030}}},
                      ArgCheckCase{"div.v(v0, v30);", {}, {kCurrentRoom}},
                      ArgCheckCase{"get.posn(o1, v3, v31);", {}, {{5077, "get.posn"}}},
                      ArgCheckCase{"get.posn(o1, v30, v26);", {}, {{5077, "get.posn"}}},
                      ArgCheckCase{"get.posn(o1, v27, v30);", {}, {}},
                      ArgCheckCase{"last.cel(o1, v3);", {}, {{5077, "last.cel"}}},
                      ArgCheckCase{"current.cel(o1, v3);", {}, {{5077, "current.cel"}}},
                      ArgCheckCase{"current.loop(o1, v3);", {}, {{5077, "current.loop"}}},
                      ArgCheckCase{"current.view(o1, v3);", {}, {{5077, "current.view"}}},
                      ArgCheckCase{"number.of.loops(o1, v3);", {}, {{5077, "number.of.loops"}}},
                      ArgCheckCase{"get.priority(o1, v3);", {}, {{5077, "get.priority"}}},
                      ArgCheckCase{"distance(o1, o2, v3);", {}, {{5077, "distance"}}},
                      ArgCheckCase{"get.dir(o1, v26);", {}, {{5077, "get.dir"}}},
                      ArgCheckCase{"get.dir(o1, v27);", {}, {}},
                      ArgCheckCase{"get.room.v(v30, v3);", {}, {{5077, "get.room.v"}}},
                      ArgCheckCase{"get.num(m1, v3);", {}, {{5077, "get.num"}}}));

// Two findings can come from one flag, and their order counts: f5 as a done flag gives 5078 first
// and then the newRoom warning, while f2 gives 5078 alone and f16 gives nothing. The commands that
// change a flag directly give the newRoom warning without 5078.
INSTANTIATE_TEST_SUITE_P(
    Flags, ArgChecks,
    ::testing::Values(
        ArgCheckCase{"set(f5);", {}, {kNewRoomFlag}},
        ArgCheckCase{"reset(f5);", {}, {kNewRoomFlag}},
        ArgCheckCase{"toggle(f5);", {}, {kNewRoomFlag}},
        ArgCheckCase{"end.of.loop(o1, f2);", {}, {{5078, "end.of.loop"}}},
        ArgCheckCase{"end.of.loop(o1, f5);", {}, {{5078, "end.of.loop"}, kNewRoomFlag}},
        ArgCheckCase{"end.of.loop(o1, f16);", {}, {}},
        ArgCheckCase{"reverse.loop(o1, f5);", {}, {{5078, "reverse.loop"}, kNewRoomFlag}},
        ArgCheckCase{"move.obj(o1, 10, 10, 1, f5);", {}, {{5078, "move.obj"}, kNewRoomFlag}},
        ArgCheckCase{
            "move.obj.v(o1, v30, v31, v32, f5);", {}, {{5078, "move.obj.v"}, kNewRoomFlag}},
        ArgCheckCase{"follow.ego(o1, 2, f5);", {}, {{5078, "follow.ego"}, kNewRoomFlag}},
        ArgCheckCase{"sound(1, f5);", {}, {{5078, "sound"}, kNewRoomFlag}}));

// Uses the numbers the fixture marks as missing: logic 5, view 12 and sound 5. The errors carry
// the number as a value where their text names it; the warnings carry none. script.size warns with
// 5039 in any logic but 0, and its argument 9 adds 5009, which 10 does not. The new.room.v row is
// the one with a second statement behind the command.
INSTANTIATE_TEST_SUITE_P(
    Resources, ArgChecks,
    ::testing::Values(ArgCheckCase{"new.room(5);", Finding{4120}, {{5053}}},
                      ArgCheckCase{"new.room.v(v30);\nv40 = 1;", {}, {{5095}}},
                      ArgCheckCase{"load.logics(5);", Finding{4121, "5"}, {{5013}}},
                      ArgCheckCase{"call(0);", Finding{4118}, {{5010}}},
                      ArgCheckCase{"call(9);", Finding{4117}, {{5089}}},
                      ArgCheckCase{"call(5);", Finding{4156, "5"}, {{5076}}},
                      ArgCheckCase{"load.view(12);", Finding{4122, "12"}, {{5015}}},
                      ArgCheckCase{"discard.view(12);", Finding{4123, "12"}, {{5024}}},
                      ArgCheckCase{"set.view(o1, 12);", Finding{4124, "12"}, {{5037}}},
                      ArgCheckCase{"load.sound(5);", Finding{4130, "5"}, {{5014}}},
                      ArgCheckCase{"sound(5, f20);", Finding{4137, "5"}, {{5084}}},
                      ArgCheckCase{"show.obj(12);", Finding{4144, "12"}, {{5061}}},
                      ArgCheckCase{"trace.info(5, 2, 5);", Finding{4153, "5"}, {{5040}}},
                      ArgCheckCase{"script.size(10);", {}, {{5039}}},
                      ArgCheckCase{"script.size(9);", {}, {{5039}, {5009}}},
                      ArgCheckCase{"submit.menu();", {}, {{5047}}}));

// Rows come in pairs around a limit. Positions run to x 159 and y 167. Priorities run from 4 to
// 15. A horizon of 16 to 120 passes, 15 or 121 to 166 warns, and 167 is an error. A block needs
// its second corner at least 2 beyond the first on both axes: 10 to 11 is refused and 10 to 12
// accepted. Several rows differ just by using o0 instead of o1, since some commands treat that
// object specially.
INSTANTIATE_TEST_SUITE_P(
    Objects, ArgChecks,
    ::testing::Values(ArgCheckCase{"position(o1, 160, 0);", Finding{4128}, {{5023}}},
                      ArgCheckCase{"position(o1, 0, 168);", Finding{4128}, {{5023}}},
                      ArgCheckCase{"position(o1, 159, 167);", {}, {}},
                      ArgCheckCase{"reposition.to(o1, 0, 168);", Finding{4128}, {{5023}}},
                      ArgCheckCase{"set.priority(o1, 3);", Finding{4125}, {{5050}}},
                      ArgCheckCase{"set.priority(o1, 16);", Finding{4125}, {{5050}}},
                      ArgCheckCase{"set.priority(o1, 4);", {}, {}},
                      ArgCheckCase{"set.horizon(167);", Finding{4126}, {{5043}}},
                      ArgCheckCase{"set.horizon(166);", {}, {{5042}}},
                      ArgCheckCase{"set.horizon(121);", {}, {{5042}}},
                      ArgCheckCase{"set.horizon(120);", {}, {}},
                      ArgCheckCase{"set.horizon(16);", {}, {}},
                      ArgCheckCase{"set.horizon(15);", {}, {{5041}}},
                      ArgCheckCase{"object.on.water(o0);", {}, {{5082}}},
                      ArgCheckCase{"object.on.land(o0);", {}, {{5082}}},
                      ArgCheckCase{"object.on.anything(o0);", {}, {{5082}}},
                      ArgCheckCase{"object.on.water(o1);", {}, {}},
                      ArgCheckCase{"move.obj(o1, 160, 0, 1, f20);", Finding{4127}, {{5062}}},
                      ArgCheckCase{"move.obj(o1, 0, 168, 1, f20);", Finding{4127}, {{5062}}},
                      ArgCheckCase{"move.obj(o0, 10, 10, 1, f20);", {}, {{5045}}},
                      ArgCheckCase{"follow.ego(o1, 1, f20);", {}, {{5102}}},
                      ArgCheckCase{"follow.ego(o0, 2, f20);", {}, {{5027}}},
                      ArgCheckCase{"set.dir(o0, v30);", {}, {{5026}}},
                      ArgCheckCase{"block(160, 10, 170, 20);", Finding{4129}, {{5020}}},
                      ArgCheckCase{"block(10, 168, 20, 170);", Finding{4129}, {{5020}}},
                      ArgCheckCase{"block(10, 10, 11, 20);", Finding{4129}, {{5051}}},
                      ArgCheckCase{"block(10, 10, 20, 11);", Finding{4129}, {{5051}}},
                      ArgCheckCase{"block(20, 10, 10, 30);", Finding{4129}, {{5051}}},
                      ArgCheckCase{"block(10, 10, 12, 12);", {}, {}},
                      ArgCheckCase{"set.pri.base(168);", {}, {{5071}}},
                      ArgCheckCase{"set.pri.base(167);", {}, {}}));

// The arguments are view, loop, cel, x, y, priority and one more value. They are checked from the
// view down: for the missing view 12 neither loop 9 nor cel 9 is reported, and for loop 2 of view
// 3 the cel is not. Priority 16 is an error, 1 and 3 warn at both upper levels, and 0 and 4 pass.
// The last argument passes at 15 and warns at 16.
INSTANTIATE_TEST_SUITE_P(
    AddToPic, ArgChecks,
    ::testing::Values(
        ArgCheckCase{"add.to.pic(12, 9, 9, 10, 10, 4, 0);", Finding{4138, "12"}, {{5064}}},
        ArgCheckCase{"add.to.pic(3, 2, 0, 10, 10, 4, 0);", Finding{4139, "2", "3"}, {{5085}}},
        ArgCheckCase{"add.to.pic(3, 1, 2, 10, 10, 4, 0);", Finding{4140, "2", "1", "3"}, {{5086}}},
        ArgCheckCase{"add.to.pic(3, 1, 1, 159, 167, 4, 15);", {}, {}},
        ArgCheckCase{"add.to.pic(3, 0, 0, 160, 10, 4, 0);", Finding{4141}, {{5038}}},
        ArgCheckCase{"add.to.pic(3, 0, 0, 10, 168, 4, 0);", Finding{4141}, {{5038}}},
        ArgCheckCase{"add.to.pic(3, 0, 0, 10, 10, 16, 0);", Finding{4142}, {{5079}}},
        ArgCheckCase{"add.to.pic(3, 0, 0, 10, 10, 1, 0);", {}, {{5079}}},
        ArgCheckCase{"add.to.pic(3, 0, 0, 10, 10, 3, 0);", {}, {{5079}}},
        ArgCheckCase{"add.to.pic(3, 0, 0, 10, 10, 0, 16);", {}, {{5101}}}));

// Text rows run from 0 to 24 and columns from 0 to 39. For print.at the width and the column are
// separate checks: column 2 with width 37 reaches 39, so the width alone is reported, while column
// 3 with width 37 reaches 40 and gives both warnings. Width 0 warns, 1 is an error and 36 passes.
// trace.info adds top and height: 20 + 5 = 25 is refused. The eleven characters of m2 are too long
// for s0 but not for s1.
INSTANTIATE_TEST_SUITE_P(
    Text, ArgChecks,
    ::testing::Values(ArgCheckCase{"display(25, 0, m1);", Finding{4131}, {{5059}}},
                      ArgCheckCase{"display(0, 40, m1);", Finding{4131}, {{5059}}},
                      ArgCheckCase{"display(24, 39, m1);", {}, {}},
                      ArgCheckCase{"clear.lines(25, 25, 0);", Finding{4132}, {{5011}}},
                      ArgCheckCase{"clear.lines(5, 3, 0);", Finding{4132}, {{5011}}},
                      ArgCheckCase{"clear.lines(0, 0, 2);", {}, {{5100}}},
                      ArgCheckCase{"clear.lines(0, 24, 15);", {}, {}},
                      ArgCheckCase{"set.text.attribute(16, 0);", Finding{4133}, {{5029}}},
                      ArgCheckCase{"set.text.attribute(0, 16);", Finding{4133}, {{5029}}},
                      ArgCheckCase{"configure.screen(4, 1, 2);", Finding{4135}, {{5044}}},
                      ArgCheckCase{"configure.screen(1, 25, 0);", {}, {{5099}}},
                      ArgCheckCase{"configure.screen(1, 0, 0);", {}, {{5048}}},
                      ArgCheckCase{"configure.screen(1, 21, 23);", {}, {{5049}}},
                      ArgCheckCase{"configure.screen(1, 0, 21);", {}, {{5049}}},
                      ArgCheckCase{"configure.screen(1, 22, 0);", {}, {}},
                      ArgCheckCase{"set.string(s0, m2);", {}, {{5096}}},
                      ArgCheckCase{"set.string(s0, m1);", {}, {}},
                      ArgCheckCase{"set.string(s1, m2);", {}, {}},
                      ArgCheckCase{"get.string(s1, m1, 25, 0, 5);", {}, {{5052}}},
                      ArgCheckCase{"get.string(s1, m1, 1, 40, 5);", Finding{4004}, {{5080}}},
                      ArgCheckCase{"get.string(s1, m1, 1, 0, 41);", {}, {{5056}}},
                      ArgCheckCase{"get.string(s1, m1, 24, 39, 40);", {}, {}},
                      ArgCheckCase{"trace.info(0, 2, 1);", {}, {{5046}}},
                      ArgCheckCase{"trace.info(0, 20, 5);", Finding{4146}, {{5063}}},
                      ArgCheckCase{"trace.info(0, 21, 2);", {}, {}},
                      ArgCheckCase{"print.at(m1, 23, 2, 10);", Finding{4147}, {{5067}}},
                      ArgCheckCase{"print.at(m1, 10, 2, 0);", {}, {{5105}}},
                      ArgCheckCase{"print.at(m1, 10, 2, 1);", Finding{4043}, {{5103}}},
                      ArgCheckCase{"print.at(m1, 10, 2, 37);", Finding{4043}, {{5104}}},
                      ArgCheckCase{"print.at(m1, 10, 1, 10);", Finding{4148}, {{5068}}},
                      ArgCheckCase{"print.at(m1, 10, 3, 37);", Finding{4043}, {{5104}, {5068}}},
                      ArgCheckCase{"print.at(m1, 22, 2, 36);", {}, {}},
                      ArgCheckCase{"print.at.v(v30, 23, 2, 0);", Finding{4147}, {{5067}, {5105}}},
                      ArgCheckCase{"clear.text.rect(5, 0, 4, 39, 0);", Finding{4150}, {{5069}}},
                      ArgCheckCase{"clear.text.rect(0, 5, 24, 4, 0);", Finding{4150}, {{5069}}},
                      ArgCheckCase{"clear.text.rect(0, 0, 25, 40, 0);", Finding{4150}, {{5070}}},
                      ArgCheckCase{
                          "clear.text.rect(5, 0, 4, 40, 0);", Finding{4150}, {{5069}, {5070}}},
                      ArgCheckCase{"clear.text.rect(0, 0, 24, 39, 2);", {}, {{5100}}},
                      ArgCheckCase{"clear.text.rect(0, 0, 24, 39, 15);", {}, {}}));

// shake.screen passes at 15, warns with 5057 from 16, and has 5058 for 100 to 109. set.key takes
// either a character or a key code, with the other at 0, yet 1 with 30 passes. For random,
// reversed bounds are an error; when they are just one apart, as in 5 and 4, 5107 is added, and
// equal bounds warn. Commands with finding 5087 still compile at leHigh, while those with 5088 do
// not.
INSTANTIATE_TEST_SUITE_P(
    Other, ArgChecks,
    ::testing::Values(
        ArgCheckCase{"shake.screen(100);", {}, {{5058}}},
        ArgCheckCase{"shake.screen(109);", {}, {{5058}}},
        ArgCheckCase{"shake.screen(110);", {}, {{5057}}},
        ArgCheckCase{"shake.screen(99);", {}, {{5057}}},
        ArgCheckCase{"shake.screen(16);", {}, {{5057}}}, ArgCheckCase{"shake.screen(15);", {}, {}},
        ArgCheckCase{"set.key(65, 30, c1);", Finding{4154}, {{5065}}},
        ArgCheckCase{"set.key(8, 0, c1);", Finding{4155}, {{5066}}},
        ArgCheckCase{"set.key(13, 0, c1);", Finding{4155}, {{5066}}},
        ArgCheckCase{"set.key(32, 0, c1);", Finding{4155}, {{5066}}},
        ArgCheckCase{"set.key(0, 71, c1);", Finding{4155}, {{5066}}},
        ArgCheckCase{"set.key(0, 83, c1);", Finding{4155}, {{5066}}},
        ArgCheckCase{"set.key(0, 74, c1);", {}, {}}, ArgCheckCase{"set.key(1, 30, c1);", {}, {}},
        ArgCheckCase{"set.key(65, 0, c1);", {}, {}},
        ArgCheckCase{"random(5, 4, v30);", Finding{4145}, {{5054}, {5107}}},
        ArgCheckCase{"random(6, 4, v30);", Finding{4145}, {{5054}}},
        ArgCheckCase{"random(5, 5, v30);", {}, {{5106}}},
        ArgCheckCase{"random(1, 2, v3);", {}, {{5077, "random"}}},
        ArgCheckCase{"init.disk();", {}, {{5087, "init.disk"}}},
        ArgCheckCase{"hide.mouse(1);", {}, {{5087, "hide.mouse"}}},
        ArgCheckCase{"show.mouse(1);", {}, {{5087, "show.mouse"}}},
        ArgCheckCase{
            "discard.sound(1);", Finding{4152, "discard.sound"}, {{5088, "discard.sound"}}},
        ArgCheckCase{
            "fence.mouse(1, 2, 3, 4);", Finding{4152, "fence.mouse"}, {{5088, "fence.mouse"}}},
        ArgCheckCase{"mouse.posn(1, 2);", Finding{4152, "mouse.posn"}, {{5088, "mouse.posn"}}}));

// Does not fit the table, which expects each statement to compile at leMedium. Here leMedium
// refuses the statement just as leHigh does.
TEST_F(ArgChecks, AZeroShakeIsAnErrorUnlessTheLevelIsLow) {
    for (const LogicErrorLevel level : {leHigh, leMedium}) {
        const CompileOutcome outcome = CompileAt(level, "shake.screen(0);");
        EXPECT_FALSE(outcome.Success);
        EXPECT_EQ(outcome.ErrorMessage, Finding{4134}.Text());
    }
    // At leLow the same statement compiles, and without a word.
    EXPECT_TRUE(CompileAt(leLow, "shake.screen(0);").Success);
    EXPECT_TRUE(warnings.empty());
}

// Kept out of the table because the warning also comes at leLow, where table rows expect silence.
TEST_F(ArgChecks, AViewThatCannotBeLoadedIsReportedAtEveryLevelInsteadOfItsLoopsAndCels) {
    for (const LogicErrorLevel level : {leHigh, leMedium, leLow}) {
        SCOPED_TRACE(level);
        ASSERT_TRUE(CompileAt(level, "add.to.pic(13, 9, 9, 10, 10, 4, 0);").Success);
        // Loop 9 and cel 9 would be out of range in the other views, but with no shape to compare
        // them with, the one warning about view 13 is all that is given.
        EXPECT_EQ(WarningTexts(), Texts({{5021, "13"}}));
    }
}

TEST_F(ArgChecks, LogicZeroMayUseTheCommandsMeantForIt) {
    // Replaces the 9 set by the fixture, before the first compile.
    in.LogicNumber = 0;
    ASSERT_TRUE(CompileAt(leHigh, "script.size(10);\nsubmit.menu();").Success);
    EXPECT_TRUE(warnings.empty());
    // Logic 0 calling itself is reported as a call to logic 0 (4118), not as a recursive call
    // (4117).
    EXPECT_EQ(CompileAt(leHigh, "call(0);").ErrorMessage, Finding{4118}.Text());
}

} // namespace
} // namespace halvex::testing
