#pragma once
// What an AGICels holds: its cels in order, whether it hands them out mirrored, and its link to
// the view.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/impl_access.h"
#include "halvex/view.h"
#include "views/view_link.h"

namespace halvex {

struct HALVEX_INTERNAL AGICels::Impl {
    std::shared_ptr<AGICel> Item(uint8_t Index);
    // `Pixels`, when given, are the new cel's row-major colours, one byte each, for its size.
    std::shared_ptr<AGICel> Add(uint8_t &Pos, uint8_t CelWidth, uint8_t CelHeight,
                                AGIColors TransColor, std::vector<uint8_t> Pixels = {});
    void Remove(int32_t Index);

    void SetMirrored(bool Mirrored) { mirrored_ = Mirrored; }
    void SetParent(std::shared_ptr<ViewLink> Parent) { parent_ = std::move(Parent); }

    // The position of the first loop of the view that holds this list, for message 552.
    std::string LoopName() const;

    std::vector<std::shared_ptr<AGICel>> cels_;
    std::shared_ptr<ViewLink> parent_;
    bool mirrored_ = false;
};

} // namespace halvex
