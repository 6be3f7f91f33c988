#pragma once
// Test-side encoders for version-3 fixtures: LZW compression as the interpreter's version-3
// resources use it, and the nibble packing of pictures.

#include <cstdint>
#include <vector>

namespace halvex::test {

struct LzwOptions {
    int32_t MaxCode = 2047; // a reset code is sent when the table would pass this code
    bool EndCode = true;    // finish with the end code 257
};

// LZW codes of `Data`: 9 to 11 bits, least significant bit first, starting with the reset code.
std::vector<uint8_t> LzwEncode(const std::vector<uint8_t> &Data, const LzwOptions &Options = {});

// The codes as they would be packed, for streams built code by code (width as the decoder
// expects it is the caller's business).
std::vector<uint8_t> PackCodes(const std::vector<int32_t> &Codes, int32_t Width = 9);

// Packs a picture: the colour argument after each 0xF0 and 0xF2 command becomes one nibble, except
// near the end where a command on a byte boundary keeps its argument whole.
std::vector<uint8_t> PackPicture(const std::vector<uint8_t> &Picture);

} // namespace halvex::test
