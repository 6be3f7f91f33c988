// The message pass: "#message n "text"" declarations fill the message table and are blanked; and
// the character check of message texts.

#include <algorithm>

#include "base/file_helpers.h"
#include "compiler/logic_compiler.h"
#include "compiler/source_text.h"

namespace halvex {

namespace {

// A text whose last character is a double quote escaped by an odd number of backslashes.
bool EndsInEscapedQuote(const std::string &Text) {
    // An empty text, or one that ends in some other character, has no closing quote to examine.
    // This test also keeps Text.size() - 1 below from wrapping around.
    if (Text.empty() || Text.back() != '"')
        return false;
    // Backslashes pair up from the left, so only an odd run leaves one over for the quote. a\" has
    // one and gives true; a\\" has two, which is an escaped backslash before a real closing quote,
    // and gives false.
    size_t slashes = 0;
    for (size_t i = Text.size() - 1; i > 0 && Text[i - 1] == '\\'; --i)
        ++slashes;
    return slashes % 2 == 1;
}

// Drops the first and last characters without looking at them, so the caller must have put both
// quotes in place first. The text "" becomes an empty message.
std::string WithoutOuterQuotes(std::string Text) {
    if (Text.size() < 2)
        return std::string();
    Text.pop_back();
    Text.erase(0, 1);
    return Text;
}

} // namespace

// Walks the lines once. The number is checked before it indexes a table, and a message is marked
// used only after its text has been stored and validated; WriteMsgs later reads the marks and the
// texts.
void LogicCompiler::ReadMsgs() {
    // The texts start empty: a compiler reads the messages of one source once.
    lastMsgText_ = 0;
    msgUsed_.fill(false);
    msgWarnFlags_.fill(0);
    ResetCompiler();
    while (lineIndex_ != -1) {
        // Only a line whose first character is '#' can declare a message.
        if (PeekChar() == '#' && EqualBytesNoCase(NextCommand(true), "#message")) {
            const int32_t start = lineIndex_;
            const std::string_view numberText = NextCommand(true);
            // VariableValue gives -1 outside 0 to 255, so the test below turns away 0, 256 and
            // anything not numeric. Past it, the number is a valid index from 1 to 255.
            const int32_t number = IsNumber(numberText) ? VariableValue(numberText) : -1;
            if (number < 1)
                Fail(err::CompInvalidMessageNumberMust1);
            if (msgUsed_[number])
                Fail(err::CompMessageAlreadyAssigned, std::to_string(number));
            std::string text(NextCommand());
            bool fromDefine = false;
            if (!IsValidQuotedString(text)) {
                std::string converted = text;
                bool varOrNum = false;
                // A conversion that leaves the text unchanged does not count as a define, so the
                // text still goes through ConcatArg below.
                if (ConvertArgument(converted, atMsg, varOrNum) && converted != text) {
                    text = converted;
                    fromDefine = true;
                }
            }
            const bool opens = !text.empty() && text.front() == '"';
            // The size test keeps a lone quote from serving as both ends: it opens but does not
            // close, and the repair below makes it an empty quoted text.
            const bool closes = text.size() >= 2 && text.back() == '"';
            if (!opens || !closes || EndsInEscapedQuote(text)) {
                quoteStartLine_ = lineIndex_;
                if (Level() == leHigh)
                    Fail(err::CompDoubleQuoteMarkRequiredStart);
                // Only the missing side is added, so abc and "abc both become "abc". The high
                // level has already stopped here, the medium level goes on with a warning and the
                // low level says nothing.
                text = (opens ? "" : "\"") + text + (closes ? "" : "\"");
                if (Level() == leMedium)
                    Warn(err::WarnStringsMustEnclosedQuotesQuotes);
            }
            if (!fromDefine)
                text = ConcatArg(std::move(text));
            if (charPos_ != static_cast<int32_t>(CurrentLine().size()))
                Fail(err::CompNothingAllowedLineAfterMessage);
            msgText_[number] = WithoutOuterQuotes(std::move(text));
            ValidateMsg(msgText_[number], number);
            msgUsed_[number] = true;
            lastMsgText_ = std::max(lastMsgText_, number);
            // The text may have moved the reader on from the line of the declaration, so the whole
            // span from the saved start is blanked.
            for (int32_t i = start; i <= lineIndex_; ++i)
                BlankLine(i);
        }
        IncrementLine();
    }
}

// The result is true on every return; a rejected text leaves through Fail instead. The low level
// checks nothing.
bool LogicCompiler::ValidateMsg(const std::string &Text, int32_t Number) {
    if (Level() == leLow || IsPlainText(Text))
        return true;
    bool controlWarned = false;
    bool extendedWarned = false;
    for (const char ch : Text) {
        // Plain char may be signed, and a byte such as 200 would then be negative and miss the
        // test for values above 127.
        const auto c = static_cast<unsigned char>(ch);
        if (c == 0 || c == 8 || c == 9 || c == 10 || c == 13) {
            if (Level() == leHigh)
                Fail(err::CompInvalidCharacterMessageText);
            if (!controlWarned)
                Warn(err::WarnUsingControlCharactersCodeValues);
            controlWarned = true;
            // Bit 1 records control characters and bit 2 extended ones. Each kind warns once per
            // text, however many such characters it holds.
            msgWarnFlags_[Number] |= 1;
        } else if (c > 127) {
            if (Level() == leHigh)
                Fail(err::CompExtendedCharactersShouldUsedMessage);
            if (!extendedWarned)
                Warn(err::WarnMessagesExtendedCharacters128255);
            extendedWarned = true;
            msgWarnFlags_[Number] |= 2;
        }
    }
    return true;
}

} // namespace halvex
