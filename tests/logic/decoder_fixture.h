#pragma once
// Helpers of the decoder tests: logic bytes built from bytecode and message texts, and decoder
// inputs made from the library's command tables and reserved defines.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "logic/decoder.h"

namespace halvex::test {

// The key the fixtures scramble their message text with.
inline constexpr std::array<uint8_t, 11> kTestKey = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};

// Logic resource bytes: header word, `code`, then a message section for `messages` (entry i is
// message i + 1; an empty optional has no text), scrambled with `key`.
std::vector<uint8_t> BuildLogic(const std::vector<uint8_t> &code,
                                const std::vector<std::optional<std::string>> &messages = {},
                                const std::array<uint8_t, 11> &key = kTestKey);

// Inputs with the command tables for `version`, the built-in reserved names, the test key and no
// game open. The library-wide tables are left as they are.
DecodeInputs TestInputs(const std::string &version = "2.917");

// A decode that must succeed; its lines.
std::vector<std::string> Decoded(const std::vector<uint8_t> &data, const DecodeInputs &inputs);
std::vector<std::string> Decoded(const std::vector<uint8_t> &data);

// The error text of a decode that must fail.
std::string DecodeError(const std::vector<uint8_t> &data, const DecodeInputs &inputs);

// The code lines of a decoded text: everything before the empty line that precedes the message
// list.
std::vector<std::string> CodeLines(const std::vector<std::string> &lines);

} // namespace halvex::test
