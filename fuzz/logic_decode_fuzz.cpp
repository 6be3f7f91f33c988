// Fuzzes the logic decoder: the first byte picks the error level and the modes, the rest is the
// logic resource.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "logic/commands.h"
#include "logic/decoder.h"
#include "logic/logic_state.h"
#include "logic/reserved_defines.h"

namespace {

halvex::DecodeInputs BaseInputs() {
    // These three calls fill the library's logic state, so they have to come before its fields are
    // read below. The version given here is the same "2.917" as InterpreterVersion, which keeps
    // the command tables and the version in step.
    halvex::AssignCommands();
    halvex::CorrectCommands("2.917");
    halvex::AssignReservedDefines();
    const halvex::LogicModuleState &logic = halvex::LogicState();
    halvex::DecodeInputs in;
    in.Actions = logic.ActionCmdTable;
    in.ActionMax = logic.ActionCmdMax;
    in.Tests = logic.TestCmdTable;
    in.TestMax = logic.TestCmdMax;
    in.ScrambleKey = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    in.InterpreterVersion = "2.917";
    in.Reserved = {logic.ResVarDefs, logic.ResFlagDefs,   logic.EdgeCodeDefs,
                   logic.ObjDirDefs, logic.VideoModeDefs, logic.ComputerTypeDefs,
                   logic.ColorDefs,  logic.GameInfoDefs};
    in.Game.InventoryLoaded = true;
    // One item has the name "?" and one has quotation marks inside its name, so inputs that refer
    // to items meet more than plain names.
    in.Game.Inventory = {{"?", false}, {"key", true}, {"a \"b\"", true}};
    // Groups divisible by 3 have no name and the others do, so both outcomes of the lookup are
    // reachable: group 3 gives nothing, group 4 gives "word4".
    in.Game.WordGroupName = [](int32_t g) -> std::optional<std::string> {
        if (g % 3 == 0)
            return std::nullopt;
        return "word" + std::to_string(g);
    };
    // Even numbers have an ID and odd ones have none, whatever the resource type: 2 gives "Res2",
    // 3 gives nothing.
    in.Game.ResourceID = [](halvex::AGIResType, uint8_t n) -> std::optional<std::string> {
        if (n % 2)
            return std::nullopt;
        return "Res" + std::to_string(n);
    };
    return in;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    // Built on the first call and kept for the whole run, so the tables are set up once. Because
    // the object is shared by all inputs, every field that depends on the input must be assigned
    // again below, or a run would inherit the modes of the one before it.
    static halvex::DecodeInputs in = BaseInputs();
    // The mode byte must exist before it is read, and without this test size - 1 below would wrap
    // around to a huge length.
    if (size == 0)
        return 0;
    // Bits 0 and 1 hold the error level and bits 2 to 6 one switch each; bit 7 is ignored. For
    // example 37 (32 + 4 + 1) gives level 1 with SpecialSyntax and NamedMode on and the other
    // switches off.
    const uint8_t mode = data[0];
    in.ErrorLevel = static_cast<halvex::LogicErrorLevel>(mode & 3);
    in.SpecialSyntax = mode & 4;
    in.ElseAsGoto = mode & 8;
    in.ShowAllMessages = mode & 16;
    in.NamedMode = mode & 32;
    in.Game.Loaded = mode & 64;
    (void)halvex::DecodeLogicText(std::span<const uint8_t>(data + 1, size - 1), in);
    return 0;
}
