#pragma once
// The warning log errlog.txt in the game directory: problems that do not stop opening or
// creating a game, one line each.

#include <cstdint>
#include <string>

namespace halvex {

// Appends "<medium date>: ERROR: <Text>" (LogType not 0) or "...: WARNING: <Text>" (LogType 0)
// and CR LF to GameDir's errlog.txt. Never raises; without a game directory nothing is written.
void RecordLogEvent(int32_t LogType, const std::string &Text);

} // namespace halvex
