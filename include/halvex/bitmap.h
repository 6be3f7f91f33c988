#pragma once
// Reading the in-memory bitmaps that the library hands out as handles (cel bitmaps, picture
// screens).

#include <cstdint>
#include <optional>
#include <vector>

#include "halvex/export.h"

namespace halvex {

// One bitmap as a host sees it: Pixels holds Width x Height values 0x00RRGGBB, top row first,
// each row left to right. Palette holds the colour table of a paletted bitmap (empty otherwise).
struct BitmapImage {
    int32_t Width = 0;
    int32_t Height = 0;
    std::vector<uint32_t> Palette;
    std::vector<uint32_t> Pixels;
};

// The bitmap behind `handle`: a device-context handle gives the bitmap selected into it, a bitmap
// handle gives that bitmap. Empty when the handle is unknown or was deleted.
HALVEX_API std::optional<BitmapImage> ReadBitmap(int32_t handle);

} // namespace halvex
