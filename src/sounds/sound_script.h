#pragma once
// The sound script: a text form of a PC/PCjr sound with every note of its four tracks, its
// description, its TPQN and its track settings. Lines end in CR LF, text is Windows-1252.
//
//   # agi script file            ##Description=...   ##TPQN=16
//   # track 0..2, "tone", note lines "a, divisor, attenuation, duration" (first note) or
//   "divisor, attenuation, duration", then ##instrumentN=, ##visibleN=, ##mutedN=
//   # track 3, "noise", note lines "p,control, attenuation, duration" (periodic) or "w,..."
//   (white noise, control value + 4), then ##visible3= and ##muted3=
//
// The reader also takes "f, hertz, attenuation, duration" tone lines, 3-field noise lines after
// a line that named the kind, "##key=", any case of keys and keywords, and CR, LF or CR LF.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "sounds/sound_codec.h"

namespace halvex {

struct ScriptTrack {
    uint8_t Instrument = 0;
    bool Visible = true;
    bool Muted = false;
    std::vector<NoteValue> Notes;
};

struct ScriptSound {
    std::string Description;
    int32_t TPQN = 16;
    int32_t Key = 0;
    std::array<ScriptTrack, 4> Tracks;
};

// The script text (Windows-1252 bytes) of a sound. Line breaks in the description become spaces.
std::string WriteSoundScript(const ScriptSound &Sound);

// Reads a script over `Start` (the state of a cleared sound): its settings and notes change what
// they name. Empty when a line is bad or a value is refused. Its cost is bounded by the size of
// `Text`.
std::optional<ScriptSound> ReadSoundScript(std::string_view Text, const ScriptSound &Start);

} // namespace halvex
