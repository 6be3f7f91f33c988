// The game's picture collection.

#include "halvex/picture.h"
#include "storage/resource_collection.h"

namespace halvex {

template <> struct ResourceTraits<AGIPicture> {
    static constexpr AGIResType Type = rtPicture;
    static constexpr int16_t EmptyMax = 0;
    static constexpr bool ClearUnloadsLoadedOnly = false;
    // A copied picture whose ID is taken is numbered from that ID (Lake_1).
    static constexpr bool NumberFromCopiedID = true;
    static void Copy(AGIPicture &Target, AGIPicture &Source) { Target.SetPicture(Source); }
    static void WriteRenumberedKeys(AGIPicture &Item) { Item.WriteRenumberedKeys(InternalKey()); }
};

AGIPictures::AGIPictures() : items_(std::make_unique<ResourceCollection<AGIPicture>>()) {}
AGIPictures::~AGIPictures() = default;

int16_t AGIPictures::Max() const {
    return items_->Max();
}
bool AGIPictures::Exists(uint8_t ResNum) const {
    return items_->Exists(ResNum);
}
std::shared_ptr<AGIPicture> AGIPictures::Add(uint8_t ResNum,
                                             const std::shared_ptr<AGIPicture> &NewPicture) {
    return items_->Add(ResNum, NewPicture);
}
std::shared_ptr<AGIPicture> AGIPictures::Item(uint8_t Index) const {
    return items_->Item_(Index);
}
int32_t AGIPictures::Count() const {
    return items_->Count();
}
void AGIPictures::Remove(uint8_t Index) {
    items_->Remove(Index);
}
std::vector<std::shared_ptr<AGIPicture>> AGIPictures::NewEnum() const {
    return items_->NewEnum();
}
void AGIPictures::Renumber(uint8_t OldPicture, uint8_t NewPicture) {
    items_->Renumber(OldPicture, NewPicture);
}
void AGIPictures::LoadPicture(LibKey, uint8_t ResNum, uint8_t VOL, int32_t Loc) {
    items_->Load(ResNum, VOL, Loc);
}
void AGIPictures::Clear(LibKey) {
    items_->Clear();
}

} // namespace halvex
