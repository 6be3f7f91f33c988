#pragma once
// The PC/PCjr sound resource layout: decoding bytes into four voices of notes, and encoding them.
//
// Layout (16-bit values little-endian):
//   0, 2, 4, 6  offsets of voices 0-2 (tone) and 3 (noise); written sounds start voice 0 at 8
//   voice       5-byte note records, then FF FF
//   tone note   duration (2 bytes), divisor bits 4-9, 0x80 + 32 v + divisor bits 0-3,
//               0x90 + 32 v + attenuation
//   noise note  duration (2 bytes), 0, 0xE0 + control value (0-7), 0xF0 + attenuation
// A tone voice's records run from its offset up to the next voice's offset - 7, the noise
// voice's up to the size - 7; noise notes of duration 0 are not read.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace halvex {

struct NoteValue {
    int16_t FreqDivisor = 0;
    int32_t Duration = 0;
    int16_t Attenuation = 0;
    bool operator==(const NoteValue &) const = default;
};
using VoiceNotes = std::array<std::vector<NoteValue>, 4>;

struct DecodedSound {
    VoiceNotes Voices;
    // The longest voice in ticks, muted or not.
    int32_t LongestTicks = 0;
    // 0 on success; 598 for a tone voice whose offsets lie outside the data; 565 for a read
    // past the data (ErrorText then holds the tag of that failure). The voices read before the
    // failure keep their notes.
    int ErrorId = 0;
    std::string ErrorText;
};

// Decodes the bytes of a PC/PCjr sound. Its cost is bounded by the size of `Bytes`.
DecodedSound DecodeSound(std::span<const uint8_t> Bytes);

// The encoding of four voices; empty when it would be larger than a resource can hold. A noise
// control value keeps its low three bits.
std::vector<uint8_t> EncodeSound(const VoiceNotes &Voices);

} // namespace halvex
