// The interpreter's command tables: one row per command code with its source name and the types
// of the argument bytes that follow the code.

#include "logic/commands.h"

#include <cstring>

#include "base/numbers.h"
#include "logic/logic_state.h"

namespace halvex {
namespace {

// Holds the command tables as constant rows and writes them into the logic module's state, where
// lookups read them. AssignCommands fills both tables in full; CorrectCommands then adapts
// argument counts and the highest action code to one interpreter version. They must run in that
// order, because the second changes only a few fields and the first would overwrite them.
struct CommandRow {
    const char *Name;
    // One letter per argument: N number, V variable, F flag, M message, O screen object,
    // I inventory item, S string, W word, C controller.
    const char *Args;
};

// A row's position is its command code: "return.false" is 0 and "unknowntest19" is 19. Rows must
// not be reordered.
constexpr CommandRow kTestRows[kTestCmdRows] = {
    {"return.false", ""},
    {"equaln", "VN"},
    {"equalv", "VV"},
    {"lessn", "VN"},
    {"lessv", "VV"},
    {"greatern", "VN"},
    {"greaterv", "VV"},
    {"isset", "F"},
    {"issetv", "V"},
    {"has", "I"},
    {"obj.in.room", "IV"},
    {"posn", "ONNNN"},
    {"controller", "C"},
    {"have.key", ""},
    {"said", ""},
    {"compare.strings", "SS"},
    {"obj.in.box", "ONNNN"},
    {"center.posn", "ONNNN"},
    {"right.posn", "ONNNN"},
    {"unknowntest19", ""},
};

// Positions are codes here too. Inserting a row would shift all later codes and break the fixed
// indexes 134, 151 and 152 below as well as the version limits.
constexpr CommandRow kActionRows[kActionCmdRows] = {
    {"return", ""},
    {"increment", "V"},
    {"decrement", "V"},
    {"assignn", "VN"},
    {"assignv", "VV"},
    {"addn", "VN"},
    {"addv", "VV"},
    {"subn", "VN"},
    {"subv", "VV"},
    {"lindirectv", "VV"},
    {"rindirect", "VV"},
    {"lindirectn", "VN"},
    {"set", "F"},
    {"reset", "F"},
    {"toggle", "F"},
    {"set.v", "V"},
    {"reset.v", "V"},
    {"toggle.v", "V"},
    {"new.room", "N"},
    {"new.room.v", "V"},
    {"load.logics", "N"},
    {"load.logics.v", "V"},
    {"call", "N"},
    {"call.v", "V"},
    {"load.pic", "V"},
    {"draw.pic", "V"},
    {"show.pic", ""},
    {"discard.pic", "V"},
    {"overlay.pic", "V"},
    {"show.pri.screen", ""},
    {"load.view", "N"},
    {"load.view.v", "V"},
    {"discard.view", "N"},
    {"animate.obj", "O"},
    {"unanimate.all", ""},
    {"draw", "O"},
    {"erase", "O"},
    {"position", "ONN"},
    {"position.v", "OVV"},
    {"get.posn", "OVV"},
    {"reposition", "OVV"},
    {"set.view", "ON"},
    {"set.view.v", "OV"},
    {"set.loop", "ON"},
    {"set.loop.v", "OV"},
    {"fix.loop", "O"},
    {"release.loop", "O"},
    {"set.cel", "ON"},
    {"set.cel.v", "OV"},
    {"last.cel", "OV"},
    {"current.cel", "OV"},
    {"current.loop", "OV"},
    {"current.view", "OV"},
    {"number.of.loops", "OV"},
    {"set.priority", "ON"},
    {"set.priority.v", "OV"},
    {"release.priority", "O"},
    {"get.priority", "OV"},
    {"stop.update", "O"},
    {"start.update", "O"},
    {"force.update", "O"},
    {"ignore.horizon", "O"},
    {"observe.horizon", "O"},
    {"set.horizon", "N"},
    {"object.on.water", "O"},
    {"object.on.land", "O"},
    {"object.on.anything", "O"},
    {"ignore.objs", "O"},
    {"observe.objs", "O"},
    {"distance", "OOV"},
    {"stop.cycling", "O"},
    {"start.cycling", "O"},
    {"normal.cycle", "O"},
    {"end.of.loop", "OF"},
    {"reverse.cycle", "O"},
    {"reverse.loop", "OF"},
    {"cycle.time", "OV"},
    {"stop.motion", "O"},
    {"start.motion", "O"},
    {"step.size", "OV"},
    {"step.time", "OV"},
    {"move.obj", "ONNNF"},
    {"move.obj.v", "OVVVF"},
    {"follow.ego", "ONF"},
    {"wander", "O"},
    {"normal.motion", "O"},
    {"set.dir", "OV"},
    {"get.dir", "OV"},
    {"ignore.blocks", "O"},
    {"observe.blocks", "O"},
    {"block", "NNNN"},
    {"unblock", ""},
    {"get", "I"},
    {"get.v", "V"},
    {"drop", "I"},
    {"put", "IV"},
    {"put.v", "VV"},
    {"get.room.v", "VV"},
    {"load.sound", "N"},
    {"sound", "NF"},
    {"stop.sound", ""},
    {"print", "M"},
    {"print.v", "V"},
    {"display", "NNM"},
    {"display.v", "VVV"},
    {"clear.lines", "NNN"},
    {"text.screen", ""},
    {"graphics", ""},
    {"set.cursor.char", "M"},
    {"set.text.attribute", "NN"},
    {"shake.screen", "N"},
    {"configure.screen", "NNN"},
    {"status.line.on", ""},
    {"status.line.off", ""},
    {"set.string", "SM"},
    {"get.string", "SMNNN"},
    {"word.to.string", "SW"},
    {"parse", "S"},
    {"get.num", "MV"},
    {"prevent.input", ""},
    {"accept.input", ""},
    {"set.key", "NNC"},
    {"add.to.pic", "NNNNNNN"},
    {"add.to.pic.v", "VVVVVVV"},
    {"status", ""},
    {"save.game", ""},
    {"restore.game", ""},
    {"init.disk", ""},
    {"restart.game", ""},
    {"show.obj", "N"},
    {"random", "NNV"},
    {"program.control", ""},
    {"player.control", ""},
    {"obj.status.v", "V"},
    {"quit", "N"},
    {"show.mem", ""},
    {"pause", ""},
    {"echo.line", ""},
    {"cancel.line", ""},
    {"init.joy", ""},
    {"toggle.monitor", ""},
    {"version", ""},
    {"script.size", "N"},
    {"set.game.id", "M"},
    {"log", "M"},
    {"set.scan.start", ""},
    {"reset.scan.start", ""},
    {"reposition.to", "ONN"},
    {"reposition.to.v", "OVV"},
    {"trace.on", ""},
    {"trace.info", "NNN"},
    {"print.at", "MNNN"},
    {"print.at.v", "VNNN"},
    {"discard.view.v", "V"},
    {"clear.text.rect", "NNNNN"},
    {"set.upper.left", "NN"},
    {"set.menu", "M"},
    {"set.menu.item", "MC"},
    {"submit.menu", ""},
    {"enable.item", "C"},
    {"disable.item", "C"},
    {"menu.input", ""},
    {"show.obj.v", "V"},
    {"open.dialogue", ""},
    {"close.dialogue", ""},
    {"mul.n", "VN"},
    {"mul.v", "VV"},
    {"div.n", "VN"},
    {"div.v", "VV"},
    {"close.window", ""},
    {"set.simple", "S"},
    {"push.script", ""},
    {"pop.script", ""},
    {"hold.key", ""},
    {"set.pri.base", "N"},
    {"discard.sound", "N"},
    {"hide.mouse", "N"},
    {"allow.menu", "N"},
    {"show.mouse", "N"},
    {"fence.mouse", "NNNN"},
    {"mouse.posn", "NN"},
    {"release.key", ""},
    {"adj.ego.move.to.x.y", "NN"},
};

// Positions in kActionRows of the commands whose argument count depends on the version; they must
// match the table.
constexpr uint8_t kQuit = 134;
constexpr uint8_t kPrintAt = 151;
constexpr uint8_t kPrintAtV = 152;

ArgTypeEnum TypeOfLetter(char Letter) {
    switch (Letter) {
    case 'V':
        return atVar;
    case 'F':
        return atFlag;
    case 'M':
        return atMsg;
    case 'O':
        return atSObj;
    case 'I':
        return atIObj;
    case 'S':
        return atStr;
    case 'W':
        return atWord;
    case 'C':
        return atCtrl;
    default:
        // Covers 'N', and also any letter without a case of its own.
        return atNum;
    }
}

// Overwrites the written fields of one command; argument slots beyond the row stay as they are.
void WriteRow(CommandStruct &Command, const CommandRow &Row) {
    Command.Name = Row.Name;
    // The letters give both the count and the types: "ONNNN" means five arguments, a screen object
    // followed by four numbers. The longest rows have seven letters, so ArgType needs at least
    // that many slots.
    Command.ArgCount = static_cast<uint8_t>(std::strlen(Row.Args));
    for (uint8_t i = 0; i < Command.ArgCount; ++i)
        Command.ArgType[i] = TypeOfLetter(Row.Args[i]);
}

// Versions by the highest valid action code they allow; the first bound that the version does
// not exceed decides.
struct VersionLimit {
    // Inclusive upper bound. It is a float like the version it is compared with, so that a version
    // such as 2.089 rounds to the same value and counts as equal.
    float Bound;
    uint8_t ActionMax;
};
// Must stay in ascending order, because the search stops at the first match. Version 2.411 passes
// 2.089 and 2.272, stops at 2.44 and gets 169.
constexpr VersionLimit kVersionLimits[] = {
    {2.089f, 155}, {2.272f, 161}, {2.44f, 169}, {2.917f, 173}, {2.936f, 175}, {3.002086f, 177},
};
// Applies to versions above the last bound, such as 3.002149.
constexpr uint8_t kNewestActionMax = 181;

} // namespace

void AssignCommands() {
    // Fills the library's own tables; the other overload takes the state to fill.
    AssignCommands(LogicState());
}

void AssignCommands(LogicModuleState &s) {
    for (int i = 0; i < kTestCmdRows; ++i)
        WriteRow(s.TestCmdTable[i], kTestRows[i]);
    for (int i = 0; i < kActionCmdRows; ++i)
        WriteRow(s.ActionCmdTable[i], kActionRows[i]);
    // The maximums are highest codes, not row counts, hence the minus one. For actions this allows
    // the whole table until CorrectCommands sets the limit for a version.
    s.TestCmdMax = kTestCmdRows - 1;
    s.ActionCmdMax = kActionCmdRows - 1;
}

void CorrectCommands(std::string_view Version) {
    LogicModuleState &s = LogicState();
    // The version compares as a single-precision number against single-precision bounds.
    const float v = static_cast<float>(Val(Version));
    // Up to and including 2.089 "quit" takes no argument; later versions take one. Only the count
    // changes, and the type stored by WriteRow stays in its slot.
    s.ActionCmdTable[kQuit].ArgCount = v <= 2.089f ? 0 : 1;
    // Up to 2.4 the fourth argument of both commands is left out; 2.411 already has all four. Both
    // outcomes are written, so a switch from an older version to a newer one is corrected as well.
    const uint8_t printAtArgs = v <= 2.4f ? 3 : 4;
    s.ActionCmdTable[kPrintAt].ArgCount = printAtArgs;
    s.ActionCmdTable[kPrintAtV].ArgCount = printAtArgs;
    // Starting value for versions that exceed all the bounds; the loop replaces it for the others.
    s.ActionCmdMax = kNewestActionMax;
    for (const VersionLimit &limit : kVersionLimits) {
        // The break matters: without it, version 2.917 would match its own bound for 173, then the
        // later ones, and end with 177.
        if (v <= limit.Bound) {
            s.ActionCmdMax = limit.ActionMax;
            break;
        }
    }
}

} // namespace halvex
