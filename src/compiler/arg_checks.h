#pragma once
// The argument checks of the action commands as rows, by command code: what the interpreter does
// with an argument value that makes it misbehave, and what the compiler then reports.

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "compiler/compile_inputs.h"

namespace halvex {

// What a check may look at: the command's argument values and what the logic is compiled with.
struct ArgFacts {
    const std::array<uint8_t, 8> &Args;
    const CompileInputs &In;
    const std::array<std::string, 256> &Messages;
};

// The condition of a check on argument `Arg` (and the ones after it where a check reads several).
using ArgTest = bool (*)(const ArgFacts &Facts, int Arg);

enum class ArgCheckKind : uint8_t {
    ErrorOrWarning,   // leHigh: error; leMedium: warning; leLow: nothing
    Warning,          // leHigh and leMedium: warning; leLow: nothing
    ErrorUnlessLow,   // leHigh and leMedium: error; leLow: nothing
    ReservedVariable, // the command changes variable Arg; the reserved-variable checks apply
    AssignedVariable, // as ReservedVariable, the new value being argument Arg + 1
    ReservedFlag,     // the command changes flag Arg; the reserved-flag checks apply
    NewRoom,          // the command leaves the room: the statements after it are not reached
    ViewCels,         // argument Arg is add.to.pic's view, whose loop and cel arguments follow
};

// What "%1" of the check's messages is.
enum class ArgText : uint8_t { None, Value, CommandName };

struct ArgCheck {
    uint8_t Command;
    uint8_t Arg;
    ArgCheckKind Kind;
    ArgTest When; // nullptr: always
    int Error = 0;
    int Warning = 0;
    ArgText Text = ArgText::None;
};

// The checks of action command `Command`, in the order they run; empty for a command without any.
std::span<const ArgCheck> ArgChecksOf(int32_t Command);

} // namespace halvex
