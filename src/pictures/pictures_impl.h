#pragma once
// What an AGIPictures holds: the game's pictures on the shared resource collection.

#include <cstdint>
#include <memory>

#include "base/impl_access.h"
#include "halvex/picture.h"

namespace halvex {

template <class Item> class ResourceCollection;

struct HALVEX_INTERNAL AGIPictures::Impl {
    Impl();
    ~Impl();

    void LoadPicture(uint8_t ResNum, uint8_t VOL, int32_t Loc);
    void Clear();

    std::unique_ptr<ResourceCollection<AGIPicture>> items_;
};

} // namespace halvex
