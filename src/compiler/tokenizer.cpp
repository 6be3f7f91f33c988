// The tokenizer: significant characters, tokens, and string literals continued over lines.

#include <array>
#include <cctype>
#include <string_view>

#include "base/numbers.h"
#include "compiler/logic_compiler.h"
#include "compiler/method_guard.h"
#include "compiler/source_text.h"

namespace halvex {

namespace {

// The operators of two characters: the first character, the one after it and the token they
// make ("><" is read as "<>").
struct OperatorPair {
    char First;
    char Second;
    const char *Token;
};
constexpr OperatorPair kOperatorPairs[] = {
    {'!', '=', "!="}, {'&', '&', "&&"}, {'|', '|', "||"}, {'*', '=', "*="}, {'*', '/', "*/"},
    {'+', '+', "++"}, {'+', '=', "+="}, {'-', '-', "--"}, {'-', '=', "-="}, {'/', '=', "/="},
    {'/', '/', "//"}, {'/', '*', "/*"}, {'<', '=', "<="}, {'<', '>', "<>"}, {'>', '=', ">="},
    {'>', '<', "<>"}, {'=', '<', "=<"}, {'=', '>', "=>"}, {'=', '=', "=="}};

// What the tokenizer sees in a character, as bits: it ends a word, it is a token on its own, it
// begins an operator (and is a token on its own when no pair follows).
enum CharClass : uint8_t { kEndsWord = 1, kSingleToken = 2, kStartsOperator = 4 };

constexpr std::array<uint8_t, 256> BuildCharClasses() {
    std::array<uint8_t, 256> classes{};
    for (char c : std::string_view(" !\"&'()*+,-/:;<=>?[\\]^`{|}~"))
        classes[static_cast<unsigned char>(c)] |= kEndsWord;
    for (char c : std::string_view("'(),:;?[\\]^`{}~"))
        classes[static_cast<unsigned char>(c)] |= kSingleToken;
    for (const OperatorPair &op : kOperatorPairs)
        classes[static_cast<unsigned char>(op.First)] |= kStartsOperator;
    return classes;
}
constexpr std::array<uint8_t, 256> kCharClasses = BuildCharClasses();

bool Is(char c, CharClass Class) {
    return (kCharClasses[static_cast<unsigned char>(c)] & Class) != 0;
}

// A source character as the reader sees it: control characters are blanks, except the line
// break characters, which read as CR.
char ReadAs(char c) {
    if (static_cast<unsigned char>(c) >= 32)
        return c;
    return c == '\n' || c == '\r' ? '\r' : ' ';
}

// A quoted string that ends with an unescaped closing quote.
bool IsClosedLiteral(const std::string &Text) {
    if (Text.size() < 2 || Text.back() != '"')
        return false;
    size_t slashes = 0;
    for (size_t i = Text.size() - 1; i > 0 && Text[i - 1] == '\\'; --i)
        ++slashes;
    return slashes % 2 == 0;
}

} // namespace

char LogicCompiler::ReadCharOnward(bool NoNewLine) {
    if (lineIndex_ == -1)
        return 0;
    // The last character passed over: a blank, or nothing after an empty line. It is what the
    // end of the source returns.
    char held = 0;
    for (;;) {
        // The position is kept in a local while scanning: stores through the line's characters
        // could otherwise alias the member.
        const std::string_view line = CurrentLine();
        const auto size = static_cast<int32_t>(line.size());
        int32_t pos = charPos_;
        while (pos < size) {
            const char c = ReadAs(line[pos++]);
            if (c != ' ') {
                charPos_ = pos;
                return c;
            }
            held = ' ';
        }
        charPos_ = pos;
        if (NoNewLine)
            return 0;
        IncrementLine();
        if (lineIndex_ == -1)
            return held;
        if (CurrentLine().empty())
            held = 0;
    }
}

char LogicCompiler::NextChar(bool NoNewLine) {
    return GuardMethod(err::NextCharError, [&] { return ReadChar(NoNewLine); });
}

char LogicCompiler::PeekChar() const {
    const std::string_view line = CurrentLine();
    for (auto k = static_cast<size_t>(charPos_); k < line.size(); ++k)
        if (const char c = ReadAs(line[k]); c != ' ')
            return c;
    return 0;
}

std::string_view LogicCompiler::NextCommand(bool NoNewLine) {
    return GuardMethod(err::NextCommandError, [&]() -> std::string_view {
        const char c = ReadChar(NoNewLine);
        if (lineIndex_ == -1 || c == 0)
            return {};
        const std::string_view line = CurrentLine();
        const auto size = static_cast<int32_t>(line.size());
        // The token starts at `c`, the character before `from` (lines hold no line breaks, so
        // the reader returns that character as it stands), and runs to `pos`, which becomes the
        // reader's position.
        const int32_t from = charPos_;
        int32_t pos = from;
        const auto token = [&] {
            charPos_ = pos;
            return line.substr(static_cast<size_t>(from - 1), static_cast<size_t>(pos - from + 1));
        };
        if (Is(c, kSingleToken))
            return token();
        if (Is(c, kStartsOperator)) {
            const char peek = pos < size ? line[pos] : '\0';
            for (const OperatorPair &op : kOperatorPairs)
                if (op.First == c && op.Second == peek) {
                    charPos_ = pos + 1;
                    return op.Token;
                }
        }
        if (c == '-') {
            // A minus sign directly before a number belongs to it.
            if (Val(line.substr(static_cast<size_t>(pos))) == 0.0)
                return token();
            while (pos < size && std::isdigit(static_cast<unsigned char>(line[pos])))
                ++pos;
            return token();
        }
        if (c == '"') {
            // To the closing quote; a backslash escapes the character after it.
            const auto end = static_cast<size_t>(size);
            size_t k = FindAnyOf(line, static_cast<size_t>(pos), '"', '\\', '\\');
            while (k < end && line[k] == '\\')
                k = k + 2 >= end ? end : FindAnyOf(line, k + 2, '"', '\\', '\\');
            pos = static_cast<int32_t>(k < end ? k + 1 : end);
            return token();
        }
        if (Is(c, kStartsOperator))
            return token();
        while (pos < size && !Is(line[pos], kEndsWord))
            ++pos;
        return token();
    });
}

LogicCompiler::ReaderState LogicCompiler::SaveReader() const {
    return {lineIndex_, charPos_, errorLine_, errorFile_};
}

void LogicCompiler::RestoreReader(const ReaderState &State) {
    lineIndex_ = State.LineIndex;
    charPos_ = State.CharPos;
    errorLine_ = State.ErrorLine;
    errorFile_ = State.ErrorFile;
}

std::string LogicCompiler::ConcatArg(std::string Token) {
    if (Token.size() < 2)
        Fail(err::CompInvalidStringValueNoString);
    std::string result = std::move(Token);
    if (charPos_ != static_cast<int32_t>(CurrentLine().size()))
        return result;
    ReaderState saved = SaveReader();
    for (;;) {
        // A token that follows begins with the next significant character, so that character
        // alone tells whether a literal follows.
        const bool literalFollows = ReadChar(false) == '"';
        RestoreReader(saved);
        if (!literalFollows)
            return result;
        std::string piece(NextCommand());
        const bool resultClosed = IsClosedLiteral(result);
        const bool pieceClosed = IsClosedLiteral(piece);
        if (!resultClosed || !pieceClosed) {
            quoteStartLine_ = lineIndex_;
            if (Level() == leHigh)
                Fail(err::CompInvalidStringConcatenation);
            if (Level() == leMedium)
                Warn(err::WarnStringsMustEnclosedQuotesQuotes);
            // The quote goes to the piece that lacks it, so no character of the text is lost.
            if (!resultClosed)
                result += '"';
            if (!pieceClosed)
                piece += '"';
        }
        result.pop_back();
        result.append(piece, 1, std::string::npos);
        saved = SaveReader();
    }
}

} // namespace halvex
