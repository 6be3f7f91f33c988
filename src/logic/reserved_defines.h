#pragma once
// The reserved defines: built-in names of the interpreter's fixed variables, flags, numeric codes
// and game-wide texts.

namespace halvex {

struct LogicModuleState;

// Writes the built-in name (and, where one is fixed, the value) of every reserved define, sets
// each group's argument type and copies every name into its default. Restores names the host
// changed; leaves the values of the game-version, game-about, game-ID and item-count entries.
void AssignReservedDefines();
void AssignReservedDefines(LogicModuleState &State);

} // namespace halvex
