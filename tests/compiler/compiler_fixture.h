#pragma once
// A compile of source text alone, with the library's command tables and reserved defines and no
// game; tests change the inputs they need.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compiler/compile_inputs.h"

namespace halvex::testing {

class CompilerTest : public ::testing::Test {
protected:
    CompilerTest();

    // Compiles `Source` with the current inputs; warnings go to `warnings`.
    CompileOutcome Compile(const std::string &Source);
    // The bytecode (after the header word, before the message section) of a source that must
    // compile.
    std::vector<uint8_t> Bytecode(const std::string &Source);
    // "line|module|message" of a source that must fail.
    std::string ErrorOf(const std::string &Source);
    // The warning numbers reported by the last compile, in order.
    std::vector<int> WarningNumbers() const;

    CompileInputs in;
    std::vector<std::string> warnings;
};

std::vector<uint8_t> Hex(const std::string &Text);
std::string ToHex(const std::vector<uint8_t> &Bytes);

} // namespace halvex::testing
