#pragma once
// The view resource layout: decoding bytes into loops, cels and a description, and encoding them
// back.
//
// Layout (16-bit values little-endian, offsets from the start of the bytes):
//   0, 1   header bytes, written as 1 and 1
//   2      loop count N
//   3      offset of the description text, 0 for none
//   5+2i   offset of loop i's block; the two loops of a mirrored pair share one block
//   block  cel count C, then C cel offsets counted from the block's start
//   cel    width, height, flags (transparent colour in bits 0-3; bit 7 and the number of the
//          loop owning the block in bits 4-6 when the block belongs to a mirrored pair), then one
//          run-length row per line: bytes colour*16+count ended by 0; the rest of a row is
//          transparent
//   text   one Windows-1252 byte per character, ended by 0

#include <cstdint>
#include <string>
#include <vector>

#include "halvex/view.h"

namespace halvex {

// The 14 bytes of a new or cleared view: one loop of one 1 x 1 cel of colour 0.
const std::vector<uint8_t> &DefaultViewBytes();

// Decodes `Bytes` into the empty `Loops` (already the view's loop list) and returns the
// description text. Errors carry `ErrSource`: 595 when the loop count is 0 (the view stays
// loaded); 548, 553, 513 and pairing failures other than 551, after which the view must be
// unloaded. A cel whose rows fail to decode keeps the pixels its list gave it.
std::string DecodeView(const std::vector<uint8_t> &Bytes, AGILoops &Loops,
                       const std::string &ErrSource);

// Decodes the run-length rows starting at `StartPos` into `Cel` (its size and transparent colour
// already set). Raises 555 with `ErrSource`, storing nothing, when the rows are not valid.
void ExpandCelData(const std::vector<uint8_t> &Bytes, int32_t StartPos, AGICel &Cel,
                   const std::string &ErrSource);

// The run-length rows of `Cel` as the caller reaches it; a cel of a mirrored loop is padded with
// zero bytes to the length its flipped encoding could need. Raises 654 for a pixel outside 0..15.
std::vector<uint8_t> CompressCelData(const AGICel &Cel, bool Mirrored);

// Encodes the loops and the description. Raises plain 9 for a view without loops or a loop
// without cels, 654 from the cel encoder and 516 when the bytes would pass the largest resource
// size; the caller wraps these.
std::vector<uint8_t> EncodeView(AGILoops &Loops, const std::string &Description);

} // namespace halvex
