#pragma once
// Building the action and test command tables and applying an interpreter version to them.

#include <string_view>

namespace halvex {

struct LogicModuleState;

// Writes every row of both command tables (name, argument count, argument types) and sets the
// highest valid action code to 182 and test code to 19. Slots it never writes keep their value.
void AssignCommands();
void AssignCommands(LogicModuleState &State);

// Applies an interpreter version ("2.936", "3.002149", ...) to the action table: the argument
// counts of quit, print.at and print.at.v and the highest valid action code. A text without a
// leading number counts as the oldest version.
void CorrectCommands(std::string_view Version);

} // namespace halvex
