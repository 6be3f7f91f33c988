// The game's sound collection.

#include "halvex/sound.h"
#include "sounds/sound_playback.h"
#include "storage/resource_collection.h"

namespace halvex {

template <> struct ResourceTraits<AGISound> {
    static constexpr AGIResType Type = rtSound;
    static constexpr int16_t EmptyMax = 0;
    static constexpr bool ClearUnloadsLoadedOnly = false;
    static void Copy(AGISound &Target, AGISound &Source) { Target.SetSound(Source); }
    // The track keys need the tracks: an unloaded sound is loaded for the writing.
    static void WriteRenumberedKeys(AGISound &Sound) {
        const bool loaded = Sound.Loaded();
        if (!loaded)
            Sound.Load();
        Sound.WriteSoundKeys(InternalKey());
        if (!loaded)
            Sound.Unload();
    }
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
    items_->Renumber(OldSound, NewSound);
}
void AGISounds::LoadSound(LibKey, uint8_t ResNum, uint8_t VOL, int32_t Loc) {
    items_->Load(ResNum, VOL, Loc);
}
void AGISounds::Clear(LibKey) {
    items_->Clear();
}

} // namespace halvex
