// The tokenizer: significant characters, tokens, and string literals continued over lines.

#include <cctype>

#include "base/numbers.h"
#include "compiler/logic_compiler.h"
#include "compiler/method_guard.h"

namespace halvex {

namespace {

// Characters that end a word.
bool IsTerminator(char c) {
    switch (c) {
    case ' ':
    case '!':
    case '"':
    case '&':
    case '\'':
    case '(':
    case ')':
    case '*':
    case '+':
    case ',':
    case '-':
    case '/':
    case ':':
    case ';':
    case '<':
    case '=':
    case '>':
    case '?':
    case '[':
    case '\\':
    case ']':
    case '^':
    case '`':
    case '{':
    case '|':
    case '}':
    case '~':
        return true;
    default:
        return false;
    }
}

// Characters that are a token on their own.
bool IsSingleToken(char c) {
    switch (c) {
    case '\'':
    case '(':
    case ')':
    case ',':
    case ':':
    case ';':
    case '?':
    case '[':
    case '\\':
    case ']':
    case '^':
    case '`':
    case '{':
    case '}':
    case '~':
        return true;
    default:
        return false;
    }
}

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

// Characters that begin an operator and are a token on their own when no pair follows.
bool StartsOperator(char c) {
    for (const OperatorPair &op : kOperatorPairs)
        if (op.First == c)
            return true;
    return false;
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

char LogicCompiler::NextChar(bool NoNewLine) {
    return GuardMethod(err::NextCharError, [&]() -> char {
        if (lineIndex_ == -1)
            return 0;
        char held = 0;
        for (;;) {
            ++charPos_;
            if (charPos_ > static_cast<int32_t>(CurrentLine().size())) {
                if (NoNewLine) {
                    --charPos_;
                    return 0;
                }
                IncrementLine();
                if (lineIndex_ == -1)
                    return held;
                ++charPos_;
            }
            const std::string &line = CurrentLine();
            char c = 0;
            if (charPos_ <= static_cast<int32_t>(line.size())) {
                c = line[charPos_ - 1];
                if (static_cast<unsigned char>(c) < 32)
                    c = (c == '\n' || c == '\r') ? '\r' : ' ';
            }
            held = c;
            if (c != 0 && c != ' ')
                return c;
        }
    });
}

std::string LogicCompiler::NextCommand(bool NoNewLine) {
    return GuardMethod(err::NextCommandError, [&]() -> std::string {
        const char c = NextChar(NoNewLine);
        if (lineIndex_ == -1 || c == 0)
            return std::string();
        const std::string first(1, c);
        const std::string &line = CurrentLine();
        const auto size = static_cast<int32_t>(line.size());
        const char peek = charPos_ < size ? line[charPos_] : '\0';
        if (IsSingleToken(c))
            return first;
        for (const OperatorPair &op : kOperatorPairs)
            if (op.First == c && op.Second == peek) {
                ++charPos_;
                return op.Token;
            }
        if (c == '-') {
            // A minus sign directly before a number belongs to it.
            if (Val(std::string_view(line).substr(charPos_)) == 0.0)
                return first;
            std::string token = first;
            while (charPos_ < size && std::isdigit(static_cast<unsigned char>(line[charPos_])))
                token += line[charPos_++];
            return token;
        }
        if (c == '"') {
            std::string token = first;
            bool escaped = false;
            while (charPos_ < size) {
                const char ch = line[charPos_++];
                token += ch;
                if (escaped)
                    escaped = false;
                else if (ch == '"')
                    break;
                else if (ch == '\\')
                    escaped = true;
            }
            return token;
        }
        if (StartsOperator(c))
            return first;
        std::string token = first;
        while (charPos_ < size && !IsTerminator(line[charPos_]))
            token += line[charPos_++];
        return token;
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

std::string LogicCompiler::ConcatArg(const std::string &Token) {
    if (Token.size() < 2)
        Fail(err::CompInvalidStringValueNoString);
    std::string result = Token;
    if (charPos_ != static_cast<int32_t>(CurrentLine().size()))
        return result;
    ReaderState saved = SaveReader();
    for (;;) {
        std::string piece = NextCommand();
        if (piece.empty() || piece[0] != '"') {
            RestoreReader(saved);
            return result;
        }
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
