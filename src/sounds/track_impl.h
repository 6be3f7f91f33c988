#pragma once
// What a track keeps behind its public class: its settings, its note list, its cached length and
// the links to and from its sound.

#include <cstdint>
#include <memory>

#include "base/impl_access.h"
#include "halvex/sound.h"
#include "sounds/sound_link.h"

namespace halvex {

struct HALVEX_INTERNAL AGITrack::Impl {
    void SetLengthChanged() { lengthStale_ = true; }
    void SetParent(std::shared_ptr<SoundLink> Sound);
    void Changed(bool ResetOutput) const;

    std::shared_ptr<AGINotes> notes_;
    bool muted_ = false;
    uint8_t instrument_ = 80;
    bool visible_ = true;
    std::shared_ptr<SoundLink> sound_;
    std::shared_ptr<TrackLink> link_;
    bool lengthStale_ = true;
    float length_ = 0;
};

} // namespace halvex
