// Compile errors, warnings and the error-level rule.

#include "base/errors.h"
#include "compiler/logic_compiler.h"

namespace halvex {

namespace {
// Warnings the host can switch off; numbers above this range are always reported.
constexpr int kLastIgnorableWarning = 5107;
} // namespace

// Does not return. The message, id and third argument are stored before the throw because
// CompileStop itself carries nothing. errorLine_ and errorFile_ are left as they stand, so the
// error belongs to the position recorded last, normally by IncrementLine.
void LogicCompiler::Fail(int Id, std::string_view A1, std::string_view A2, std::string_view A3) {
    errorMessage_ = FormatMessage(LoadResString(Id), A1, A2, A3);
    errorId_ = Id;
    errorArg3_ = std::string(A3);
    throw CompileStop{};
}

void LogicCompiler::FailAtLine(int32_t LineIndex, int Id) {
    // An index outside lines_, such as the reader's -1 at the end of the source, keeps the
    // position already recorded.
    if (LineIndex >= 0 && LineIndex < static_cast<int32_t>(lines_.size())) {
        errorLine_ = lines_[LineIndex].Number;
        errorFile_ = lines_[LineIndex].File;
    }
    Fail(Id);
}

void LogicCompiler::FailUnexpected(std::string_view Pass) {
    const AGIError error = CurrentAsAGIError("LogCompile");
    Fail(err::CompUnhandledError, std::to_string(error.Number()), Pass);
}

void LogicCompiler::Warn(int Id, std::string_view A1, std::string_view A2, std::string_view A3) {
    if (Id <= kLastIgnorableWarning && in_.WarningIgnored && in_.WarningIgnored(Id))
        return;
    if (!in_.Warning)
        return;
    // The host gets one string, id|message|line|file. errorLine_ counts from 0, so 11 is reported
    // as 12.
    in_.Warning(std::to_string(Id) + "|" + FormatMessage(LoadResString(Id), A1, A2, A3) + "|" +
                std::to_string(errorLine_ + 1) + "|" + includeFiles_[errorFile_]);
}

void LogicCompiler::Doubt(const CompileMsg &Err, const CompileMsg &Warning) {
    // Fail throws, so the code below runs only for the other levels.
    if (Level() == leHigh)
        Fail(Err.Id, Err.A1, Err.A2, Err.A3);
    if (Level() == leMedium)
        Warn(Warning.Id, Warning.A1, Warning.A2, Warning.A3);
}

void LogicCompiler::WarnUnlessLow(int Id, std::string_view A1, std::string_view A2) {
    if (Level() != leLow)
        Warn(Id, A1, A2);
}

} // namespace halvex
