#pragma once
// The two bitmaps of a picture: each screen as an 8-bit top-down bitmap section selected into a
// memory device context of the platform bitmap layer.

#include <array>
#include <cstdint>

#include "pictures/picture_engine.h"
#include "platform/gdi.h"

namespace halvex {

// The screens of a picture's last drawing.
struct PictureScreens {
    PictureScreen Visual;
    PictureScreen Priority;
};

class PictureBitmaps {
public:
    PictureBitmaps() = default;
    ~PictureBitmaps() { Release(); }
    PictureBitmaps(const PictureBitmaps &) = delete;
    PictureBitmaps &operator=(const PictureBitmaps &) = delete;

    bool Exist() const { return visual_.dc != 0 || priority_.dc != 0; }
    platform::HDC VisualDC() const { return visual_.dc; }
    platform::HDC PriorityDC() const { return priority_.dc; }

    // Selects the old bitmaps back, deletes both sections and both contexts.
    void Release();

    // Creates both contexts, and sections with the 16 colours (0x00RRGGBB) over the memory of the
    // screens, which must outlive them: the bitmaps show the screens without a copy. Error 610
    // when the platform refuses; what the failed step made is deleted again, a finished visual
    // bitmap stays.
    void Create(const std::array<uint32_t, 16> &Palette, PictureScreens &Screens);

private:
    struct Surface {
        platform::HDC dc = 0;
        platform::HBITMAP dib = 0;
        platform::HGDIOBJ oldBitmap = 0;
    };

    static bool CreateSurface(Surface &Target, const platform::BITMAPINFO &Info,
                              PictureScreen &Pixels);
    static void ReleaseSurface(Surface &Target);

    Surface visual_;
    Surface priority_;
};

} // namespace halvex
