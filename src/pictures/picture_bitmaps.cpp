// A picture's two screen bitmaps on the platform bitmap layer.

#include "pictures/picture_bitmaps.h"

#include "base/errors.h"
#include "halvex/error_ids.h"

namespace halvex {

namespace {

const char *const kPictureSource = "HALVEX.agiPicture";
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kColourCount = 16;

// An 8-bit top-down section of exactly one screen: a 160-byte row needs no padding.
platform::BITMAPINFO ScreenInfo(const std::array<uint32_t, 16> &Palette) {
    platform::BITMAPINFO info;
    info.bmiHeader.biWidth = kPictureWidth;
    info.bmiHeader.biHeight = -kPictureHeight;
    info.bmiHeader.biBitCount = 8;
    info.bmiHeader.biSizeImage = kPictureScreenSize;
    info.bmiHeader.biClrUsed = kColourCount;
    // The game colours are 0x00RRGGBB, which is the colour table's blue-green-red order.
    info.bmiColors.assign(Palette.begin(), Palette.end());
    return info;
}

} // namespace

bool PictureBitmaps::CreateSurface(Surface &Target, const platform::BITMAPINFO &Info,
                                   PictureScreen &Pixels) {
    Target.dc = platform::CreateCompatibleDC(0);
    if (Target.dc == 0)
        return false;
    Target.dib = platform::CreateDIBSection(Target.dc, Info, platform::DIB_RGB_COLORS, nullptr,
                                            Pixels.data());
    if (Target.dib == 0) {
        platform::DeleteDC(Target.dc);
        Target.dc = 0;
        return false;
    }
    Target.oldBitmap = platform::SelectObject(Target.dc, Target.dib);
    if (Target.oldBitmap == 0) {
        platform::DeleteDC(Target.dc);
        Target.dc = 0;
        platform::DeleteObject(Target.dib);
        Target.dib = 0;
        return false;
    }
    return true;
}

void PictureBitmaps::ReleaseSurface(Surface &Target) {
    if (Target.dc != 0 && Target.oldBitmap != 0)
        platform::SelectObject(Target.dc, Target.oldBitmap);
    // The context goes first: a section still selected into a live context cannot be deleted,
    // so this order frees it even when selecting the old bitmap back failed.
    if (Target.dc != 0)
        platform::DeleteDC(Target.dc);
    if (Target.dib != 0)
        platform::DeleteObject(Target.dib);
    Target = Surface{};
}

void PictureBitmaps::Release() {
    ReleaseSurface(visual_);
    ReleaseSurface(priority_);
}

void PictureBitmaps::Create(const std::array<uint32_t, 16> &Palette, PictureScreens &Screens) {
    const platform::BITMAPINFO info = ScreenInfo(Palette);
    if (!CreateSurface(visual_, info, Screens.Visual) ||
        !CreateSurface(priority_, info, Screens.Priority))
        RaiseLib(err::PictureBitmapError, kPictureSource);
    platform::SetBkColor(visual_.dc, kWhite);
}

} // namespace halvex
