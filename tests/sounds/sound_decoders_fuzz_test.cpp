// Thousands of random and mutated sound resources and scripts through the decoders and the sound
// class: no crash, no hang, and output bounded by the input.

#include <gtest/gtest.h>

#include <random>

#include "halvex/sound.h"
#include "sounds/midi_builder.h"
#include "sounds/sound_codec.h"
#include "sounds/sound_script.h"
#include "storage/resource_impl.h"
#include "support/test_support.h"

namespace halvex {
namespace {

using Bytes = std::vector<uint8_t>;

// A valid resource with the odd values in it: a silent rest, the longest duration, a zero
// duration, and a noise note whose pitch follows tone track 2.
Bytes Seed() {
    VoiceNotes voices;
    voices[0] = {{254, 30, 3}, {0, 10, 15}, {1023, 200, 0}};
    voices[1] = {{100, 65535, 7}};
    voices[2] = {{381, 5, 2}, {508, 0, 1}};
    voices[3] = {{7, 20, 0}, {2, 15, 4}};
    return EncodeSound(voices);
}

Bytes Mutate(Bytes bytes, std::mt19937 &rng) {
    std::uniform_int_distribution<int> kind(0, 3), byte(0, 255);
    // One to six edits are made, each overwriting, inserting or removing a byte or cutting the end
    // off.
    const int edits = 1 + static_cast<int>(rng() % 6);
    for (int e = 0; e < edits; ++e) {
        // The test for empty keeps the remainder from dividing by zero. Later edits can meet an
        // empty vector because a cut at 0 removes everything.
        const size_t at = bytes.empty() ? 0 : rng() % bytes.size();
        switch (kind(rng)) {
        case 0:
            if (!bytes.empty())
                bytes[at] = static_cast<uint8_t>(byte(rng));
            break;
        case 1:
            bytes.insert(bytes.begin() + static_cast<long>(at), static_cast<uint8_t>(byte(rng)));
            break;
        case 2:
            if (!bytes.empty())
                bytes.erase(bytes.begin() + static_cast<long>(at));
            break;
        default:
            // at is below the size, so this shortens the data and never grows it.
            bytes.resize(at);
            break;
        }
    }
    return bytes;
}

TEST(SoundDecodersFuzzTest, RandomAndMutatedResources) {
    // The fixed seed repeats the same inputs on every run of a build, so a failure can be
    // reproduced.
    std::mt19937 rng(1234);
    const Bytes seed = Seed();
    for (int i = 0; i < 6000; ++i) {
        Bytes bytes;
        if (i % 3 == 0) {
            bytes.resize(rng() % 96);
            for (auto &b : bytes)
                b = static_cast<uint8_t>(rng());
            // Half of the random inputs get a believable start, 8 or 2 followed by 0, so they get
            // further into the decoders: round 0 gets 8, round 6 gets 2 and round 3 stays fully
            // random.
            if (bytes.size() >= 2 && i % 2 == 0) {
                bytes[0] = static_cast<uint8_t>(i % 4 == 0 ? 8 : 2);
                bytes[1] = 0;
            }
        } else {
            bytes = Mutate(seed, rng);
        }
        const auto decoded = DecodeSound(bytes);
        size_t notes = 0;
        for (const auto &voice : decoded.Voices)
            notes += voice.size();
        // A record takes 5 bytes, so even four voices laid over the same data give at most 4/5 of
        // a note for each byte.
        ASSERT_LE(notes, bytes.size());
        // The MIDI voices point into decoded, which stays alive until the file is built.
        if (decoded.ErrorId == 0) {
            std::array<MidiVoice, 4> voices;
            for (size_t t = 0; t < 4; ++t)
                voices[t] = {false, 80, &decoded.Voices[t]};
            const auto midi = BuildMIDI(voices);
            // A note-on and note-off with the longest deltas fit in 12 bytes. The factor 2 is for
            // noise notes, which are written to two chunks, and the 200 covers the fixed parts.
            ASSERT_LE(midi.size(), 200 + 2 * 12 * notes);
        }
        float length = 0;
        const auto midi = BuildMIDIFromMIDIFormat(bytes, length);
        // 26 bytes is the size of an empty file. The factor 2 leaves room for deltas of 128 and
        // more, which grow from one byte to two.
        ASSERT_LE(midi.size(), 26 + 2 * bytes.size());
        ASSERT_GE(length, 0);
        // The 45 is the 44-byte header and one possible pad byte.
        ASSERT_LE(BuildWAV(bytes).size(), 45 + bytes.size());
    }
}

TEST(SoundDecodersFuzzTest, RandomAndMutatedScripts) {
    ScriptSound sound;
    sound.Description = "seed";
    sound.Tracks[0].Notes = {{254, 30, 3}, {5, 1, 1}};
    sound.Tracks[3].Notes = {{6, 10, 0}, {3, 60, 15}};
    const std::string seed = WriteSoundScript(sound);
    // Random text is drawn from characters that scripts use, so that it more often gets past the
    // first checks of the reader.
    const std::string alphabet = "0123456789,.=#-+ \r\nafpwAFPWtonenoiseTPQNkey";
    std::mt19937 rng(99);
    int read = 0;
    for (int i = 0; i < 6000; ++i) {
        std::string text;
        if (i % 4 == 0) {
            text.resize(rng() % 200);
            for (auto &c : text)
                c = alphabet[rng() % alphabet.size()];
        } else {
            const Bytes mutated = Mutate(Bytes(seed.begin(), seed.end()), rng);
            text.assign(mutated.begin(), mutated.end());
        }
        // A refused script is a valid outcome. An accepted one must give the same notes after
        // being written and read again.
        if (auto result = ReadSoundScript(text, ScriptSound{})) {
            ++read;
            size_t notes = 0;
            for (const auto &track : result->Tracks)
                notes += track.Notes.size();
            ASSERT_LE(notes, text.size());
            const auto again = ReadSoundScript(WriteSoundScript(*result), ScriptSound{});
            ASSERT_TRUE(again);
            for (size_t t = 0; t < 4; ++t)
                ASSERT_EQ(again->Tracks[t].Notes, result->Tracks[t].Notes);
        }
    }
    // Guards the test itself: if nearly all texts were refused, the checks inside the loop would
    // hardly run.
    EXPECT_GT(read, 100);
}

TEST(SoundDecodersFuzzTest, MutatedFilesThroughTheSoundClass) {
    test::TempDir dir;
    std::mt19937 rng(7);
    const Bytes seed = Seed();
    for (int i = 0; i < 500; ++i) {
        const Bytes bytes = Mutate(seed, rng);
        test::WriteFileBytes(dir.path() / "f.snd", bytes);
        AGISound sound;
        ImplOf(*sound.Resource()).ResFile(dir.dir() + "f.snd");
        ImplOf(*sound.Resource()).Unload();
        // AGIError is an accepted answer to damaged data, while another kind of exception or a
        // crash fails the test.
        try {
            sound.Load();
            (void)sound.MIDIData();
            (void)sound.Length();
            sound.Export(dir.dir() + "f.ass", sfUndefined);
        } catch (const AGIError &) {
        }
        // The import has its own try block, so it runs even when loading or exporting the same
        // file has just failed.
        try {
            AGISound other;
            other.Import(dir.dir() + "f.snd");
        } catch (const AGIError &) {
        }
    }
}

} // namespace
} // namespace halvex
