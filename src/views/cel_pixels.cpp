// The pixels of one cel, kept one byte each until a value needs more.

#include "views/cel_pixels.h"

#include <algorithm>

namespace halvex {

// Once the store is wide, small values go to wide_ as well; only Assign and Take bring it back to
// bytes.
void CelPixelStore::Set(size_t Pos, AGIColors Value) {
    if (wide_.empty() && Value >= 0 && Value <= 255) {
        bytes_[Pos] = static_cast<uint8_t>(Value);
        return;
    }
    Widen();
    wide_[Pos] = Value;
}

// Storing 300 at position 2 of the bytes 1, 2, 3 first gives wide values 1, 2, 3 and then 1, 2,
// 300.
void CelPixelStore::Widen() {
    if (!wide_.empty())
        return;
    wide_.reserve(bytes_.size());
    for (const uint8_t value : bytes_)
        wide_.push_back(static_cast<AGIColors>(value));
    // Only one of the two vectors holds the pixels at a time, and wide_ being empty is what tells
    // Get and Size which one.
    bytes_ = {};
}

void CelPixelStore::Assign(size_t Count, uint8_t Value) {
    wide_ = {};
    bytes_.assign(Count, Value);
}

void CelPixelStore::Take(std::vector<uint8_t> &&Bytes) {
    wide_ = {};
    bytes_ = std::move(Bytes);
}

void CelPixelStore::Resize(size_t Count, uint8_t Value) {
    if (wide_.empty())
        bytes_.resize(Count, Value);
    else
        wide_.resize(Count, static_cast<AGIColors>(Value));
}

void CelPixelStore::Reverse(size_t Pos, size_t Count) {
    const auto from = static_cast<std::ptrdiff_t>(Pos);
    const auto to = static_cast<std::ptrdiff_t>(Pos + Count);
    if (wide_.empty())
        std::reverse(bytes_.begin() + from, bytes_.begin() + to);
    else
        std::reverse(wide_.begin() + from, wide_.begin() + to);
}

} // namespace halvex
