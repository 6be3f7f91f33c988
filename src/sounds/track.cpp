// AGITrack: one voice of a sound, its settings and its cached length.

#include "base/errors.h"
#include "halvex/sound.h"
#include "sounds/sound_link.h"
#include "storage/resource_internal.h"

namespace halvex {

void TrackLink::LengthChanged() const {
    if (track_)
        track_->SetLengthChanged(InternalKey());
}

AGITrack::AGITrack()
    : notes_(std::make_shared<AGINotes>()), link_(std::make_shared<TrackLink>(this)) {
    // The list reports to its track also without a sound, so the cached length stays right.
    notes_->SetParents(InternalKey(), nullptr, link_);
}

AGITrack::~AGITrack() {
    link_->Detach();
}

void AGITrack::Changed(bool ResetOutput) const {
    if (sound_)
        sound_->TrackChanged(ResetOutput);
}

void AGITrack::Instrument(uint8_t NewInstrument) {
    if (NewInstrument >= 128)
        RaisePlain(err::plain::InvalidPropertyValue, "");
    if (NewInstrument == instrument_)
        return;
    instrument_ = NewInstrument;
    Changed(true);
}

void AGITrack::Muted(bool NewMuted) {
    if (NewMuted == muted_)
        return;
    muted_ = NewMuted;
    Changed(true);
}

void AGITrack::Visible(bool NewVisible) {
    if (NewVisible == visible_)
        return;
    visible_ = NewVisible;
    Changed(false);
}

float AGITrack::Length() {
    if (lengthStale_) {
        int64_t ticks = 0;
        for (const auto &note : notes_->NewEnum())
            ticks += note->Duration();
        length_ = static_cast<float>(ticks) / 60.0f;
        lengthStale_ = false;
    }
    return length_;
}

void AGITrack::SetParent(LibKey, std::shared_ptr<SoundLink> Sound) {
    sound_ = Sound;
    notes_->SetParents(InternalKey(), std::move(Sound), link_);
}

} // namespace halvex
