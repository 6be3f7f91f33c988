/*
 * Prepares the library state and a set of compile inputs, then runs logic source through the
 * compiler for the tests. The constructor sets up the global state first, gathers the inputs from
 * it and replaces the parts that would depend on a game. Bytecode and ErrorOf both go through
 * Compile, which refills the warnings list that WarningNumbers reads, so the warnings belong to
 * the latest compile.
 */
#include "compiler_fixture.h"

#include <map>
#include <memory>
#include <sstream>

#include "base/library_state.h"
#include "compiler/compiler.h"
#include "halvex/source_settings.h"
#include "logic/commands.h"
#include "logic/reserved_defines.h"

namespace halvex::testing {

CompilerTest::CompilerTest() {
    InitLibraryGlobals();
    State().LogicSourceSettings = std::make_shared<AGILogicSourceSettings>();
    AssignCommands();
    // Must come before GameCompileInputs, because the gathered inputs keep the reserved defines as
    // they stand at that moment.
    AssignReservedDefines();
    in = GameCompileInputs(0);
    in.ScrambleKey = {'A', 'v', 'i', 's', ' ', 'D', 'u', 'r', 'g', 'a', 'n'};
    in.UseReservedNames = true;
    in.InterpreterVersion = "2.917";
    in.LogicExists.fill(true);
    in.ViewExists.fill(true);
    in.SoundExists.fill(true);
    in.ViewShape = [](uint8_t) { return CompileViewShape{true, {2, 2}}; };
    in.GroupExists = [](int32_t Group) { return Group >= 0 && Group < 1000; };
    in.WordGroup = [](const std::string &Word) -> std::optional<int32_t> {
        static const std::map<std::string, int32_t> words = {
            {"look", 1}, {"door", 2}, {"the", 0}, {"open", 3}};
        const auto found = words.find(Word);
        return found == words.end() ? std::nullopt : std::optional<int32_t>(found->second);
    };
}

CompileOutcome CompilerTest::Compile(const std::string &Source) {
    warnings.clear();
    // The callback holds this fixture's address and is set again on each compile.
    in.Warning = [this](const std::string &Warning) { warnings.push_back(Warning); };
    return CompileLogicSource(Source, in);
}

std::vector<uint8_t> CompilerTest::Bytecode(const std::string &Source) {
    const CompileOutcome outcome = Compile(Source);
    EXPECT_TRUE(outcome.Success) << Source << " -> " << outcome.ErrorMessage;
    if (!outcome.Success || outcome.Data.size() < 2)
        return {};
    // The first two bytes hold the bytecode length, low byte first: 01 00 gives an end of 3, so
    // one byte is returned.
    const size_t end = outcome.Data[0] + 256 * outcome.Data[1] + 2;
    return std::vector<uint8_t>(outcome.Data.begin() + 2, outcome.Data.begin() + end);
}

std::string CompilerTest::ErrorOf(const std::string &Source) {
    const CompileOutcome outcome = Compile(Source);
    EXPECT_FALSE(outcome.Success) << Source;
    // ErrorLine counts from 0, the reported line from 1.
    return std::to_string(outcome.ErrorLine + 1) + "|" + outcome.ErrorModule + "|" +
           outcome.ErrorMessage;
}

std::vector<int> CompilerTest::WarningNumbers() const {
    std::vector<int> numbers;
    for (const std::string &w : warnings)
        numbers.push_back(std::stoi(w.substr(0, w.find('|'))));
    return numbers;
}

std::vector<uint8_t> Hex(const std::string &Text) {
    std::vector<uint8_t> out;
    std::istringstream in(Text);
    std::string byte;
    while (in >> byte)
        out.push_back(static_cast<uint8_t>(std::stoi(byte, nullptr, 16)));
    return out;
}

std::string ToHex(const std::vector<uint8_t> &Bytes) {
    std::string out;
    static const char *digits = "0123456789ABCDEF";
    for (uint8_t b : Bytes) {
        if (!out.empty())
            out += ' ';
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

} // namespace halvex::testing
