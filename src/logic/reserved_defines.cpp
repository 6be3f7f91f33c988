// The built-in names of the eight reserved define groups.

#include "logic/reserved_defines.h"

#include <string>

#include "logic/logic_state.h"

namespace halvex {
namespace {

// Supplies the names, values and types of the reserved defines and writes them into a logic module
// state. In the numbered groups a name's place in its table gives its value, so moving an entry
// changes what the name stands for. The game-information entries come from rows that spell out
// their values, some of which are left for the open game to supply. The same pass serves both a
// state being built and a later reset of names.
constexpr const char *kVarNames[27] = {
    "currentRoom",       "previousRoom",   "edgeEgoHit",     "currentScore",   "objHitEdge",
    "edgeObjHit",        "egoDir",         "maxScore",       "memoryLeft",     "unknownWordNum",
    "animationInterval", "elapsedSeconds", "elapsedMinutes", "elapsedHours",   "elapsedDays",
    "dblClickDelay",     "currentEgoView", "errorNumber",    "errorParameter", "lastChar",
    "machineType",       "printTimeout",   "numberOfVoices", "attenuation",    "inputLength",
    "selectedItem",      "monitorType",
};

constexpr const char *kFlagNames[18] = {
    "onWater",     "egoHidden",       "haveInput",     "egoHitSpecial",    "haveMatch",
    "newRoom",     "gameRestarted",   "noScript",      "enableDblClick",   "soundOn",
    "enableTrace", "hasNoiseChannel", "gameRestored",  "enableItemSelect", "enableMenu",
    "leaveWindow", "noPromptRestart", "forceAutoloop",
};
// The last reserved flag stands for f20; f17 to f19 have no names.
constexpr int kLastFlagNumber = 20;

constexpr const char *kEdgeNames[5] = {"NOT_HIT", "TOP_EDGE", "RIGHT_EDGE", "BOTTOM_EDGE",
                                       "LEFT_EDGE"};
constexpr const char *kDirNames[9] = {"STOPPED", "UP",        "UP_RIGHT", "RIGHT",  "DOWN_RIGHT",
                                      "DOWN",    "DOWN_LEFT", "LEFT",     "UP_LEFT"};
constexpr const char *kVideoNames[5] = {"CGA", "RGB", "MONO", "EGA", "VGA"};
constexpr const char *kComputerNames[9] = {"PC",    "PCJR",      "TANDY",    "APPLEII", "ATARI",
                                           "AMIGA", "MACINTOSH", "CORTLAND", "PS2"};
// The position is the colour number: BLACK is 0, WHITE is 15.
constexpr const char *kColorNames[16] = {
    "BLACK",   "BLUE",    "GREEN",    "CYAN",    "RED",    "MAGENTA",    "BROWN",  "LT_GRAY",
    "DK_GRAY", "LT_BLUE", "LT_GREEN", "LT_CYAN", "LT_RED", "LT_MAGENTA", "YELLOW", "WHITE",
};

struct GameInfoRow {
    const char *Name;
    const char *Value; // nullptr: set from the open game before each compile
    ArgTypeEnum Type;
};
// The order must match GameInfoIndex, by which the source settings pick single entries.
constexpr GameInfoRow kGameInfo[6] = {
    {"ego", "o0", atSObj},
    {"gameVersionMsg", nullptr, atDefStr},
    {"gameAboutMsg", nullptr, atDefStr},
    {"gameID", nullptr, atDefStr},
    {"numberOfItems", nullptr, atNum},
    {"inputPrompt", "s0", atStr},
};

// N is deduced from both the group and the name table, so tables of unequal length do not compile.
// With prefix "v", index 2 becomes edgeEgoHit with value "v2"; with an empty prefix, index 2 of
// the edge codes is RIGHT_EDGE with value "2".
template <size_t N>
void FillNumbered(std::array<TDefine, N> &Group, const char *const (&Names)[N], ArgTypeEnum Type,
                  const std::string &Prefix) {
    for (size_t i = 0; i < N; ++i) {
        Group[i].Name = Names[i];
        Group[i].Value = Prefix + std::to_string(i);
        Group[i].Type = Type;
        Group[i].Default = Group[i].Name;
    }
}

} // namespace

void AssignReservedDefines() {
    AssignReservedDefines(LogicState());
}

// Works on the state it is given because BuiltState calls it while the thread's state is still
// being initialised; LogicState() would enter that initialisation again.
void AssignReservedDefines(LogicModuleState &s) {
    FillNumbered(s.ResVarDefs, kVarNames, atVar, "v");
    FillNumbered(s.ResFlagDefs, kFlagNames, atFlag, "f");
    // The loop numbered this last entry f17 by its position, so its value is replaced here.
    s.ResFlagDefs.back().Value = "f" + std::to_string(kLastFlagNumber);
    FillNumbered(s.EdgeCodeDefs, kEdgeNames, atNum, "");
    FillNumbered(s.ObjDirDefs, kDirNames, atNum, "");
    FillNumbered(s.VideoModeDefs, kVideoNames, atNum, "");
    FillNumbered(s.ComputerTypeDefs, kComputerNames, atNum, "");
    FillNumbered(s.ColorDefs, kColorNames, atNum, "");
    for (size_t i = 0; i < s.GameInfoDefs.size(); ++i) {
        TDefine &define = s.GameInfoDefs[i];
        define.Name = kGameInfo[i].Name;
        // A null value must not be assigned to a string; skipping it also keeps the value the
        // entry already has.
        if (kGameInfo[i].Value)
            define.Value = kGameInfo[i].Value;
        define.Type = kGameInfo[i].Type;
        define.Default = define.Name;
    }
}

} // namespace halvex
