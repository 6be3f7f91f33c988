/*
 * Keeps an inventory list as items addressed by position, behind public methods that forward to
 * Impl. The list holds shared pointers to its items, and each item points back to the list, so an
 * item is detached whenever the list lets it go. Between calls the list has at least one item,
 * with "?" standing for an unused one. Content methods need loaded_ to be true, and changes to
 * content set dirty_. Renaming an item calls back into NameGivenUp and NameTaken, which compare
 * names without regard to case.
 */
#include <algorithm>

#include "base/errors.h"
#include "base/library_state.h"
#include "base/text_codec.h"
#include "halvex/inventory.h"
#include "words/inventory_item_impl.h"
#include "words/inventory_objects_impl.h"
#include "words/list_file_flow.h"
#include "words/object_file_codec.h"
#include "words/words_errors.h"

namespace halvex {

// Runs while the public object is still being built and its impl_ is not yet set, so Self may only
// have its address taken here, as NewItem does.
AGIInventoryObjects::Impl::Impl(AGIInventoryObjects &Self) : self_(Self) {
    // A list made before any game object still needs the scrambling key.
    if (State().ScrambleKey == decltype(LibraryState::ScrambleKey){})
        InitLibraryGlobals();
    items_.push_back(NewItem());
}

// Callers may still hold items. Detaching them keeps a later rename or room change from reaching a
// list that is gone.
AGIInventoryObjects::Impl::~Impl() {
    ReplaceItems({});
}

AGIInventoryObjects::AGIInventoryObjects() : impl_(std::make_unique<Impl>(*this)) {}
AGIInventoryObjects::~AGIInventoryObjects() = default;

bool AGIInventoryObjects::AmigaOBJ() const {
    return impl_->amigaOBJ_;
}
void AGIInventoryObjects::AmigaOBJ(bool value) {
    impl_->AmigaOBJ(value);
}
void AGIInventoryObjects::NewObjects() {
    impl_->NewObjects();
}
std::string AGIInventoryObjects::Description() const {
    return impl_->Description();
}
void AGIInventoryObjects::Description(const std::string &value) {
    impl_->Description(value);
}
void AGIInventoryObjects::Export(const std::string &ExportFile, int32_t FileType, bool ResetDirty) {
    impl_->Export(ExportFile, FileType, ResetDirty);
}
// Answers without an error for an unloaded list, unlike Count or Item.
bool AGIInventoryObjects::Loaded() const {
    return impl_->loaded_;
}
const std::string &AGIInventoryObjects::ResFile() const {
    return impl_->resFile_;
}
void AGIInventoryObjects::ResFile(const std::string &value) {
    impl_->ResFile(value);
}
int16_t AGIInventoryObjects::Count() const {
    return impl_->Count();
}
void AGIInventoryObjects::IsDirty(bool value) {
    impl_->dirty_ = value;
}
bool AGIInventoryObjects::IsDirty() const {
    return impl_->dirty_;
}
std::vector<std::shared_ptr<AGIInventoryItem>> AGIInventoryObjects::NewEnum() const {
    return impl_->NewEnum();
}
std::shared_ptr<AGIInventoryItem> AGIInventoryObjects::Item(int32_t Index) const {
    return impl_->Item(Index);
}
std::shared_ptr<AGIInventoryItem> AGIInventoryObjects::Add(const std::string &NewItem,
                                                           uint8_t Room) {
    return impl_->Add(NewItem, Room);
}
void AGIInventoryObjects::Remove(int32_t Index) {
    impl_->Remove(Index);
}
void AGIInventoryObjects::Encrypted(bool value) {
    impl_->Encrypted(value);
}
bool AGIInventoryObjects::Encrypted() const {
    return impl_->Encrypted();
}
uint8_t AGIInventoryObjects::MaxScreenObjects() const {
    return impl_->MaxScreenObjects();
}
void AGIInventoryObjects::MaxScreenObjects(uint8_t value) {
    impl_->MaxScreenObjects(value);
}
void AGIInventoryObjects::Load(std::string &LoadFile) {
    impl_->Load(LoadFile);
}
// Works on a copy, so a change the load makes to the name does not reach the caller.
void AGIInventoryObjects::Load(const std::string &LoadFile) {
    std::string file = LoadFile;
    impl_->Load(file);
}
void AGIInventoryObjects::Save(std::string &SaveFile, int32_t FileType) {
    impl_->Save(SaveFile, FileType);
}
void AGIInventoryObjects::Save(const std::string &SaveFile, int32_t FileType) {
    std::string file = SaveFile;
    impl_->Save(file, FileType);
}
void AGIInventoryObjects::SetObjects(const AGIInventoryObjects &NewObjects) {
    impl_->SetObjects(NewObjects);
}
void AGIInventoryObjects::Unload() {
    impl_->Unload();
}
void AGIInventoryObjects::Clear() {
    impl_->Clear();
}

// The item knows its list but is not in items_ yet; the caller has to add it.
std::shared_ptr<AGIInventoryItem> AGIInventoryObjects::Impl::NewItem() {
    auto item = ImplAccess::Make<AGIInventoryItem>();
    ImplOf(*item).SetParent(&self_);
    return item;
}

// Detaches the old items before dropping them. The new ones are stored as given, so their parent
// must be set by the caller, and an item present in both sets would end up detached.
void AGIInventoryObjects::Impl::ReplaceItems(std::vector<std::shared_ptr<AGIInventoryItem>> items) {
    for (auto &item : items_)
        ImplOf(*item).SetParent(nullptr);
    items_ = std::move(items);
}

void AGIInventoryObjects::Impl::RequireLoaded() const {
    if (!loaded_)
        RaiseLib(err::NotLoaded, kInventorySource);
}

// Leaves loaded_, dirty_ and resFile_ alone, because its callers need different values:
// ResetContent clears both flags, while Clear sets dirty_.
void AGIInventoryObjects::Impl::EmptyContent() {
    encrypted_ = false;
    maxScreenObjects_ = 16;
    amigaOBJ_ = false;
    description_.clear();
    ReplaceItems({});
    items_.push_back(NewItem());
}

void AGIInventoryObjects::Impl::ResetContent() {
    EmptyContent();
    loaded_ = false;
    dirty_ = false;
}

// Expects item to carry its old name still. If exactly one other item has that name, it becomes
// unique: of "key" and "Key", renaming one frees the other, but with three such items the
// remaining two still clash.
void AGIInventoryObjects::Impl::NameGivenUp(const AGIInventoryItem &item) {
    AGIInventoryItem *only = nullptr;
    int matches = 0;
    for (auto &other : items_) {
        if (other.get() == &item || !EqualNoCase(ImplOf(*other).name_, ImplOf(item).name_))
            continue;
        only = other.get();
        ++matches;
    }
    if (matches == 1)
        ImplOf(*only).SetUnique(true);
}

// Only ever clears flags, on both sides of a clash, so the caller sets the item's own flag to true
// first. ItemName does not call this for "?", or placeholders would mark each other as duplicates.
void AGIInventoryObjects::Impl::NameTaken(AGIInventoryItem &item) {
    for (auto &other : items_) {
        if (other.get() == &item || !EqualNoCase(ImplOf(*other).name_, ImplOf(item).name_))
            continue;
        ImplOf(*other).SetUnique(false);
        ImplOf(item).SetUnique(false);
    }
}

// Checks neither loaded_ nor the item limit; Add does both first. The parent is set before the
// name, so clashes with the present items are found, and the item joins the list only once it is
// filled in.
std::shared_ptr<AGIInventoryItem> AGIInventoryObjects::Impl::AddItem(const std::string &name,
                                                                     uint8_t room) {
    auto item = NewItem();
    item->ItemName(name);
    item->Room(room);
    items_.push_back(item);
    dirty_ = true;
    return item;
}

void AGIInventoryObjects::Impl::NewObjects() {
    if (loaded_)
        RaiseLib(err::NewWhileLoaded, kInventorySource);
    if (inGame_)
        RaiseLib(err::NewResourceInGame, kInventorySource);
    // Has to precede Clear, which raises NotLoaded otherwise. Clear also leaves the new list
    // dirty.
    loaded_ = true;
    resFile_.clear();
    description_.clear();
    maxScreenObjects_ = 16;
    Clear();
}

std::string AGIInventoryObjects::Impl::Description() const {
    RequireLoaded();
    return description_;
}

void AGIInventoryObjects::Impl::Description(const std::string &value) {
    RequireLoaded();
    AssignListDescription(kInventoryFile, FileState(), value);
}

void AGIInventoryObjects::Impl::ResFile(const std::string &value) {
    AssignListResFile(kInventoryFile, FileState(), value);
}

int16_t AGIInventoryObjects::Impl::Count() const {
    RequireLoaded();
    return static_cast<int16_t>(items_.size());
}

std::vector<std::shared_ptr<AGIInventoryItem>> AGIInventoryObjects::Impl::NewEnum() const {
    RequireLoaded();
    // The caller gets its own vector, so adding or removing items while walking it is harmless to
    // the walk, but the items are the list's own.
    return items_;
}

std::shared_ptr<AGIInventoryItem> AGIInventoryObjects::Impl::Item(int32_t Index) const {
    RequireLoaded();
    if (Index < 0 || static_cast<size_t>(Index) >= items_.size())
        RaisePlain(err::plain::SubscriptOutOfRange, kInventorySource);
    return items_[Index];
}

std::shared_ptr<AGIInventoryItem> AGIInventoryObjects::Impl::Add(const std::string &NewItem,
                                                                 uint8_t Room) {
    RequireLoaded();
    // Raised outside the try block, so a full list reports TooManyObjects and not AddItemError.
    if (items_.size() >= kMaxInventoryItems)
        RaiseLib(err::TooManyObjects, kInventorySource);
    try {
        return AddItem(NewItem, Room);
    } catch (...) {
        // The original error survives only as its number, passed as text.
        RaiseLib(err::AddItemError, kInventorySource,
                 std::to_string(CurrentAsAGIError(kInventorySource).Number()));
    }
}

void AGIInventoryObjects::Impl::Remove(int32_t Index) {
    RequireLoaded();
    if (Index < 0 || static_cast<size_t>(Index) >= items_.size())
        RaisePlain(err::plain::SubscriptOutOfRange, kInventorySource);
    auto item = items_[Index];
    // Only the last item is really taken out, and never the only one. Any other is blanked, so
    // that later items keep their index: with five items, Remove(4) leaves four, while Remove(2)
    // leaves five with "?" at index 2.
    if (static_cast<size_t>(Index) + 1 == items_.size() && items_.size() >= 2) {
        // The name is given up, so an item that shared it may become unique again.
        if (!item->Unique())
            NameGivenUp(*item);
        ImplOf(*item).SetParent(nullptr);
        items_.pop_back();
    } else {
        // ItemName gives up the old name itself, so NameGivenUp is not called here.
        item->ItemName("?");
        item->Room(0);
    }
    dirty_ = true;
}

void AGIInventoryObjects::Impl::Encrypted(bool value) {
    RequireLoaded();
    // Setting the same value again does not make the list dirty.
    if (value == encrypted_)
        return;
    encrypted_ = value;
    dirty_ = true;
}

bool AGIInventoryObjects::Impl::Encrypted() const {
    RequireLoaded();
    return encrypted_;
}

uint8_t AGIInventoryObjects::Impl::MaxScreenObjects() const {
    RequireLoaded();
    return maxScreenObjects_;
}

void AGIInventoryObjects::Impl::MaxScreenObjects(uint8_t value) {
    RequireLoaded();
    if (value == maxScreenObjects_)
        return;
    maxScreenObjects_ = value;
    dirty_ = true;
}

void AGIInventoryObjects::Impl::SetObjects(const AGIInventoryObjects &NewObjects) {
    const Impl &source = ImplOf(NewObjects);
    if (!source.loaded_)
        RaiseLib(err::NotLoaded, kInventorySource);
    // A snapshot first, so that a list can also be set from itself.
    std::vector<std::pair<std::string, uint8_t>> items;
    for (const auto &item : source.items_)
        items.emplace_back(ImplOf(*item).name_, ImplOf(*item).room_);
    const uint8_t maxScreenObjects = source.maxScreenObjects_;
    const bool encrypted = source.encrypted_;
    std::string description = source.description_;
    std::string resFile = source.resFile_;
    bool dirty = false;
    // Read before Clear, which would set the flag when a list is copied from itself.
    source.GetDirtyFlags(dirty);

    // The layout belongs to this list's own file, so the copy does not change it.
    const bool amigaOBJ = amigaOBJ_;
    const std::string oldDescription = description_;
    // Clear needs a loaded list, and the target may not have been loaded before.
    loaded_ = true;
    Clear();
    amigaOBJ_ = amigaOBJ;
    // Starts at 1 because Clear has already put a placeholder at index 0, which is filled in
    // afterwards.
    for (size_t k = 1; k < items.size(); ++k)
        AddItem(items[k].first, items[k].second);
    if (items[0].first != "?")
        items_[0]->ItemName(items[0].first);
    if (items[0].second != 0)
        items_[0]->Room(items[0].second);
    // These have to follow Clear, which resets them to 16, false and empty.
    maxScreenObjects_ = maxScreenObjects;
    encrypted_ = encrypted;
    description_ = std::move(description);
    FinishListCopy(kInventoryFile, FileState(), oldDescription, dirty, std::move(resFile));
}

void AGIInventoryObjects::Impl::Unload() {
    // Comes first because it needs loaded_ and sets dirty_; the other order would raise an error.
    // Unloading a list that is not loaded therefore raises NotLoaded.
    Clear();
    dirty_ = false;
    loaded_ = false;
}

void AGIInventoryObjects::Impl::Clear() {
    RequireLoaded();
    EmptyContent();
    dirty_ = true;
}

void AGIInventoryObjects::Impl::InitForGame(bool loaded) {
    BindListToGame(kInventoryFile, FileState(), loaded);
}

} // namespace halvex
