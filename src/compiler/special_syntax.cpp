// Statements written with operators (assignments, arithmetic, indirection, flags set to true or
// false, strings given a message), each compiled into the one action command it stands for.

#include "base/numbers.h"
#include "compiler/logic_compiler.h"
#include "compiler/method_guard.h"

namespace halvex {

namespace {

// Command codes as written to the logic. For assignment, addition, subtraction, multiplication and
// division, the form with a variable on the right is one above the form with a number: 5 adds a
// number and 6 a variable. That is why 6, 8, 166 and 168 have no name here. The indirect codes do
// not follow this pattern and are chosen by name.
constexpr int32_t kIncrement = 1, kDecrement = 2, kAssignN = 3, kAssignV = 4, kAddN = 5, kSubN = 7,
                  kLIndirectV = 9, kRIndirect = 10, kLIndirectN = 11, kSet = 12, kReset = 13,
                  kSetString = 114, kMulN = 165, kDivN = 167;

// These commands take one operand, so no right side is read for them and no second argument byte
// is written.
bool HasOnlyLeft(int32_t CmdNum) {
    return CmdNum == kIncrement || CmdNum == kDecrement || CmdNum == kSet || CmdNum == kReset;
}

} // namespace

// The statement's ';' must follow on its line; it is left for the statement compiler to read.
void LogicCompiler::ExpectSemicolonAhead() {
    // An open quote can swallow the semicolon, so when one was noted the error goes to the line
    // where it began instead of the current one.
    if (NextChar(true) != ';') {
        if (quoteStartLine_ != -1)
            FailAtLine(quoteStartLine_, err::CompDoubleQuoteMarkRequiredStart);
        Fail(err::CompExpectedEndStatement);
    }
    // NextChar has consumed the semicolon; stepping back lets CompileAGI read it after this
    // statement.
    --charPos_;
}

// Tries the token as an indirection, a string, a variable and then a flag. The left side and
// operator settle the command code, or leave it 0 for SpecialRightSide to choose. Bytes are
// written only once the whole statement has been read: v5 += v6; gives 6, 5, 6.
bool LogicCompiler::CompileSpecial(std::string_view Token) {
    return GuardMethod(err::CompileSpecialError, [&]() -> bool {
        int32_t leftVal = 0;
        int32_t rightVal = 0;
        int32_t cmdNum = 0;
        bool rightIsVar = false;
        int32_t indirectMode = 0;
        // The indirection star must touch its operand: *v5 is accepted, while a blank or the end
        // of the line after the star is a syntax error.
        auto operandFollows = [&] {
            const std::string_view line = CurrentLine();
            return charPos_ < static_cast<int32_t>(line.size()) && line[charPos_] != ' ' &&
                   line[charPos_] != '\t';
        };
        std::string text(Token);
        bool varOrNum = false;
        bool needRight = true;
        if (Token == "*") {
            if (!operandFollows())
                Fail(err::CompSyntaxErrorUseIndirection);
            // A stop raised while reading the operand is replaced by an error that speaks of
            // indirection, which tells the user more here than a general argument error.
            try {
                leftVal = GetNextArg(atVar, -1, varOrNum);
            } catch (const CompileStop &) {
                Fail(err::CompIndirectOperatorOnlyValidVariables);
            }
            // Mode 1 means the indirection is on the left. The code stays 0, as it depends on
            // whether a number or a variable follows.
            indirectMode = 1;
            if (NextCommand() != "=")
                Fail(err::CompSyntaxErrorUseIndirection);
        } else if (ConvertArgument(text, atStr, varOrNum)) {
            leftVal = VariableValue(text);
            if (Level() != leLow && leftVal > StringLimit()) {
                const std::string limit = std::to_string(StringLimit());
                Doubt({err::CompInvalidStringNumberArgumentMust, "1", limit},
                      {err::WarnStringArgumentValueWithinExpected, limit});
            }
            if (NextCommand() != "=")
                Fail(err::CompExpectedVariableFlagStringAssignment);
            // Only a missing argument is reworded as a faulty string assignment; other errors keep
            // their own text.
            try {
                rightVal = GetNextArg(atMsg, -1, varOrNum);
            } catch (const CompileStop &) {
                if (errorId_ == err::CompMissingArgumentCommandExpected)
                    Fail(err::CompSyntaxErrorStringAssignment);
                throw;
            }
            cmdNum = kSetString;
            // ConvertArgument works on text in place, so the token is copied again and the flag
            // cleared before the next kind is tried.
            needRight = false;
        } else if (varOrNum = false, text = Token; ConvertArgument(text, atVar, varOrNum)) {
            leftVal = VariableValue(text);
            if (leftVal == -1)
                Fail(err::CompInvalidVariableNumberAssignmentStatement);
            const std::string_view op = NextCommand();
            static const struct {
                const char *Op;
                int32_t Cmd;
            } kOperators[] = {{"++", kIncrement}, {"--", kDecrement}, {"+=", kAddN},
                              {"-=", kSubN},      {"*=", kMulN},      {"/=", kDivN}};
            // A plain = leaves cmdNum at 0, which tells SpecialRightSide that the right operand
            // decides the command.
            bool known = op == "=";
            for (const auto &entry : kOperators)
                if (op == entry.Op) {
                    cmdNum = entry.Cmd;
                    known = true;
                }
            if (!known)
                Fail(err::CompExpectedVariableFlagStringAssignment);
            needRight = !HasOnlyLeft(cmdNum);
        } else if (varOrNum = false, text = Token; ConvertArgument(text, atFlag, varOrNum)) {
            leftVal = VariableValue(text);
            if (NextCommand() != "=")
                Fail(err::CompExpectedVariableFlagStringAssignment);
            // Folding the case lets TRUE and False through. A flag takes no other value, and the
            // value is absorbed into the choice between the two commands.
            const std::string value = FoldBytes(NextCommand());
            if (value == "true")
                cmdNum = kSet;
            else if (value == "false")
                cmdNum = kReset;
            else
                Fail(err::CompExpectedVariableFlagStringAssignment);
            needRight = false;
        } else {
            // Nothing has been written yet, so the caller can report the token as an unknown
            // command.
            return false;
        }

        if (needRight)
            SpecialRightSide(cmdNum, leftVal, rightVal, rightIsVar, indirectMode);
        // Moves from the number form to the variable form, for example 167 to 168 for v5 /= v6.
        // SpecialRightSide clears rightIsVar where it has already chosen the final code.
        if (rightIsVar)
            ++cmdNum;
        ExpectSemicolonAhead();

        std::array<uint8_t, 8> args{};
        args[0] = static_cast<uint8_t>(leftVal);
        args[1] = static_cast<uint8_t>(rightVal);
        ValidateArgs(cmdNum, args);
        WriteByte(static_cast<uint8_t>(cmdNum));
        WriteByte(args[0]);
        if (!HasOnlyLeft(cmdNum))
            WriteByte(args[1]);
        return true;
    });
}

// On entry CmdNum is 0 for a plain = and otherwise the number form of a compound operator. On
// return CmdNum and RightIsVar together give the final code, since the caller adds one when
// RightIsVar is set.
void LogicCompiler::SpecialRightSide(int32_t &CmdNum, int32_t LeftVal, int32_t &RightVal,
                                     bool &RightIsVar, int32_t IndirectMode) {
    std::string token(NextCommand());
    if (token == "*") {
        // A star on the right goes only with a plain = and a direct left side; v5 += *v6 and *v5 =
        // *v6 both stop here.
        if (CmdNum != 0 || IndirectMode != 0)
            Fail(err::CompSyntaxErrorUseIndirection);
        IndirectMode = 2;
        const std::string_view line = CurrentLine();
        if (charPos_ >= static_cast<int32_t>(line.size()) || line[charPos_] == ' ' ||
            line[charPos_] == '\t')
            Fail(err::CompSyntaxErrorUseIndirection);
        bool varOrNum = false;
        try {
            RightVal = GetNextArg(atVar, -1, varOrNum);
        } catch (const CompileStop &) {
            Fail(err::CompSyntaxErrorUseIndirection);
        }
        RightIsVar = true;
    } else {
        if (IsNumber(token)) {
            const double value = NumericValue(token);
            if (value < 0) {
                if (value < -128)
                    Fail(err::CompInvalidNegativeArgumentValue);
                WarnUnlessLow(err::WarnNegativeNumbersConvertedUnsigned2s);
                // Whole numbers from -128 to -1 become their two's complement byte: -1 turns into
                // 255 and -128 into 128. A fraction keeps its text.
                if (value == static_cast<int32_t>(value))
                    token = std::to_string(256 + static_cast<int32_t>(value));
            }
        }
        // ConvertArgument may rewrite the token, so the error messages use this copy.
        const std::string original = token;
        // Goes in as true, where the calls for a left operand pass false, and comes back telling
        // whether the operand is a variable.
        RightIsVar = true;
        if (!ConvertArgument(token, atNum, RightIsVar))
            Fail(err::CompInvalidVariableNumberValueAssignment, original);
        RightVal = VariableValue(token);
        if (RightVal == -1)
            Fail(err::CompInvalidVariableNumberValueAssignment, original);
        if (!RightIsVar) {
            if (CmdNum == 0)
                CmdNum = IndirectMode == 1 ? kLIndirectN : kAssignN;
            return;
        }
        // A compound operator with a variable keeps its number code here, and RightIsVar stays set
        // so that the caller adds the one.
        if (CmdNum != 0)
            return;
    }
    // A plain '=' with a variable (or an indirection) on the right.
    if (IndirectMode == 0 && RightVal == LeftVal) {
        // The left variable repeated on the right is either a self-assignment or the long form of
        // arithmetic: v5 = v5 + 3 compiles to the same bytes as v5 += 3, namely 5, 5, 3.
        const std::string_view next = NextCommand();
        if (next == ";") {
            // Puts the semicolon back for ExpectSemicolonAhead, which the caller runs next.
            --charPos_;
            Doubt({err::CompInvalidVariableAssignmentVariableAssigned},
                  {err::WarnVariableBeingAssignedItself});
            CmdNum = kAssignV;
            RightIsVar = false;
            return;
        }
        static const struct {
            const char *Op;
            int32_t Cmd;
        } kLongForms[] = {{"+", kAddN}, {"-", kSubN}, {"*", kMulN}, {"/", kDivN}};
        for (const auto &entry : kLongForms)
            if (next == entry.Op)
                CmdNum = entry.Cmd;
        if (CmdNum == 0)
            Fail(err::CompInvalidVariableOperator);
        RightIsVar = true;
        try {
            RightVal = GetNextArg(atNum, -1, RightIsVar);
        } catch (const CompileStop &) {
            Fail(err::CompInvalidVariableNumberValueArithmetic,
                 errorId_ == err::CompIncorrectTypeSyntaxErrorUndefined ? "'" + errorArg3_ + "' "
                                                                        : std::string());
        }
        return;
    }
    // These codes already stand for a variable on the right, so RightIsVar is cleared to keep the
    // caller from adding one. With v5 = v6 + 1 the code becomes 4, and the + is then refused where
    // the semicolon is expected.
    CmdNum = IndirectMode == 1 ? kLIndirectV : IndirectMode == 2 ? kRIndirect : kAssignV;
    RightIsVar = false;
}

} // namespace halvex
