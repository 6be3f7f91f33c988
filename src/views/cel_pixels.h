#pragma once
// The pixels of one cel, row-major. Decoded and drawn pixels are colours 0..15, so they are kept
// one byte each; the first value outside 0..255 that a host stores turns the whole store into
// full-width values, so every stored value reads back as it was.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "halvex/types.h"

namespace halvex {

class CelPixelStore {
public:
    size_t Size() const { return wide_.empty() ? bytes_.size() : wide_.size(); }
    AGIColors Get(size_t Pos) const {
        return wide_.empty() ? static_cast<AGIColors>(bytes_[Pos]) : wide_[Pos];
    }
    void Set(size_t Pos, AGIColors Value);

    // `Count` pixels of one byte value.
    void Assign(size_t Count, uint8_t Value);
    // One byte a pixel, taken over as they are.
    void Take(std::vector<uint8_t> &&Bytes);
    // Grows or shrinks to `Count` pixels, the new ones `Value`; the others keep their values.
    void Resize(size_t Count, uint8_t Value);
    // Reverses the order of the `Count` pixels from `Pos` on.
    void Reverse(size_t Pos, size_t Count);

private:
    void Widen();

    std::vector<uint8_t> bytes_ = std::vector<uint8_t>(1, 0);
    std::vector<AGIColors> wide_; // empty while every value fits a byte
};

} // namespace halvex
