// Every compile error the compiler gives, with its exact "line|include file|message" text.

#include "compiler_fixture.h"

#include <new>
#include <stdexcept>

#include "base/errors.h"
#include "compiler/method_guard.h"

namespace halvex::testing {
namespace {

// One row: a source text that fails to compile, and the full text of the failure. Sources often
// contain just enough to reach the fault; the rows for conditions, for instance, have no return at
// the end.
struct ErrorCase {
    const char *Source;
    // The field between the bars names the include file. It is empty in these rows, as their
    // faults lie in the logic's own source.
    const char *Expected;
    // Defaults to leHigh, where the argument checks are errors and not warnings. Rows name another
    // level to show that an error stays, or that its number changes.
    LogicErrorLevel Level = leHigh;
};

// Makes a failing row print its source text; GoogleTest looks this up through the namespace of
// ErrorCase.
void PrintTo(const ErrorCase &Case, std::ostream *Out) {
    *Out << Case.Source;
}

// Logic 5, view 12 and sound 5 are missing; the logic being compiled is logic 9; the inventory
// holds "?", an ambiguous "key" and "lamp"; "gdef" is a global define of v50.
class CompileErrors : public CompilerTest, public ::testing::WithParamInterface<ErrorCase> {
protected:
    CompileErrors() {
        // These three gaps are what the rows for call(5), load.view(12), load.sound(5) and their
        // like run into.
        in.LogicExists[5] = false;
        in.ViewExists[12] = false;
        in.SoundExists[5] = false;
        // Has to match the argument of call(9), which is expected to be refused as a recursive
        // call.
        in.LogicNumber = 9;
        in.InventoryLoaded = true;
        // The position is the item number: i0 is "?", which get refuses with 4111, and i5 lies
        // past the three items and gives 4112. The false on "key" marks it as ambiguous, so naming
        // it gives 4036.
        in.Items = {{"?", true}, {"key", false}, {"lamp", true}};
        // The rows collide with this define in three ways: by its name (#define gdef, 4019), by
        // its value (#define a v50, 4040) and by a label of the same name (4024).
        TDefine global;
        global.Name = "gdef";
        global.Value = "v50";
        // The kind has to agree with the value's marker, here v for a variable.
        global.Type = atVar;
        in.GlobalDefines = {global};
    }
};

TEST_P(CompileErrors, ReportLineFileAndMessage) {
    const ErrorCase &c = GetParam();
    // Set for each row before compiling, since the level decides whether a check is an error at
    // all.
    in.ErrorLevel = c.Level;
    // An exact comparison, so the line number and even trailing characters count; the expected
    // text for call(5) ends in a line break that belongs to the message.
    EXPECT_EQ(ErrorOf(c.Source), c.Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Statements, CompileErrors,
    ::testing::Values(
        ErrorCase{"goto done;\ndone:\nreturn();", "1||4001: '(' expected after goto statement"},
        ErrorCase{"goto(done;\ndone:\nreturn();", "1||4003: ')' expected after goto argument"},
        ErrorCase{"v1 = 1\nreturn();", "1||4007: ';' expected at end of statement"},
        ErrorCase{"increment(v1)\n;\nreturn();", "1||4007: ';' expected at end of statement"},
        ErrorCase{"{\nreturn();", "1||4008: '{' not allowed unless following 'if' or 'else'"},
        ErrorCase{"if (f1) {\nreturn();", "3||4009: '}' expected"},
        ErrorCase{"}\nreturn();", "1||4010: '}' not at end of any command blocks"},
        ErrorCase{"if (f1) {\nreturn();\n}\nv1 = 1;\nelse {\n}\nreturn();",
                  "5||4011: '}' required before 'else'"},
        ErrorCase{"++5;\nreturn();",
                  "1||4046: Incorrect type or syntax error in unary (++/--) statement"},
        ErrorCase{"set.view(o1 2);\nreturn();", "1||4047: Comma expected after argument 1"},
        ErrorCase{"print;\nreturn();", "1||4048: '(' expected before command arguments"},
        ErrorCase{"if (f1) {\n}\nreturn();",
                  "2||4049: Command block must contain at least one command"},
        ErrorCase{"/* x */\nreturn();",
                  "1||4052: Block quotes (/* ... */) are not supported in Halvex"},
        ErrorCase{"if (f1) return();\nreturn();",
                  "1||4053: '{' must follow an 'if' or 'else' statement"},
        ErrorCase{"if (f1) {\nreturn();\n} else if (f2) {\nreturn();\n}\nreturn();",
                  "3||4053: '{' must follow an 'if' or 'else' statement"},
        ErrorCase{"goto(nowhere);\nreturn();", "1||4074: Unknown label 'nowhere'"},
        ErrorCase{"x: v1 = 1;\nreturn();", "1||4076: Invalid label name"},
        ErrorCase{"if (f1) {\nreturn();\n} else {\nreturn();\n} else {\nreturn();\n}\nreturn();",
                  "5||4083: Invalid use of 'else'"},
        ErrorCase{"v1 = 1;", "1||4102: Return command expected at end of logic"},
        ErrorCase{"if (f1) {\nreturn();\n}", "3||4102: Return command expected at end of logic"},
        ErrorCase{"foo();\nreturn();", "1||4116: Unknown action command 'foo'"},
        ErrorCase{"foo = 1;\nreturn();", "1||4116: Unknown action command 'foo'"},
        ErrorCase{"print(m1;\nreturn();\n#message 1 \"x\"",
                  "1||4160: ')' expected after command arguments"},
        ErrorCase{"", "1||4159: Logic source code is empty"},
        ErrorCase{"\n\n\n", "1||4159: Logic source code is empty"},
        ErrorCase{"\n\n  \n", "3||4102: Return command expected at end of logic"}));

// Conditions join with AND outside brackets and with OR inside them, so each operator in the other
// place has its own error (4037 and 4100). Brackets go one level deep below those of the if
// itself. A bad value is named in the message when there is one: "v5 == foo" gives 4089 with
// 'foo', "v5 == )" without it. The said row has eleven words against a limit of ten. The two rows
// for 4151 show an x past 159 and a box whose left edge, 50, lies beyond its right edge, 40.
INSTANTIATE_TEST_SUITE_P(
    Conditions, CompileErrors,
    ::testing::Values(
        ErrorCase{"if isset(f1) {\n}", "1||4002: '(' expected at start of if statement"},
        ErrorCase{"if ((f1 && f2)) {\n}", "1||4037: AND operator not allowed within brackets"},
        ErrorCase{"if (f1 f2) {\n}", "1||4038: AND operator or end of if statement expected"},
        ErrorCase{"if (foo) {\n}",
                  "1||4039: Undefined value (foo) or syntax error in 'if' statement"},
        ErrorCase{"if (f1 && ()) {\n}", "1||4044: Brackets must contain at least one test command"},
        ErrorCase{"if (((f1))) {\n}", "1||4045: Brackets too deep in if statement"},
        ErrorCase{"if (isset f5) {\n}", "1||4048: '(' expected before command arguments"},
        ErrorCase{"if (f1 && ) {\n}", "1||4056: Expected test command, but found closing bracket"},
        ErrorCase{"if ((f1 || )) {\n}",
                  "1||4056: Expected test command, but found closing bracket"},
        ErrorCase{"if () {\n}", "1||4057: If statement must contain at least one test command"},
        ErrorCase{"if (v5 <> 3) {\n}", "1||4078: Invalid operator in 'if' statement"},
        ErrorCase{"if (v5 == foo) {\n}",
                  "1||4089: Invalid variable or number value 'foo' in 'if' statement"},
        ErrorCase{"if (v5 == ) {\n}",
                  "1||4089: Invalid variable or number value in 'if' statement"},
        ErrorCase{"if (said(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11)) {\n}",
                  "1||4093: Maximum number of words exceeded (limit is 10)"},
        ErrorCase{"if (f1 !f2) {\n}",
                  "1||4097: NOT operator can only be placed directly in front of a command"},
        ErrorCase{"if (!v5 == 3) {\n}",
                  "1||4098: NOT operator not allowed before variable comparisons"},
        ErrorCase{"if (v5 || v6) {\n}", "1||4100: OR operator must be within brackets"},
        ErrorCase{"if ((f1 f2)) {\n}", "1||4101: OR operator or closing bracket expected"},
        ErrorCase{"if (", "1||4106: Test command expected in if statement"},
        ErrorCase{"if (!", "1||4106: Test command expected in if statement"},
        ErrorCase{"if (posn(o1, 0, 0, 160, 10)) {\n}", "1||4151: Invalid test command coordinates"},
        ErrorCase{"if (obj.in.box(o1, 50, 10, 40, 20)) {\n}",
                  "1||4151: Invalid test command coordinates"},
        ErrorCase{"if (isset(f1 {\n}", "1||4160: ')' expected after command arguments"}));

// Assignments in their short form. Arithmetic needs the target as its first operand: in "v5 = v6 +
// 1" the statement is complete after v6, so the '+' gives 4007, whereas "v5 = v5 + foo" gets as
// far as the operand and gives 4161. Without an operator, "v5 = v5" is refused as pointless. The
// '*' must touch its variable and may stand on one side only. -129 is one below the lowest value
// of a signed byte. Dividing by zero is caught here as it is for div.n.
INSTANTIATE_TEST_SUITE_P(
    SpecialSyntax, CompileErrors,
    ::testing::Values(
        ErrorCase{"v1 + 1;\nreturn();",
                  "1||4034: '=' expected for variable, flag or string assignment"},
        ErrorCase{"f3 = maybe;\nreturn();",
                  "1||4034: '=' expected for variable, flag or string assignment"},
        ErrorCase{"s1 + m1;\nreturn();",
                  "1||4034: '=' expected for variable, flag or string assignment"},
        ErrorCase{"s1 = );\nreturn();", "1||4058: Syntax error in string assignment"},
        ErrorCase{"*5 = 1;\nreturn();", "1||4064: Indirect operator only valid on variables"},
        ErrorCase{"s30 = \"x\";\nreturn();",
                  "1||4079: Invalid string number for argument 1 (must be between 0 - 23)"},
        ErrorCase{"v5 = v5;\nreturn();",
                  "1||4084: Invalid variable assignment (variable assigned to itself)"},
        ErrorCase{"v5 = v5 % 2;\nreturn();", "1||4087: Invalid variable operator"},
        ErrorCase{"v5 = foo;\nreturn();",
                  "1||4088: Invalid variable or number value 'foo' in assignment statement"},
        ErrorCase{"v5 = -129;\nreturn();", "1||4095: Invalid negative argument value"},
        ErrorCase{"* v5 = 1;\nreturn();", "1||4105: Syntax error in use of indirection"},
        ErrorCase{"*v5 = *v7;\nreturn();", "1||4105: Syntax error in use of indirection"},
        ErrorCase{"v5 += *v7;\nreturn();", "1||4105: Syntax error in use of indirection"},
        ErrorCase{"v5 = v6 + 1;\nreturn();", "1||4007: ';' expected at end of statement"},
        ErrorCase{"v5 = v5 + foo;\nreturn();",
                  "1||4161: Invalid variable or number value 'foo' in arithmetic statement"},
        ErrorCase{"v30 /= 0;\nreturn();", "1||4149: Dividing by zero will cause AGI to crash"}));

// Checks each argument against the kind its command expects. Numeric limits are tried just
// outside: 256, o17, c50, and w0 and w11 around 1 to 10. Level matters in two ways: -129 gives
// 4157 at leLow as at leHigh, while w0 gives 4090 at leHigh but the general 4066 at leMedium. The
// row with three set.view lines puts its fault in the third, and the broken string continuation
// puts it in the second, to show that the line number moves along.
INSTANTIATE_TEST_SUITE_P(
    Arguments, CompileErrors,
    ::testing::Values(
        ErrorCase{"if (said(\"the\")) {\n}",
                  "1||4035: '\"the\"' is a group 0 word and will always be ignored by said "
                  "command"},
        ErrorCase{"get(\"key\");\nreturn();", "1||4036: Ambiguous inventory item for argument 1"},
        ErrorCase{"set.view(o1, );\nreturn();",
                  "1||4054: Missing argument 2 in set.view command: (expected: number)"},
        ErrorCase{"set.view(o1, foo);\nreturn();",
                  "1||4063: Incorrect type, syntax error or undefined value 'foo' for argument "
                  "2: (expected: number)"},
        ErrorCase{"set(v1);\nreturn();",
                  "1||4063: Incorrect type, syntax error or undefined value 'v1' for argument 1: "
                  "(expected: flag)"},
        ErrorCase{"assignn(v1, 256);\nreturn();",
                  "1||4066: Invalid value for argument 2 (must be between 0-255)"},
        ErrorCase{"assignn(v1, 2.5);\nreturn();",
                  "1||4066: Invalid value for argument 2 (must be between 0-255)"},
        ErrorCase{"get(\"nothing\");\nreturn();", "1||4075: Invalid inventory item for argument 1"},
        ErrorCase{"word.to.string(s30, w1);\nreturn();",
                  "1||4079: Invalid string number for argument 1 (must be between 0 - 23)"},
        ErrorCase{"word.to.string(s1, w0);\nreturn();",
                  "1||4090: Invalid word number for argument 2 (must be between 1 - 10)"},
        ErrorCase{"word.to.string(s1, w11);\nreturn();",
                  "1||4090: Invalid word number for argument 2 (must be between 1 - 10)"},
        ErrorCase{"print(m0);\nreturn();", "1||4107: Message value of 0 is not allowed"},
        ErrorCase{"get(i0);\nreturn();",
                  "1||4111: '?' is not a valid inventory item for argument 1"},
        ErrorCase{"get(i5);\nreturn();",
                  "1||4112: Undefined inventory item (exceeds object count) for argument 1"},
        ErrorCase{"print(m5);\nreturn();", "1||4113: Undefined message argument (m5)"},
        ErrorCase{"if (said(\"xyzzy\")) {\n}",
                  "1||4114: Undefined word '\"xyzzy\"' in said command"},
        ErrorCase{"if (said(1000)) {\n}", "1||4114: Undefined word '1000' in said command"},
        ErrorCase{"set.view(o17, 1);\nreturn();",
                  "1||4119: Invalid object number - must not exceed MaxScreenObject value (16)"},
        ErrorCase{"set.key(1, 0, c50);\nreturn();",
                  "1||4136: Invalid controller value for argument 3 (must be between 0 - 49)"},
        ErrorCase{"assignn(v1, -129);\nreturn();", "1||4157: Invalid negative argument value"},
        ErrorCase{"assignn(v1, -129);\nreturn();", "1||4157: Invalid negative argument value",
                  leLow},
        ErrorCase{"set.view(o1, 1);\nset.view(o1, 2);\nset.view(o1, v3);\nreturn();",
                  "3||4063: Incorrect type, syntax error or undefined value 'v3' for argument "
                  "2: (expected: number)"},
        ErrorCase{"word.to.string(s1, w0);\nreturn();",
                  "1||4066: Invalid value for argument 2 (must be between 0-255)", leMedium},
        ErrorCase{"print(\"abc\"\n\"def);\nreturn();", "2||4080: Invalid string concatenation"},
        ErrorCase{"print(\"", "1||4081: Invalid string value (no string detected)"}));

INSTANTIATE_TEST_SUITE_P(
    Declarations, CompileErrors,
    ::testing::Values(
        ErrorCase{"#message 1 \"a\tb\"\nreturn();", "1||4005: Invalid character in message text"},
        ErrorCase{"#message 1 \"a\xE9\"\nreturn();",
                  "1||4006: Extended characters should not be used in message text"},
        ErrorCase{"#define a v41\n#define a v42\nreturn();",
                  "2||4012: 'a' is already defined in this logic"},
        ErrorCase{"#define if v41\nreturn();",
                  "1||4013: 'if' is a compiler reserved word, and cannot be redefined"},
        ErrorCase{"#define newRoom f41\nreturn();",
                  "1||4014: 'newRoom' is a reserved flag name, and cannot be redefined"},
        ErrorCase{"#define gameID \"x\"\nreturn();",
                  "1||4015: 'gameID' is a reserved message constant, and cannot be redefined"},
        ErrorCase{"#define RIGHT_EDGE 2\nreturn();",
                  "1||4016: 'RIGHT_EDGE' is a reserved number constant, and cannot be redefined"},
        ErrorCase{"#define ego o1\nreturn();",
                  "1||4017: 'ego' is a reserved object or string name, and cannot be redefined"},
        ErrorCase{"#define currentRoom v41\nreturn();",
                  "1||4018: 'currentRoom' is a reserved variable name, and cannot be redefined"},
        ErrorCase{"#define gdef v41\nreturn();",
                  "1||4019: 'gdef' is already defined as a global define, and cannot be "
                  "redefined"},
        ErrorCase{"done:\n#define done v41\nreturn();",
                  "2||4020: 'done' is already in use as a label"},
        ErrorCase{"#define print v41\nreturn();",
                  "1||4021: 'print' is an AGI command, and cannot be redefined"},
        ErrorCase{"#define isset v41\nreturn();",
                  "1||4022: 'isset' is an AGI test command and cannot be redefined"},
        ErrorCase{"#define a \"x\"\n#define b \"x\"\nreturn();",
                  "2||4023: '\"x\"' is already assigned to local define 'a'"},
        ErrorCase{"gdef:\nreturn();",
                  "1||4024: 'gdef' is already in use as a global define, and cannot be used as "
                  "a label"},
        ErrorCase{"print:\nreturn();",
                  "1||4025: 'print' is an AGI command, and cannot be used as a label"},
        ErrorCase{"isset:\nreturn();",
                  "1||4026: 'isset' is an AGI test command, and cannot be used as a label"},
        ErrorCase{"a:\na:\nreturn();", "2||4027: 'a' is already being used as a label"},
        ErrorCase{"goto:\nreturn();",
                  "1||4028: 'goto' is a compiler reserved word, and cannot be used as a label"},
        ErrorCase{"RIGHT_EDGE:\nreturn();",
                  "1||4029: 'RIGHT_EDGE' is a reserved constant name, and cannot be used as a "
                  "label"},
        ErrorCase{"newRoom:\nreturn();",
                  "1||4030: 'newRoom' is a reserved flag name, and cannot be used as a label"},
        ErrorCase{"gameID:\nreturn();",
                  "1||4031: 'gameID' is a reserved message name, and cannot be used as a label"},
        ErrorCase{"ego:\nreturn();",
                  "1||4032: 'ego' is a reserved object or string name, and cannot be used as a "
                  "label"},
        ErrorCase{"currentRoom:\nreturn();",
                  "1||4033: 'currentRoom' is a reserved variable name, and cannot be used as a "
                  "label"},
        ErrorCase{"#define a v50\nreturn();", "1||4040: 'v50' is already defined globally"},
        ErrorCase{"#define a v5\nreturn();", "1||4041: 'v5' is already defined as a reserved name"},
        ErrorCase{"#define a v300\nreturn();", "1||4042: Local define argument value out of range"},
        ErrorCase{"#message 1 \"abc\nreturn();",
                  "1||4051: Double quote mark (\") required at start and end of string"},
        ErrorCase{"#define a-b v41\nreturn();",
                  "1||4067: Invalid character in define name: !\"#$%&'()*+,-/:;<=>?@[\\]^`{|}~ "
                  "and spaces are not allowed"},
        ErrorCase{"a.b:\nreturn();",
                  "1||4068: Invalid character in label name: '-[~`!@#$%^&*()+{}|\\?/.,<>;:]' "
                  "are not allowed"},
        ErrorCase{"a-b:\nreturn();",
                  "1||4068: Invalid character in label name: '-[~`!@#$%^&*()+{}|\\?/.,<>;:]' "
                  "are not allowed"},
        ErrorCase{"#if x\nreturn();",
                  "1||4069: Invalid compiler command: '#I' combination not allowed"},
        ErrorCase{"#define v5 v46\nreturn();",
                  "1||4071: Invalid define statement - define names cannot be argument markers "
                  "(v##, f##, m##, o##, i##, s##, w##, c##)"},
        ErrorCase{"#define 5 v46\nreturn();",
                  "1||4072: Invalid define statement - define names cannot be numeric"},
        ErrorCase{"#define 5 abc\nreturn();",
                  "1||4072: Invalid define statement - define names cannot be numeric; and 4082: "
                  "Invalid string value for define"},
        ErrorCase{"#message 0 \"x\"\nreturn();",
                  "1||4077: Invalid message number (must be 1 - 255)"},
        ErrorCase{"#message 256 \"x\"\nreturn();",
                  "1||4077: Invalid message number (must be 1 - 255)"},
        ErrorCase{"#define a abc\nreturn();", "1||4082: Invalid string value for define"},
        ErrorCase{"v5:\nreturn();",
                  "1||4091: Labels cannot be default argument values (v##, f##, m##, o##, i##, "
                  "s##, w##, c##)"},
        ErrorCase{"#message 1 \"a\"\n#message 1 \"b\"\nreturn();",
                  "2||4094: Message 1 is already assigned"},
        ErrorCase{"#message 1 \"a\" x\nreturn();",
                  "1||4099: Nothing allowed on line after message declaration"},
        ErrorCase{"#include\"x\"\nreturn();", "1||4103: Space expected after #include"},
        ErrorCase{"#include \"x\nreturn();",
                  "1||4059: Include filename must be enclosed in double quotes"},
        ErrorCase{"#include \nreturn();", "1||4060: Include filename expected"},
        ErrorCase{"#include \"nofile.txt\"\nreturn();",
                  "1||4050: Could not find include file 'nofile.txt'"},
        ErrorCase{"#define a\nreturn();", "1||4104: Syntax error in define statement"}));

INSTANTIATE_TEST_SUITE_P(
    CommandChecks, CompileErrors,
    ::testing::Values(
        ErrorCase{"get.string(s1, m1, 1, 40, 5);\nreturn();\n#message 1 \"x\"",
                  "1||4004: Invalid COL argument in get.string command"},
        ErrorCase{"print.at(m1, 10, 5, 1);\nreturn();\n#message 1 \"x\"",
                  "1||4043: Invalid MAXWIDTH value for print.at command"},
        ErrorCase{"call(9);\nreturn();", "1||4117: Recursively calling a logic will crash AGI"},
        ErrorCase{"call(0);\nreturn();", "1||4118: Using call command on logic 0 is not allowed"},
        ErrorCase{"new.room(5);\nreturn();",
                  "1||4120: new.room command called on a non-existent room"},
        ErrorCase{"load.logics(5);\nreturn();",
                  "1||4121: Invalid argument for load.logic (logic 5 does not exist)"},
        ErrorCase{"load.view(12);\nreturn();",
                  "1||4122: Invalid argument for load.view (view 12 does not exist)"},
        ErrorCase{"discard.view(12);\nreturn();",
                  "1||4123: Invalid argument for discard.view (view 12 does not exist)"},
        ErrorCase{"set.view(o1, 12);\nreturn();",
                  "1||4124: Invalid argument for set.view (view 12 does not exist)"},
        ErrorCase{"set.priority(o1, 3);\nreturn();",
                  "1||4125: Invalid argument for set.priority (acceptable value is >=4 and <=15)"},
        ErrorCase{"set.priority(o1, 16);\nreturn();",
                  "1||4125: Invalid argument for set.priority (acceptable value is >=4 and <=15)"},
        ErrorCase{"set.horizon(167);\nreturn();",
                  "1||4126: Invalid argument for set.horizon command"},
        ErrorCase{"move.obj(o1, 160, 0, 1, f20);\nreturn();", "1||4127: Invalid target position"},
        ErrorCase{"position(o1, 160, 0);\nreturn();", "1||4128: Invalid new object position"},
        ErrorCase{"reposition.to(o1, 0, 168);\nreturn();", "1||4128: Invalid new object position"},
        ErrorCase{"block(10, 10, 11, 20);\nreturn();",
                  "1||4129: Invalid block command coordinates"},
        ErrorCase{"block(20, 10, 10, 30);\nreturn();",
                  "1||4129: Invalid block command coordinates"},
        ErrorCase{"load.sound(5);\nreturn();",
                  "1||4130: Invalid argument for load.sound (sound 5 does not exist)"},
        ErrorCase{"display(25, 0, m1);\nreturn();\n#message 1 \"x\"",
                  "1||4131: Invalid cursor position"},
        ErrorCase{"clear.lines(5, 3, 0);\nreturn();",
                  "1||4132: Invalid arguments for clear.line command"},
        ErrorCase{"set.text.attribute(16, 0);\nreturn();", "1||4133: Invalid color value"},
        ErrorCase{"shake.screen(0);\nreturn();", "1||4134: shake.screen argument must be non-zero"},
        ErrorCase{"shake.screen(0);\nreturn();", "1||4134: shake.screen argument must be non-zero",
                  leMedium},
        ErrorCase{"configure.screen(4, 22, 23);\nreturn();",
                  "1||4135: Invalid TOP argument for configure.screen command (should be <= 3)"},
        ErrorCase{"sound(5, f20);\nreturn();",
                  "1||4137: Invalid argument for sound (sound 5 does not exist)"},
        ErrorCase{"add.to.pic(12, 0, 0, 10, 10, 4, 0);\nreturn();",
                  "1||4138: Invalid argument for add.to.pic (view 12 does not exist)"},
        ErrorCase{"add.to.pic(3, 9, 0, 10, 10, 4, 0);\nreturn();",
                  "1||4139: Invalid argument for add.to.pic (loop 9 does not exist in view 3)"},
        ErrorCase{"add.to.pic(3, 1, 5, 10, 10, 4, 0);\nreturn();",
                  "1||4140: Invalid argument for add.to.pic (cel 5 in loop 1 in view 3 does not "
                  "exist)"},
        ErrorCase{"add.to.pic(3, 0, 0, 160, 10, 4, 0);\nreturn();",
                  "1||4141: Invalid add.to.pic position"},
        ErrorCase{"add.to.pic(3, 0, 0, 10, 10, 16, 0);\nreturn();",
                  "1||4142: Invalid PRIORITY value for add.to.pic command"},
        ErrorCase{"show.obj(12);\nreturn();",
                  "1||4144: Invalid argument for show.obj (view 12 does not exist)"},
        ErrorCase{"random(5, 4, v30);\nreturn();",
                  "1||4145: Invalid arguments for random command (lower bound must be <= upper "
                  "bound)"},
        ErrorCase{"trace.info(0, 20, 5);\nreturn();",
                  "1||4146: Invalid arguments for trace.info command (TOP plus HEIGHT exceeds "
                  "screen size)"},
        ErrorCase{"print.at(m1, 23, 2, 10);\nreturn();\n#message 1 \"x\"",
                  "1||4147: Invalid argument for print.at command (ROW must be <= 22)"},
        ErrorCase{"print.at(m1, 10, 1, 10);\nreturn();\n#message 1 \"x\"",
                  "1||4148: Invalid arguments for print.at command (COL must be >= 2 and (COL + "
                  "MAXWIDTH) must be <= 39)"},
        ErrorCase{"div.n(v30, 0);\nreturn();", "1||4149: Dividing by zero will cause AGI to crash"},
        ErrorCase{"clear.text.rect(0, 0, 25, 39, 0);\nreturn();",
                  "1||4150: Invalid cursor position values for clear.text.rect command"},
        ErrorCase{"discard.sound(1);\nreturn();",
                  "1||4152: discard.sound command is incompatible with MSDOS AGI interpreter"},
        ErrorCase{"trace.info(5, 2, 5);\nreturn();",
                  "1||4153: Invalid argument for trace.info (logic 5 does not exist)"},
        ErrorCase{"set.key(65, 30, c1);\nreturn();",
                  "1||4154: Invalid arguments for set.key command (must be '##,0' for ascii "
                  "value, or '0,##' for keycode value)"},
        ErrorCase{"set.key(13, 0, c1);\nreturn();",
                  "1||4155: Invalid keycode argument for set.key command"},
        ErrorCase{"set.key(0, 72, c1);\nreturn();",
                  "1||4155: Invalid keycode argument for set.key command"},
        ErrorCase{"call(5);\nreturn();",
                  "1||4156: Invalid argument for call (logic 5 does not exist)\r\n"}));

TEST_F(CompileErrors, ACommandBeyondTheInterpreterVersionIsAnErrorOnlyAtTheHighLevel) {
    // One below set.menu, whose number is 156, the 9C that begins the bytecode expected below.
    in.ActionCmdMax = 155;
    // The message is declared, so nothing but the version can be at fault.
    EXPECT_EQ(ErrorOf("set.menu(m1);\nreturn();\n#message 1 \"x\""),
              "1||4065: 'set.menu' not supported in this game's AGI version");
    in.ErrorLevel = leMedium;
    // 9C is the command, 01 its message number and 00 the return. The command is written out in
    // full although the game's version lacks it.
    EXPECT_EQ(ToHex(Bytecode("set.menu(m1);\nreturn();\n#message 1 \"x\"")), "9C 01 00");
    // Warning 5075 takes the place of error 4065 at this level.
    EXPECT_EQ(WarningNumbers(), std::vector<int>{5075});
    in.ErrorLevel = leLow;
    // The bytecode is the same as at leMedium; what the level changes is the warning.
    EXPECT_EQ(ToHex(Bytecode("set.menu(m1);\nreturn();\n#message 1 \"x\"")), "9C 01 00");
    EXPECT_TRUE(warnings.empty());
}

// Both limits are 255, and both loops go just one past that, so the fault must fall on the last
// item added.
TEST_F(CompileErrors, TooManyLabelsAndMessagesAreRefused) {
    std::string labels;
    for (int i = 0; i < 256; ++i)
        labels += "l" + std::to_string(i) + "x:\n";
    EXPECT_EQ(ErrorOf(labels + "return();"), "256||4109: Too many labels (max 255)");
    std::string prints;
    // Every text differs, so each print needs a message of its own; none is declared, and the
    // compiler has to number them itself.
    for (int i = 0; i < 256; ++i)
        prints += "print(\"text " + std::to_string(i) + "\");\n";
    EXPECT_EQ(ErrorOf(prints + "return();"),
              "256||4092: Maximum number of messages exceeded (limit is 255 per logic)");
}

} // namespace
} // namespace halvex::testing

namespace halvex::testing {
namespace {

// A fault that no check expected, here thrown by the host's warning handler, leaves the compiler
// as the library error of the method it happened in; an error that already carries the
// library's base passes unchanged.
TEST_F(CompilerTest, UnexpectedFaultsBecomeTheLibraryErrorOfTheirMethod) {
    // At leHigh the missing room would be a compile error, and the warning handler, where the
    // fault is thrown, would not be reached for it.
    in.ErrorLevel = leMedium;
    // Gives new.room(5) something to warn about.
    in.LogicExists[5] = false;
    struct Case {
        const char *Source;
        // Chooses what the handler throws: a library error that must come through as it is, or a
        // standard exception that must be translated.
        bool LibraryFault;
        int32_t Expected;
        // Beginning of the expected description. It is searched for, not compared, because more
        // text follows it.
        const char *Text;
    };
    // The first two sources raise their warning in different methods, and the error has to name
    // the right one. The assignment lacks a return, which does not matter, since the handler
    // throws before the end of the source is checked.
    const Case cases[] = {
        {"v1 = 1;", false, LibErrorNumber(err::CompileSpecialError),
         "Unhandled error in CompileSpecial method("},
        {"new.room(5);\nreturn();", false, LibErrorNumber(err::CompileAGIError),
         "Unhandled error in CompileAGI method("},
        {"v1 = 1;", true, LibErrorNumber(err::NotLoaded), ""},
    };
    for (const Case &c : cases) {
        // Replaced for each case, as the handler depends on the case's LibraryFault.
        in.Warning = [&](const std::string &) {
            // RaiseLib leaves by throwing, so the runtime_error below is reached just in the cases
            // without a library fault.
            if (c.LibraryFault)
                RaiseLib(err::NotLoaded, "handler");
            throw std::runtime_error("handler failed");
        };
        try {
            // Called directly, because this fault leaves the compiler as an exception, unlike the
            // ordinary compile errors that ErrorOf gives back as text.
            CompileLogicSource(c.Source, in);
            ADD_FAILURE() << c.Source << ": no error";
        } catch (const AGIError &e) {
            // For the library fault this is the number the handler raised, which shows that it was
            // not wrapped a second time.
            EXPECT_EQ(e.Number(), c.Expected) << c.Source;
            EXPECT_NE(e.Description().find(c.Text), std::string::npos) << e.Description();
        }
    }
}

// An include file that is there but cannot be read, and a fault of the host's include reader
// inside the pass that reads include files, which is reported as a compile error naming it.
TEST_F(CompilerTest, IncludeFilesThatCannotBeReadAreCompileErrors) {
    // Reports the failure through the returned state and does not throw, which is the expected way
    // to say that a file is there but cannot be read.
    in.ReadInclude = [](const std::string &Name) {
        IncludeRead read;
        read.Path = Name;
        read.State = IncludeRead::Unreadable;
        return read;
    };
    EXPECT_EQ(ErrorOf("#include \"locked.txt\"\rreturn();"),
              "1||4055: Error accessing include file 'locked.txt'");
    // The return type is written out because a body that only throws would be deduced as void,
    // which does not fit the handler's type.
    in.ReadInclude = [](const std::string &) -> IncludeRead {
        throw std::runtime_error("reader failed");
    };
    // A throwing reader does not escape as an exception here: it comes back as compile error text,
    // unlike the warning handler's fault in the test above.
    const std::string error = ErrorOf("#include \"any.txt\"\rreturn();");
    // Start and end are checked separately, leaving open how the fault itself is described between
    // them.
    EXPECT_TRUE(error.starts_with("1||4115: Unhandled error ")) << error;
    EXPECT_TRUE(error.ends_with(" in AddIncludes")) << error;
}

// The tokenizer's methods cannot be made to fault from outside; their guard maps a fault the
// same way.
TEST(CompilerMethodGuard, MapsEachFaultToTheMethodsError) {
    // The descriptions of both errors go on with "Next" after the common words, so one search text
    // serves for the two.
    for (const int id : {err::NextCharError, err::NextCommandError}) {
        try {
            // bad_alloc stands for any standard exception. The lambda needs its return type
            // stated, since nothing in it returns a char.
            GuardMethod(id, []() -> char { throw std::bad_alloc(); });
            ADD_FAILURE() << "no error";
        } catch (const AGIError &e) {
            EXPECT_EQ(e.Number(), LibErrorNumber(id));
            EXPECT_NE(e.Description().find("Unhandled error in Next"), std::string::npos);
        }
    }
    // CompileStop has to pass through the guard as it is; turned into an AGIError, it would miss
    // any handler that waits for CompileStop.
    EXPECT_THROW(GuardMethod(err::NextCharError, []() -> char { throw CompileStop{}; }),
                 CompileStop);
    // Without a fault the guard hands back what the function returned.
    EXPECT_EQ(GuardMethod(err::NextCharError, [] { return 'x'; }), 'x');
}

} // namespace
} // namespace halvex::testing
