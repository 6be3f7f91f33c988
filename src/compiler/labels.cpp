// The label pass: every line that holds only a label name and a colon declares that label.

#include "compiler/logic_compiler.h"
#include "compiler/source_text.h"

namespace halvex {

namespace {

// LabelNum gives numbers from 1 and Goto holds them in a uint8_t, so 255 is the highest that fits,
// with 0 left to mean no such label.
constexpr size_t kMaxLabels = 255;

// Label error of each ValidateDefName code (0 where the name is accepted).
int LabelNameError(int32_t Code) {
    // Indexed directly by the code, so the order must follow ValidateDefName's return values. Code
    // 2 gives 0 and so passes as a label name.
    static const int kErrors[] = {0,
                                  err::CompMissingLabelDefinition,
                                  0,
                                  err::CompAGICommandCannotUsedLabel,
                                  err::CompAGITestCommandCannotUsed,
                                  err::CompCompilerReservedWordCannotUsed,
                                  err::CompLabelsCannotDefaultArgumentValues,
                                  err::CompAlreadyUseGlobalDefineCannot,
                                  err::CompReservedVariableNameCannotUsed,
                                  err::CompReservedFlagNameCannotUsed,
                                  err::CompReservedConstantNameCannotUsed,
                                  err::CompReservedObjectStringNameCannot4032,
                                  err::CompReservedMessageNameCannotUsed,
                                  err::CompInvalidCharacterLabelNameAllowed};
    return Code >= 0 && Code <= 13 ? kErrors[Code] : 0;
}

} // namespace

void LogicCompiler::ReadLabels() {
    labels_.clear();
    ResetCompiler();
    while (lineIndex_ != -1) {
        const std::string_view line = CurrentLine();
        // Lines without a colon are skipped before the copy is made.
        if (line.find(':') != std::string_view::npos) {
            std::string s(line);
            for (char &c : s)
                if (c == '\t')
                    c = ' ';
            s = TrimSpaces(s);
            std::string name;
            if (!s.empty() && s.back() == ':') {
                name = s.substr(0, s.size() - 1);
                // Drops spaces before the colon: "start :" gives "start". If only spaces remain,
                // npos + 1 wraps to 0 and the name becomes empty, so no label is declared.
                name.erase(name.find_last_not_of(' ') + 1);
            } else if (!s.empty() && s.front() == ':') {
                // The colon may also come first: ": start" gives "start".
                const size_t first = s.find_first_not_of(' ', 1);
                name = first == std::string::npos ? std::string() : s.substr(first);
            }
            if (!name.empty()) {
                // Tested before the push, so the 256th label is the one that fails.
                if (labels_.size() >= kMaxLabels)
                    Fail(err::CompTooManyLabelsMax, std::to_string(kMaxLabels));
                if (const int error = LabelNameError(ValidateDefName(name)))
                    Fail(error, name);
                if (name.find('.') != std::string::npos)
                    Fail(err::CompInvalidCharacterLabelNameAllowed);
                // Letter case is ignored here as in LabelNum; otherwise "Start" and "start" would
                // both be stored and lookups would find only the first.
                for (const Label &label : labels_)
                    if (EqualBytesNoCase(label.Name, name))
                        Fail(err::CompAlreadyBeingUsedLabel, name);
                // The place in labels_ fixes the label's number, so entries must keep their order.
                // Loc stays 0 in this pass.
                labels_.push_back({name, 0});
            }
        }
        IncrementLine();
    }
}

// Returns the 1-based position: with "a" and "b" declared, "B" gives 2. An unknown name gives 0.
int32_t LogicCompiler::LabelNum(std::string_view Name) const {
    for (size_t i = 0; i < labels_.size(); ++i)
        if (EqualBytesNoCase(labels_[i].Name, Name))
            return static_cast<int32_t>(i + 1);
    return 0;
}

} // namespace halvex
