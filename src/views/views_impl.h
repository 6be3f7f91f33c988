#pragma once
// What an AGIViews holds: the game's views on the shared resource collection.

#include <cstdint>
#include <memory>

#include "base/impl_access.h"
#include "halvex/view.h"

namespace halvex {

template <class Item> class ResourceCollection;

struct HALVEX_INTERNAL AGIViews::Impl {
    Impl();
    ~Impl();

    void LoadView(uint8_t ResNum, uint8_t VOL, int32_t Loc);
    void Clear();

    std::unique_ptr<ResourceCollection<AGIView>> items_;
};

} // namespace halvex
