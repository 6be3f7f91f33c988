#pragma once
// The back links from notes, note lists and tracks to their sound and track. The sound and the
// track own their link objects and detach them when they go, so a child that outlives its
// parent simply finds none.

#include <functional>
#include <memory>

#include "halvex/sound.h"

namespace halvex {

class SoundLink {
public:
    SoundLink(std::function<void()> noteChanged, std::function<void(bool)> trackChanged)
        : noteChanged_(std::move(noteChanged)), trackChanged_(std::move(trackChanged)) {}

    void NoteChanged() const {
        if (noteChanged_)
            noteChanged_();
    }
    void TrackChanged(bool resetOutput) const {
        if (trackChanged_)
            trackChanged_(resetOutput);
    }
    void Detach() {
        noteChanged_ = nullptr;
        trackChanged_ = nullptr;
    }

private:
    std::function<void()> noteChanged_;
    std::function<void(bool)> trackChanged_;
};

class TrackLink {
public:
    explicit TrackLink(AGITrack *track) : track_(track) {}
    void LengthChanged() const;
    void Detach() { track_ = nullptr; }

private:
    AGITrack *track_;
};

} // namespace halvex
