#pragma once
// What the logic collection keeps behind its public class: its logics by number, and the members
// the game calls on it.

#include <cstdint>

#include "base/impl_access.h"
#include "halvex/logic.h"
#include "storage/resource_collection.h"

namespace halvex {

struct HALVEX_INTERNAL AGILogics::Impl {
    void LoadLogic(uint8_t ResNum, uint8_t VOL, int32_t Loc);
    void Clear();

    ResourceCollection<AGILogic> items_;
};

} // namespace halvex
