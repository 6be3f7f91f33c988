#pragma once
// An in-memory stand-in for the few device-context and bitmap calls the library makes. Handles are
// non-zero 32-bit values from one table and are never reused while the library runs.

#include <cstdint>
#include <vector>

namespace halvex::platform {

using HDC = int32_t;
using HBITMAP = int32_t;
using HGDIOBJ = int32_t;

constexpr uint32_t BI_RGB = 0;
constexpr uint32_t DIB_RGB_COLORS = 0;

struct BITMAPINFOHEADER {
    uint32_t biSize = 40;
    int32_t biWidth = 0;
    int32_t biHeight = 0; // negative: rows stored top-down
    uint16_t biPlanes = 1;
    uint16_t biBitCount = 0; // 8 (with a colour table) or 32
    uint32_t biCompression = BI_RGB;
    uint32_t biSizeImage = 0;
    int32_t biXPelsPerMeter = 0;
    int32_t biYPelsPerMeter = 0;
    uint32_t biClrUsed = 0;
    uint32_t biClrImportant = 0;
};

// Header plus colour table; each entry is blue in the low byte, then green, then red.
struct BITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    std::vector<uint32_t> bmiColors;
};

// A memory device context; `reference` is ignored (there is no screen). 0 on failure.
HDC CreateCompatibleDC(HDC reference);

// A device-independent bitmap of 8 or 32 bits per pixel, rows padded to 4 bytes. `bits` receives
// its pixel memory, valid until the bitmap is deleted. 0 on failure (bad header, unknown DC).
// Without `memory` the bitmap has pixel memory of its own, cleared to 0; with it, the bitmap is a
// section over that memory as it stands, which must hold all its rows and outlive it.
HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO &info, uint32_t usage, void **bits,
                         void *memory = nullptr);

// Selects a bitmap into a device context and returns the object selected before; 0 on failure
// (unknown handles, or a bitmap already selected into another context).
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);

// Deletes a bitmap; false when unknown or still selected into a device context.
bool DeleteObject(HGDIOBJ object);

// Deletes a device context; the bitmap selected into it survives. False when unknown.
bool DeleteDC(HDC dc);

// Sets a device context's background colour and returns the previous one (0xFFFFFFFF on failure).
uint32_t SetBkColor(HDC dc, uint32_t color);

// Number of live device contexts and bitmaps, stock objects not counted.
int32_t LiveObjectCount();

// Makes a later call of `call` fail as the real interface would: the next one, or the one after
// `skip` further calls that succeed. For tests of failure paths.
enum class GdiCall { CreateCompatibleDC, CreateDIBSection, SelectObject };
void FailNextCall(GdiCall call, int32_t skip = 0);

} // namespace halvex::platform
