// What the interpreter does with the argument values of an action command, and where that makes
// it misbehave: the command's rows of checks (arg_checks.cpp) run in order, and each finding is an
// error, a warning or nothing by the error level.

#include "compiler/arg_checks.h"
#include "compiler/logic_compiler.h"

namespace halvex {

void LogicCompiler::ValidateArgs(int32_t CmdNum, const std::array<uint8_t, 8> &Args) {
    const ArgFacts facts{Args, in_, msgText_};
    for (const ArgCheck &check : ArgChecksOf(CmdNum))
        if (!check.When || check.When(facts, check.Arg))
            ApplyArgCheck(check, Args);
}

void LogicCompiler::ApplyArgCheck(const ArgCheck &Check, const std::array<uint8_t, 8> &Args) {
    const uint8_t value = Args[Check.Arg];
    std::string text;
    if (Check.Text == ArgText::Value)
        text = std::to_string(value);
    else if (Check.Text == ArgText::CommandName && Check.Command < in_.ActionCommands.size())
        text = in_.ActionCommands[Check.Command].Name;
    switch (Check.Kind) {
    case ArgCheckKind::ErrorOrWarning:
        Doubt({Check.Error, text}, {Check.Warning, text});
        break;
    case ArgCheckKind::Warning:
        WarnUnlessLow(Check.Warning, text);
        break;
    case ArgCheckKind::ErrorUnlessLow:
        if (Level() != leLow)
            Fail(Check.Error, text);
        break;
    case ArgCheckKind::ReservedVariable:
        CheckResVarUse(value, 0);
        break;
    case ArgCheckKind::AssignedVariable:
        CheckResVarUse(value, Args[Check.Arg + 1]);
        break;
    case ArgCheckKind::ReservedFlag:
        CheckResFlagUse(value);
        break;
    case ArgCheckKind::NewRoom:
        newRoomSeen_ = true;
        break;
    case ArgCheckKind::ViewCels:
        ValidateAddToPicCels(value, Args[Check.Arg + 1], Args[Check.Arg + 2]);
        break;
    }
}

// Loads the view to learn its loops and cels; a view that cannot be loaded is reported at every
// level instead.
void LogicCompiler::ValidateAddToPicCels(int View, int Loop, int Cel) {
    CompileViewShape shape;
    if (in_.ViewShape)
        shape = in_.ViewShape(static_cast<uint8_t>(View));
    if (!shape.Loadable) {
        Warn(err::WarnUnableValidateAddPicArguments, std::to_string(View));
    } else if (Loop >= static_cast<int>(shape.CelCounts.size())) {
        // A loop that does not exist has no cels to check.
        Doubt({err::CompInvalidArgumentAddPicLoop, std::to_string(Loop), std::to_string(View)},
              {err::WarnUsingAddPicCommandInvalid5085});
    } else if (Cel >= shape.CelCounts[Loop]) {
        Doubt({err::CompInvalidArgumentAddPicCel, std::to_string(Cel), std::to_string(Loop),
               std::to_string(View)},
              {err::WarnUsingAddPicCommandInvalid5086});
    }
}

} // namespace halvex
