#pragma once
// Unpacking of nibble-packed version-3 pictures.

#include <cstdint>
#include <vector>

namespace halvex {

// In a packed picture the colour argument of each 0xF0 and 0xF2 command is one nibble, except
// after a command on a byte boundary that is followed by two stored bytes or fewer, whose
// argument is stored whole. Replaces `Data` with the unpacked bytes; raises 504 when the result
// would exceed 65531 bytes.
void DecompressPicture(std::vector<uint8_t> &Data);

} // namespace halvex
