// MIDI files from PC/PCjr voices and MIDI formatted resources, WAV files from sampled ones.

#include <gtest/gtest.h>

#include "sounds/midi_builder.h"

namespace halvex {
namespace {

using Bytes = std::vector<uint8_t>;

// The voices point into notes instead of copying it, so notes must outlive every use of the
// result. By default no voice is muted and all have instrument 80.
std::array<MidiVoice, 4> Voices(const VoiceNotes &notes, std::array<bool, 4> muted = {},
                                uint8_t instrument = 80) {
    std::array<MidiVoice, 4> voices;
    for (size_t t = 0; t < 4; ++t)
        voices[t] = {muted[t], instrument, &notes[t]};
    return voices;
}

// The channel status bytes of every track chunk, in order, and the chunk count.
struct Chunks {
    int Count = 0;
    // Each entry is a chunk's body without its 8-byte header, so index 0 is the first delta and
    // index 1 the first status byte.
    std::vector<Bytes> Data;
};
Chunks ReadChunks(const Bytes &file) {
    Chunks out;
    // The MThd chunk takes 14 bytes: a 4-byte name, a 4-byte length and 6 bytes of data.
    size_t pos = 14;
    while (pos + 8 <= file.size()) {
        EXPECT_EQ(std::string(file.begin() + pos, file.begin() + pos + 4), "MTrk");
        // MIDI chunk lengths are big-endian.
        const size_t length = (size_t(file[pos + 4]) << 24) | (size_t(file[pos + 5]) << 16) |
                              (size_t(file[pos + 6]) << 8) | file[pos + 7];
        out.Data.emplace_back(file.begin() + pos + 8, file.begin() + pos + 8 + length);
        ++out.Count;
        pos += 8 + length;
    }
    // The chunks must fill the file exactly; a wrong length in a chunk header shows up here or as
    // a bad name in the next round.
    EXPECT_EQ(pos, file.size());
    return out;
}

TEST(MidiBuilderTest, NothingToPlayGivesTheFixed37ByteFile) {
    // Bytes 18 to 21 hold the track length 15, and 22 bytes of headers plus 15 make 37. The track
    // sets instrument 0, plays one silent note of 16 ticks and ends.
    const Bytes expected = {'M',  'T',  'h',  'd',  0,    0,    0,    6,    0,    1,
                            0,    1,    0,    30,   'M',  'T',  'r',  'k',  0,    0,
                            0,    15,   0x00, 0xC0, 0x00, 0x00, 0x90, 0x3C, 0x00, 0x10,
                            0x80, 0x3C, 0x00, 0x00, 0xFF, 0x2F, 0x00};
    VoiceNotes empty;
    EXPECT_EQ(BuildMIDI(Voices(empty)), expected);
    VoiceNotes muted;
    muted[0].push_back({100, 30, 0});
    muted[3].push_back({1, 30, 0});
    // Notes on muted voices count as nothing to play, so the result is the same fixed file.
    EXPECT_EQ(BuildMIDI(Voices(muted, {true, false, false, true})), expected);
}

TEST(MidiBuilderTest, OneToneNoteGivesThe53ByteFile) {
    VoiceNotes notes;
    notes[0].push_back({254, 30, 3});
    // The 31 track bytes are 3 for the instrument, 8 for a silent 4-tick note, 8 for the real
    // note, 8 for another silent note and 4 for the end mark. The real note is key 69 (divisor
    // 254) at velocity 102 (attenuation 3), switched off after 30 ticks.
    const Bytes expected = {'M',  'T',  'h',  'd',  0,    0,    0,    6,    0,    1,    0,
                            1,    0,    30,   'M',  'T',  'r',  'k',  0,    0,    0,    31,
                            0x00, 0xC0, 80,   0x00, 0x90, 0x3C, 0x00, 0x04, 0x80, 0x3C, 0x00,
                            0x00, 0x90, 69,   102,  30,   0x80, 69,   0x00, 0x00, 0x90, 0x3C,
                            0x00, 0x04, 0x80, 0x3C, 0x00, 0x00, 0xFF, 0x2F, 0x00};
    EXPECT_EQ(BuildMIDI(Voices(notes)), expected);
}

TEST(MidiBuilderTest, VariableLengthQuantities) {
    struct Case {
        uint32_t Value;
        Bytes Encoded;
    };
    // Each byte carries seven bits, highest group first, and all but the last have the top bit
    // set. 200 is 1 * 128 + 72, which gives 0x81 0x48. The values sit on both sides of the length
    // steps, up to 0x0FFFFFFF, the largest that fits in four bytes.
    const Case cases[] = {{0, {0x00}},
                          {0x7F, {0x7F}},
                          {128, {0x81, 0x00}},
                          {200, {0x81, 0x48}},
                          {0x3FFF, {0xFF, 0x7F}},
                          {0x4000, {0x81, 0x80, 0x00}},
                          {65535, {0x83, 0xFF, 0x7F}},
                          {0x0FFFFFFF, {0xFF, 0xFF, 0xFF, 0x7F}}};
    for (const auto &c : cases) {
        Bytes out;
        WriteVarLength(out, c.Value);
        EXPECT_EQ(out, c.Encoded) << c.Value;
    }
}

TEST(MidiBuilderTest, KeyNumberAndVelocityTables) {
    // Doubling the divisor lowers the key by an octave: 254 gives 69 and 508 gives 57. Very small
    // divisors stop at 127, the highest MIDI key.
    const std::pair<int, int> keys[] = {{1, 127},  {9, 127},  {10, 125},  {100, 85}, {254, 69},
                                        {381, 62}, {508, 57}, {1000, 45}, {1023, 45}};
    for (auto [divisor, key] : keys)
        EXPECT_EQ(ToneKey(divisor), key) << divisor;
    // The velocities are 127 * (15 - a) / 15 rounded to the nearest integer: a = 3 gives 101.6 and
    // so 102, and a = 15 is silent.
    const int velocities[16] = {127, 119, 110, 102, 93, 85, 76, 68, 59, 51, 42, 34, 25, 17, 8, 0};
    for (int a = 0; a < 16; ++a)
        EXPECT_EQ(NoteVelocity(a), velocities[a]) << a;
}

TEST(MidiBuilderTest, TrackCountAndChannelsFollowThePlayingVoices) {
    VoiceNotes notes;
    notes[0].push_back({100, 10, 0});
    notes[1].push_back({100, 10, 0});
    notes[2].push_back({100, 10, 0});
    auto file = BuildMIDI(Voices(notes, {true, false, false, false}));
    // Byte 11 is the low byte of the track count in the header. Voice 0 is muted and voice 3 has
    // no notes, which leaves two tracks.
    EXPECT_EQ(file[11], 2);
    auto chunks = ReadChunks(file);
    ASSERT_EQ(chunks.Count, 2);
    // A voice keeps its own number as its channel: with voice 0 muted, the first chunk is still on
    // channel 1.
    EXPECT_EQ(chunks.Data[0][1], 0xC1);
    EXPECT_EQ(chunks.Data[1][1], 0xC2);

    VoiceNotes noiseOnly;
    noiseOnly[3].push_back({4, 10, 0});
    file = BuildMIDI(Voices(noiseOnly));
    // One noise voice makes two chunks, channel 3 with instrument 6 for periodic noise and channel
    // 4 with instrument 122 for white noise.
    EXPECT_EQ(file[11], 2);
    chunks = ReadChunks(file);
    ASSERT_EQ(chunks.Count, 2);
    EXPECT_EQ(chunks.Data[0][1], 0xC3);
    EXPECT_EQ(chunks.Data[0][2], 6);
    EXPECT_EQ(chunks.Data[1][1], 0xC4);
    EXPECT_EQ(chunks.Data[1][2], 122);
    // Channel 4 sets volume and legato first.
    EXPECT_EQ((Bytes(chunks.Data[1].begin() + 3, chunks.Data[1].begin() + 11)),
              (Bytes{0x00, 0xB4, 0x07, 0x7F, 0x00, 0xB4, 0x44, 0x7F}));
}

// The note-on key and velocity of the first note in a noise chunk (after its fixed events).
std::pair<int, int> FirstNoiseNote(const Bytes &chunk, bool white) {
    // Skipped are 3 bytes for the instrument, 8 for the controllers of the white chunk, 8 for the
    // silent opening note and 2 for the delta and status of the note-on. The key is therefore at
    // 21 in the white chunk and at 13 in the periodic one.
    const size_t at = white ? 3 + 8 + 8 + 2 : 3 + 8 + 2;
    return {chunk[at], chunk[at + 1]};
}

TEST(MidiBuilderTest, NoiseNotesSoundInTheirKindsChunkAndRestInTheOther) {
    VoiceNotes notes;
    notes[3].push_back({0, 10, 0}); // periodic, divisor 2330
    auto chunks = ReadChunks(BuildMIDI(Voices(notes)));
    EXPECT_EQ(FirstNoiseNote(chunks.Data[0], false), std::make_pair(70, 127));
    // The other chunk gets a rest, written as key 0 at velocity 0, so both chunks keep the same
    // time.
    EXPECT_EQ(FirstNoiseNote(chunks.Data[1], true), std::make_pair(0, 0));
    notes[3][0] = {6, 10, 15}; // white, divisor 583
    chunks = ReadChunks(BuildMIDI(Voices(notes)));
    EXPECT_EQ(FirstNoiseNote(chunks.Data[0], false), std::make_pair(0, 0));
    // Attenuation 15 gives velocity 0, as a rest has, so here the key of 30 is what tells the note
    // from a rest.
    EXPECT_EQ(FirstNoiseNote(chunks.Data[1], true), std::make_pair(30, 0));
}

TEST(MidiBuilderTest, NoisePitchThreeFollowsToneTrackTwoAtTheNoteEnd) {
    VoiceNotes notes;
    notes[2] = {{100, 10, 0}, {1000, 10, 0}};
    notes[3] = {{7, 15, 0}};
    // A note still answers for the tick on which it ends: at 10 the divisor is 100, though the
    // second note starts there. Tick 21 lies past the 20 ticks of the track and gives 0.
    EXPECT_EQ(FreqDivAtTime(notes[2], 15), 1000);
    EXPECT_EQ(FreqDivAtTime(notes[2], 10), 100);
    EXPECT_EQ(FreqDivAtTime(notes[2], 0), 100);
    EXPECT_EQ(FreqDivAtTime(notes[2], 21), 0);
    // Tone track 2 muted still gives the pitch; white noise of divisor 1000: key 120 - 80 = 40.
    auto chunks = ReadChunks(BuildMIDI(Voices(notes, {false, false, true, false})));
    ASSERT_EQ(chunks.Count, 2);
    // The noise note lasts 15 ticks and takes its pitch from its end, where track 2 plays 1000;
    // its start would have given 100.
    EXPECT_EQ(FirstNoiseNote(chunks.Data[1], true).first, 40);
    // Past the end of track 2 the divisor is 0 and the last key (0, from the periodic chunk's
    // rest) is used again.
    notes[3] = {{7, 30, 0}};
    chunks = ReadChunks(BuildMIDI(Voices(notes, {false, false, true, false})));
    EXPECT_EQ(FirstNoiseNote(chunks.Data[1], true).first, 0);
}

TEST(MidiBuilderTest, RestsAndZeroDurationsKeepTheirTime) {
    VoiceNotes notes;
    notes[0] = {{0, 12, 0}, {100, 0, 0}};
    const auto chunks = ReadChunks(BuildMIDI(Voices(notes)));
    const Bytes &track = chunks.Data[0];
    // The notes start at byte 11, after the instrument and the silent opening note. The rest
    // becomes a note of key 0 and velocity 0 that lasts 12 ticks, and the zero-duration note is
    // switched off with a delta of 0.
    EXPECT_EQ((Bytes(track.begin() + 11, track.begin() + 25)),
              (Bytes{0x00, 0x90, 0, 0, 12, 0x80, 0, 0, 0x00, 0x90, 85, 127, 0x00, 0x80}));
    // Three instrument bytes, two silent notes and the end mark make 23, and each of the two notes
    // adds 8. Leaving out the zero-duration note would give 31 instead of 39.
    EXPECT_EQ(track.size(), 23u + 8 + 8);
}

TEST(MidiBuilderTest, MidiFormattedResources) {
    // The start value of -1 shows that the call sets the length even when there is nothing to
    // play.
    float length = -1;
    const Bytes empty = {'M',  'T', 'h', 'd', 0,   0, 0, 6, 0, 1, 0,    1,    0,
                         0x1E, 'M', 'T', 'r', 'k', 0, 0, 0, 4, 0, 0xFF, 0x2F, 0};
    EXPECT_EQ(BuildMIDIFromMIDIFormat(Bytes{0x02, 0x00, 0xFC}, length), empty);
    EXPECT_EQ(length, 0);
    // Data that stops without the 0xFC byte gives the same empty track of just an end mark.
    EXPECT_EQ(BuildMIDIFromMIDIFormat(Bytes{0x02, 0x00}, length), empty);

    struct Case {
        Bytes Resource;
        Bytes Track;
        float Seconds;
    };
    // The two leading bytes are not part of the track. Seconds are the written deltas at 60 ticks
    // a second: 0x1E is 30 ticks, or 0.5. The delta of a dropped event is not counted, so the
    // system exclusive case stays at 1 tick although 0x02 follows it.
    const Case cases[] = {
        {{2, 0, 0x00, 0x90, 0x3C, 0x7F, 0x1E, 0x80, 0x3C, 0x00, 0xFC},
         {0x00, 0x90, 0x3C, 0x7F, 0x1E, 0x80, 0x3C, 0x00},
         0.5f},
        // Running status.
        {{2, 0, 0x00, 0x90, 0x3C, 0x7F, 0x1E, 0x3C, 0x00, 0xFC},
         {0x00, 0x90, 0x3C, 0x7F, 0x1E, 0x3C, 0x00},
         0.5f},
        // A delta of 200 becomes two bytes.
        {{2, 0, 0xC8, 0xC0, 0x05}, {0x81, 0x48, 0xC0, 0x05}, 200 / 60.0f},
        // A timing-clock delta ends the data.
        {{2, 0, 0x00, 0xC0, 0x05, 0xF8, 0x90, 0x3C}, {0x00, 0xC0, 0x05}, 0},
        // System exclusive is written with its length; running status starts again after it.
        {{2, 0, 0x00, 0x90, 0x3C, 0x7F, 0x01, 0xF0, 0x7E, 0x09, 0xF7, 0x02, 0x3C, 0x00},
         {0x00, 0x90, 0x3C, 0x7F, 0x01, 0xF0, 0x03, 0x7E, 0x09, 0xF7},
         1 / 60.0f},
        // A system common message is left out, its delta carried; running status is cancelled.
        {{2, 0, 0x00, 0x90, 0x3C, 0x7F, 0x05, 0xF2, 0x01, 0x02, 0x03, 0x80, 0x3C, 0x00},
         {0x00, 0x90, 0x3C, 0x7F, 0x08, 0x80, 0x3C, 0x00},
         8 / 60.0f},
        // A real-time status is left out and keeps running status.
        {{2, 0, 0x00, 0x90, 0x3C, 0x7F, 0x05, 0xFE, 0x03, 0x3C, 0x00},
         {0x00, 0x90, 0x3C, 0x7F, 0x08, 0x3C, 0x00},
         8 / 60.0f},
        // Unfinished events at the end are dropped: inside an event, after a delta, in a sysex.
        {{2, 0, 0x00, 0xC0, 0x05, 0x00, 0x90, 0x3C}, {0x00, 0xC0, 0x05}, 0},
        {{2, 0, 0x00, 0xC0, 0x05, 0x07}, {0x00, 0xC0, 0x05}, 0},
        {{2, 0, 0x00, 0xC0, 0x05, 0x00, 0xF0, 0x01, 0x02}, {0x00, 0xC0, 0x05}, 0},
        // A data byte with no status is read as a delta.
        {{2, 0, 0x03, 0x04, 0xC0, 0x05}, {0x07, 0xC0, 0x05}, 7 / 60.0f},
    };
    for (const auto &c : cases) {
        const auto file = BuildMIDIFromMIDIFormat(c.Resource, length);
        Bytes track = c.Track;
        // The expected tracks leave out the end mark, which is added here for every case.
        track.insert(track.end(), {0x00, 0xFF, 0x2F, 0x00});
        // The 22 bytes are the 14-byte MThd chunk and the 8-byte header of the single track.
        ASSERT_EQ(file.size(), 22 + track.size());
        EXPECT_EQ(Bytes(file.begin() + 22, file.end()), track);
        EXPECT_EQ(file[21], track.size());
        EXPECT_FLOAT_EQ(length, c.Seconds);
    }
}

TEST(MidiBuilderTest, WavHeaderCountsTheSampleBytes) {
    Bytes resource(54 + 1000, 0x80);
    resource[0] = 1;
    // The samples start at byte 54 of the resource. This one differs from the 0x80 of the rest, so
    // finding it at wav[44] proves where copying began.
    resource[54] = 0x11;
    const auto wav = BuildWAV(resource);
    ASSERT_EQ(wav.size(), 1044u);
    auto le32 = [&](size_t at) {
        return uint32_t(wav[at]) | uint32_t(wav[at + 1]) << 8 | uint32_t(wav[at + 2]) << 16 |
               uint32_t(wav[at + 3]) << 24;
    };
    EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
    // The RIFF size leaves out its own 8-byte chunk header: 1044 - 8 = 1036.
    EXPECT_EQ(le32(4), 1036u);
    EXPECT_EQ(std::string(wav.begin() + 8, wav.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(le32(16), 16u);
    // The fields are PCM, one channel, 8000 samples a second (0x1F40), 8000 bytes a second, one
    // byte a frame and 8 bits a sample.
    EXPECT_EQ((Bytes(wav.begin() + 20, wav.begin() + 36)),
              (Bytes{1, 0, 1, 0, 0x40, 0x1F, 0, 0, 0x40, 0x1F, 0, 0, 1, 0, 8, 0}));
    EXPECT_EQ(std::string(wav.begin() + 36, wav.begin() + 40), "data");
    EXPECT_EQ(le32(40), 1000u);
    EXPECT_EQ(wav[44], 0x11);

    // An odd count gets a pad byte counted in the RIFF size; a short resource gives no samples.
    const auto odd = BuildWAV(Bytes(54 + 3, 0));
    // 44 header bytes, 3 samples and 1 pad byte make 48. The RIFF size is 48 - 8 = 40, while the
    // data chunk still says 3.
    EXPECT_EQ(odd.size(), 48u);
    EXPECT_EQ(odd[4], 40);
    EXPECT_EQ(odd[40], 3);
    const auto shortWav = BuildWAV(Bytes(20, 1));
    // 20 bytes do not even fill the 54 before the samples, so the file is the bare 44-byte header
    // with a data size of 0.
    EXPECT_EQ(shortWav.size(), 44u);
    EXPECT_EQ(shortWav[4], 36);
    EXPECT_EQ(shortWav[40], 0);
}

} // namespace
} // namespace halvex
