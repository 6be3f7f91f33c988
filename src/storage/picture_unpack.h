#pragma once
// Unpacking of nibble-packed version-3 pictures.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace halvex {

// In a packed picture the colour argument of each 0xF0 and 0xF2 command is one nibble, except
// after a command on a byte boundary that is followed by two stored bytes or fewer, whose
// argument is stored whole. The unpacked bytes of `Packed`; empty when they would exceed 65531
// bytes.
std::optional<std::vector<uint8_t>> UnpackPicture(std::span<const uint8_t> Packed);

// The same in place: replaces `Data` with the unpacked bytes; raises 504 when the result
// would exceed 65531 bytes.
void DecompressPicture(std::vector<uint8_t> &Data);

} // namespace halvex
