#pragma once
// Everything one logic compile reads besides its source text. The game-facing entry point fills it
// from the open game; tests and the fuzz target fill it by hand. Every text in it is interpreter
// byte text (one character per code page 437 byte), like the source being compiled.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "halvex/types.h"

namespace halvex {

// The eight reserved define groups, in their fixed order.
struct ReservedDefineGroups {
    std::vector<TDefine> ResVar;
    std::vector<TDefine> ResFlag;
    std::vector<TDefine> EdgeCode;
    std::vector<TDefine> ObjDir;
    std::vector<TDefine> VideoMode;
    std::vector<TDefine> ComputerType;
    std::vector<TDefine> Color;
    // ego, gameVersionMsg, gameAboutMsg, gameID, numberOfItems, inputPrompt.
    std::vector<TDefine> GameInfo;
};

// One set of empty groups, shared.
std::shared_ptr<const ReservedDefineGroups> NoReservedDefines();

struct CompileInventoryItem {
    std::string Name;
    bool Unique = true;
};

// What an add.to.pic check learns of a view: whether it could be loaded and the cel count of each
// of its loops.
struct CompileViewShape {
    bool Loadable = false;
    std::vector<int32_t> CelCounts;
};

// The IDs of the resources by number, one table for each type; an empty text where a number has
// no ID.
struct ResourceIDTables {
    std::array<std::string, 256> Logic, Picture, Sound, View;
};

// The result of reading one include file.
struct IncludeRead {
    enum Status { Found, Missing, Unreadable };
    Status State = Missing;
    std::string Path;  // the resolved name, as messages show it
    std::string Bytes; // the file's bytes when found
};

struct CompileInputs {
    std::span<const CommandStruct> ActionCommands; // every action row, by code
    std::span<const CommandStruct> TestCommands;   // every test row, by code
    uint8_t ActionCmdMax = 182;
    uint8_t TestCmdMax = 19;
    // Shared by the compiles of one game while the reserved defines stay as they are.
    std::shared_ptr<const ReservedDefineGroups> Reserved = NoReservedDefines();
    std::vector<TDefine> GlobalDefines;
    bool UseReservedNames = true;
    LogicErrorLevel ErrorLevel = leHigh;
    std::string InterpreterVersion = "2.917";
    uint8_t LogicNumber = 0;
    int32_t MaxScreenObjects = 16;
    bool InventoryLoaded = false;
    std::vector<CompileInventoryItem> Items;
    // Shared by the compiles of one game rather than copied for each; none: no resource has an ID.
    std::shared_ptr<const ResourceIDTables> ResourceIDs;
    std::array<bool, 256> LogicExists{}, ViewExists{}, SoundExists{};
    std::array<uint8_t, 11> ScrambleKey{};
    // Word-group number of a vocabulary word; empty when the vocabulary lacks it.
    std::function<std::optional<int32_t>(const std::string &Word)> WordGroup;
    std::function<bool(int32_t Group)> GroupExists;
    // Loads view `View` (when it exists) to learn its loops and cels, leaving it as it was.
    std::function<CompileViewShape(uint8_t View)> ViewShape;
    // Reads the include file that an #include line names (its quotes already removed).
    std::function<IncludeRead(const std::string &Name)> ReadInclude;
    // True when the host switched warning `Number` off.
    std::function<bool(int32_t Number)> WarningIgnored;
    // Receives each warning as "number|text|line|include file".
    std::function<void(const std::string &Warning)> Warning;
};

// The outcome of compiling one source text: the logic bytes, or the position and message of the
// compile error.
struct CompileOutcome {
    bool Success = false;
    std::vector<uint8_t> Data;
    int32_t ErrorLine = -1; // 0-based, within ErrorModule's file
    std::string ErrorModule;
    std::string ErrorMessage;
};

// Compiles `Source` (interpreter byte text) into logic bytecode with its message section. Compile
// errors come back in the outcome; a logic that grows to the resource limit raises error 516.
CompileOutcome CompileLogicSource(const std::string &Source, const CompileInputs &Inputs);

} // namespace halvex
