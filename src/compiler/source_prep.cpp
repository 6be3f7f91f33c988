// Source preparation: include files put in place of their #include lines, comments stripped, and
// the line reader that every later pass walks the lines with.

#include "compiler/logic_compiler.h"
#include "compiler/source_text.h"

namespace halvex {

namespace {

// Where a line's comment begins: its first '[' or "//" outside a string literal; the size of the
// line when it has none.
size_t CommentStart(std::string_view Text) {
    const size_t size = Text.size();
    // Outside a literal only brackets, slashes and quotes matter; inside one, quotes and the
    // backslashes that escape the character after them.
    for (size_t k = FindAnyOf(Text, 0, '[', '/', '"'); k < size;
         k = FindAnyOf(Text, k, '[', '/', '"')) {
        if (Text[k] == '"') {
            for (k = FindAnyOf(Text, k + 1, '"', '\\', '\\'); k < size && Text[k] == '\\';
                 k = FindAnyOf(Text, k + 2, '"', '\\', '\\'))
                if (k + 2 >= size)
                    return size;
            if (k >= size)
                return size;
        } else if (Text[k] == '[' || (k + 1 < size && Text[k + 1] == '/')) {
            return k;
        }
        ++k;
    }
    return size;
}

} // namespace

void LogicCompiler::AddIncludes(const std::vector<std::string_view> &Source) {
    errorFile_ = 0;
    lines_.reserve(Source.size() + 1);
    for (size_t i = 0; i < Source.size(); ++i) {
        const std::string_view text = Source[i];
        errorLine_ = static_cast<int32_t>(i);
        if (text.size() >= 8 && EqualBytesNoCase(text.substr(0, 8), "#include")) {
            if (text.size() < 9 || text[8] != ' ')
                Fail(err::CompSpaceExpectedAfterInclude);
            std::string name = TrimSpaces(text.substr(9));
            if (name.empty())
                Fail(err::CompIncludeFilenameExpected);
            const bool opens = name.front() == '"';
            const bool closes = name.back() == '"';
            if (opens != closes) {
                if (Level() == leHigh)
                    Fail(err::CompIncludeFilenameMustEnclosedDouble);
                name = (opens ? "" : "\"") + name + (closes ? "" : "\"");
                Warn(err::WarnImproperUseQuoteMoarksAround, name);
            }
            if (name.front() == '"')
                name = name.size() >= 2 ? name.substr(1, name.size() - 2) : std::string();
            IncludeRead file;
            file.Path = name;
            if (in_.ReadInclude)
                file = in_.ReadInclude(name);
            if (file.State == IncludeRead::Missing)
                Fail(err::CompCouldFindIncludeFile, file.Path);
            if (file.State == IncludeRead::Unreadable)
                Fail(err::CompErrorAccessingIncludeFile, file.Path);
            const std::vector<std::string_view> included =
                SplitSourceLines(includeTexts_.emplace_back(std::move(file.Bytes)));
            if (!included.empty()) {
                const auto fileNum = static_cast<int32_t>(includeFiles_.size());
                includeFiles_.push_back(file.Path);
                for (size_t j = 0; j < included.size(); ++j) {
                    const std::string trimmed = TrimSpaces(included[j]);
                    if (trimmed.size() >= 2 &&
                        EqualBytesNoCase(std::string_view(trimmed).substr(0, 2), "#i")) {
                        errorLine_ = static_cast<int32_t>(j);
                        errorFile_ = fileNum;
                        Fail(err::CompIncludeFilesCannotContainOther);
                    }
                    lines_.push_back({included[j], fileNum, static_cast<int32_t>(j)});
                }
            }
            // The #include line itself stays as an empty line of the logic's own source.
            lines_.push_back({std::string_view(), 0, static_cast<int32_t>(i)});
        } else if (text.size() >= 2 && EqualBytesNoCase(text.substr(0, 2), "#i")) {
            Fail(err::CompInvalidCompilerCommandICombination);
        } else {
            lines_.push_back({text, 0, static_cast<int32_t>(i)});
        }
    }
    if (Source.empty())
        lines_.push_back({std::string_view(), 0, 0});
}

void LogicCompiler::RemoveComments() {
    ResetCompiler();
    while (lineIndex_ != -1) {
        std::string_view &text = lines_[lineIndex_].Text;
        // The text before the comment, without the spaces at either end.
        size_t end = CommentStart(text);
        while (end > 0 && text[end - 1] == ' ')
            --end;
        size_t begin = 0;
        while (begin < end && text[begin] == ' ')
            ++begin;
        text = text.substr(begin, end - begin);
        IncrementLine();
    }
}

void LogicCompiler::ResetCompiler() {
    quoteStartLine_ = -1;
    lineIndex_ = -2;
    IncrementLine();
}

} // namespace halvex
