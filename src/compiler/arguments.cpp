// Reading one argument: the token, its conversion, and the checks of its type.

#include <algorithm>
#include <utility>

#include "base/errors.h"
#include "base/numbers.h"
#include "compiler/logic_compiler.h"

namespace halvex {

namespace {

// An even count of backslashes before the last quote means that quote closes the literal; an odd
// count means it is escaped and belongs to the text. So "a\\" loses its last quote, while "a\"
// keeps it. The first character is removed without being looked at, so the text must begin with
// its opening quote.
std::string WithoutOuterQuotes(std::string Text) {
    if (Text.size() >= 2 && Text.back() == '"') {
        size_t slashes = 0;
        for (size_t i = Text.size() - 1; i > 0 && Text[i - 1] == '\\'; --i)
            ++slashes;
        if (slashes % 2 == 0)
            Text.pop_back();
    }
    // An unclosed literal keeps every character after its opening quote.
    if (!Text.empty())
        Text.erase(0, 1);
    return Text;
}

// The value of an argument written as a marker of its own type (variables and flags) or as a
// number that is not negative (numbers): what converting and checking it would give. -1 for any
// other argument, which takes the full conversion.
int32_t LiteralArgValue(std::string_view Token, ArgTypeEnum ArgType, bool &VarOrNum) {
    switch (ArgType) {
    case atVar:
    case atFlag:
        // Setting bit 0x20 lowers an ASCII letter, so V12 matches as well as v12. A marker whose
        // value cannot be read gives -1 and so reaches the full path, which reports it.
        return !Token.empty() && (Token[0] | 0x20) == MarkerLetter(ArgType) ? VariableValue(Token)
                                                                            : -1;
    case atNum:
        if (!IsNumber(Token) || NumericValue(Token) < 0)
            return -1;
        // False tells the caller that the argument is a plain number and not a variable.
        VarOrNum = false;
        return VariableValue(Token);
    default:
        return -1;
    }
}

} // namespace

// The highest string number that passes without a report, itself included: callers test with >, so
// 11 admits 0 to 11.
int32_t LogicCompiler::StringLimit() const {
    const std::string &v = in_.InterpreterVersion;
    return v == "2.089" || v == "2.272" || v == "3.002149" ? 11 : 23;
}

// Takes the next token and tries the short path first; otherwise ConvertArgument rewrites the text
// in place and the case of its type checks the result. The code here relies on Fail not returning:
// values of -1 would otherwise be returned or used as an index.
int32_t LogicCompiler::GetNextArg(ArgTypeEnum ArgType, int32_t ArgPos, bool &VarOrNum,
                                  std::string_view CmdName) {
    const std::string_view token = NextCommand();
    if (const int32_t value = LiteralArgValue(token, ArgType, VarOrNum); value >= 0)
        return value;
    std::string text(token);
    // ArgPos counts from 0, the reported position from 1.
    const auto pos = [ArgPos] { return std::to_string(ArgPos + 1); };
    if (!ConvertArgument(text, ArgType, VarOrNum)) {
        // A closing parenthesis here means the command has too few arguments, so it is reported as
        // a missing argument and not as a wrong type.
        if (token == ")")
            Fail(err::CompMissingArgumentCommandExpected, pos(), CmdName,
                 ArgTypeDescription(ArgType));
        Fail(err::CompIncorrectTypeSyntaxErrorUndefined, pos(), ArgTypeDescription(ArgType), token);
    }
    switch (ArgType) {
    case atNum: {
        if (IsNumber(text)) {
            VarOrNum = false;
            const double value = NumericValue(text);
            if (value < 0) {
                // The lower bound is tested before the cast below, which keeps the cast within the
                // range of int32_t. The cast then drops any fraction, so -1.5 differs from its
                // cast value and fails.
                if (value < -128)
                    Fail(err::CompInvalidNegativeArgumentValue4157);
                if (value != static_cast<int32_t>(value))
                    Fail(err::CompInvalidValueArgumentMustBetween, pos());
                WarnUnlessLow(err::WarnNegativeNumbersConvertedUnsigned2s);
                // Two's complement in one byte: -1 becomes 255 and -128 becomes 128.
                text = std::to_string(256 + static_cast<int32_t>(value));
            }
        } else if (!VarOrNum) {
            Fail(err::CompIncorrectTypeArgumentMustNumeric, pos());
        }
        const int32_t value = VariableValue(text);
        if (value == -1)
            Fail(err::CompInvalidValueArgumentMustBetween, pos());
        return value;
    }
    case atVar:
    case atFlag: {
        const int32_t value = VariableValue(text);
        if (value == -1)
            Fail(err::CompInvalidValueArgumentMustBetween, pos());
        return value;
    }
    case atMsg:
        return MessageArg(std::move(text), ArgPos);
    case atSObj: {
        const int32_t value = VariableValue(text);
        if (value == -1)
            Fail(err::CompInvalidValueArgumentMustBetween, pos());
        // A number equal to MaxScreenObjects still passes.
        if (value > in_.MaxScreenObjects) {
            const std::string max = std::to_string(in_.MaxScreenObjects);
            Doubt({err::CompInvalidObjectNumberMustExceed, max},
                  {err::WarnObjectNumberExceedsMaxScreenObjectValue, max});
        }
        return value;
    }
    case atIObj:
        return InventoryArg(std::move(text), ArgPos);
    case atStr: {
        const int32_t value = VariableValue(text);
        const std::string limit = std::to_string(StringLimit());
        // An unreadable value fails at every level, the level choosing just the message. A
        // readable one above the limit is left to Doubt: 12 is reported where the limit is 11, but
        // not where it is 23.
        if (value == -1)
            Fail(Level() == leHigh ? err::CompInvalidStringNumberArgumentMust
                                   : err::CompInvalidValueArgumentMustBetween,
                 pos(), limit);
        if (value > StringLimit())
            Doubt({err::CompInvalidStringNumberArgumentMust, pos(), limit},
                  {err::WarnStringArgumentValueWithinExpected, limit});
        return value;
    }
    case atWord: {
        const int32_t value = VariableValue(text);
        if (value == -1)
            Fail(Level() == leHigh ? err::CompInvalidWordNumberArgumentMust
                                   : err::CompInvalidValueArgumentMustBetween,
                 pos());
        if (value > 9)
            Doubt({err::CompInvalidWordNumberArgumentMust, pos()},
                  {err::WarnWordArgumentValueWithinExpected});
        return value;
    }
    case atCtrl: {
        const int32_t value = VariableValue(text);
        if (value == -1)
            Fail(Level() == leHigh ? err::CompInvalidControllerValueArgumentMust
                                   : err::CompInvalidValueArgumentMustBetween,
                 pos());
        if (value > 49)
            Doubt({err::CompInvalidControllerValueArgumentMust, pos()},
                  {err::WarnControllerArgumentValueWithinExpected});
        return value;
    }
    case atVocWrd:
        return VocabularyArg(std::move(text));
    // Any other type yields 0 with no check of its value, though its token has been consumed and
    // converted.
    default:
        return 0;
    }
}

// A literal gets its number from MessageNum, which may store it in a new slot; anything else is
// read as a number. On return the slot of the number is marked as used in either case.
int32_t LogicCompiler::MessageArg(std::string Text, int32_t ArgPos) {
    int32_t number;
    if (!Text.empty() && Text[0] == '"') {
        Text = WithoutOuterQuotes(ConcatArg(std::move(Text)));
        number = MessageNum(Text);
        // For a literal, 0 means that no slot was free. It must be caught here, because below 0
        // stands for message 0 named by the source.
        if (number == 0)
            Fail(err::CompMaximumNumberMessagesExceededLimit);
    } else {
        number = VariableValue(Text);
        if (number == -1)
            Fail(err::CompInvalidValueArgumentMustBetween, std::to_string(ArgPos + 1));
    }
    if (number == 0) {
        if (Level() == leHigh)
            Fail(err::CompMessageValue0Allowed);
        if (Level() == leMedium)
            Warn(err::WarnUsingM0MessageValueCause);
        msgUsed_[0] = true;
        msgText_[0].clear();
    } else if (!msgUsed_[number]) {
        // Marking the slot as used below also keeps later uses of the number from being reported
        // again, and keeps MessageNum from giving the slot to a new text.
        const std::string num = std::to_string(number);
        Doubt({err::CompUndefinedMessageArgumentM, num},
              {err::WarnUndefinedMessageMNullValue, num});
        // The bytecode never names a message that the message section lacks.
        msgUsed_[number] = true;
        msgText_[number].clear();
    }
    return number;
}

int32_t LogicCompiler::InventoryArg(std::string Text, int32_t ArgPos) {
    const std::string pos = std::to_string(ArgPos + 1);
    // Without a loaded list this is -1: the name search then runs no rounds and every number
    // counts as undefined.
    const int32_t maxItem = in_.InventoryLoaded ? static_cast<int32_t>(in_.Items.size()) - 1 : -1;
    int32_t number = -1;
    if (!Text.empty() && Text[0] == '"') {
        std::string name;
        const std::string quoted = WithoutOuterQuotes(ConcatArg(std::move(Text)));
        for (size_t i = 0; i < quoted.size(); ++i) {
            // Only an escaped quote loses its backslash; other backslashes stay in the name that
            // is compared.
            if (quoted[i] == '\\' && i + 1 < quoted.size() && quoted[i + 1] == '"')
                ++i;
            name += quoted[i];
        }
        // The first match wins. If that item is not unique, its number is still the one used when
        // Doubt lets it pass.
        for (int32_t i = 0; i <= maxItem; ++i)
            if (EqualBytesNoCase(in_.Items[i].Name, name)) {
                number = i;
                break;
            }
        if (number == -1) {
            if (quoteStartLine_ != -1)
                FailAtLine(quoteStartLine_, err::CompDoubleQuoteMarkRequiredStart);
            Fail(err::CompInvalidInventoryItemArgument, pos);
        }
        if (!in_.Items[number].Unique)
            Doubt({err::CompAmbiguousInventoryItemArgument, pos},
                  {err::WarnAmbiguousInventoryItemArgument, pos});
    } else {
        number = VariableValue(Text);
        if (number == -1)
            Fail(err::CompInvalidValueArgumentMustBetween, pos);
    }
    // The range test must come first, as it guards the index into Items.
    if (number <= maxItem && in_.Items[number].Name == "?")
        Doubt({err::CompValidInventoryItemArgument, pos},
              {err::WarnAGIDefaultMarkerUndefinedInventory});
    else if (number > maxItem)
        Doubt({err::CompUndefinedInventoryItemExceedsObject, pos},
              {err::WarnUndefinedInventoryItemArgument, pos});
    return number;
}

int32_t LogicCompiler::VocabularyArg(std::string Text) {
    // The messages below print the token as written, so Text must stay intact: ConcatArg gets a
    // copy here, not a moved string.
    const std::string &token = Text;
    int32_t value = -1;
    bool undefined = false;
    if (IsNumber(Text)) {
        const double number = NumericValue(Text);
        if (number >= 0 && number <= 65535 && number == static_cast<int32_t>(number)) {
            value = static_cast<int32_t>(number);
            // A number keeps its value even when its group is unknown, or when there is no
            // GroupExists to ask, so the lower levels can still compile it.
            undefined = !(in_.GroupExists && in_.GroupExists(value));
        } else {
            undefined = true;
        }
    } else {
        const std::string word = WithoutOuterQuotes(ConcatArg(Text));
        std::optional<int32_t> group;
        // A vocabulary that fails to answer counts as one without the word.
        IgnoreErrors([&] {
            if (in_.WordGroup)
                group = in_.WordGroup(word);
        });
        if (group) {
            value = *group;
        } else if (EqualBytesNoCase(word, "a") || EqualBytesNoCase(word, "i")) {
            // These two words fall back to group 0 when the vocabulary lacks them, and so also
            // meet the group 0 check at the end.
            value = 0;
            WarnUnlessLow(err::WarnWordWORDTOKButAGI, word);
        } else {
            undefined = true;
        }
    }
    if (undefined) {
        // With no group number there is nothing to compile, so 70000 or an unknown word fails at
        // every level. A number in range without a group fails only at leHigh.
        if (Level() == leHigh || value == -1)
            Fail(err::CompUndefinedWordSaidCommand, token);
        if (Level() == leMedium)
            Warn(err::WarnUnknownWordNumberSaidCommand, token);
    }
    if (value == 0)
        Doubt({err::CompGroup0WordAlwaysIgnored, token}, {err::WarnGroup0WordWhichAlways, token});
    return value;
}

// Reuses the slot that already holds the text, or else takes the lowest unused one from 1 to 255.
// Slot 0 is never given out; 0 is returned when all slots are used.
int32_t LogicCompiler::MessageNum(const std::string &Text) {
    if (Text.empty())
        WarnUnlessLow(err::WarnMessageNull0Length);
    // A text that is not empty can only be in the slots up to the last one given a text.
    for (int32_t i = 1, last = Text.empty() ? 255 : lastMsgText_; i <= last; ++i)
        if (msgText_[i] == Text) {
            msgUsed_[i] = true;
            if (msgWarnFlags_[i] & 1)
                Warn(err::WarnUsingControlCharactersCodeValues);
            if (msgWarnFlags_[i] & 2)
                Warn(err::WarnMessagesExtendedCharacters128255);
            return i;
        }
    for (int32_t i = 1; i <= 255; ++i)
        if (!msgUsed_[i]) {
            msgText_[i] = Text;
            msgUsed_[i] = true;
            // The free slot may lie below the last text: with texts in 1 and 5, a new one goes to
            // 2 and the bound must stay 5, or the search would miss slot 5.
            lastMsgText_ = std::max(lastMsgText_, i);
            ValidateMsg(Text, i);
            return i;
        }
    return 0;
}

} // namespace halvex
