// The host's read-only views of the command tables.

#include "halvex/commands.h"

#include "base/errors.h"
#include "logic/logic_state.h"

namespace halvex {

// Gives the host copies of single rows from the command tables in LogicState(), checked against
// the current highest code.
AGICommands::AGICommands() : strErrSource("Halvex.agiCommandInfo") {}

CommandStruct AGICommands::AGICommand(uint8_t Index) const {
    const LogicModuleState &s = LogicState();
    // The maximum is itself a valid code, and it changes with the interpreter version.
    if (Index > s.ActionCmdMax)
        RaisePlain(err::plain::SubscriptOutOfRange, strErrSource);
    return s.ActionCmdTable[Index];
}

uint8_t AGICommands::Count() const {
    // This is the highest valid code, so a loop over the commands runs from 0 up to and including
    // it.
    return LogicState().ActionCmdMax;
}

AGITestCommands::AGITestCommands() : strErrSource("Halvex.agiTestCommands") {}

CommandStruct AGITestCommands::TestCmd(uint8_t Index) const {
    const LogicModuleState &s = LogicState();
    if (Index > s.TestCmdMax)
        RaisePlain(err::plain::SubscriptOutOfRange, strErrSource);
    return s.TestCmdTable[Index];
}

uint8_t AGITestCommands::Count() const {
    return LogicState().TestCmdMax;
}

} // namespace halvex
