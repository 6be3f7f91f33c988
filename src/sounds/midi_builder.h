#pragma once
// Playable file images of sounds: a standard MIDI file from the four voices of a PC/PCjr sound
// or from a MIDI formatted resource, and a RIFF WAVE file from a sampled resource.
//
// The MIDI files declare 30 ticks per quarter note and no tempo, so at the default 120 beats a
// minute one MIDI tick is one sound tick (1/60 second) and durations are copied unchanged.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "sounds/sound_codec.h"

namespace halvex {

struct MidiVoice {
    bool Muted = false;
    uint8_t Instrument = 0;
    const std::vector<NoteValue> *Notes = nullptr;
};

// A format-1 MIDI file: one track per playing tone voice (on channels 0-2) and two for a
// playing noise voice (periodic noise on channel 3, white noise on channel 4). A sound with
// nothing to play gives a fixed 37-byte one-track file.
std::vector<uint8_t> BuildMIDI(const std::array<MidiVoice, 4> &Voices);

// The divisor of the first note at whose end the running time reaches `Time`; 0 when the notes
// end before it.
int16_t FreqDivAtTime(const std::vector<NoteValue> &Notes, int32_t Time);

// MIDI key of a tone divisor (1-1023), capped at 127.
uint8_t ToneKey(int32_t FreqDivisor);
// MIDI velocity of an attenuation 0-15.
uint8_t NoteVelocity(int32_t Attenuation);

// Appends `Value` (0 to 2^28 - 1) as a MIDI variable-length quantity.
void WriteVarLength(std::vector<uint8_t> &Out, uint32_t Value);

// A one-track MIDI file holding the events of a MIDI formatted resource (format word 02 00,
// then events with one-byte delta times). `Length` receives the playing time in seconds. System
// common and real-time messages are left out (their delta times carried to the next event), a
// system-exclusive message is written with its length, and an event the data end inside is
// dropped. Its cost is bounded by the size of `Bytes`.
std::vector<uint8_t> BuildMIDIFromMIDIFormat(std::span<const uint8_t> Bytes, float &Length);

// A mono 8-bit 8000 Hz WAV file of the samples after the 54-byte header of a sampled resource.
std::vector<uint8_t> BuildWAV(std::span<const uint8_t> Bytes);

} // namespace halvex
