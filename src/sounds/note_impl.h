#pragma once
// What a note and a note list keep behind their public classes. A list keeps its notes as plain
// values and makes a note object only for a position a host asks for (Add, Item, NewEnum); the
// object then holds that note's values until it leaves the list, and the same object is handed
// out for that note each time. Objects report their changes through the list's links to the
// sound and track.

#include <cstdint>
#include <memory>
#include <vector>

#include "base/impl_access.h"
#include "halvex/sound.h"
#include "sounds/sound_codec.h"
#include "sounds/sound_link.h"

namespace halvex {

struct HALVEX_INTERNAL AGINote::Impl {
    void SetParents(std::shared_ptr<SoundLink> Sound, std::shared_ptr<TrackLink> Track);
    void Changed(bool LengthChanged) const;

    NoteValue value_;
    std::shared_ptr<SoundLink> sound_;
    std::shared_ptr<TrackLink> track_;
};

struct HALVEX_INTERNAL AGINotes::Impl {
    // Links the list, and the note objects made later, to a sound and track.
    void SetParents(std::shared_ptr<SoundLink> Sound, std::shared_ptr<TrackLink> Track);
    void Changed() const;

    // The note values in order, with the values of the note objects handed out.
    const std::vector<NoteValue> &Values();
    // Sum of the durations in ticks.
    int64_t TotalTicks() const;
    // Replaces the notes by `Notes` as Clear and an Add of each would, with one change report.
    // Their values lie within the fields' ranges (decoded, read from a script or taken from
    // another list), so Add would keep every one.
    void Assign(std::vector<NoteValue> Notes);
    // The object of the note at Index (in the list), made on first request.
    const std::shared_ptr<AGINote> &Object(size_t Index);
    // Unlinks the note objects from the last to the first and empties the list.
    void DropAll();

    std::vector<NoteValue> values_;
    // The objects by position, null where none was made; empty while none was made. An object's
    // values stand for its note, `values_` holds them again only after Values().
    std::vector<std::shared_ptr<AGINote>> objects_;
    std::shared_ptr<SoundLink> sound_;
    std::shared_ptr<TrackLink> track_;
};

} // namespace halvex
