#pragma once
// What an AGICel holds: its pixels, size and transparent colour, its mirror access, its cached
// bitmap and its link to the view.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "base/impl_access.h"
#include "halvex/view.h"
#include "views/cel_pixels.h"
#include "views/view_link.h"

namespace halvex {

struct HALVEX_INTERNAL AGICel::Impl {
    Impl();
    ~Impl();

    CelPixels AllCelData() const;
    void AllCelData(const CelPixels &Value);
    AGIColors CelData(uint8_t xPos, uint8_t yPos) const;
    void CelData(uint8_t xPos, uint8_t yPos, AGIColors Value);
    int32_t CelBMP();
    void CopyCel(const AGICel &SourceCel);
    void Height(uint8_t Value);
    void Width(uint8_t Value);
    void TransColor(AGIColors Value);
    void Clear();

    // Gives a new cel its size, transparent colour and pixels at once: `Pixels` (row-major, one
    // byte each) or, when empty, every pixel black; the values are ones the setters take.
    void Shape(uint8_t Width, uint8_t Height, AGIColors TransColor, std::vector<uint8_t> &&Pixels);
    // Takes row-major colours, one byte a pixel and Width x Height of them, as the pixels.
    void TakePixels(std::vector<uint8_t> &&Pixels);

    void DeleteCelBMP();
    void FlipCel();
    void SetIndex(uint8_t Index) { index_ = Index; }
    void SetMirrored(bool Mirrored) { mirrored_ = Mirrored; }
    void SetParent(std::shared_ptr<ViewLink> Parent) { parent_ = std::move(Parent); }

    size_t Offset(uint8_t x, uint8_t y) const { return static_cast<size_t>(y) * width_ + x; }
    uint8_t StoredColumn(uint8_t xPos) const;
    void Changed();
    void FreeBitmap();

    uint8_t width_ = 1;
    uint8_t height_ = 1;
    AGIColors transColor_ = agBlack;
    CelPixelStore pixels_; // row-major: (x, y) at y * Width + x
    uint8_t index_ = 0;
    bool bitmapBuilt_ = false;
    bool changed_ = false;
    int32_t bitmapSection_ = 0;
    int32_t previousBitmap_ = 0;
    int32_t deviceContext_ = 0;
    bool mirrored_ = false;
    bool bitmapMirrored_ = false;
    std::shared_ptr<ViewLink> parent_;
};

} // namespace halvex
