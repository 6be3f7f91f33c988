#pragma once
// Running one of the checks in scripts/ on a tree and collecting what it prints.

#include <filesystem>
#include <string>

namespace halvex::test {

struct ScriptResult {
    int status;
    std::string output; // standard output and standard error together
};

// Runs scripts/`script` of the source tree with `root` as its argument.
ScriptResult RunScript(const std::string &script, const std::filesystem::path &root);

} // namespace halvex::test
