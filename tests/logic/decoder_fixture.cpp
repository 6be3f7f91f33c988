/*
 * Builds logic bytes and decoder inputs for the tests and trims decoded text to the part they
 * compare. Bytes from BuildLogic and inputs from TestInputs go to Decoded or DecodeError, and
 * CodeLines cuts off the message list. Command tables are built once per version, with the
 * library-wide state saved before and put back after.
 */
#include "logic/decoder_fixture.h"

#include <algorithm>
#include <map>

#include "logic/commands.h"
#include "logic/logic_state.h"
#include "logic/reserved_defines.h"

namespace halvex::test {

std::vector<uint8_t> BuildLogic(const std::vector<uint8_t> &code,
                                const std::vector<std::optional<std::string>> &messages,
                                const std::array<uint8_t, 11> &key) {
    std::vector<uint8_t> out;
    // Position of the message count: the header word plus the code.
    const size_t s = code.size() + 2;
    out.push_back(static_cast<uint8_t>(code.size() & 0xFF));
    out.push_back(static_cast<uint8_t>(code.size() >> 8));
    out.insert(out.end(), code.begin(), code.end());
    const size_t n = messages.size();
    out.push_back(static_cast<uint8_t>(n));
    // Reserves the end field and the pointer table. The zero fill matters, since a message without
    // text keeps pointer 0.
    out.resize(s + 3 + 2 * n, 0);
    const size_t textStart = out.size();
    for (size_t i = 0; i < n; ++i) {
        if (!messages[i])
            continue;
        // Pointers count from the byte after the message count. With one byte of code and the
        // single text "abc", s is 3, the text starts at 8 and its pointer is 4.
        const size_t pointer = out.size() - (s + 1);
        out[s + 3 + 2 * i] = static_cast<uint8_t>(pointer & 0xFF);
        out[s + 4 + 2 * i] = static_cast<uint8_t>(pointer >> 8);
        out.insert(out.end(), messages[i]->begin(), messages[i]->end());
        out.push_back(0);
    }
    const size_t end = out.size() - (s + 1);
    out[s + 1] = static_cast<uint8_t>(end & 0xFF);
    out[s + 2] = static_cast<uint8_t>(end >> 8);
    // The key index runs on over texts and their terminators; the pointers stay unscrambled.
    for (size_t p = textStart; p < out.size(); ++p)
        out[p] ^= key[(p - textStart) % 11];
    return out;
}

namespace {

// The library's tables built for one interpreter version, kept apart from the library-wide
// tables, which stay as they were.
const LogicModuleState &TablesFor(const std::string &version) {
    // References to map elements survive later inserts, so inputs made earlier keep valid tables.
    static std::map<std::string, LogicModuleState> tables;
    auto it = tables.find(version);
    if (it == tables.end()) {
        const LogicModuleState saved = LogicState();
        AssignCommands();
        CorrectCommands(version);
        AssignReservedDefines();
        it = tables.emplace(version, LogicState()).first;
        LogicState() = saved;
    }
    return it->second;
}

} // namespace

DecodeInputs TestInputs(const std::string &version) {
    const LogicModuleState &logic = TablesFor(version);
    DecodeInputs in;
    in.Actions = logic.ActionCmdTable;
    in.ActionMax = logic.ActionCmdMax;
    in.Tests = logic.TestCmdTable;
    in.TestMax = logic.TestCmdMax;
    in.ScrambleKey = kTestKey;
    in.InterpreterVersion = version;
    in.Reserved = {logic.ResVarDefs, logic.ResFlagDefs,   logic.EdgeCodeDefs,
                   logic.ObjDirDefs, logic.VideoModeDefs, logic.ComputerTypeDefs,
                   logic.ColorDefs,  logic.GameInfoDefs};
    return in;
}

std::vector<std::string> Decoded(const std::vector<uint8_t> &data, const DecodeInputs &inputs) {
    DecodeResult result = DecodeLogicText(data, inputs);
    // A failure is recorded without ending the test, and the lines are returned anyway.
    EXPECT_TRUE(result.Ok) << result.ErrorText;
    return result.Lines;
}

std::vector<std::string> Decoded(const std::vector<uint8_t> &data) {
    return Decoded(data, TestInputs());
}

std::string DecodeError(const std::vector<uint8_t> &data, const DecodeInputs &inputs) {
    DecodeResult result = DecodeLogicText(data, inputs);
    EXPECT_FALSE(result.Ok);
    return result.ErrorText;
}

std::vector<std::string> CodeLines(const std::vector<std::string> &lines) {
    // Text without a message list is returned whole, apart from an empty last line.
    const auto it = std::find(lines.begin(), lines.end(), "[ Messages");
    std::vector<std::string> code(lines.begin(), it);
    if (!code.empty() && code.back().empty())
        code.pop_back();
    return code;
}

} // namespace halvex::test
