#pragma once
// Playback state shared by every sound: at most one sound plays in the whole library.

namespace halvex {

class AGISound;

// A sound collection was created or has ended; when the last one ends, playback stops.
void SoundCollectionCreated();
void SoundCollectionEnded();
// A sound is going away: if it is the one playing (held by no shared pointer), playback stops.
void SoundDestroyed(const AGISound &Sound);

} // namespace halvex
