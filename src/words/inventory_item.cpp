/*
 * Gives an item its name and room, marks the owning list dirty on a change, and has that list keep
 * the uniqueness flags of same-named items right.
 */
#include "halvex/inventory.h"

#include "words/inventory_item_impl.h"
#include "words/inventory_objects_impl.h"

namespace halvex {

AGIInventoryItem::AGIInventoryItem() : impl_(std::make_unique<Impl>()) {}
AGIInventoryItem::~AGIInventoryItem() = default;

void AGIInventoryItem::ItemName(const std::string &value) {
    Impl &item = *impl_;
    // Must run before name_ changes, since the list looks for others by the old name. Placeholders
    // named "?" never count as duplicates.
    if (item.parent_ && !item.unique_)
        ImplOf(*item.parent_).NameGivenUp(*this);
    item.unique_ = true;
    item.name_ = value.empty() ? "?" : value;
    if (!item.parent_)
        return;
    ImplOf(*item.parent_).dirty_ = true;
    if (item.name_ == "?")
        return;
    ImplOf(*item.parent_).NameTaken(*this);
}

const std::string &AGIInventoryItem::ItemName() const {
    return impl_->name_;
}

void AGIInventoryItem::Room(uint8_t value) {
    impl_->room_ = value;
    if (impl_->parent_)
        ImplOf(*impl_->parent_).dirty_ = true;
}

uint8_t AGIInventoryItem::Room() const {
    return impl_->room_;
}

bool AGIInventoryItem::Unique() const {
    return impl_->unique_;
}

} // namespace halvex
