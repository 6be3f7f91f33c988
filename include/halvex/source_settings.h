#pragma once
// Options that steer decoding and compiling of logic source text, and the host's access to the
// reserved defines. ErrorLevel, SpecialSyntax, ElseAsGoto and ShowAllMessages belong to each
// object (the game uses its current one); every other option is shared library-wide.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "halvex/export.h"
#include "halvex/types.h"

namespace halvex {

class HALVEX_API AGILogicSourceSettings {
public:
    // Returns the library's source extension to ".lgc" and fills the argument-type tables.
    AGILogicSourceSettings();
    ~AGILogicSourceSettings();
    AGILogicSourceSettings(const AGILogicSourceSettings &Source);
    AGILogicSourceSettings &operator=(const AGILogicSourceSettings &Source);

    LogicErrorLevel ErrorLevel() const;
    void ErrorLevel(LogicErrorLevel value);
    // Marker letter ("v", "f", ...) and name ("variable", ...) of argument type 0 to 8; error 9
    // above.
    std::string ArgTypePrefix(uint8_t Index) const;
    std::string ArgTypeName(uint8_t Index) const;
    // Whether the compiler drops warning 5001 to 5107; error 9 for any other number.
    bool IgnoreWarning(int32_t WarningNumber) const;
    void IgnoreWarning(int32_t WarningNumber, bool value);
    // The reserved defines that stand for arguments of `ArgType`, with the values of the open
    // game's texts; an empty list for a type without reserved defines or on any failure.
    std::vector<TDefine> ReservedDefines(ArgTypeEnum ArgType) const;
    // A copy of reserved define group 1 to 8; error 9 for any other group.
    std::vector<TDefine> ResDefByGrp(int16_t Group) const;
    // Renames entry `DefIndex` of group `DefType` (unchecked until ValidateResDefs); error 9 for a
    // group or index out of range.
    void ResDef(int16_t DefType, int16_t DefIndex, const std::string &value);
    // Every reserved define back to its built-in name.
    void ResetResDefines();
    bool ReservedAsText() const;
    void ReservedAsText(bool value);
    // The extension of logic source files, with its leading point; error 5 for an empty value.
    std::string SourceExt() const;
    void SourceExt(const std::string &value);
    bool UseReservedNames() const;
    // Also written to the open game's property file.
    void UseReservedNames(bool value);
    bool SpecialSyntax() const;
    void SpecialSyntax(bool value);
    bool ElseAsGoto() const;
    void ElseAsGoto(bool value);
    bool ShowAllMessages() const;
    void ShowAllMessages(bool value);
    // Resets every invalid reserved define name to its default; false when one was reset.
    bool ValidateResDefs();

    // The source of the errors this object raises.
    const std::string &ErrSource() const;

private:
    friend struct ImplAccess;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace halvex
