/*
 * Runs a script through the shell with popen, gathers its output in pieces of up to 511 characters
 * and returns it with the status from pclose, or -1 if no pipe opened.
 */
#include "scripts/script_run.h"

#include <array>
#include <cstdio>

namespace halvex::test {

ScriptResult RunScript(const std::string &script, const std::filesystem::path &root) {
    const std::string command = std::string("'") + HALVEX_SOURCE_DIR + "/scripts/" + script +
                                "' '" + root.string() + "' 2>&1";
    ScriptResult result{-1, {}};
    FILE *pipe = popen(command.c_str(), "r");
    if (!pipe)
        return result;
    std::array<char, 512> chunk{};
    while (fgets(chunk.data(), chunk.size(), pipe))
        result.output += chunk.data();
    // This is a wait status, not the bare exit code, so callers compare it with 0.
    result.status = pclose(pipe);
    return result;
}

} // namespace halvex::test
