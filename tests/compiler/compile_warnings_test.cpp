// The warnings of each check, at each error level, as the host receives them.

#include "compiler_fixture.h"

namespace halvex::testing {
namespace {

// Compiles short logic sources through the fixture and compares the warning numbers that come back
// with an exact expected list. Each table row carries a source, an error level and its numbers.
// The parameterized test sets the level, compiles and compares, so a new check usually needs just
// a new row. The tests after the tables cover what a row can't hold: the full warning string,
// include files, switched-off numbers and a compile that fails. The tables and those tests share
// the same prepared game resources, so changing that setup can alter the numbers many rows expect.
struct WarningCase {
    const char *Source;
    LogicErrorLevel Level;
    std::vector<int> Expected; // warning numbers in the order they are reported
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// WarningCase. Without it a failing row would be shown as raw bytes instead of its source and
// level.
void PrintTo(const WarningCase &Case, std::ostream *Out) {
    *Out << Case.Source << " at level " << Case.Level;
}

// Serves both the TEST_P below and the plain TEST_F tests at the end. GetParam() may be called
// only in the former, since a TEST_F has no parameter.
class CompileWarnings : public CompilerTest, public ::testing::WithParamInterface<WarningCase> {
protected:
    // GoogleTest builds a new fixture for each test, so a test may change these inputs without
    // affecting the next. The rows depend on the numbers chosen here: logic 5, view 12 and sound 5
    // are absent, which is what new.room(5), load.view(12) and load.sound(5) warn about.
    CompileWarnings() {
        in.LogicExists[5] = false;
        in.ViewExists[12] = false;
        in.SoundExists[5] = false;
        // The number of the logic being compiled; call(9) expects 5089 because it matches this.
        in.LogicNumber = 9;
        in.InventoryLoaded = true;
        // The position in the list is the item number. i0 is the "?" entry and expects 5004, while
        // i7 lies past the last index, 2, and expects 5005. "key" is the one entry with false, and
        // get("key") expects 5003.
        in.Items = {{"?", true}, {"key", false}, {"lamp", true}};
    }
};

TEST_P(CompileWarnings, AreReportedInOrder) {
    const WarningCase &c = GetParam();
    // Has to be set before Compile, or the source would be checked at another level than the row
    // names.
    in.ErrorLevel = c.Level;
    const CompileOutcome outcome = Compile(c.Source);
    // Warnings alone must not fail a compile, so each row has to be a source that compiles. EXPECT
    // rather than ASSERT lets the number comparison below still run and show both results.
    EXPECT_TRUE(outcome.Success) << outcome.ErrorMessage;
    // Compares the whole vector: a missing, extra, repeated or reordered number fails the row, and
    // an empty list demands that nothing is reported.
    EXPECT_EQ(WarningNumbers(), c.Expected);
}

// Rows that repeat a source at a lower level show where a warning drops out: the empty block gives
// 5001 at leMedium and nothing at leLow. In "v1 = 1;" the statement's 5017 comes before 5016,
// which concerns the missing final return. 5095 is given once however many statements follow
// new.room, so v40 and v41 together yield one. A return directly after it, or code after the
// closing brace of its block, yields none.
INSTANTIATE_TEST_SUITE_P(
    Statements, CompileWarnings,
    ::testing::Values(WarningCase{"if (f1) {\n}\nreturn();", leMedium, {5001}},
                      WarningCase{"if (f1) {\n}\nreturn();", leLow, {}},
                      WarningCase{"v1 = 1;", leMedium, {5017, 5016}},
                      WarningCase{"v40 = 1;", leLow, {}},
                      WarningCase{"new.room(2);\nv40 = 1;\nv41 = 1;\nreturn();", leHigh, {5095}},
                      WarningCase{"new.room(2);\nreturn();", leHigh, {}},
                      WarningCase{"new.room(2);\ngoto(a);\na:\nreturn();", leMedium, {5095}},
                      WarningCase{"if (f1) {\nnew.room(2);\n}\nv40 = 1;\nreturn();", leHigh, {}},
                      WarningCase{"new.room(5);\nreturn();", leMedium, {5053}},
                      WarningCase{
                          "if (return.false()) {\nreturn();\n}\nreturn();", leHigh, {5081}}));

// A negative number gives 5098 in a command, an assignment and a comparison alike. Word checks can
// add up: "a" draws 5108 and then 5083, while "the" draws only 5083. Message 0 has its own number,
// 5091, separate from the 5090 of the undeclared m5.
INSTANTIATE_TEST_SUITE_P(
    Arguments, CompileWarnings,
    ::testing::Values(
        WarningCase{"assignn(v40, -1);\nreturn();", leHigh, {5098}},
        WarningCase{"assignn(v40, -1);\nreturn();", leLow, {}},
        WarningCase{"v40 = -1;\nreturn();", leMedium, {5098}},
        WarningCase{"get(\"key\");\nreturn();", leMedium, {5003}},
        WarningCase{"get(i0);\nreturn();", leMedium, {5004}},
        WarningCase{"get(i7);\nreturn();", leMedium, {5005}},
        WarningCase{"set.view(o17, 1);\nreturn();", leMedium, {5006}},
        WarningCase{"word.to.string(s30, w1);\nreturn();", leMedium, {5007}},
        WarningCase{"word.to.string(s1, w11);\nreturn();", leMedium, {5008}},
        WarningCase{"if (said(1000)) {\nreturn();\n}\nreturn();", leMedium, {5019}},
        WarningCase{"set.key(1, 0, c50);\nreturn();", leMedium, {5060}},
        WarningCase{"print(\"\");\nreturn();", leHigh, {5074}},
        WarningCase{"if (said(\"the\")) {\nreturn();\n}\nreturn();", leMedium, {5083}},
        WarningCase{"print(m5);\nreturn();", leMedium, {5090}},
        WarningCase{"print(m0);\nreturn();", leMedium, {5091}},
        WarningCase{
            "if (said(\"a\", \"look\")) {\nreturn();\n}\nreturn();", leMedium, {5108, 5083}},
        WarningCase{"if (said(\"i\")) {\nreturn();\n}\nreturn();", leLow, {}},
        WarningCase{"if (v5 == -1) {\nreturn();\n}\nreturn();", leHigh, {5098}}));

// Tabs are reported once per string, not per tab: the message with two tabs gives one 5093, while
// a declaration and a print with the same text give two. In the \xE9 row the escaped quote ends
// the hex escape; a following hex digit would be taken into it by C++.
INSTANTIATE_TEST_SUITE_P(
    Declarations, CompileWarnings,
    ::testing::Values(
        WarningCase{"#message 1 \"abc\nreturn();", leMedium, {5002}},
        WarningCase{"#message 1 \"abc\nreturn();", leLow, {}},
        WarningCase{"print(\"abc\n\"def\");\nreturn();", leMedium, {5002}},
        WarningCase{"#define a abc\nreturn();", leMedium, {5022}},
        WarningCase{"#define a \"x\"\n#define b \"x\"\nreturn();", leMedium, {5033}},
        WarningCase{"#define a v5\nreturn();", leMedium, {5032}},
        WarningCase{"#define currentRoom v40\nreturn();", leMedium, {5035}},
        WarningCase{"#define currentRoom v40\nreturn();", leLow, {}},
        WarningCase{"#message 1 \"a\tb\tc\"\nreturn();", leMedium, {5093}},
        WarningCase{"#message 1 \"a\tb\"\nprint(\"a\tb\");\nreturn();", leMedium, {5093, 5093}},
        WarningCase{"#message 1 \"a\xE9\"\nreturn();", leMedium, {5094}},
        WarningCase{"#message 1 \"a\tb\"\nreturn();", leLow, {}}));

// Shorthand statements go through argument checks too: s30 = "x" expects the same 5007 as
// word.to.string(s30, w1).
INSTANTIATE_TEST_SUITE_P(SpecialSyntax, CompileWarnings,
                         ::testing::Values(WarningCase{"v40 = v40;\nreturn();", leMedium, {5036}},
                                           WarningCase{"v40 = v40;\nreturn();", leLow, {}},
                                           WarningCase{"s30 = \"x\";\nreturn();", leMedium, {5007}},
                                           WarningCase{"s30 = \"x\";\nreturn();", leLow, {}},
                                           WarningCase{"v40 /= 0;\nreturn();", leMedium, {5030}}));

// Rows sit on both sides of a limit: v6 accepts 8 and warns at 9, v10 accepts 20 and warns at 21.
// v17 and v19 may be set to 0 without a warning but not to 1 and 5. For increment no value is
// known, so v6 passes there, whereas v0 still gives 5017. Flags follow the same pattern: f2 and
// f15 pass, f5 gives 5025, and the shorthand f5 = true matches set(f5).
INSTANTIATE_TEST_SUITE_P(
    ReservedNames, CompileWarnings,
    ::testing::Values(WarningCase{"v6 = 8;\nreturn();", leHigh, {}},
                      WarningCase{"v6 = 9;\nreturn();", leHigh, {5018}},
                      WarningCase{"increment(v6);\nreturn();", leHigh, {}},
                      WarningCase{"v10 = 21;\nreturn();", leMedium, {5055}},
                      WarningCase{"v10 = 20;\nreturn();", leMedium, {}},
                      WarningCase{"v3 = 100;\nincrement(v7);\nreturn();", leHigh, {}},
                      WarningCase{"increment(v0);\nreturn();", leHigh, {5017}},
                      WarningCase{"v17 = 0;\nv17 = 1;\nreturn();", leHigh, {5092}},
                      WarningCase{"v19 = 0;\nv19 = 5;\nreturn();", leHigh, {5017}},
                      WarningCase{"v23 = 16;\nv24 = 40;\nreturn();", leHigh, {5018, 5018}},
                      WarningCase{"set(f5);\nreturn();", leHigh, {5025}},
                      WarningCase{"set(f2);\nset(f15);\nreturn();", leHigh, {}},
                      WarningCase{"set(f5);\nreturn();", leLow, {}},
                      WarningCase{"f5 = true;\nreturn();", leMedium, {5025}}));

// Where one command breaks several rules, the numbers follow the order of its checks. In
// add.to.pic, loop 9 gives 5085 and cel 9 is then not reported; with loop 1 the cel is reached and
// gives 5086. Priorities 16 and 2 both give 5079, while 4 passes. A reserved flag as an argument
// gives 5078, followed by 5025 for f3 and f5 but not for f2. In print.at, column 3 plus width 37
// makes 40 and adds 5068, while 2 plus 37 makes 39 and does not. The #message lines keep m1
// declared, even after the return.
INSTANTIATE_TEST_SUITE_P(
    CommandChecks, CompileWarnings,
    ::testing::Values(
        WarningCase{"load.view(12);\nreturn();", leMedium, {5015}},
        WarningCase{"load.view(12);\nreturn();", leLow, {}},
        WarningCase{"call(0);\nreturn();", leMedium, {5010}},
        WarningCase{"call(9);\nreturn();", leMedium, {5089}},
        WarningCase{"call(5);\nreturn();", leMedium, {5076}},
        WarningCase{"load.logics(5);\nreturn();", leMedium, {5013}},
        WarningCase{"discard.view(12);\nreturn();", leMedium, {5024}},
        WarningCase{"position(o1, 160, 0);\nreturn();", leMedium, {5023}},
        WarningCase{"get.posn(o1, v30, v31);\nreturn();", leHigh, {}},
        WarningCase{"get.posn(o1, v3, v31);\nreturn();", leHigh, {5077}},
        WarningCase{"set.view(o1, 12);\nreturn();", leMedium, {5037}},
        WarningCase{"current.cel(o1, v3);\nreturn();", leHigh, {5077}},
        WarningCase{"set.priority(o1, 16);\nreturn();", leMedium, {5050}},
        WarningCase{"set.horizon(167);\nreturn();", leMedium, {5043}},
        WarningCase{"set.horizon(121);\nreturn();", leHigh, {5042}},
        WarningCase{"set.horizon(15);\nreturn();", leMedium, {5041}},
        WarningCase{"object.on.water(o0);\nreturn();", leHigh, {5082}},
        WarningCase{"distance(o1, o2, v3);\nreturn();", leHigh, {5077}},
        WarningCase{"end.of.loop(o1, f5);\nreturn();", leMedium, {5078, 5025}},
        WarningCase{"move.obj(o0, 160, 0, 1, f20);\nreturn();", leMedium, {5062, 5045}},
        WarningCase{"move.obj.v(o1, v30, v31, v32, f3);\nreturn();", leHigh, {5078, 5025}},
        WarningCase{"follow.ego(o0, 1, f20);\nreturn();", leHigh, {5102, 5027}},
        WarningCase{"set.dir(o0, v30);\nreturn();", leHigh, {5026}},
        WarningCase{"get.dir(o1, v3);\nreturn();", leHigh, {5077}},
        WarningCase{"block(160, 10, 170, 20);\nreturn();", leMedium, {5020}},
        WarningCase{"block(10, 10, 11, 20);\nreturn();", leMedium, {5051}},
        WarningCase{"load.sound(5);\nreturn();", leMedium, {5014}},
        WarningCase{"sound(5, f2);\nreturn();", leMedium, {5084, 5078}},
        WarningCase{"display(25, 0, m1);\nreturn();\n#message 1 \"x\"", leMedium, {5059}},
        WarningCase{"clear.lines(5, 3, 2);\nreturn();", leMedium, {5011, 5100}},
        WarningCase{"set.text.attribute(16, 0);\nreturn();", leMedium, {5029}},
        WarningCase{"shake.screen(105);\nreturn();", leHigh, {5058}},
        WarningCase{"shake.screen(16);\nreturn();", leHigh, {5057}},
        WarningCase{"shake.screen(15);\nreturn();", leHigh, {}},
        WarningCase{"shake.screen(0);\nreturn();", leLow, {}},
        WarningCase{"configure.screen(4, 25, 25);\nreturn();", leMedium, {5044, 5099, 5048}},
        WarningCase{"configure.screen(1, 21, 23);\nreturn();", leHigh, {5049}},
        WarningCase{"configure.screen(1, 22, 23);\nreturn();", leHigh, {}},
        WarningCase{"set.string(s0, m1);\nreturn();\n#message 1 \"0123456789A\"", leHigh, {5096}},
        WarningCase{"set.string(s0, m1);\nreturn();\n#message 1 \"0123456789\"", leHigh, {}},
        WarningCase{"set.string(s1, m1);\nreturn();\n#message 1 \"0123456789A\"", leHigh, {}},
        WarningCase{"get.string(s1, m1, 25, 40, 41);\nreturn();\n#message 1 \"x\"",
                    leMedium,
                    {5052, 5080, 5056}},
        WarningCase{"set.key(65, 30, c1);\nreturn();", leMedium, {5065}},
        WarningCase{"set.key(13, 0, c1);\nreturn();", leMedium, {5066}},
        WarningCase{"set.key(65, 0, c1);\nset.key(1, 30, c1);\nreturn();", leHigh, {}},
        WarningCase{"add.to.pic(12, 9, 9, 160, 10, 16, 16);\nreturn();",
                    leMedium,
                    {5064, 5038, 5079, 5101}},
        WarningCase{"add.to.pic(3, 9, 9, 10, 10, 2, 0);\nreturn();", leMedium, {5085, 5079}},
        WarningCase{"add.to.pic(3, 1, 9, 10, 10, 4, 0);\nreturn();", leMedium, {5086}},
        WarningCase{"init.disk();\nreturn();", leHigh, {5087}},
        WarningCase{"show.obj(12);\nreturn();", leMedium, {5061}},
        WarningCase{"random(5, 4, v30);\nreturn();", leMedium, {5054, 5107}},
        WarningCase{"random(5, 5, v3);\nreturn();", leHigh, {5106, 5077}},
        WarningCase{"script.size(5);\nreturn();", leHigh, {5039, 5009}},
        WarningCase{"trace.info(5, 20, 1);\nreturn();", leMedium, {5040, 5046}},
        WarningCase{"trace.info(0, 20, 5);\nreturn();", leMedium, {5063}},
        WarningCase{"print.at(m1, 23, 2, 0);\nreturn();\n#message 1 \"x\"", leMedium, {5067, 5105}},
        WarningCase{"print.at(m1, 10, 2, 1);\nreturn();\n#message 1 \"x\"", leMedium, {5103}},
        WarningCase{
            "print.at(m1, 10, 3, 37);\nreturn();\n#message 1 \"x\"", leMedium, {5104, 5068}},
        WarningCase{"print.at(m1, 10, 2, 37);\nreturn();\n#message 1 \"x\"", leMedium, {5104}},
        WarningCase{"clear.text.rect(5, 0, 4, 39, 2);\nreturn();", leMedium, {5069, 5100}},
        WarningCase{"clear.text.rect(0, 0, 25, 40, 0);\nreturn();", leMedium, {5070}},
        WarningCase{"submit.menu();\nreturn();", leHigh, {5047}},
        WarningCase{"set.pri.base(168);\nreturn();", leHigh, {5071}},
        WarningCase{"discard.sound(1);\nreturn();", leMedium, {5088}}));

// The corners 159 and 167 are still accepted, and 160 gives 5072. Swapped corners, such as 50
// before 40, give 5073, and a box can earn both numbers, as 170 before 40 does. Equal corners are
// accepted even at leHigh.
INSTANTIATE_TEST_SUITE_P(
    TestChecks, CompileWarnings,
    ::testing::Values(
        WarningCase{"if (posn(o1, 0, 0, 159, 167)) {\nreturn();\n}\nreturn();", leHigh, {}},
        WarningCase{"if (posn(o1, 0, 0, 160, 10)) {\nreturn();\n}\nreturn();", leMedium, {5072}},
        WarningCase{
            "if (obj.in.box(o1, 50, 10, 40, 20)) {\nreturn();\n}\nreturn();", leMedium, {5073}},
        WarningCase{"if (obj.in.box(o1, 170, 10, 40, 20)) {\nreturn();\n}\nreturn();",
                    leMedium,
                    {5072, 5073}},
        WarningCase{"if (right.posn(o1, 5, 5, 5, 5)) {\nreturn();\n}\nreturn();", leHigh, {}}));

TEST_F(CompileWarnings, CarryTheirTextLineAndIncludeFile) {
    in.ErrorLevel = leMedium;
    in.ReadInclude = [](const std::string &Name) {
        return IncludeRead{IncludeRead::Found, "/game/src/" + Name, "v40 = 1;\rv40 = v40;"};
    };
    ASSERT_TRUE(Compile("\n#include \"defs.txt\"\nv6 = 9;\nreturn();").Success);
    EXPECT_EQ(warnings,
              (std::vector<std::string>{
                  "5036|Variable is being assigned to itself|2|/game/src/defs.txt",
                  "5018|'egoDir' shouldn't be assigned a value > 8, or unexpected results will "
                  "occur|3|"}));
}

TEST_F(CompileWarnings, AnIncludeNameWithOneQuoteIsRepairedBelowTheHighLevel) {
    std::vector<std::string> names;
    // Records each name as the compiler asks for it; names is captured by reference and has to
    // live through the Compile calls below.
    in.ReadInclude = [&names](const std::string &Name) {
        names.push_back(Name);
        return IncludeRead{IncludeRead::Found, Name, "v40 = 1;"};
    };
    for (const LogicErrorLevel level : {leMedium, leLow}) {
        in.ErrorLevel = level;
        ASSERT_TRUE(Compile("#include \"x.txt\nreturn();").Success);
        // Compared letter for letter, and with one entry on both passes, so each Compile has to
        // start from an empty warnings list. Unlike many other warnings, this one is also expected
        // at leLow.
        EXPECT_EQ(warnings, std::vector<std::string>{"5028|Improper use of quote moarks around "
                                                     "Include file. Include filename assumed to "
                                                     "be: \"x.txt\"|1|"});
    }
    // Runs at leLow, left over from the last pass of the loop. A name with no quotes at all is
    // accepted without a warning.
    ASSERT_TRUE(Compile("#include x.txt\nreturn();").Success);
    EXPECT_TRUE(warnings.empty());
    // One read per compile, and the stray quote never reaches the host.
    EXPECT_EQ(names, (std::vector<std::string>{"x.txt", "x.txt", "x.txt"}));
}

TEST_F(CompileWarnings, SwitchedOffWarningsAreNotReported) {
    in.ErrorLevel = leMedium;
    // Names two numbers that the source below triggers, so the result shows which of them the
    // compiler lets the host suppress.
    in.WarningIgnored = [](int32_t Number) { return Number == 5036 || Number == 5108; };
    ASSERT_TRUE(Compile("v40 = v40;\nif (said(\"a\")) {\nreturn();\n}\nreturn();").Success);
    // 5108 lies beyond the warnings a host can switch off.
    EXPECT_EQ(WarningNumbers(), (std::vector<int>{5108, 5083}));
}

TEST_F(CompileWarnings, AreReportedEvenWhenTheCompileThenFails) {
    in.ErrorLevel = leMedium;
    // The self-assignment has to come before the unknown command, so that its warning has already
    // been raised when the compile stops.
    EXPECT_FALSE(Compile("v40 = v40;\nfoo();\nreturn();").Success);
    EXPECT_EQ(WarningNumbers(), std::vector<int>{5036});
}

} // namespace
} // namespace halvex::testing
