#pragma once
// LZW expansion of version-3 resources.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace halvex {

// Expands the LZW codes of `Input` (9 to 11 bits, least significant bit first; 256 resets the
// table, 257 ends the stream) into exactly `ExpandedLength` bytes; empty on invalid data. A stream
// without an end code stops at the end of its input.
std::optional<std::vector<uint8_t>> ExpandLzw(std::span<const uint8_t> Input,
                                              size_t ExpandedLength);

// Expands the LZW codes in `Data` (9 to 11 bits, least significant bit first; 256 resets the
// table, 257 ends the stream) into exactly `ExpandedLength` bytes, replacing `Data`. A stream
// without an end code stops at the end of its input. Raises plain error 559 on invalid data.
void ExpandV3Resource(std::vector<uint8_t> &Data, int32_t ExpandedLength);

} // namespace halvex
