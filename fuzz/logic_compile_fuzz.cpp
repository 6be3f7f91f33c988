// Fuzzes the logic compiler: the first byte picks the error level and the reserved-name mode, the
// rest is the source text.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "compiler/compile_inputs.h"
#include "halvex/error.h"
#include "logic/commands.h"
#include "logic/logic_state.h"
#include "logic/reserved_defines.h"

namespace {

// Compiles each input against one made-up game held in memory. BaseInputs prepares the shared
// logic tables, passes them on, partly as copies made by Group, and answers the compiler's lookups
// with small fixed rules. The result is built once and kept; only the two options from the first
// byte change between inputs.
std::vector<halvex::TDefine> Group(std::span<const halvex::TDefine> Defines) {
    return std::vector<halvex::TDefine>(Defines.begin(), Defines.end());
}

halvex::CompileInputs BaseInputs() {
    halvex::AssignCommands();
    // Works on the tables that AssignCommands has just filled, and has to come before they are
    // handed to the inputs below.
    halvex::CorrectCommands("2.917");
    halvex::AssignReservedDefines();
    halvex::LogicModuleState &logic = halvex::LogicState();
    // The quotes are part of the value. These four values must be set before Group copies
    // GameInfoDefs, or the copy would lack them.
    logic.GameInfoDefs[halvex::giGameVersionMsg].Value = "\"1.0\"";
    logic.GameInfoDefs[halvex::giGameAboutMsg].Value = "\"about\"";
    logic.GameInfoDefs[halvex::giGameID].Value = "\"FUZZ\"";
    logic.GameInfoDefs[halvex::giNumberOfItems].Value = "2";
    halvex::CompileInputs in;
    in.ActionCommands = logic.ActionCmdTable;
    in.TestCommands = logic.TestCmdTable;
    in.ActionCmdMax = logic.ActionCmdMax;
    in.TestCmdMax = logic.TestCmdMax;
    in.Reserved = std::make_shared<const halvex::ReservedDefineGroups>(halvex::ReservedDefineGroups{
        Group(logic.ResVarDefs), Group(logic.ResFlagDefs), Group(logic.EdgeCodeDefs),
        Group(logic.ObjDirDefs), Group(logic.VideoModeDefs), Group(logic.ComputerTypeDefs),
        Group(logic.ColorDefs), Group(logic.GameInfoDefs)});
    halvex::TDefine global;
    global.Name = "door";
    global.Value = "v50";
    global.Type = halvex::atVar;
    in.GlobalDefines = {global};
    in.InventoryLoaded = true;
    in.Items = {{"?", true}, {"key", false}, {"lamp", true}};
    auto ids = std::make_shared<halvex::ResourceIDTables>();
    ids->Logic[1] = "Room1";
    ids->View[2] = "Ego";
    in.ResourceIDs = ids;
    // Marks even numbers only, so a source can name both marked and unmarked resources: Ego is
    // view 2 and gets marked, Room1 is logic 1 and does not.
    for (int n = 0; n < 256; n += 2) {
        in.LogicExists[n] = true;
        in.ViewExists[n] = true;
        in.SoundExists[n] = true;
    }
    in.ScrambleKey = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    // The length of the word decides: "door" gives group 4, "cat" none, as 3 divides by 3. With
    // the parity rule below, group 4 exists and group 5 does not.
    in.WordGroup = [](const std::string &Word) -> std::optional<int32_t> {
        if (Word.size() % 3 == 0)
            return std::nullopt;
        return static_cast<int32_t>(Word.size());
    };
    in.GroupExists = [](int32_t Group) { return Group % 2 == 0; };
    in.ViewShape = [](uint8_t View) { return halvex::CompileViewShape{View % 4 != 0, {1, 2, 3}}; };
    in.ReadInclude = [](const std::string &Name) {
        // The one include that is found holds a define and a statement using it, parted by a
        // carriage return; any other name is reported missing.
        if (Name == "defs.txt")
            return halvex::IncludeRead{halvex::IncludeRead::Found, Name, "#define x v1\rx = 2;"};
        return halvex::IncludeRead{halvex::IncludeRead::Missing, Name, {}};
    };
    in.Warning = [](const std::string &) {};
    return in;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static halvex::CompileInputs in = BaseInputs();
    if (size == 0)
        return 0;
    // The options share one byte yet all six pairs can occur: 1 gives level 1 without reserved
    // names, 4 gives level 1 with them.
    in.ErrorLevel = static_cast<halvex::LogicErrorLevel>(data[0] % 3);
    in.UseReservedNames = data[0] & 4;
    // An input of one byte gives an empty source, which is compiled too.
    const std::string source(reinterpret_cast<const char *>(data + 1), size - 1);
    try {
        (void)halvex::CompileLogicSource(source, in);
    } catch (const halvex::AGIError &) {
        // A logic that reaches the resource size limit is refused with an error.
    }
    return 0;
}
