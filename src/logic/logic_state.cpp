// The logic module's per-thread state.

#include "logic/logic_state.h"

#include "logic/commands.h"
#include "logic/reserved_defines.h"

namespace halvex {

namespace {

// The tables as the game object builds them, so that they are never empty.
LogicModuleState BuiltState() {
    LogicModuleState state;
    AssignCommands(state);
    AssignReservedDefines(state);
    return state;
}

} // namespace

LogicModuleState &LogicState() {
    thread_local LogicModuleState state = BuiltState();
    return state;
}

std::span<TDefine> ReservedGroup(int Group) {
    LogicModuleState &s = LogicState();
    switch (Group) {
    case 1:
        return s.ResVarDefs;
    case 2:
        return s.ResFlagDefs;
    case 3:
        return s.EdgeCodeDefs;
    case 4:
        return s.ObjDirDefs;
    case 5:
        return s.VideoModeDefs;
    case 6:
        return s.ComputerTypeDefs;
    case 7:
        return s.ColorDefs;
    case 8:
        return s.GameInfoDefs;
    default:
        return {};
    }
}

} // namespace halvex
