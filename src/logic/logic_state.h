#pragma once
// The library-wide state of the logic module: the command tables and their limits, the reserved
// and global defines, and the source options that every settings object shares. One copy per
// host thread, as the library state.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "halvex/types.h"

namespace halvex {

inline constexpr int kActionCmdRows = 183;
inline constexpr int kTestCmdRows = 20;
inline constexpr int kReservedGroupCount = 8;
inline constexpr int kFirstIgnorableWarning = 5001;
inline constexpr int kLastIgnorableWarning = 5107;

// Indexes of the game-information reserved defines.
enum GameInfoIndex : int {
    giEgo = 0,
    giGameVersionMsg = 1,
    giGameAboutMsg = 2,
    giGameID = 3,
    giNumberOfItems = 4,
    giInputPrompt = 5,
};

struct LogicModuleState {
    // Command tables, indexed by command code, and the highest valid codes (not counts).
    std::array<CommandStruct, kActionCmdRows> ActionCmdTable{};
    std::array<CommandStruct, kTestCmdRows> TestCmdTable{};
    uint8_t ActionCmdMax = 182;
    uint8_t TestCmdMax = 19;

    // The eight reserved define groups.
    std::array<TDefine, 27> ResVarDefs{};
    std::array<TDefine, 18> ResFlagDefs{};
    std::array<TDefine, 5> EdgeCodeDefs{};
    std::array<TDefine, 9> ObjDirDefs{};
    std::array<TDefine, 5> VideoModeDefs{};
    std::array<TDefine, 9> ComputerTypeDefs{};
    std::array<TDefine, 16> ColorDefs{};
    std::array<TDefine, 6> GameInfoDefs{};

    // Global defines of globals.txt: entries 0 to GlobalDefCount - 1; one empty record when there
    // are none. GlobalsCRC identifies the file's last-write time when it was read (0: not read).
    std::vector<TDefine> GlobalDefs = std::vector<TDefine>(1);
    int32_t GlobalDefCount = 0;
    int32_t GlobalsCRC = 0;

    // Source options shared by every settings object.
    std::array<std::string, 9> ArgTypePrefixes{};
    std::array<std::string, 9> ArgTypeNames{};
    std::array<bool, kLastIgnorableWarning - kFirstIgnorableWarning + 1> IgnoredWarnings{};
    bool ReservedAsText = false;
};

// This thread's logic module state.
LogicModuleState &LogicState();

// Reserved define group 1 to 8 (variables, flags, edge codes, directions, video modes, computer
// types, colours, game information); an empty span for any other number.
std::span<TDefine> ReservedGroup(int Group);

} // namespace halvex
