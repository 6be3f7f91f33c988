#pragma once
// Finding and reading the file that an #include line names.

#include <string>

#include "compiler/compile_inputs.h"

namespace halvex {

// Reads include file `Name` (interpreter byte text, quotes removed): a relative name resolves
// against `ResDir`, "\" separates as "/" does, and only a regular file inside `GameDir` is
// opened (looked up without regard to letter case). `Path` of the result is the resolved name.
IncludeRead ReadIncludeFile(const std::string &Name, const std::string &ResDir,
                            const std::string &GameDir);

} // namespace halvex
