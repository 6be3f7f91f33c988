#pragma once
// The picture drawing engine: runs a picture's command stream and draws the 160 x 168 visual and
// priority screens. The drawing itself is a pure function of the bytes and the two stop
// positions; problems in the data come back as error bits, never as exceptions.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "halvex/picture.h"

namespace halvex {

inline constexpr int32_t kPictureWidth = 160;
inline constexpr int32_t kPictureHeight = 168;
inline constexpr int32_t kPictureScreenSize = kPictureWidth * kPictureHeight;

// A screen: one byte per pixel, index Y * 160 + X, row 0 at the top.
using PictureScreen = std::array<uint8_t, kPictureScreenSize>;

// The error bits of a drawing run.
enum PictureErrorBits : int32_t {
    pebDataEnded = 1,  // the data ended before the end code
    pebBadColor = 2,   // an F0 argument above 15
    pebBadCommand = 4, // a byte that is no command where a command was expected
    pebFailed = 8,     // any other failure stopped the run
};

// What a run gives besides the screens: its error bits and, when the run reached the capture
// point, the pen in effect there.
struct PictureDrawing {
    int32_t ErrLevel = 0;
    std::optional<PenStatus> CapturedPen;
};

// Draws `PicData` into `Vis` and `Pri` (both start blank: all 15 and all 4). `EndPos` is the
// stop position for step drawing, -1 (or any negative value) for the whole stream; `StatusPos`
// is where the pen is captured, -1 (or any negative value) for `EndPos`. Reads nothing outside
// `PicData` and does work bounded by a fixed multiple of the screen size per input byte.
PictureDrawing DrawPictureStream(std::span<const uint8_t> PicData, int32_t EndPos,
                                 int32_t StatusPos, PictureScreen &Vis, PictureScreen &Pri);

// The library's drawing entry: draws as DrawPictureStream and keeps the captured pen, which
// outlives the run until another run captures one. Returns the error bits.
int32_t BuildPictures(PictureScreen &VisData, PictureScreen &PriData,
                      std::span<const uint8_t> PicData, int32_t EndPos, int32_t StatusPos);

// The pen that the last capturing run of BuildPictures captured.
void GetToolStatus(PenStatus &Status);

// The pen circle masks of sizes 0-7: the mask of size n starts at n * n and has 2n + 1 rows, bit 7
// of a row being its leftmost column.
const std::array<uint8_t, 64> &PenCircleTable();

} // namespace halvex
