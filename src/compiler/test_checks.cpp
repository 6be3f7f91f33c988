// Checks of test-command box coordinates and of changes to reserved variables and flags.

#include "compiler/logic_compiler.h"

namespace halvex {

namespace {

// An index past the end of the list yields an empty name, so the warning is still given, only
// without a name.
std::string ReservedName(const std::vector<TDefine> &Group, uint8_t Index) {
    return Index < Group.size() ? Group[Index].Name : std::string();
}

} // namespace

// The box corners are read from Args[1] to Args[4]. Range and order are tested apart: 20,20,10,10
// lies within 159 by 167 but fails the order test.
void LogicCompiler::ValidateTestArgs(int32_t TestNum, const std::array<uint8_t, 8> &Args) {
    if (TestNum != 11 && TestNum != 16 && TestNum != 17 && TestNum != 18)
        return;
    const uint8_t x1 = Args[1], y1 = Args[2], x2 = Args[3], y2 = Args[4];
    if (x1 > 159 || y1 > 167 || x2 > 159 || y2 > 167)
        Doubt({err::CompInvalidTestCommandCoordinates}, {err::WarnOneMoreTestCommandCoordinates});
    // Equal corners pass, so a box one unit wide or high is accepted.
    if (x2 < x1 || y2 < y1)
        Doubt({err::CompInvalidTestCommandCoordinates}, {err::WarnX1ShouldX2Y1Should});
}

// Numbers 3, 7, 15, 21 and those from 27 up may take any value. Of the rest, some have an upper
// limit, some accept only 0 quietly, and the others warn whatever the value.
void LogicCompiler::CheckResVarUse(uint8_t VarNum, uint8_t NewValue) {
    if (Level() == leLow || VarNum >= 27 || VarNum == 3 || VarNum == 7 || VarNum == 15 ||
        VarNum == 21)
        return;
    const std::string name = ReservedName(in_.Reserved->ResVar, VarNum);
    switch (VarNum) {
    case 6:
        if (NewValue > 8)
            Warn(err::WarnShouldnTAssignedValueUnexpected, name, "8");
        break;
    case 10:
        if (NewValue > 20)
            Warn(err::WarnAssigningLargeNumberCycleDelay);
        break;
    case 23:
        if (NewValue > 15)
            Warn(err::WarnShouldnTAssignedValueUnexpected, name, "15");
        break;
    case 24:
        if (NewValue > 39)
            Warn(err::WarnShouldnTAssignedValueUnexpected, name, "39");
        break;
    case 17:
    case 18:
        if (NewValue > 0)
            Warn(err::WarnUnlessResettingAfterRespondingError, name);
        break;
    // Unlike the default case, which has the same message, setting this one to 0 is quiet.
    case 19:
        if (NewValue > 0)
            Warn(err::WarnNormallyReadOnlyVariableChanging, name);
        break;
    // Reached by the remaining numbers below 27, such as 0 or 26, even when NewValue is 0.
    default:
        Warn(err::WarnNormallyReadOnlyVariableChanging, name);
        break;
    }
}

void LogicCompiler::CheckResFlagUse(uint8_t FlagNum) {
    if (Level() == leLow)
        return;
    switch (FlagNum) {
    case 0:
    case 1:
    case 3:
    case 5:
    case 6:
    case 11:
    case 12:
        Warn(err::WarnNormallyReadOnlyFlagChanging, ReservedName(in_.Reserved->ResFlag, FlagNum));
        break;
    default:
        break;
    }
}

} // namespace halvex
