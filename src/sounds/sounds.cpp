// The game's sound collection.

#include "halvex/error_ids.h"
#include "halvex/sound.h"
#include "sounds/sound_playback.h"
#include "storage/resource_collection.h"

namespace halvex {

template <> struct ResourceTraits<AGISound> {
    static constexpr AGIResType Type = rtSound;
    static constexpr int16_t EmptyMax = 0;
    static constexpr bool ClearUnloadsLoadedOnly = false;
    static constexpr bool NumberFromCopiedID = true;
    static void Copy(AGISound &Target, AGISound &Source) { Target.SetSound(Source); }
    static void WriteRenumberedKeys(AGISound &Sound) { Sound.WriteSoundKeys(InternalKey()); }
};

AGISounds::AGISounds() : items_(std::make_unique<ResourceCollection<AGISound>>()) {
    SoundCollectionCreated();
}
AGISounds::~AGISounds() {
    SoundCollectionEnded();
}

int16_t AGISounds::Max() const {
    return items_->Max();
}
bool AGISounds::Exists(uint8_t ResNum) const {
    return items_->Exists(ResNum);
}
std::shared_ptr<AGISound> AGISounds::Add(uint8_t ResNum,
                                         const std::shared_ptr<AGISound> &NewSound) {
    return items_->Add(ResNum, NewSound);
}
std::shared_ptr<AGISound> AGISounds::Item(uint8_t Index) const {
    return items_->Item_(Index);
}
int32_t AGISounds::Count() const {
    return items_->Count();
}
void AGISounds::Remove(uint8_t Index) {
    items_->Remove(Index);
}
std::vector<std::shared_ptr<AGISound>> AGISounds::NewEnum() const {
    return items_->NewEnum();
}
void AGISounds::Renumber(uint8_t OldSound, uint8_t NewSound) {
    // The keys written under the new number come from the loaded sound and its tracks, so an
    // unloaded sound is loaded while its old section still holds them.
    std::shared_ptr<AGISound> loadedHere;
    if (OldSound != NewSound && !Exists(NewSound) && Exists(OldSound)) {
        auto sound = Item(OldSound);
        if (!sound->Loaded()) {
            try {
                sound->Load();
            } catch (...) {
                RaiseWrapped(err::RenumberError, CurrentAsAGIError("agiSounds"));
            }
            loadedHere = sound;
        }
    }
    try {
        items_->Renumber(OldSound, NewSound);
    } catch (...) {
        if (loadedHere)
            loadedHere->Unload();
        throw;
    }
    if (loadedHere)
        loadedHere->Unload();
}
void AGISounds::LoadSound(LibKey, uint8_t ResNum, uint8_t VOL, int32_t Loc) {
    items_->Load(ResNum, VOL, Loc);
}
void AGISounds::Clear(LibKey) {
    items_->Clear();
}

} // namespace halvex
