// Fuzzes the sound resource decoders: the PC/PCjr codec (with re-encoding), the MIDI built from
// the decoded voices, the MIDI formatted wrapper and the WAV wrapper.

#include <cstddef>
#include <cstdint>
#include <span>

#include "sounds/midi_builder.h"
#include "sounds/sound_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size) {
    const std::span<const uint8_t> bytes(Data, Size);
    const auto decoded = halvex::DecodeSound(bytes);
    if (decoded.ErrorId == 0) {
        (void)halvex::EncodeSound(decoded.Voices);
        std::array<halvex::MidiVoice, 4> voices;
        for (size_t t = 0; t < 4; ++t)
            voices[t] = {false, static_cast<uint8_t>(t * 40), &decoded.Voices[t]};
        (void)halvex::BuildMIDI(voices);
    }
    float length = 0;
    (void)halvex::BuildMIDIFromMIDIFormat(bytes, length);
    (void)halvex::BuildWAV(bytes);
    return 0;
}
