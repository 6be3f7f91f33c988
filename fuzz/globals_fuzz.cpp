// Fuzzes reading the text of globals.txt into the global define list.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "logic/commands.h"
#include "logic/global_defines.h"
#include "logic/logic_state.h"
#include "logic/reserved_defines.h"

// Fills the command and reserved define tables once per process, then resets the global define
// list before every input, so that no input meets the defines of the one before.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static const bool ready = [] {
        halvex::AssignCommands();
        halvex::AssignReservedDefines();
        return true;
    }();
    (void)ready;
    halvex::LogicModuleState &s = halvex::LogicState();
    // One blank entry stays in the list although the count is 0.
    s.GlobalDefs.assign(1, halvex::TDefine{});
    s.GlobalDefCount = 0;
    halvex::AddGlobalDefines(std::string_view(reinterpret_cast<const char *>(data), size));
    return 0;
}
