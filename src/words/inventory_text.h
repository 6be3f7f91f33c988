#pragma once
// The library's inventory text file (".ago"): the signature line, MaxScreenObjects between two
// spaces, one line per item (the name, a TAB, the room) and optionally the marker line followed by
// the description. Single-byte Windows-1252 text, every line ended by CR LF.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "words/object_file_codec.h"

namespace halvex {

struct InventoryText {
    uint8_t MaxScreenObjects = 16;
    std::vector<InventoryRecord> Items;     // in file order, possibly none
    std::optional<std::string> Description; // present when text follows the marker line
};

// The content of an inventory text file. Empty when line 1 is not an accepted signature or line 2
// is missing. MaxScreenObjects is clamped to 1..255 and rooms to 0..255, both rounded half to even;
// a line without a TAB is a name with room 0.
std::optional<InventoryText> DecodeInventoryText(const std::vector<uint8_t> &data);

// The file bytes of the given content (no marker when the description is empty). Raises plain
// error 5 (with `source`) for a text that would not read back the same (ToFileText).
std::string EncodeInventoryText(uint8_t maxScreenObjects, const std::vector<InventoryRecord> &items,
                                const std::string &description, const std::string &source);

} // namespace halvex
