#pragma once
// What the sound collection keeps behind its public class: its sounds by number, and the members
// the game calls on it.

#include <cstdint>

#include "base/impl_access.h"
#include "halvex/sound.h"
#include "storage/resource_collection.h"

namespace halvex {

struct HALVEX_INTERNAL AGISounds::Impl {
    void LoadSound(uint8_t ResNum, uint8_t VOL, int32_t Loc);
    void Clear();

    ResourceCollection<AGISound> items_;
};

} // namespace halvex
