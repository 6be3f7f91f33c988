#pragma once
// What an inventory item keeps behind its public class: its name, room and uniqueness, and the
// list it belongs to.

#include <cstdint>
#include <string>

#include "base/impl_access.h"
#include "halvex/inventory.h"

namespace halvex {

struct HALVEX_INTERNAL AGIInventoryItem::Impl {
    void SetParent(AGIInventoryObjects *parent) { parent_ = parent; }
    void SetUnique(bool value) { unique_ = value; }

    std::string name_ = "?";
    uint8_t room_ = 0;
    bool unique_ = true;
    AGIInventoryObjects *parent_ = nullptr; // cleared by the list when it lets the item go
};

} // namespace halvex
