#pragma once
// Playback state shared by every sound: at most one sound plays in the whole process, and it
// belongs to the thread that started it.

namespace halvex {

class AGISound;

// A sound collection was created or has ended on the calling thread; when the thread's last one
// ends, the playback that the thread started stops.
void SoundCollectionCreated();
void SoundCollectionEnded();
// A sound is going away: if it is the one playing (held by no shared pointer), playback stops.
void SoundDestroyed(const AGISound &Sound);

} // namespace halvex
