#pragma once
// The logic decoder: turns the bytes of a logic resource (bytecode and scrambled message section)
// back into logic source text. `DecodeLogicText` is the pure decoder: it takes the bytes and every
// input it reads as arguments. `DecodeLogic` gathers those inputs from the open game and the
// current source settings and raises the decoder's error; `DecodeLogicJoined` gives its lines as
// one text.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "halvex/stringlist.h"
#include "halvex/types.h"

namespace halvex {

// One inventory item as the decoder names it.
struct DecodeInventoryItem {
    std::string Name;
    bool Unique = true;
};

// What the decoder reads of the open game. The defaults describe "no game open".
struct DecodeGame {
    bool Loaded = false;
    // The first word of word group `group`; empty when the word list cannot name that group.
    std::function<std::optional<std::string>(int32_t group)> WordGroupName;
    bool InventoryLoaded = false;
    std::vector<DecodeInventoryItem> Inventory;
    // The ID of resource `number` of type `type` (logic, picture, sound or view); empty when the
    // game has no such resource.
    std::function<std::optional<std::string>(AGIResType type, uint8_t number)> ResourceID;
};

// The reserved define tables in their group order; each span holds the whole group.
struct DecodeReservedNames {
    std::span<const TDefine> Vars;      // 27 reserved variables
    std::span<const TDefine> Flags;     // 18 reserved flags, the last one f20
    std::span<const TDefine> Edges;     // 5 edge codes
    std::span<const TDefine> Dirs;      // 9 object directions
    std::span<const TDefine> Videos;    // 5 video modes
    std::span<const TDefine> Computers; // 9 computer types
    std::span<const TDefine> Colors;    // 16 colours
    std::span<const TDefine> GameInfo;  // 6 game-information entries
};

struct DecodeInputs {
    std::span<const CommandStruct> Actions; // action table, index = code (183 rows)
    uint8_t ActionMax = 0;                  // highest action code valid for the version
    std::span<const CommandStruct> Tests;   // test table, index = code (20 rows)
    uint8_t TestMax = 0;                    // highest valid test code
    std::array<uint8_t, 11> ScrambleKey{};
    std::string InterpreterVersion;

    LogicErrorLevel ErrorLevel = leHigh;
    bool SpecialSyntax = false;
    bool ElseAsGoto = false;
    bool ShowAllMessages = false;
    // Named mode: reserved names, resource IDs and colour names in place of markers and numbers
    // (the source settings' ReservedAsText and UseReservedNames both on).
    bool NamedMode = false;
    DecodeReservedNames Reserved;
    // Global defines: a resource ID that a numeric global define shadows is not written as a name.
    std::span<const TDefine> GlobalDefines;

    DecodeGame Game;
};

// The outcome of one decode: the source lines, or the text of the fatal error.
struct DecodeResult {
    bool Ok = false;
    std::vector<std::string> Lines;
    std::string ErrorText;
};

// Decodes `data` with the given inputs. Never reads outside `data`; work and output are bounded
// by a fixed multiple of its size.
DecodeResult DecodeLogicText(std::span<const std::uint8_t> data, const DecodeInputs &inputs);

// Decodes a logic with the command tables, defines, source settings and game of the library
// state. A fatal problem raises 0x80040000 + 688 with source "LogDecode" and the decoder's text.
StringList DecodeLogic(const std::vector<std::uint8_t> &data);

// The lines DecodeLogic gives joined by `separator` (as its list's Text(separator) joins them,
// with a non-empty separator), made without building the list. Raises as DecodeLogic does.
std::string DecodeLogicJoined(const std::vector<std::uint8_t> &data, std::string_view separator);

} // namespace halvex
