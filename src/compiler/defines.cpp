// The define pass: each "#define name value" line becomes a local define and is blanked.

#include "base/errors.h"
#include "compiler/logic_compiler.h"
#include "compiler/source_text.h"

namespace halvex {

namespace {

// Define error of each ValidateDefName code (0 where the name is accepted).
int DefineNameError(int32_t Code) {
    // Indexed by the code, so the order must follow the return values of ValidateDefName. A new
    // code there needs an entry here and a higher bound below.
    static const int kErrors[] = {0,
                                  err::CompInvalidDefineStatementDefineName,
                                  err::CompInvalidDefineStatementDefineNames4072,
                                  err::CompAGICommandCannotRedefined,
                                  err::CompAGITestCommandCannotRedefined,
                                  err::CompCompilerReservedWordCannotRedefined,
                                  err::CompInvalidDefineStatementDefineNames,
                                  err::CompAlreadyDefinedGlobalDefineCannot,
                                  err::CompReservedVariableNameCannotRedefined,
                                  err::CompReservedFlagNameCannotRedefined,
                                  err::CompReservedNumberConstantCannotRedefined,
                                  err::CompReservedObjectStringNameCannot,
                                  err::CompReservedMessageConstantCannotRedefined,
                                  err::CompInvalidCharacterDefineNameSpaces};
    return Code >= 0 && Code <= 13 ? kErrors[Code] : 0;
}

// Define error of each ValidateDefValue code.
int DefineValueError(int32_t Code) {
    // Code 2 is not returned by ValidateDefValue; its zero only keeps the later entries in place.
    static const int kErrors[] = {0,
                                  err::CompInvalidDefineStatementDefineValue,
                                  0,
                                  err::CompLocalDefineArgumentValueOut,
                                  err::CompInvalidStringValueDefine,
                                  err::CompAlreadyDefinedReservedName,
                                  err::CompAlreadyDefinedGlobally};
    return Code >= 0 && Code <= 6 ? kErrors[Code] : 0;
}

} // namespace

// Checks each define line and adds it to defines_, with one map by folded name and one by folded
// value. Labels must have been read before, because a define may not take the name of a label.
void LogicCompiler::ReadDefines() {
    defines_.clear();
    defineByName_.clear();
    defineByValue_.clear();
    ResetCompiler();
    while (lineIndex_ != -1) {
        const std::string_view line = CurrentLine();
        if (line.size() >= 8 && EqualBytesNoCase(line.substr(0, 8), "#define ")) {
            const std::string rest = TrimSpaces(line.substr(8));
            // The name ends at the first space and the rest is the value, inner spaces included:
            // greet "hi there" gives the name greet and the value "hi there" with its quotes.
            const size_t space = rest.find(' ');
            if (space == std::string::npos)
                Fail(err::CompSyntaxErrorDefineStatement);
            TDefine define;
            define.Name = TrimSpaces(std::string_view(rest).substr(0, space));
            define.Value = TrimSpaces(std::string_view(rest).substr(space + 1));

            std::string message;
            int firstId = 0;
            int32_t nameCode = ValidateDefName(define.Name);
            // Codes 7 to 12 mean that the name hides a global define or a reserved name. Below the
            // high level this is allowed, with a warning at medium; the other codes stay errors at
            // each level.
            if (nameCode >= 7 && nameCode <= 12 && Level() != leHigh) {
                if (Level() == leMedium)
                    Warn(nameCode == 7 ? err::WarnOverridingGlobalDefine
                                       : err::WarnOverridingReservedDefine,
                         define.Name);
                nameCode = 0;
            }
            if (const int error = DefineNameError(nameCode)) {
                message = FormatMessage(LoadResString(error), define.Name);
                firstId = error;
            }
            // The value is checked even if the name has failed, so that one message can report
            // both faults.
            int32_t valueCode = ValidateDefValue(define);
            if (Level() != leHigh && valueCode >= 4 && valueCode <= 6) {
                if (valueCode == 4) {
                    // Only the missing quote marks are added: hello and "hello both become
                    // "hello". The size test keeps a lone quote mark from counting twice, so it
                    // becomes an empty quoted text.
                    const bool opens = define.Value.front() == '"';
                    const bool closes = define.Value.size() >= 2 && define.Value.back() == '"';
                    define.Value = (opens ? "" : "\"") + define.Value + (closes ? "" : "\"");
                }
                if (Level() == leMedium) {
                    static const int kWarnings[] = {err::WarnDefinedStringValueEnclosedQuotes,
                                                    err::WarnAlreadyDefinedReservedName,
                                                    err::WarnAlreadyDefinedGlobalName};
                    // Codes 4 to 6 map to entries 0 to 2.
                    Warn(kWarnings[valueCode - 4], define.Value);
                }
                valueCode = 0;
            }
            if (const int error = DefineValueError(valueCode)) {
                if (!message.empty())
                    message += "; and ";
                message += FormatMessage(LoadResString(error), define.Value);
                // The error number is that of the name when both checks fail.
                if (!firstId)
                    firstId = error;
            }
            if (!message.empty()) {
                // Set by hand because the text is already formatted and may join two messages
                // under one number.
                errorMessage_ = message;
                errorId_ = firstId;
                throw CompileStop{};
            }

            const std::string foldedName = FoldBytes(define.Name);
            const std::string foldedValue = FoldBytes(define.Value);
            const auto sameName = defineByName_.find(foldedName);
            // Numbers may repeat freely among defines, so only markers and quoted texts are looked
            // up by value.
            const auto sameValue =
                IsNumber(define.Value) ? defineByValue_.end() : defineByValue_.find(foldedValue);
            // The clash with the earlier define is reported first. If the name matches define 2
            // and the value define 0, the value is reported before the name error; the other way
            // round, the name error ends the compile and the value is not mentioned.
            const bool valueFirst =
                sameValue != defineByValue_.end() &&
                (sameName == defineByName_.end() || sameValue->second < sameName->second);
            if (valueFirst) {
                const std::string &earlier = defines_[sameValue->second].Name;
                Doubt({err::CompAlreadyAssignedLocalDefine, define.Value, earlier},
                      {err::WarnAlreadyDefined, define.Value, earlier});
            }
            if (sameName != defineByName_.end())
                Fail(err::CompAlreadyDefinedLogic, defines_[sameName->second].Name);
            if (LabelNum(define.Name) != 0)
                Fail(err::CompAlreadyUseLabel, define.Name);
            // Both maps take the index that the define is about to get, so this must come before
            // push_back. For a repeated value emplace keeps the first index, and later clashes
            // therefore name the earliest define.
            defineByName_.emplace(foldedName, defines_.size());
            defineByValue_.emplace(foldedValue, defines_.size());
            defines_.push_back(std::move(define));
            // Blanked only after the define has been accepted, so that later passes do not read
            // the line as code.
            BlankLine(lineIndex_);
        }
        IncrementLine();
    }
}

} // namespace halvex
