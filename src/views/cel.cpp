// AGICel: pixels, size, transparent colour, mirror access and the cached cel bitmap.

#include <algorithm>

#include "base/error_sources.h"
#include "base/errors.h"
#include "base/library_state.h"
#include "halvex/view.h"
#include "platform/gdi.h"
#include "views/cel_impl.h"
#include "views/view_codec.h"

namespace halvex {
namespace {

const char *const kCelSource = source::Cel;
constexpr AGIColors kColorCount = static_cast<AGIColors>(16);

// Tells the 16 palette colours from other values, which a cel may hold as pixels but not as its
// transparent colour.
bool IsColour(AGIColors value) {
    return value >= 0 && value < kColorCount;
}

// A resize carries the pixels over as 8-bit values: anything outside 0..255 comes back as 0.
AGIColors AsByte(AGIColors value) {
    return value >= 0 && value <= 255 ? value : agBlack;
}

} // namespace

AGICel::Impl::Impl() = default;

AGICel::Impl::~Impl() {
    FreeBitmap();
}

// The mapping is its own inverse, so it turns a shown column into a stored one and back. In a
// mirrored cel 10 wide, column 0 maps to 9 and 9 to 0.
uint8_t AGICel::Impl::StoredColumn(uint8_t xPos) const {
    return mirrored_ ? static_cast<uint8_t>(width_ - 1 - xPos) : xPos;
}

// Makes the next CelBMP call rebuild the bitmap and marks the owning view as dirty. Code that
// alters pixels or size of a cel in use has to end with this.
void AGICel::Impl::Changed() {
    changed_ = true;
    MarkDirty(parent_);
}

// The result is indexed [x][y], while the store is row-major. Columns are placed as shown, so a
// mirrored cel comes out already flipped.
CelPixels AGICel::Impl::AllCelData() const {
    CelPixels result(width_, std::vector<AGIColors>(height_));
    for (uint8_t x = 0; x < width_; ++x)
        for (uint8_t y = 0; y < height_; ++y)
            result[StoredColumn(x)][y] = pixels_.Get(Offset(x, y));
    return result;
}

void AGICel::Impl::AllCelData(const CelPixels &Value) {
    // Every column is checked before the first pixel is written, so data of the wrong shape leaves
    // the cel untouched.
    const bool shapeOk = Value.size() == width_ &&
                         std::all_of(Value.begin(), Value.end(), [this](const auto &column) {
                             return column.size() == height_;
                         });
    if (!shapeOk)
        RaiseLib(err::InvalidCelDataFormat, kCelSource);
    for (uint8_t x = 0; x < width_; ++x)
        for (uint8_t y = 0; y < height_; ++y)
            pixels_.Set(Offset(x, y), Value[x][y]);
    Changed();
}

AGIColors AGICel::Impl::CelData(uint8_t xPos, uint8_t yPos) const {
    if (xPos >= width_ || yPos >= height_)
        RaisePlain(err::plain::SubscriptOutOfRange, kCelSource);
    return pixels_.Get(Offset(StoredColumn(xPos), yPos));
}

void AGICel::Impl::CelData(uint8_t xPos, uint8_t yPos, AGIColors Value) {
    if (xPos >= width_ || yPos >= height_)
        RaisePlain(err::plain::SubscriptOutOfRange, kCelSource);
    pixels_.Set(Offset(StoredColumn(xPos), yPos), Value);
    Changed();
}

// The row length changes, so each pixel gets a new offset and the store has to be rebuilt. Going
// from 3 to 5 columns keeps stored columns 0 to 2 and fills 3 and 4 with the transparent colour.
void AGICel::Impl::Width(uint8_t Value) {
    if (Value == 0 || Value > kMaxCelWidth)
        RaiseLib(err::InvalidCelWidth, kCelSource);
    if (Value == width_)
        return;
    std::vector<uint8_t> resized(static_cast<size_t>(Value) * height_,
                                 static_cast<uint8_t>(transColor_));
    const uint8_t kept = std::min(Value, width_);
    for (uint8_t y = 0; y < height_; ++y)
        for (uint8_t x = 0; x < kept; ++x)
            resized[static_cast<size_t>(y) * Value + x] = AsByte(pixels_.Get(Offset(x, y)));
    // The new store must be in place before width_ changes, because Offset computes with width_
    // while the old pixels are read.
    pixels_.Take(std::move(resized));
    width_ = Value;
    Changed();
}

void AGICel::Impl::Height(uint8_t Value) {
    if (Value == 0 || Value > kMaxCelHeight)
        RaiseLib(err::InvalidCelHeight, kCelSource);
    if (Value == height_)
        return;
    // Rows are stored one after the other, so rows 0.. survive a resize of the vector as they are.
    pixels_.Resize(static_cast<size_t>(Value) * width_, static_cast<uint8_t>(transColor_));
    height_ = Value;
    Changed();
}

// Does not call Changed: giving a new cel its contents is not an edit, so the view is not marked
// dirty. The caller vouches for the values and for Width x Height pixels, as nothing is checked
// here.
void AGICel::Impl::Shape(uint8_t Width, uint8_t Height, AGIColors TransColor,
                         std::vector<uint8_t> &&Pixels) {
    if (Pixels.empty())
        pixels_.Assign(static_cast<size_t>(Width) * Height, 0);
    else
        pixels_.Take(std::move(Pixels));
    width_ = Width;
    height_ = Height;
    transColor_ = TransColor;
}

void AGICel::Impl::TakePixels(std::vector<uint8_t> &&Pixels) {
    pixels_.Take(std::move(Pixels));
    Changed();
}

void AGICel::Impl::TransColor(AGIColors Value) {
    if (!IsColour(Value))
        RaiseLib(err::InvalidTransparentColor, kCelSource);
    if (Value == transColor_)
        return;
    // Only the view is marked. The bitmap is drawn from pixels and palette alone, so a cached one
    // stays valid.
    transColor_ = Value;
    MarkDirty(parent_);
}

// Goes back to a single black pixel. The index, the mirror setting and the link to the view stay,
// so the cel keeps its place.
void AGICel::Impl::Clear() {
    width_ = 1;
    height_ = 1;
    transColor_ = agBlack;
    pixels_.Assign(1, 0);
    FreeBitmap();
    Changed();
}

void AGICel::Impl::CopyCel(const AGICel &SourceCel) {
    // Taken before any member changes, so copying a cel onto itself works too. It holds the source
    // as it is shown, with its mirroring applied.
    CelPixels shown = SourceCel.AllCelData();
    width_ = SourceCel.Width();
    height_ = SourceCel.Height();
    transColor_ = SourceCel.TransColor();
    // The store gets its new size first, since AllCelData writes into existing pixels and checks
    // the shape against width_ and height_.
    pixels_.Assign(static_cast<size_t>(width_) * height_, 0);
    AllCelData(shown);
    // A mirrored cel reads its rows backwards, so they are stored reversed for the copy to look
    // like the source. A shown row 1 2 3 is stored as 3 2 1.
    if (mirrored_)
        for (uint8_t y = 0; y < height_; ++y)
            pixels_.Reverse(Offset(0, y), width_);
    Changed();
}

// Reverses the stored pixels themselves, unlike SetMirrored, which only changes how they are read.
void AGICel::Impl::FlipCel() {
    for (uint8_t y = 0; y < height_; ++y)
        pixels_.Reverse(Offset(0, y), width_);
    Changed();
}

void AGICel::Impl::DeleteCelBMP() {
    FreeBitmap();
}

void AGICel::Impl::FreeBitmap() {
    if (!bitmapBuilt_)
        return;
    // GDI does not delete a bitmap that is selected into a device context, so the earlier one is
    // selected back before anything is deleted.
    platform::SelectObject(deviceContext_, previousBitmap_);
    platform::DeleteDC(deviceContext_);
    platform::DeleteObject(bitmapSection_);
    deviceContext_ = bitmapSection_ = previousBitmap_ = 0;
    bitmapBuilt_ = false;
}

// Returns the device context with the bitmap selected into it, not a bitmap handle. The cel owns
// both, so the handle is valid only until the bitmap is rebuilt or freed.
int32_t AGICel::Impl::CelBMP() {
    // SetMirrored does not call Changed, so the mirror state the bitmap was drawn with is compared
    // separately.
    if (bitmapBuilt_ && mirrored_ == bitmapMirrored_ && !changed_)
        return deviceContext_;
    FreeBitmap();
    bitmapMirrored_ = mirrored_;

    const auto &palette = State().EGARevColor;
    std::vector<uint32_t> image(pixels_.Size(), 0);
    for (uint8_t y = 0; y < height_; ++y)
        for (uint8_t x = 0; x < width_; ++x) {
            const AGIColors v = pixels_.Get(Offset(x, y));
            // Pixels outside the 16 colours have no palette entry and keep the 0 the image was
            // filled with.
            if (IsColour(v))
                image[Offset(StoredColumn(x), y)] = palette[static_cast<size_t>(v)];
        }

    platform::BITMAPINFO info;
    info.bmiHeader.biWidth = width_;
    // A negative height makes the bitmap top-down, so that its first row is row 0 of the cel, as
    // in image.
    info.bmiHeader.biHeight = -static_cast<int32_t>(height_);
    // At 32 bits a pixel, rows need no padding, which lets the image be copied below in one piece.
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biSizeImage = static_cast<uint32_t>(image.size());

    const platform::HDC dc = platform::CreateCompatibleDC(0);
    if (dc == 0)
        RaiseLib(err::CelBitmapError, kCelSource);
    void *bits = nullptr;
    const platform::HBITMAP section =
        platform::CreateDIBSection(dc, info, platform::DIB_RGB_COLORS, &bits);
    if (section == 0) {
        platform::DeleteDC(dc);
        RaiseLib(err::CelBitmapError, kCelSource);
    }
    const platform::HGDIOBJ previous = platform::SelectObject(dc, section);
    if (previous == 0) {
        platform::DeleteDC(dc);
        platform::DeleteObject(section);
        RaiseLib(err::CelBitmapError, kCelSource);
    }
    std::copy(image.begin(), image.end(), static_cast<uint32_t *>(bits));

    // The members are set only after every GDI call has succeeded. On an earlier failure
    // bitmapBuilt_ stays false, and FreeBitmap will not touch handles that are already gone.
    deviceContext_ = dc;
    bitmapSection_ = section;
    previousBitmap_ = previous;
    bitmapBuilt_ = true;
    changed_ = false;
    return dc;
}

AGICel::AGICel() : impl_(std::make_unique<Impl>()) {}

AGICel::~AGICel() = default;

CelPixels AGICel::AllCelData() const {
    return impl_->AllCelData();
}

void AGICel::AllCelData(const CelPixels &Value) {
    impl_->AllCelData(Value);
}

AGIColors AGICel::CelData(uint8_t xPos, uint8_t yPos) const {
    return impl_->CelData(xPos, yPos);
}

void AGICel::CelData(uint8_t xPos, uint8_t yPos, AGIColors Value) {
    impl_->CelData(xPos, yPos, Value);
}

int32_t AGICel::CelBMP() {
    return impl_->CelBMP();
}

void AGICel::CopyCel(const AGICel &SourceCel) {
    impl_->CopyCel(SourceCel);
}

uint8_t AGICel::Height() const {
    return impl_->height_;
}

void AGICel::Height(uint8_t Value) {
    impl_->Height(Value);
}

uint8_t AGICel::Width() const {
    return impl_->width_;
}

void AGICel::Width(uint8_t Value) {
    impl_->Width(Value);
}

AGIColors AGICel::TransColor() const {
    return impl_->transColor_;
}

void AGICel::TransColor(AGIColors Value) {
    impl_->TransColor(Value);
}

void AGICel::Clear() {
    impl_->Clear();
}

uint8_t AGICel::Index() const {
    return impl_->index_;
}

} // namespace halvex
