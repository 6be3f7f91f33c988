#pragma once
// Conversion of the older record layout of the game property file.

namespace halvex {

// Rebuilds GamePropList in the text layout from the record file named by GameFile; drops the
// list when the file is not in that layout or lacks the game ID or the interpreter version.
void ConvertOldPropFile();

} // namespace halvex
