// The game's picture collection.

#include "halvex/picture.h"
#include "pictures/picture_impl.h"
#include "pictures/pictures_impl.h"
#include "storage/resource_collection.h"

namespace halvex {

// Gives the game's pictures a collection by delegating to the shared ResourceCollection template.
// The traits here tell that template the resource type and how to copy and renumber a picture.
// Calls on AGIPictures pass through its Impl to the one collection in items_, so numbering, lookup
// and removal rules come from the template. LoadPicture and Clear exist only on the Impl.
template <> struct ResourceTraits<AGIPicture> {
    static constexpr AGIResType Type = rtPicture;
    static constexpr int16_t EmptyMax = 0;
    static constexpr bool ClearUnloadsLoadedOnly = false;
    // A copied picture whose ID is taken is numbered from that ID (Lake_1).
    static constexpr bool NumberFromCopiedID = true;
    static void Copy(AGIPicture &Target, AGIPicture &Source) { Target.SetPicture(Source); }
    static void WriteRenumberedKeys(AGIPicture &Item) { ImplOf(Item).WriteRenumberedKeys(); }
};

AGIPictures::Impl::Impl() : items_(std::make_unique<ResourceCollection<AGIPicture>>()) {}
// Defined here because the header only forward-declares ResourceCollection, and the unique_ptr in
// items_ needs the complete type to delete it.
AGIPictures::Impl::~Impl() = default;
void AGIPictures::Impl::LoadPicture(uint8_t ResNum, uint8_t VOL, int32_t Loc) {
    items_->Load(ResNum, VOL, Loc);
}
void AGIPictures::Impl::Clear() {
    items_->Clear();
}

AGIPictures::AGIPictures() : impl_(std::make_unique<Impl>()) {}
// Stays in this file, where Impl and its destructor are visible.
AGIPictures::~AGIPictures() = default;

int16_t AGIPictures::Max() const {
    return impl_->items_->Max();
}
bool AGIPictures::Exists(uint8_t ResNum) const {
    return impl_->items_->Exists(ResNum);
}
std::shared_ptr<AGIPicture> AGIPictures::Add(uint8_t ResNum,
                                             const std::shared_ptr<AGIPicture> &NewPicture) {
    return impl_->items_->Add(ResNum, NewPicture);
}
std::shared_ptr<AGIPicture> AGIPictures::Item(uint8_t Index) const {
    return impl_->items_->Item_(Index);
}
int32_t AGIPictures::Count() const {
    return impl_->items_->Count();
}
void AGIPictures::Remove(uint8_t Index) {
    impl_->items_->Remove(Index);
}
std::vector<std::shared_ptr<AGIPicture>> AGIPictures::NewEnum() const {
    return impl_->items_->NewEnum();
}
void AGIPictures::Renumber(uint8_t OldPicture, uint8_t NewPicture) {
    impl_->items_->Renumber(OldPicture, NewPicture);
}

} // namespace halvex
