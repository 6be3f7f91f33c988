// The condition compiler: test commands, NOT, OR groups, said and the comparison shorthand.

#include "compiler/logic_compiler.h"

namespace halvex {

namespace {

// Compiles the condition of an if statement, writing bytes while it reads tokens. CompileIf
// alternates between expecting a test and expecting an operator; it gives a known test command to
// CompileTest and other tokens to CompileSpecialIf, which handles flags and variable comparisons.
// CompileTest leaves the word list of said to CompileSaid. They share one read position and one
// output, so a method that reads past its own part moves charPos_ back for its caller.
constexpr size_t kMaxSaidWords = 10;
constexpr uint8_t kSaid = 14;

// Test is the code that compares with a number; the code one higher compares with a variable.
// Negated puts a NOT byte in front.
struct Comparison {
    const char *Op;
    uint8_t Test;
    bool Negated;
};

// Only equal, less and greater have tests, so the other operators are their negations: v5 >= 10
// becomes "not less than" and is written as FD 03 05 0A.
constexpr Comparison kComparisons[] = {
    {"==", 1, false}, {"!=", 1, true}, {">", 5, false}, {"<=", 5, true},
    {"=<", 5, true},  {"<", 3, false}, {">=", 3, true}, {"=>", 3, true},
};

} // namespace

void LogicCompiler::CompileIf() {
    WriteByte(0xFF);
    if (NextChar() != '(')
        Fail(err::CompExpectedStartIfStatement);
    // True at the start, after an operator and after an opening OR bracket; false after a test or
    // a closed OR group. The two counters only choose which error a misplaced closing bracket
    // gets.
    bool needTest = true;
    bool inOrBlock = false;
    int32_t testCount = 0;
    int32_t orTestCount = 0;
    for (;;) {
        std::string_view token = NextCommand();
        if (token.empty())
            Fail(err::CompTestCommandExpectedIfStatement);
        if (needTest) {
            if (token == "(") {
                if (inOrBlock)
                    Fail(err::CompBracketsTooDeepIfStatement);
                // The same byte opens and closes an OR group. needTest stays true, so a test must
                // follow.
                WriteByte(0xFC);
                inOrBlock = true;
                orTestCount = 0;
                continue;
            }
            if (token == ")") {
                if (testCount == 0)
                    Fail(err::CompIfStatementMustContainLeast);
                if (inOrBlock && orTestCount == 0)
                    Fail(err::CompBracketsMustContainLeastOne);
                Fail(err::CompExpectedTestCommandButFound);
            }
            bool isNot = false;
            if (token == "!") {
                // The NOT byte goes out before the test is known, so CompileSpecialIf is told of
                // it and can refuse a comparison that follows.
                WriteByte(0xFD);
                isNot = true;
                token = NextCommand();
                if (token.empty())
                    Fail(err::CompTestCommandExpectedIfStatement);
            }
            const int32_t num = CommandNum(true, token);
            // 255 means that the token names no test command.
            if (num != 255)
                CompileTest(token, static_cast<uint8_t>(num));
            else
                CompileSpecialIf(std::string(token), isNot);
            ++testCount;
            if (inOrBlock)
                ++orTestCount;
            needTest = false;
            continue;
        }
        if (token == "!")
            Fail(err::CompOperatorOnlyPlacedDirectlyFront);
        // Neither operator writes a byte; the FC pair alone marks which tests are joined by OR.
        // For example, (f1 && (f2 || f3)) gives FF 07 01 FC 07 02 07 03 FC FF.
        if (token == "&&") {
            if (inOrBlock)
                Fail(err::CompOperatorAllowedWithinBrackets);
            needTest = true;
        } else if (token == "||") {
            if (!inOrBlock)
                Fail(err::CompOperatorMustWithinBrackets);
            needTest = true;
        } else if (token == ")") {
            if (!inOrBlock) {
                WriteByte(0xFF);
                return;
            }
            WriteByte(0xFC);
            inOrBlock = false;
        } else {
            Fail(inOrBlock ? err::CompOperatorClosingBracketExpected
                           : err::CompOperatorEndIfStatementExpected);
        }
    }
}

void LogicCompiler::CompileTest(std::string_view Token, uint8_t TestNum) {
    const CommandStruct &test = in_.TestCommands[TestNum];
    WriteByte(TestNum);
    if (NextChar() != '(')
        Fail(err::CompExpectedBeforeCommandArguments);
    if (TestNum == 0)
        WarnUnlessLow(err::WarnTestCommandReturnFalseCompatible);
    // Cleared so that ValidateTestArgs sees zeros, not values of an earlier command, where this
    // test has fewer arguments.
    argValues_.fill(0);
    if (TestNum == kSaid) {
        CompileSaid();
    } else {
        for (int32_t i = 0; i < test.ArgCount; ++i) {
            if (i > 0 && NextChar(true) != ',')
                Fail(err::CompCommaExpectedAfterArgument, std::to_string(i));
            quoteStartLine_ = -1;
            bool varOrNum = false;
            const int32_t value = GetNextArg(test.ArgType[i], i, varOrNum, Token);
            WriteByte(static_cast<uint8_t>(value));
            argValues_[i] = static_cast<uint8_t>(value);
        }
    }
    if (NextChar() != ')')
        Fail(err::CompExpectedAfterCommandArguments);
    quoteStartLine_ = -1;
    ValidateTestArgs(TestNum, argValues_);
}

// The words are collected before anything is written because their count comes first in the
// bytecode. The eleventh word raises the error.
void LogicCompiler::CompileSaid() {
    std::vector<uint16_t> words;
    for (;;) {
        bool varOrNum = false;
        const int32_t group =
            GetNextArg(atVocWrd, static_cast<int32_t>(words.size()), varOrNum, "said");
        words.push_back(static_cast<uint16_t>(group));
        if (words.size() > kMaxSaidWords)
            Fail(err::CompMaximumNumberWordsExceededLimit);
        const char next = NextChar();
        if (next == ')') {
            // Puts the bracket back, since CompileTest reads it as the end of the arguments.
            --charPos_;
            break;
        }
        if (next != ',') {
            if (quoteStartLine_ != -1)
                FailAtLine(quoteStartLine_, err::CompDoubleQuoteMarkRequiredStart);
            Fail(err::CompCommaExpectedAfterArgument, std::to_string(words.size()));
        }
    }
    quoteStartLine_ = -1;
    WriteByte(static_cast<uint8_t>(words.size()));
    for (uint16_t word : words)
        WriteWord(word);
}

void LogicCompiler::CompileSpecialIf(std::string Token, bool IsNot) {
    const std::string original = Token;
    bool varOrNum = false;
    // A variable is tried before a flag. On success Token holds the marker itself, so its first
    // letter tells the two apart below.
    if (!ConvertArgument(Token, atVar, varOrNum)) {
        varOrNum = false;
        if (!ConvertArgument(Token, atFlag, varOrNum))
            Fail(err::CompUndefinedValueSyntaxErrorIf, original);
    }
    if ((Token[0] | 0x20) == 'f') {
        const int32_t flag = VariableValue(Token);
        if (flag == -1)
            Fail(err::CompInvalidValueArgumentMustBetween, "1");
        WriteByte(7);
        WriteByte(static_cast<uint8_t>(flag));
        return;
    }
    const int32_t var = VariableValue(Token);
    if (var == -1)
        Fail(err::CompInvalidVariableNumberIfStatement);
    const std::string_view op = NextCommand();
    const Comparison *comparison = nullptr;
    for (const Comparison &c : kComparisons)
        if (op == c.Op)
            comparison = &c;
    if (!comparison) {
        // A variable without an operator tests for greater than zero: v5 gives 05 05 00. The token
        // just read is put back for CompileIf. A NOT in front is fine here, as its byte is already
        // written.
        if (op == ")" || op == "&&" || op == "||") {
            WriteByte(5);
            WriteByte(static_cast<uint8_t>(var));
            WriteByte(0);
            charPos_ -= static_cast<int32_t>(op.size());
            return;
        }
        Fail(err::CompInvalidOperatorIfStatement);
    }
    if (IsNot)
        Fail(err::CompOperatorAllowedBeforeVariableComparisons);
    quoteStartLine_ = -1;
    // True on entry lets GetNextArg accept a variable; it comes back false when the right side is
    // a number.
    bool rightIsVar = true;
    int32_t value = 0;
    try {
        value = GetNextArg(atNum, -1, rightIsVar);
    } catch (const CompileStop &) {
        Fail(err::CompInvalidVariableNumberValueIf,
             errorId_ == err::CompIncorrectTypeSyntaxErrorUndefined ? "'" + errorArg3_ + "' "
                                                                    : std::string());
    }
    // Nothing of the comparison is written until the right side is known, because that side
    // selects the test code. For example, v5 != v6 gives FD 02 05 06.
    if (comparison->Negated)
        WriteByte(0xFD);
    WriteByte(static_cast<uint8_t>(comparison->Test + (rightIsVar ? 1 : 0)));
    WriteByte(static_cast<uint8_t>(var));
    WriteByte(static_cast<uint8_t>(value));
}

} // namespace halvex
