#include <algorithm>

#include "base/errors.h"
#include "base/library_state.h"
#include "base/text_codec.h"
#include "halvex/inventory.h"
#include "storage/resource_internal.h"
#include "words/list_file_flow.h"
#include "words/object_file_codec.h"
#include "words/words_errors.h"

namespace halvex {

AGIInventoryObjects::AGIInventoryObjects() {
    // A list made before any game object still needs the scrambling key.
    if (State().ScrambleKey == decltype(LibraryState::ScrambleKey){})
        InitLibraryGlobals();
    items_.push_back(NewItem());
}

AGIInventoryObjects::~AGIInventoryObjects() {
    ReplaceItems({});
}

std::shared_ptr<AGIInventoryItem> AGIInventoryObjects::NewItem() {
    std::shared_ptr<AGIInventoryItem> item(new AGIInventoryItem());
    item->SetParent(InternalKey(), this);
    return item;
}

void AGIInventoryObjects::ReplaceItems(std::vector<std::shared_ptr<AGIInventoryItem>> items) {
    for (auto &item : items_)
        item->SetParent(InternalKey(), nullptr);
    items_ = std::move(items);
}

void AGIInventoryObjects::RequireLoaded() const {
    if (!loaded_)
        RaiseLib(err::NotLoaded, kInventorySource);
}

void AGIInventoryObjects::EmptyContent() {
    encrypted_ = false;
    maxScreenObjects_ = 16;
    amigaOBJ_ = false;
    description_.clear();
    ReplaceItems({});
    items_.push_back(NewItem());
}

void AGIInventoryObjects::ResetContent() {
    EmptyContent();
    loaded_ = false;
    dirty_ = false;
}

void AGIInventoryObjects::NameGivenUp(const AGIInventoryItem &item) {
    AGIInventoryItem *only = nullptr;
    int matches = 0;
    for (auto &other : items_) {
        if (other.get() == &item || !EqualNoCase(other->name_, item.name_))
            continue;
        only = other.get();
        ++matches;
    }
    if (matches == 1)
        only->SetUnique(InternalKey(), true);
}

void AGIInventoryObjects::NameTaken(AGIInventoryItem &item) {
    for (auto &other : items_) {
        if (other.get() == &item || !EqualNoCase(other->name_, item.name_))
            continue;
        other->SetUnique(InternalKey(), false);
        item.SetUnique(InternalKey(), false);
    }
}

std::shared_ptr<AGIInventoryItem> AGIInventoryObjects::AddItem(const std::string &name,
                                                               uint8_t room) {
    auto item = NewItem();
    item->ItemName(name);
    item->Room(room);
    items_.push_back(item);
    dirty_ = true;
    return item;
}

void AGIInventoryObjects::NewObjects() {
    if (loaded_)
        RaiseLib(err::NewWhileLoaded, kInventorySource);
    if (inGame_)
        RaiseLib(err::NewResourceInGame, kInventorySource);
    loaded_ = true;
    resFile_.clear();
    description_.clear();
    maxScreenObjects_ = 16;
    Clear();
}

std::string AGIInventoryObjects::Description() const {
    RequireLoaded();
    return description_;
}

void AGIInventoryObjects::Description(const std::string &value) {
    RequireLoaded();
    AssignListDescription(kInventoryFile, FileState(), value);
}

void AGIInventoryObjects::ResFile(const std::string &value) {
    AssignListResFile(kInventoryFile, FileState(), value);
}

int16_t AGIInventoryObjects::Count() const {
    RequireLoaded();
    return static_cast<int16_t>(items_.size());
}

std::vector<std::shared_ptr<AGIInventoryItem>> AGIInventoryObjects::NewEnum() const {
    RequireLoaded();
    return items_;
}

std::shared_ptr<AGIInventoryItem> AGIInventoryObjects::Item(int32_t Index) const {
    RequireLoaded();
    if (Index < 0 || static_cast<size_t>(Index) >= items_.size())
        RaisePlain(err::plain::SubscriptOutOfRange, kInventorySource);
    return items_[Index];
}

std::shared_ptr<AGIInventoryItem> AGIInventoryObjects::Add(const std::string &NewItem,
                                                           uint8_t Room) {
    RequireLoaded();
    if (items_.size() >= kMaxInventoryItems)
        RaiseLib(err::TooManyObjects, kInventorySource);
    try {
        return AddItem(NewItem, Room);
    } catch (...) {
        RaiseLib(err::AddItemError, kInventorySource,
                 std::to_string(CurrentAsAGIError(kInventorySource).Number()));
    }
}

void AGIInventoryObjects::Remove(int32_t Index) {
    RequireLoaded();
    if (Index < 0 || static_cast<size_t>(Index) >= items_.size())
        RaisePlain(err::plain::SubscriptOutOfRange, kInventorySource);
    auto item = items_[Index];
    if (static_cast<size_t>(Index) + 1 == items_.size() && items_.size() >= 2) {
        // The name is given up, so an item that shared it may become unique again.
        if (!item->Unique())
            NameGivenUp(*item);
        item->SetParent(InternalKey(), nullptr);
        items_.pop_back();
    } else {
        item->ItemName("?");
        item->Room(0);
    }
    dirty_ = true;
}

void AGIInventoryObjects::Encrypted(bool value) {
    RequireLoaded();
    if (value == encrypted_)
        return;
    encrypted_ = value;
    dirty_ = true;
}

bool AGIInventoryObjects::Encrypted() const {
    RequireLoaded();
    return encrypted_;
}

uint8_t AGIInventoryObjects::MaxScreenObjects() const {
    RequireLoaded();
    return maxScreenObjects_;
}

void AGIInventoryObjects::MaxScreenObjects(uint8_t value) {
    RequireLoaded();
    if (value == maxScreenObjects_)
        return;
    maxScreenObjects_ = value;
    dirty_ = true;
}

void AGIInventoryObjects::SetObjects(const AGIInventoryObjects &NewObjects) {
    if (!NewObjects.loaded_)
        RaiseLib(err::NotLoaded, kInventorySource);
    // A snapshot first, so that a list can also be set from itself.
    std::vector<std::pair<std::string, uint8_t>> items;
    for (const auto &item : NewObjects.items_)
        items.emplace_back(item->name_, item->room_);
    const uint8_t maxScreenObjects = NewObjects.maxScreenObjects_;
    const bool encrypted = NewObjects.encrypted_;
    std::string description = NewObjects.description_;
    std::string resFile = NewObjects.resFile_;
    bool dirty = false;
    NewObjects.GetDirtyFlags(InternalKey(), dirty);

    // The layout belongs to this list's own file, so the copy does not change it.
    const bool amigaOBJ = amigaOBJ_;
    const std::string oldDescription = description_;
    loaded_ = true;
    Clear();
    amigaOBJ_ = amigaOBJ;
    for (size_t k = 1; k < items.size(); ++k)
        AddItem(items[k].first, items[k].second);
    if (items[0].first != "?")
        items_[0]->ItemName(items[0].first);
    if (items[0].second != 0)
        items_[0]->Room(items[0].second);
    maxScreenObjects_ = maxScreenObjects;
    encrypted_ = encrypted;
    description_ = std::move(description);
    FinishListCopy(kInventoryFile, FileState(), oldDescription, dirty, std::move(resFile));
}

void AGIInventoryObjects::Unload() {
    Clear();
    dirty_ = false;
    loaded_ = false;
}

void AGIInventoryObjects::Clear() {
    RequireLoaded();
    EmptyContent();
    dirty_ = true;
}

void AGIInventoryObjects::InitForGame(LibKey, bool loaded) {
    BindListToGame(kInventoryFile, FileState(), loaded);
}

} // namespace halvex
