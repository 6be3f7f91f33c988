#pragma once
// Conversion of the older record layout of the game property file.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace halvex {

// One record of the older layout: a code (game key, palette or resource type), a sub-code (the
// resource key), a resource number and its text bytes (a view into the file's bytes).
struct OldPropRecord {
    uint8_t code = 0;
    uint8_t subCode = 0;
    uint8_t number = 0;
    std::string_view bytes;
};

// The records of a file in the older layout (records, then a 16-byte signature); empty when the
// file is shorter than the signature or ends in an unknown one.
std::optional<std::vector<OldPropRecord>> DecodeOldPropRecords(std::span<const uint8_t> file);

// Rebuilds GamePropList in the text layout from the record file named by GameFile; drops the
// list when the file is not in that layout or lacks the game ID or the interpreter version.
void ConvertOldPropFile();

// The same from records already decoded (none when the file could not be read or is not in the
// older layout).
void ConvertOldPropRecords(const std::optional<std::vector<OldPropRecord>> &records);

} // namespace halvex
