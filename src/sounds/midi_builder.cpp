// Building MIDI files from PC/PCjr voices.

#include "sounds/midi_builder.h"

#include <algorithm>
#include <cmath>

#include "base/numbers.h"

namespace halvex {
namespace {

// log10(2) / 12: one semitone in base-10 logarithm.
constexpr double kSemitoneLog = 0.0250858329719984;
constexpr uint8_t kTicksPerQuarter = 30;
constexpr uint8_t kSilentKey = 60;
constexpr uint8_t kLeadTicks = 4;
// Noise divisors of control values with bits 0-1 = 0, 1, 2: 2330.4296875 / 1, 2, 4.
constexpr int32_t kNoiseDivisors[3] = {2330, 1165, 583};
// Periodic noise on channel 3 sounds with program 6, white noise on channel 4 with 122.
constexpr uint8_t kNoisePrograms[2] = {6, 122};
// These shift the semitone count of a noise divisor to a key, so a larger divisor gives a higher
// key. Divisor 2330 lies 134.2 semitones above 1, which gives key 70 for periodic noise (less 64)
// and key 54 for white noise (less 80).
constexpr int kNoiseKeyOffsets[2] = {64, 80};

void PutBE(std::vector<uint8_t> &out, uint32_t value, int bytes) {
    for (int i = bytes - 1; i >= 0; --i)
        out.push_back(static_cast<uint8_t>((value >> (8 * i)) & 0xFF));
}

// The parameter type admits only four-character literals, and the copy stops before their
// terminating zero.
void PutText(std::vector<uint8_t> &out, const char (&text)[5]) {
    out.insert(out.end(), text, text + 4);
}

// BuildMIDI uses this test both to count tracks and to write them, so the count in the header
// matches the chunks that follow. It also guards the later dereference of `Notes`.
bool Plays(const MidiVoice &voice) {
    return !voice.Muted && voice.Notes && !voice.Notes->empty();
}

// Writes a track chunk whose events `events` appends, with its length patched in.
template <class Events> void TrackChunk(std::vector<uint8_t> &out, Events &&events) {
    PutText(out, "MTrk");
    // Kept as an index because appending events may reallocate `out`.
    const size_t lengthPos = out.size();
    PutBE(out, 0, 4);
    events();
    const auto length = static_cast<uint32_t>(out.size() - lengthPos - 4);
    for (int i = 0; i < 4; ++i)
        out[lengthPos + i] = static_cast<uint8_t>((length >> (8 * (3 - i))) & 0xFF);
}

// Each event carries its own status byte; running status is not used in these tracks.
void Event(std::vector<uint8_t> &out, uint32_t delta, std::initializer_list<uint8_t> bytes) {
    WriteVarLength(out, delta);
    out.insert(out.end(), bytes);
}

// A note-on with velocity 0 makes no sound, so this pair just adds 4 ticks of silence at the start
// and end of a track.
void SilentNote(std::vector<uint8_t> &out, uint8_t channel) {
    Event(out, 0, {static_cast<uint8_t>(0x90 + channel), kSilentKey, 0});
    Event(out, kLeadTicks, {static_cast<uint8_t>(0x80 + channel), kSilentKey, 0});
}

void EndOfTrack(std::vector<uint8_t> &out) {
    Event(out, 0, {0xFF, 0x2F, 0x00});
}

// The note-on has delta 0 and the note-off carries the whole duration, so notes follow one another
// without a gap and the track time advances by exactly `duration`.
void PlayNote(std::vector<uint8_t> &out, uint8_t channel, uint8_t key, uint8_t velocity,
              int32_t duration) {
    Event(out, 0, {static_cast<uint8_t>(0x90 + channel), key, velocity});
    Event(out, static_cast<uint32_t>(duration), {static_cast<uint8_t>(0x80 + channel), key, 0});
}

int32_t RoundToInt(double value) {
    return static_cast<int32_t>(RoundHalfEven(value));
}

void ToneTrack(std::vector<uint8_t> &out, const MidiVoice &voice, uint8_t channel,
               uint8_t &lastKey) {
    TrackChunk(out, [&] {
        Event(out, 0, {static_cast<uint8_t>(0xC0 + channel), voice.Instrument});
        SilentNote(out, channel);
        for (const auto &note : *voice.Notes) {
            uint8_t velocity = 0;
            // A divisor of 0 is a rest: key 0 at velocity 0 still takes up the note's duration,
            // which keeps the voices in step. It also keeps 0 out of the division in ToneKey.
            lastKey = 0;
            if (note.FreqDivisor > 0) {
                lastKey = ToneKey(note.FreqDivisor);
                velocity = NoteVelocity(note.Attenuation);
            }
            PlayNote(out, channel, lastKey, velocity, note.Duration);
        }
        SilentNote(out, channel);
        EndOfTrack(out);
    });
}

// Runs once for each kind over the same notes. A note of the other kind becomes a silent one of
// equal length, so both tracks stay aligned.
void NoiseTrack(std::vector<uint8_t> &out, const std::vector<NoteValue> &notes,
                const std::vector<NoteValue> &tone2, int kind, uint8_t &lastKey) {
    const auto channel = static_cast<uint8_t>(3 + kind);
    TrackChunk(out, [&] {
        Event(out, 0, {static_cast<uint8_t>(0xC0 + channel), kNoisePrograms[kind]});
        if (kind == 1) {
            Event(out, 0, {static_cast<uint8_t>(0xB0 + channel), 0x07, 0x7F});
            Event(out, 0, {static_cast<uint8_t>(0xB0 + channel), 0x44, 0x7F});
        }
        SilentNote(out, channel);
        int32_t time = 0;
        for (const auto &note : notes) {
            // Added before the lookup below, so the borrowed tone divisor is the one in force at
            // the end of this noise note.
            time += note.Duration;
            uint8_t velocity = 0;
            // Bit 2 of the control value selects white noise and bits 0-1 the pitch. Value 5 is
            // thus white noise with divisor 1165, which gives key 42.
            if (((note.FreqDivisor & 4) != 0) == (kind == 1)) {
                const int pitch = note.FreqDivisor & 3;
                const int32_t divisor =
                    pitch < 3 ? kNoiseDivisors[pitch] : FreqDivAtTime(tone2, time);
                // With no divisor, as when tone voice 2 has ended or rests, the note keeps the
                // previous key but sounds at its own velocity. A key below 0, such as -12 for
                // white noise at divisor 50, is passed over in the same way.
                if (divisor > 0) {
                    const int32_t key =
                        RoundToInt(std::log10(divisor) / kSemitoneLog - kNoiseKeyOffsets[kind]);
                    if (key >= 0)
                        lastKey = static_cast<uint8_t>(std::min(key, 127));
                }
                velocity = NoteVelocity(note.Attenuation);
            } else {
                lastKey = 0;
            }
            PlayNote(out, channel, lastKey, velocity, note.Duration);
        }
        SilentNote(out, channel);
        EndOfTrack(out);
    });
}

} // namespace

// Divisor 254 gives 111860 / 254 = 440.4, and 105.39 - 36.5 rounds to key 69, the A at 440 Hz.
// `FreqDivisor` must be above 0; very small divisors reach the cap, as divisor 1 would give 165.
uint8_t ToneKey(int32_t FreqDivisor) {
    const int32_t key = RoundToInt(std::log10(111860.0 / FreqDivisor) / kSemitoneLog - 36.5);
    return static_cast<uint8_t>(std::clamp(key, 0, 127));
}

// Linear and inverted: attenuation 0 gives 127, 7 gives 68 and 15 gives 0.
uint8_t NoteVelocity(int32_t Attenuation) {
    return static_cast<uint8_t>(RoundToInt((15 - Attenuation) * 127.0 / 15.0));
}

// Writes groups of 7 bits, highest first, with bit 7 set on all but the last: 200 becomes 81 48.
// The test looks at the whole shifted value, not the group, so that an inner group of zeros is
// kept: 16384 becomes 81 80 00.
void WriteVarLength(std::vector<uint8_t> &Out, uint32_t Value) {
    for (int shift : {21, 14, 7})
        if ((Value >> shift) > 0)
            Out.push_back(static_cast<uint8_t>(((Value >> shift) & 0x7F) | 0x80));
    Out.push_back(static_cast<uint8_t>(Value & 0x7F));
}

int16_t FreqDivAtTime(const std::vector<NoteValue> &Notes, int32_t Time) {
    int32_t sum = 0;
    for (const auto &note : Notes) {
        sum += note.Duration;
        if (sum >= Time)
            return note.FreqDivisor;
    }
    return 0;
}

std::vector<uint8_t> BuildMIDI(const std::array<MidiVoice, 4> &Voices) {
    std::vector<uint8_t> out;
    out.reserve(327);
    PutText(out, "MThd");
    PutBE(out, 6, 4);
    PutBE(out, 1, 2);
    int tracks = 0;
    for (int v = 0; v < 3; ++v)
        tracks += Plays(Voices[v]) ? 1 : 0;
    const bool noise = Plays(Voices[3]);
    // Both noise tracks are written even if the notes are all of one kind.
    tracks += noise ? 2 : 0;
    if (tracks == 0) {
        PutBE(out, 1, 2);
        PutBE(out, kTicksPerQuarter, 2);
        TrackChunk(out, [&] {
            Event(out, 0, {0xC0, 0});
            Event(out, 0, {0x90, kSilentKey, 0});
            Event(out, 16, {0x80, kSilentKey, 0});
            EndOfTrack(out);
        });
        return out;
    }
    PutBE(out, static_cast<uint32_t>(tracks), 2);
    PutBE(out, kTicksPerQuarter, 2);
    // Shared by all the tracks in turn: the first noise track starts with the key the last tone
    // note left.
    uint8_t lastKey = 0;
    for (int v = 0; v < 3; ++v)
        if (Plays(Voices[v]))
            ToneTrack(out, Voices[v], static_cast<uint8_t>(v), lastKey);
    if (noise) {
        static const std::vector<NoteValue> kNoNotes;
        // Read even when voice 2 is muted, so muting it does not change the pitch of the noise
        // that follows it.
        const auto &tone2 = Voices[2].Notes ? *Voices[2].Notes : kNoNotes;
        for (int kind = 0; kind < 2; ++kind)
            NoiseTrack(out, *Voices[3].Notes, tone2, kind, lastKey);
    }
    return out;
}

} // namespace halvex
