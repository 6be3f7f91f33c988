#pragma once
// What an AGILoops holds: its loops in order and its link to the view.

#include <cstdint>
#include <memory>
#include <vector>

#include "base/impl_access.h"
#include "halvex/view.h"
#include "views/view_link.h"

namespace halvex {

struct HALVEX_INTERNAL AGILoops::Impl {
    std::shared_ptr<AGILoop> Add(uint8_t &Pos);
    std::shared_ptr<AGILoop> Item(uint8_t Index) const;
    void Remove(uint8_t Index);

    void SetParent(std::shared_ptr<ViewLink> Parent) { parent_ = std::move(Parent); }

    void Renumber();
    void MarkDirty();

    std::vector<std::shared_ptr<AGILoop>> loops_;
    std::shared_ptr<ViewLink> parent_;
};

} // namespace halvex
