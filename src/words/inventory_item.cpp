#include "halvex/inventory.h"

namespace halvex {

void AGIInventoryItem::ItemName(const std::string &value) {
    if (parent_ && !unique_)
        parent_->NameGivenUp(*this);
    unique_ = true;
    name_ = value.empty() ? "?" : value;
    if (!parent_)
        return;
    parent_->dirty_ = true;
    if (name_ == "?")
        return;
    parent_->NameTaken(*this);
}

void AGIInventoryItem::Room(uint8_t value) {
    room_ = value;
    if (parent_)
        parent_->dirty_ = true;
}

} // namespace halvex
