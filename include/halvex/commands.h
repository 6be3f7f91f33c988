#pragma once
// Read-only views of the interpreter's action and test command tables. Every instance reads the
// library's current tables, so after a version change an existing object answers for the new
// version.

#include <cstdint>
#include <string>

#include "halvex/types.h"

namespace halvex {

class AGICommands {
public:
    AGICommands();

    // The source of the errors this object raises.
    std::string strErrSource;

    // A copy of action command `Index`; error 9 above Count().
    CommandStruct AGICommand(uint8_t Index) const;
    CommandStruct operator[](uint8_t Index) const { return AGICommand(Index); }
    // The highest valid action code for the applied interpreter version (not a row count).
    uint8_t Count() const;
};

class AGITestCommands {
public:
    AGITestCommands();

    // The source of the errors this object raises.
    std::string strErrSource;

    // A copy of test command `Index`; error 9 above Count().
    CommandStruct TestCmd(uint8_t Index) const;
    CommandStruct operator[](uint8_t Index) const { return TestCmd(Index); }
    // The highest valid test code (19).
    uint8_t Count() const;
};

} // namespace halvex
