// Every sound of the sample games: decoding, encoding back to the same bytes, the script round
// trip, and MIDI and WAV files that an independent parser accepts.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "halvex/game.h"
#include "halvex/sound.h"
#include "sounds/midi_builder.h"
#include "sounds/sound_codec.h"
#include "support/test_support.h"

namespace halvex {
namespace {

using Bytes = std::vector<uint8_t>;

Bytes BytesOf(AGISound &sound) {
    // The raw data is cut to Size(), so bytes beyond the stored sound cannot spoil the comparison
    // with the encoder's output.
    auto bytes = sound.AllData();
    bytes.resize(static_cast<size_t>(sound.Size()));
    return bytes;
}

// The notes of a sound's tracks as values.
VoiceNotes NotesOf(AGISound &sound) {
    VoiceNotes voices;
    // A track without notes leaves an empty voice at its index, so voices always line up with
    // track numbers when two results are compared.
    for (int t = 0; t < 4; ++t)
        for (const auto &note : sound.Track(t)->Notes()->NewEnum())
            voices[t].push_back({note->FreqDivisor(), note->Duration(), note->Attenuation()});
    return voices;
}

// The track count expected in an exported MIDI file. Muted and empty tracks add nothing, and track
// 3 counts twice: four playing tracks give 1 + 1 + 1 + 2 = 5. A sound with nothing to play still
// expects one track.
int PlayingMidiTracks(AGISound &sound) {
    int tracks = 0;
    for (int t = 0; t < 4; ++t) {
        auto track = sound.Track(t);
        if (!track->Muted() && track->Notes()->Count() > 0)
            tracks += t == 3 ? 2 : 1;
    }
    return tracks == 0 ? 1 : tracks;
}

// A Python interpreter that has mido, or "" when there is none.
std::string PythonWithMido() {
    // The fixed path is tried before the one found through PATH. A missing interpreter and a
    // failed import both give a nonzero status, so either moves on to the next candidate.
    for (const char *python : {"/usr/bin/python3", "python3"})
        if (std::system((std::string(python) + " -c 'import mido' >/dev/null 2>&1").c_str()) == 0)
            return python;
    return "";
}

// Runs the independent checker over a manifest; skips the test when mido is missing.
void CheckWithParser(const std::filesystem::path &manifest) {
    // GTEST_SKIP returns from this helper only, not from the calling test, so callers make this
    // their last step.
    const std::string python = PythonWithMido();
    if (python.empty())
        GTEST_SKIP() << "python3-mido is not installed: exported files not checked by a parser";
    // The script is looked up beside this source file, not in the working directory.
    const auto script = std::filesystem::path(__FILE__).parent_path() / "check_sound_files.py";
    const std::string command = python + " '" + script.string() + "' '" + manifest.string() + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
}

TEST(SoundFilesParseTest, MidiFormattedAndSampledOutputsAreStandardFiles) {
    test::TempDir out;
    std::ofstream manifest(out.path() / "manifest.txt");
    const Bytes resources[] = {
        {2, 0, 0xFC},
        {2,    0,    0x00, 0x90, 0x3C, 0x7F, 0xC8, 0x3C, 0x00, 0x00, 0xF0, 0x7E, 0xF7, 0x05, 0x90,
         0x40, 0x40, 0x03, 0xF2, 0x01, 0x02, 0x04, 0x80, 0x40, 0x00, 0x01, 0xFE, 0x00, 0xF0, 0x01},
        {2, 0, 0x00, 0xF1, 0x01, 0x00, 0xC3, 0x10, 0x02, 0xB3, 0x07, 0x64, 0x02, 0x90},
    };
    int n = 0;
    for (const auto &resource : resources) {
        // The builder fills in length through a reference; it becomes the duration that the
        // checker expects for the file.
        float length = 0;
        const auto file = out.path() / ("m" + std::to_string(n++) + ".mid");
        test::WriteFileBytes(file, BuildMIDIFromMIDIFormat(resource, length));
        manifest << "midi\t" << file.string() << "\t1\t" << length << "\n";
    }
    for (size_t samples : {0, 1, 1000}) {
        // A resource is 54 bytes plus its samples, so sizes 54, 55 and 1054 are tried. The first
        // must give a valid WAV file even with no samples.
        Bytes resource(54 + samples, 0x80);
        const auto file = out.path() / ("w" + std::to_string(samples) + ".wav");
        test::WriteFileBytes(file, BuildWAV(resource));
        manifest << "wav\t" << file.string() << "\t" << samples << "\n";
    }
    // Closing flushes the manifest; the checker runs as another process and would otherwise read a
    // partial list.
    manifest.close();
    CheckWithParser(out.path() / "manifest.txt");
}

class SampleSoundsTest : public ::testing::TestWithParam<const char *> {};

TEST_P(SampleSoundsTest, EverySoundRoundTripsAndExportsValidFiles) {
    test::TempDir temp;
    test::TempDir out;
    HALVEX_COPY_GAME_OR_SKIP(GetParam(), temp.path());
    AGIGame game;
    // Declared after the game and the folders, so it is destroyed first: the game closes before
    // its folder goes, also when an ASSERT leaves the test early.
    struct Closer {
        AGIGame &Game;
        ~Closer() {
            if (Game.GameLoaded())
                Game.CloseGame();
        }
    } closer{game};
    // Error 636 is the one accepted here, and the test goes on to use the game after it. Any other
    // number ends the test.
    try {
        game.OpenGameDIR(temp.dir());
    } catch (const AGIError &e) {
        ASSERT_EQ(e.Number(), LibErrorNumber(636)) << e.Description();
    }
    auto sounds = game.Sounds();
    ASSERT_GT(sounds->Count(), 0);
    std::ofstream manifest(out.path() / "manifest.txt");
    int pcSounds = 0;
    for (const auto &sound : sounds->NewEnum()) {
        SCOPED_TRACE("sound " + std::to_string(sound->Number()));
        sound->Load();
        const Bytes bytes = BytesOf(*sound);
        const std::string base = out.dir() + "s" + std::to_string(sound->Number());
        // Format 2 has no notes to round-trip, so it is only exported as WAV. A resource of 1054
        // bytes must yield 1000 samples. The sound is unloaded here because continue skips the
        // call at the end of the loop.
        if (sound->SndFormat() == 2) {
            sound->Export(base + ".wav", sfWAV);
            manifest << "wav\t" << base << ".wav\t" << bytes.size() - 54 << "\n";
            sound->Unload();
            continue;
        }
        if (sound->SndFormat() == 1) {
            ++pcSounds;
            // Three views of one sound must agree: the decoded bytes, the notes on the object's
            // tracks, and the bytes encoded again from the decoded notes.
            const auto decoded = DecodeSound(bytes);
            ASSERT_EQ(decoded.ErrorId, 0);
            EXPECT_EQ(decoded.Voices, NotesOf(*sound));
            EXPECT_EQ(EncodeSound(decoded.Voices), bytes);

            // The script is imported into a separate sound that belongs to no game, so nothing can
            // be taken over from the original. Instruments are compared for tracks 0 to 2 only.
            sound->Export(base + ".ass", sfScript);
            AGISound back;
            back.Import(base + ".ass");
            EXPECT_EQ(NotesOf(back), decoded.Voices);
            EXPECT_EQ(BytesOf(back), bytes);
            for (int t = 0; t < 3; ++t)
                EXPECT_EQ(back.Track(t)->Instrument(), sound->Track(t)->Instrument());
        }
        sound->Export(base + ".mid", sfMIDI);
        const float length = sound->Length();
        // Format 1 files are expected to last 8/60 s longer than Length(): 2 s becomes about 2.13
        // s. If the result is no more than 8/60 s, as for a format 1 sound of length 0, the
        // manifest expects 16/60 s instead.
        const double seconds = length + (sound->SndFormat() == 1 ? 8.0 / 60 : 0);
        manifest << "midi\t" << base << ".mid\t"
                 << (sound->SndFormat() == 1 ? PlayingMidiTracks(*sound) : 1) << "\t"
                 << (seconds > 8.0 / 60 ? seconds : 16.0 / 60) << "\n";
        sound->Unload();
    }
    manifest.close();
    // Without this check a game holding no format 1 sound would pass with the codec and script
    // checks never run.
    EXPECT_GT(pcSounds, 0);

    CheckWithParser(out.path() / "manifest.txt");
}

// The whole test runs once for each game name, with its own temporary folders.
INSTANTIATE_TEST_SUITE_P(Games, SampleSoundsTest, ::testing::Values("demoquest", "ocanada"));

} // namespace
} // namespace halvex
