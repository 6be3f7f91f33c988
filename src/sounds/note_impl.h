#pragma once
// What a note and a note list keep behind their public classes: the note's values and the links
// to the sound and track they report their changes to.

#include <cstdint>
#include <memory>
#include <vector>

#include "base/impl_access.h"
#include "halvex/sound.h"
#include "sounds/sound_link.h"

namespace halvex {

struct HALVEX_INTERNAL AGINote::Impl {
    void SetParents(std::shared_ptr<SoundLink> Sound, std::shared_ptr<TrackLink> Track);
    void Changed(bool LengthChanged) const;

    int16_t freqDivisor_ = 0;
    int32_t duration_ = 0;
    int16_t attenuation_ = 0;
    std::shared_ptr<SoundLink> sound_;
    std::shared_ptr<TrackLink> track_;
};

struct HALVEX_INTERNAL AGINotes::Impl {
    // Links the list, and the notes added later, to a sound and track.
    void SetParents(std::shared_ptr<SoundLink> Sound, std::shared_ptr<TrackLink> Track);
    void Changed() const;

    std::vector<std::shared_ptr<AGINote>> notes_;
    std::shared_ptr<SoundLink> sound_;
    std::shared_ptr<TrackLink> track_;
};

} // namespace halvex
