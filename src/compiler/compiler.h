#pragma once
// The compiler's entry point for the logics of the open game.

#include <cstdint>
#include <string>

#include "compiler/compile_inputs.h"

namespace halvex {

class AGILogic;

// Compiles the logic's source text. On success the logic's own resource holds the new bytecode
// and message section, its compiled CRC equals its source CRC and both CRCs are in the game's
// property list; nothing is written to the VOL files. A compile error raises 0x80040000 + 635
// ("line|include file|message"); an unexpected failure raises 0x80040000 + 634 ("-1||...") or,
// when it already carries a library error number, that error unchanged.
void CompileLogic(AGILogic &Logic);

// The inputs of a compile of logic `LogicNumber` in the open game, with the current tables,
// defines and source settings. Fills the game-information reserved defines on the way.
CompileInputs GameCompileInputs(uint8_t LogicNumber);

// Where the calling thread's warnings go: the game layer connects its LogCompWarning event here.
using CompileWarningSink = void (*)(const std::string &Warning, uint8_t LogNum);
void SetCompileWarningSink(CompileWarningSink Sink);

} // namespace halvex
