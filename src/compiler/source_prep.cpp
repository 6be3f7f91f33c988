// Source preparation: include files put in place of their #include lines, comments stripped, and
// the line reader that every later pass walks the lines with.

#include <algorithm>

#include "compiler/logic_compiler.h"
#include "compiler/source_text.h"

namespace halvex {

void LogicCompiler::AddIncludes(std::vector<std::string> Source) {
    errorFile_ = 0;
    for (size_t i = 0; i < Source.size(); ++i) {
        std::string &text = Source[i];
        errorLine_ = static_cast<int32_t>(i);
        if (text.size() >= 8 && EqualBytesNoCase(std::string_view(text).substr(0, 8), "#include")) {
            if (text.size() < 9 || text[8] != ' ')
                Fail(err::CompSpaceExpectedAfterInclude);
            std::string name = TrimSpaces(std::string_view(text).substr(9));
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
            const std::vector<std::string> included = SplitSourceLines(file.Bytes);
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
            lines_.push_back({std::string(), 0, static_cast<int32_t>(i)});
        } else if (text.size() >= 2 &&
                   EqualBytesNoCase(std::string_view(text).substr(0, 2), "#i")) {
            Fail(err::CompInvalidCompilerCommandICombination);
        } else {
            lines_.push_back({std::move(text), 0, static_cast<int32_t>(i)});
        }
    }
    if (Source.empty())
        lines_.push_back({std::string(), 0, 0});
}

void LogicCompiler::RemoveComments() {
    ResetCompiler();
    while (lineIndex_ != -1) {
        const std::string &text = lines_[lineIndex_].Text;
        size_t cut = text.size();
        bool inString = false;
        bool escaped = false;
        for (size_t k = 0; k < text.size(); ++k) {
            const char c = text[k];
            if (inString) {
                if (escaped)
                    escaped = false;
                else if (c == '"')
                    inString = false;
                else if (c == '\\')
                    escaped = true;
            } else if (c == '[' || (c == '/' && k + 1 < text.size() && text[k + 1] == '/')) {
                cut = k;
                break;
            } else {
                escaped = false;
                if (c == '"')
                    inString = true;
            }
        }
        std::string &line = lines_[lineIndex_].Text;
        line.resize(cut);
        const size_t last = line.find_last_not_of(' ');
        line.resize(last == std::string::npos ? 0 : last + 1);
        line.erase(0, std::min(line.find_first_not_of(' '), line.size()));
        IncrementLine();
    }
}

void LogicCompiler::ResetCompiler() {
    quoteStartLine_ = -1;
    lineIndex_ = -2;
    IncrementLine();
}

void LogicCompiler::IncrementLine() {
    if (lineIndex_ == -1)
        return;
    if (lineIndex_ == -2)
        lineIndex_ = -1;
    ++lineIndex_;
    charPos_ = 0;
    if (lineIndex_ >= static_cast<int32_t>(lines_.size())) {
        lineIndex_ = -1;
        return;
    }
    errorLine_ = lines_[lineIndex_].Number;
    errorFile_ = lines_[lineIndex_].File;
}

} // namespace halvex
