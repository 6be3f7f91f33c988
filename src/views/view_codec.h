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

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "halvex/view.h"

namespace halvex {

// The 14 bytes of a new or cleared view: one loop of one 1 x 1 cel of colour 0.
const std::vector<uint8_t> &DefaultViewBytes();

// The largest cel.
inline constexpr uint8_t kMaxCelWidth = 160;
inline constexpr uint8_t kMaxCelHeight = 168;

// What a cel list's Add makes of a cel's size and transparent colour: a value the cel refuses
// leaves its default (1 for a size, black for the colour).
inline uint8_t UsableCelSize(uint8_t Value, uint8_t Max) {
    return Value == 0 || Value > Max ? 1 : Value;
}
inline AGIColors UsableCelColour(int32_t Value) {
    return Value >= 0 && Value < 16 ? static_cast<AGIColors>(Value) : agBlack;
}

// The colour of each of the 16 values of a cel's transparent-colour bits.
using ViewColourMap = std::array<int32_t, 16>;

// The most cel pixels one view decodes to (all its decoded cels together). A view whose cels do
// not share data never comes near it: each row of a cel takes at least one byte, so a view of at
// most 65530 bytes holds at most 160 x 65530 pixels of its own.
inline constexpr size_t kMaxViewPixels = size_t{16} * 1024 * 1024;

struct DecodedCel {
    // Width, height and transparent colour as the cel list takes them (a stored value it refuses
    // leaves its default: 1, 1 and black).
    uint8_t Width = 1;
    uint8_t Height = 1;
    AGIColors TransColor = agBlack;
    // Row-major colours, one byte a pixel; empty when the rows do not decode (the cel then keeps
    // the pixels its list gave it).
    std::vector<uint8_t> Pixels;
};

struct DecodedLoop {
    int MirrorOf = -1; // the earlier loop whose block this loop mirrors, or -1
    std::vector<DecodedCel> Cels;
};

struct DecodedView {
    std::vector<DecodedLoop> Loops;
    std::string Description; // UTF-8
};

// A decoded view, or the message id of the failure: 595 when the loop count is 0 (the view stays
// loaded); 548 (a loop block past the end, or more than kMaxViewPixels pixels), 553, 513 and 539
// (two loops sharing one block where one of them cannot be mirrored), after which the view must
// be unloaded.
struct ViewDecodeResult {
    std::optional<DecodedView> View;
    int FailureId = 0;
};

// Decodes view bytes; `Colours` maps a cel's transparent-colour bits to its colour.
ViewDecodeResult DecodeView(std::span<const uint8_t> Bytes, const ViewColourMap &Colours);

// Fills the empty `Loops` (already the view's loop list) from a decoded view, whose cels' pixels
// move into the new cels; the pairing of mirrored loops raises its errors with `ErrSource`.
void BuildViewLoops(DecodedView &View, AGILoops &Loops, const std::string &ErrSource);

// The run-length rows starting at `StartPos` as row-major colours of a cel of that size, the
// pixels that no run covers being `TransColor`; empty when the rows are not valid.
std::optional<std::vector<uint8_t>> DecodeCelRows(std::span<const uint8_t> Bytes, size_t StartPos,
                                                  uint8_t Width, uint8_t Height,
                                                  AGIColors TransColor);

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
