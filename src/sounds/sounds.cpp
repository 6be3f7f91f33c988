// The game's sound collection.

#include "halvex/error_ids.h"
#include "halvex/sound.h"
#include "sounds/sound_impl.h"
#include "sounds/sound_playback.h"
#include "sounds/sounds_impl.h"

namespace halvex {

// What the ResourceCollection template needs to know about sounds. WriteRenumberedKeys writes the
// track keys only if the sound has its tracks, which is why Renumber below loads it first.
template <> struct ResourceTraits<AGISound> {
    static constexpr AGIResType Type = rtSound;
    static constexpr int16_t EmptyMax = 0;
    static constexpr bool ClearUnloadsLoadedOnly = false;
    static constexpr bool NumberFromCopiedID = true;
    static void Copy(AGISound &Target, AGISound &Source) { Target.SetSound(Source); }
    static void WriteRenumberedKeys(AGISound &Sound) { ImplOf(Sound).WriteSoundKeys(); }
};

AGISounds::AGISounds() : impl_(std::make_unique<Impl>()) {
    SoundCollectionCreated();
}
// The body runs before impl_ is destroyed, so the collection's sounds still exist during this
// call.
AGISounds::~AGISounds() {
    SoundCollectionEnded();
}

int16_t AGISounds::Max() const {
    return impl_->items_.Max();
}
bool AGISounds::Exists(uint8_t ResNum) const {
    return impl_->items_.Exists(ResNum);
}
std::shared_ptr<AGISound> AGISounds::Add(uint8_t ResNum,
                                         const std::shared_ptr<AGISound> &NewSound) {
    return impl_->items_.Add(ResNum, NewSound);
}
std::shared_ptr<AGISound> AGISounds::Item(uint8_t Index) const {
    return impl_->items_.Item_(Index);
}
int32_t AGISounds::Count() const {
    return impl_->items_.Count();
}
void AGISounds::Remove(uint8_t Index) {
    impl_->items_.Remove(Index);
}
std::vector<std::shared_ptr<AGISound>> AGISounds::NewEnum() const {
    return impl_->items_.NewEnum();
}
void AGISounds::Renumber(uint8_t OldSound, uint8_t NewSound) {
    // The keys written under the new number come from the loaded sound and its tracks, so an
    // unloaded sound is loaded while its old section still holds them.
    std::shared_ptr<AGISound> loadedHere;
    // Loads only when the move can go ahead. Equal numbers, a taken target or a missing source go
    // straight to the collection, which decides what happens.
    if (OldSound != NewSound && !Exists(NewSound) && Exists(OldSound)) {
        auto sound = Item(OldSound);
        if (!sound->Loaded()) {
            try {
                sound->Load();
            } catch (...) {
                // A sound that cannot be loaded stops the renumbering before the collection has
                // changed anything.
                RaiseWrapped(err::RenumberError, CurrentAsAGIError("agiSounds"));
            }
            // Set only after a successful load, so a sound the caller had already loaded stays
            // loaded, along with its unsaved edits.
            loadedHere = sound;
        }
    }
    try {
        impl_->items_.Renumber(OldSound, NewSound);
    } catch (...) {
        // The sound goes back to its unloaded state on failure as well as on success. The shared
        // pointer reaches it whatever number it now has.
        if (loadedHere)
            loadedHere->Unload();
        throw;
    }
    if (loadedHere)
        loadedHere->Unload();
}
void AGISounds::Impl::LoadSound(uint8_t ResNum, uint8_t VOL, int32_t Loc) {
    items_.Load(ResNum, VOL, Loc);
}
void AGISounds::Impl::Clear() {
    items_.Clear();
}

} // namespace halvex
