// AGITrack: one voice of a sound, its settings and its cached length.

#include "base/errors.h"
#include "base/impl_access.h"
#include "halvex/sound.h"
#include "sounds/note_impl.h"
#include "sounds/sound_link.h"
#include "sounds/track_impl.h"

namespace halvex {

// Does nothing once the track has detached itself.
void TrackLink::LengthChanged() const {
    if (track_)
        ImplOf(*track_).SetLengthChanged();
}

AGITrack::AGITrack() : impl_(std::make_unique<Impl>()) {
    impl_->notes_ = std::make_shared<AGINotes>();
    impl_->link_ = std::make_shared<TrackLink>(this);
    // The list reports to its track also without a sound, so the cached length stays right.
    ImplOf(*impl_->notes_).SetParents(nullptr, impl_->link_);
}

AGITrack::~AGITrack() {
    // Notes() hands out shared ownership, so the list and its link can outlive the track;
    // detaching keeps a later note change from reaching a destroyed object.
    impl_->link_->Detach();
}

// ResetOutput is true for the instrument and mute settings, which go into the built MIDI, and
// false for visibility, which does not.
void AGITrack::Impl::Changed(bool ResetOutput) const {
    if (sound_)
        sound_->TrackChanged(ResetOutput);
}

uint8_t AGITrack::Instrument() const {
    return impl_->instrument_;
}

void AGITrack::Instrument(uint8_t NewInstrument) {
    if (NewInstrument >= 128)
        RaisePlain(err::plain::InvalidPropertyValue, "");
    // Setting the same value reports nothing, so it does not mark the sound as changed.
    if (NewInstrument == impl_->instrument_)
        return;
    impl_->instrument_ = NewInstrument;
    impl_->Changed(true);
}

bool AGITrack::Muted() const {
    return impl_->muted_;
}

void AGITrack::Muted(bool NewMuted) {
    if (NewMuted == impl_->muted_)
        return;
    impl_->muted_ = NewMuted;
    impl_->Changed(true);
}

std::shared_ptr<AGINotes> AGITrack::Notes() const {
    return impl_->notes_;
}

bool AGITrack::Visible() const {
    return impl_->visible_;
}

void AGITrack::Visible(bool NewVisible) {
    if (NewVisible == impl_->visible_)
        return;
    impl_->visible_ = NewVisible;
    impl_->Changed(false);
}

float AGITrack::Length() {
    // Ticks are summed again only after the note list has reported a change through the link.
    if (impl_->lengthStale_) {
        const int64_t ticks = ImplOf(*impl_->notes_).TotalTicks();
        impl_->length_ = static_cast<float>(ticks) / 60.0f;
        impl_->lengthStale_ = false;
    }
    return impl_->length_;
}

void AGITrack::Impl::SetParent(std::shared_ptr<SoundLink> Sound) {
    // Sound is copied here before the next line moves it away; in the other order the track would
    // keep a null link.
    sound_ = Sound;
    ImplOf(*notes_).SetParents(std::move(Sound), link_);
}

} // namespace halvex
