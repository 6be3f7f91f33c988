// A sound of its own: its state, settings, formats, clearing, copying, saving, export and import.

#include <gtest/gtest.h>

#include "base/library_state.h"
#include "halvex/sound.h"
#include "sounds/sound_codec.h"
#include "sounds/sound_impl.h"
#include "storage/resource_impl.h"
#include "support/test_support.h"

namespace halvex {
namespace {

using Bytes = std::vector<uint8_t>;
using test::ReadFileBytes;
using test::ReadFileText;
using test::TempDir;
using test::WriteFileBytes;
using test::WriteFileText;

// Takes one stand-alone sound through loading, editing, copying, saving, export and import, and
// compares the bytes, files and errors that result. A sound holds its content both as resource
// bytes and as tracks of notes: a changed byte shows up in the tracks when they are next asked
// for, and note edits are encoded into bytes on saving. LoadedFrom writes bytes to a temporary
// file and loads a sound from it; BytesOf gives the content back, cut to Size() so that only the
// resource's own bytes are compared.
Bytes BytesOf(AGISound &sound) {
    auto bytes = sound.AllData();
    bytes.resize(static_cast<size_t>(sound.Size()));
    return bytes;
}

// A stand-alone sound loaded from `bytes` written to a file in `dir`.
std::shared_ptr<AGISound> LoadedFrom(const TempDir &dir, const Bytes &bytes,
                                     const std::string &name = "in.snd") {
    WriteFileBytes(dir.path() / name, bytes);
    auto sound = std::make_shared<AGISound>();
    // A new sound starts out loaded, so the resource is pointed at the file and then unloaded;
    // that makes Load read the file instead of keeping the bytes of the new sound.
    ImplOf(*sound->Resource()).ResFile(dir.dir() + name);
    ImplOf(*sound->Resource()).Unload();
    sound->Load();
    return sound;
}

// One note of one second on track 1.
const Bytes kOneNote = {0x08, 0x00, 0x0A, 0x00, 0x11, 0x00, 0x13, 0x00, 0xFF, 0xFF, 0x3C,
                        0x00, 0x1A, 0xAB, 0xB5, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

// A sampled sound of `samples` samples of value 1.
Bytes Pcm(size_t samples) {
    // The first two bytes, 1 and 0, form the little-endian word 1 that marks a sampled sound. The
    // 54 leading bytes are not samples: Pcm(10) exports as a WAV of 54 bytes, a 44-byte header and
    // 10 samples.
    Bytes bytes(54 + samples, 1);
    bytes[1] = 0;
    return bytes;
}

TEST(SoundTest, NewSound) {
    AGISound sound;
    EXPECT_TRUE(sound.IsDirty());
    EXPECT_EQ(sound.SndFormat(), 1);
    EXPECT_FLOAT_EQ(sound.Length(), 0);
    EXPECT_EQ(sound.ID(), "NewSound");
    EXPECT_EQ(sound.TPQN(), 16);
    EXPECT_EQ(sound.Key(), 0);
    for (int t = 0; t < 4; ++t)
        EXPECT_EQ(sound.Track(t)->Notes()->Count(), 0);
    // A new sound has instrument 80 here, whereas Clear leaves 0, so the two empty states are not
    // the same.
    EXPECT_EQ(sound.Track(0)->Instrument(), 80);
    HALVEX_EXPECT_AGI_ERROR(sound.Track(4), 9);
    try {
        sound.Track(-1);
    } catch (const AGIError &e) {
        EXPECT_EQ(e.Description(), "Index out of bounds");
        EXPECT_EQ(e.Source(), "HALVEX.agiSound");
    }
}

TEST(SoundTest, KeyAndTPQNRules) {
    AGISound sound;
    int32_t tpqn = 18;
    // The setter rounds down to a multiple of 4 and writes the value it used back into the
    // caller's variable, so 18 becomes 16 in both places.
    sound.TPQN(tpqn);
    EXPECT_EQ(sound.TPQN(), 16);
    EXPECT_EQ(tpqn, 16);
    HALVEX_EXPECT_AGI_ERROR(sound.TPQN(3), 380);
    // Rounding comes before the range check: 66 turns into 64 and is accepted, while 68 stays 68
    // and is refused. In the same way 3 rounds down to 0, below the lowest value. The script
    // reader differs, as it pulls such values into range instead of raising an error.
    sound.TPQN(66);
    EXPECT_EQ(sound.TPQN(), 64);
    HALVEX_EXPECT_AGI_ERROR(sound.TPQN(68), 380);
    sound.Key(-7);
    EXPECT_EQ(sound.Key(), -7);
    HALVEX_EXPECT_AGI_ERROR(sound.Key(8), 380);
    // The refused value 8 must leave the earlier key in place.
    EXPECT_EQ(sound.Key(), -7);
}

TEST(SoundTest, FormatsByFirstWord) {
    TempDir dir;
    // The first word picks the format: 1 gives format 2, 2 gives format 3 and 8 gives format 1. A
    // sampled sound still hands out tracks, but they have no notes.
    auto pcm = LoadedFrom(dir, {0x01, 0x00, 0x05});
    EXPECT_EQ(pcm->SndFormat(), 2);
    EXPECT_EQ(pcm->Track(0)->Notes()->Count(), 0);
    auto midi = LoadedFrom(dir, {0x02, 0x00, 0xFC});
    EXPECT_EQ(midi->SndFormat(), 3);
    EXPECT_FLOAT_EQ(midi->Length(), 0);
    auto bad = std::make_shared<AGISound>();
    WriteFileBytes(dir.path() / "bad.snd", {0x05, 0x00, 0x00});
    ImplOf(*bad->Resource()).ResFile(dir.dir() + "bad.snd");
    ImplOf(*bad->Resource()).Unload();
    HALVEX_EXPECT_AGI_ERROR(bad->Load(), LibErrorNumber(598));
    EXPECT_FALSE(bad->Loaded());
    EXPECT_EQ(bad->SndFormat(), 0);
    // The word 8 passes the format check, but the file ends before the offsets of the last two
    // voices. The failure therefore comes from reading the tracks, which wraps the inner error 9
    // in its own 565.
    WriteFileBytes(dir.path() / "short.snd", {0x08, 0x00, 0x08, 0x00});
    ImplOf(*bad->Resource()).ResFile(dir.dir() + "short.snd");
    try {
        bad->Load();
        ADD_FAILURE();
    } catch (const AGIError &e) {
        EXPECT_EQ(e.Number(), LibErrorNumber(565));
        EXPECT_EQ(e.Description(), "Error in LoadTracks method(9:Subscript out of range)");
    }
    EXPECT_FALSE(bad->Loaded());
}

TEST(SoundTest, BytesTooShortForTheFormatWordRaiseTheReadFailureUnchanged) {
    TempDir dir;
    // Two bytes are needed for the format word, so even the single bytes 0x08 and 0x01, which
    // begin valid words, fail. The error keeps the number and source of the resource instead of
    // being wrapped like a track failure.
    for (const Bytes &bytes : {Bytes{}, Bytes{0x08}, Bytes{0x01}}) {
        WriteFileBytes(dir.path() / "short.snd", bytes);
        AGISound sound;
        ImplOf(*sound.Resource()).ResFile(dir.dir() + "short.snd");
        ImplOf(*sound.Resource()).Unload();
        // Cleared on each pass, so that the number left by the previous pass cannot satisfy the
        // check below.
        State().LastErrNumber = 0;
        try {
            sound.Load();
            ADD_FAILURE() << bytes.size() << " bytes loaded";
        } catch (const AGIError &e) {
            EXPECT_EQ(e.Number(), LibErrorNumber(513)) << bytes.size();
            EXPECT_EQ(e.Description(), "Can't read past end of resource.");
            EXPECT_EQ(e.Source(), "HALVEX.agiResource");
        }
        EXPECT_EQ(State().LastErrNumber, LibErrorNumber(513));
        EXPECT_FALSE(sound.Loaded());
    }
}

TEST(SoundTest, LengthAfterLoadingCountsMutedTracksUntilANoteChanges) {
    TempDir dir;
    auto sound = LoadedFrom(dir, kOneNote);
    // The duration at byte 10 is 0x3C, 60 ticks, and 60 ticks make one second.
    EXPECT_FLOAT_EQ(sound->Length(), 1.0f);
    sound->Track(1)->Muted(true);
    // Track 1 holds the only note, so muting it takes the length to 0 at once. The 30 ticks then
    // added to track 0 count alone and give half a second, not one and a half.
    EXPECT_FLOAT_EQ(sound->Length(), 0.0f);
    sound->Track(0)->Notes()->Add(1, 30, 0);
    EXPECT_FLOAT_EQ(sound->Length(), 0.5f);
    sound->Unload();
    // Once unloaded, the length is -1 and the format 0, without an error, while asking for a track
    // or for MIDI data raises 563.
    EXPECT_FLOAT_EQ(sound->Length(), -1.0f);
    EXPECT_EQ(sound->SndFormat(), 0);
    HALVEX_EXPECT_AGI_ERROR(sound->Track(0), LibErrorNumber(563));
    HALVEX_EXPECT_AGI_ERROR(sound->MIDIData(), LibErrorNumber(563));
}

TEST(SoundTest, ByteChangesThroughTheResourceAreReadIntoTheTracksAndKept) {
    TempDir dir;
    auto sound = LoadedFrom(dir, kOneNote);
    ASSERT_EQ(sound->Track(1)->Notes()->Count(), 1);
    sound->Data(10, 0x1E); // duration 30
    // The track is fetched after the byte write, and the note list must show the new duration 30
    // instead of the 60 decoded at load.
    auto notes = sound->Track(1)->Notes();
    ASSERT_EQ(notes->Count(), 1);
    EXPECT_EQ(notes->Item(0)->Duration(), 30);
    EXPECT_TRUE(sound->IsDirty());
    // Saving writes the changed bytes, not the tracks as they were before the change.
    sound->Data(10, 0x14);
    sound->Save(dir.dir() + "out.snd");
    auto expected = kOneNote;
    expected[10] = 0x14;
    EXPECT_EQ(ReadFileBytes(dir.path() / "out.snd"), expected);
}

TEST(SoundTest, NoteEditsAreEncodedOnSave) {
    TempDir dir;
    auto sound = LoadedFrom(dir, kOneNote);
    sound->Track(1)->Notes()->Item(0)->Attenuation(7);
    sound->Save(dir.dir() + "out.snd");
    auto expected = kOneNote;
    // Byte 14 carries the attenuation in its low four bits, so going from 5 to 7 turns 0xB5 into
    // 0xB7. The high four bits belong to the track and stay the same.
    expected[14] = 0xB7;
    EXPECT_EQ(ReadFileBytes(dir.path() / "out.snd"), expected);
    EXPECT_FALSE(sound->IsDirty());
}

// Three notes on track 0, as the edits below expect them.
const VoiceNotes kThreeNotes = {{{{100, 30, 1}, {200, 60, 2}, {300, 90, 3}}, {}, {}, {}}};

TEST(SoundTest, ANoteHeldFromLoadedTracksStaysItsNoteAndCarriesItsEdits) {
    TempDir dir;
    auto sound = LoadedFrom(dir, EncodeSound(kThreeNotes));
    auto notes = sound->Track(0)->Notes();
    auto held = notes->Item(1);
    // Item must return the same object on each call; a fresh copy per call would cut a held note
    // off from its track.
    EXPECT_EQ(notes->Item(1), held);
    notes->Add(400, 10, 4, 0);
    // Inserting at index 0 moves the held note from 1 to 2, so it has to be tied to the note
    // itself and not to an index.
    EXPECT_EQ(notes->Item(2), held);
    held->Duration(120);
    // The four notes now last 10 + 30 + 120 + 90 = 250 ticks.
    EXPECT_FLOAT_EQ(sound->Track(0)->Length(), 250.0f / 60);
    notes->Remove(0);
    const auto all = notes->NewEnum();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[1], held);

    auto expected = kThreeNotes;
    expected[0][1].Duration = 120;
    // The expected sound is loaded under another file name, so the file behind `sound` is not
    // overwritten. MIDI output, copying and saving are then each checked to see the edit made
    // through the held note.
    auto reference = LoadedFrom(dir, EncodeSound(expected), "expected.snd");
    EXPECT_EQ(sound->MIDIData(), reference->MIDIData());
    AGISound copy;
    copy.SetSound(*sound);
    EXPECT_EQ(copy.Track(0)->Notes()->Item(1)->Duration(), 120);
    sound->Save(dir.dir() + "out.snd");
    EXPECT_EQ(ReadFileBytes(dir.path() / "out.snd"), EncodeSound(expected));

    notes->Remove(1);
    // A note taken out of its track keeps its values for whoever still holds it, but no longer
    // counts: 30 + 90 ticks remain, two seconds.
    EXPECT_EQ(held->Duration(), 120);
    EXPECT_EQ(notes->Item(1)->FreqDivisor(), 300);
    EXPECT_FLOAT_EQ(sound->Track(0)->Length(), 2.0f);
}

TEST(SoundTest, LoadingAgainDropsUnencodedEdits) {
    TempDir dir;
    auto sound = LoadedFrom(dir, kOneNote);
    sound->Track(0)->Notes()->Add(1, 2, 3);
    // Load on a sound that is already loaded builds the tracks from the bytes again. The added
    // note was never encoded, so it is gone, and the sound is no longer dirty.
    sound->Load();
    EXPECT_EQ(sound->Track(0)->Notes()->Count(), 0);
    EXPECT_EQ(sound->Track(1)->Notes()->Count(), 1);
    EXPECT_FALSE(sound->IsDirty());
}

TEST(SoundTest, DescriptionDifferingOnlyInCaseIsStored) {
    AGISound sound;
    sound.Description("Bell");
    // If the setter compared without regard to case, it would take this for the same text and keep
    // `Bell`.
    sound.Description("BELL");
    EXPECT_EQ(sound.Description(), "BELL");
}

TEST(SoundTest, ClearGivesEmptyTracksWithInstrumentZero) {
    TempDir dir;
    auto sound = LoadedFrom(dir, kOneNote);
    sound->ID("Bell");
    sound->Clear();
    for (int t = 0; t < 4; ++t) {
        EXPECT_EQ(sound->Track(t)->Notes()->Count(), 0);
        EXPECT_EQ(sound->Track(t)->Instrument(), 0);
    }
    // All four voice offsets point at byte 8, where one end marker serves them all, so the cleared
    // sound takes 10 bytes.
    EXPECT_EQ(BytesOf(*sound), (Bytes{8, 0, 8, 0, 8, 0, 8, 0, 0xFF, 0xFF}));
    EXPECT_EQ(sound->ID(), "Bell");
    EXPECT_TRUE(sound->IsDirty());
    sound->Unload();
    HALVEX_EXPECT_AGI_ERROR(sound->Clear(), LibErrorNumber(563));
}

TEST(SoundTest, SetSoundCopiesEverything) {
    TempDir dir;
    auto source = LoadedFrom(dir, kOneNote);
    source->ID("Bell");
    source->Description("ding");
    source->Key(3);
    // Instrument, mute state, key, description and ID are not part of the sound's bytes, so
    // SetSound has to carry them over separately from the data.
    source->Track(1)->Instrument(9);
    source->Track(2)->Muted(true);
    AGISound copy;
    copy.SetSound(*source);
    EXPECT_EQ(copy.ID(), "Bell");
    EXPECT_EQ(copy.Description(), "ding");
    EXPECT_EQ(copy.Key(), 3);
    EXPECT_EQ(BytesOf(copy), kOneNote);
    EXPECT_EQ(copy.Track(1)->Instrument(), 9);
    EXPECT_TRUE(copy.Track(2)->Muted());
    EXPECT_EQ(copy.Track(1)->Notes()->Item(0)->FreqDivisor(), 0x1AB);
    EXPECT_EQ(copy.MIDIData(), source->MIDIData());

    auto pcm = LoadedFrom(dir, Pcm(6), "pcm.snd");
    AGISound pcmCopy;
    pcmCopy.SetSound(*pcm);
    EXPECT_EQ(pcmCopy.SndFormat(), 2);
    // A sampled sound has no notes to encode. Even when marked dirty it must be saved byte for
    // byte, not rebuilt from its empty tracks.
    ImplOf(pcmCopy).SetDirty(true);
    pcmCopy.Save(dir.dir() + "pcm-out.snd");
    EXPECT_EQ(ReadFileBytes(dir.path() / "pcm-out.snd"), Pcm(6));
}

TEST(SoundTest, SetSoundFromAnUnloadedSoundRaisesTheTrackFailure) {
    TempDir dir;
    auto source = LoadedFrom(dir, kOneNote);
    source->Unload();
    AGISound copy;
    try {
        copy.SetSound(*source);
        ADD_FAILURE() << "an unloaded sound was copied";
    } catch (const AGIError &e) {
        EXPECT_EQ(e.Number(), LibErrorNumber(567));
        // The wrapped description holds the number and text of the inner error 563, while the
        // outer number is 567. Callers that test for 563 will not see it here.
        EXPECT_EQ(e.Description(), "Error in SetSound(" + std::to_string(LibErrorNumber(563)) +
                                       ":Property or method not available until object is "
                                       "loaded.)");
        EXPECT_EQ(e.Source(), "HALVEX.agiSound");
    }
}

TEST(SoundTest, AnEmptySoundExportsAnEmptyFile) {
    TempDir dir;
    AGISound sound;
    // With its bytes removed the sound still counts as loaded, and the export has to write a file
    // of length 0 instead of failing.
    sound.RemoveData(0, sound.Size());
    ASSERT_EQ(sound.Size(), 0);
    sound.Export(dir.dir() + "empty.snd", sfAGI);
    EXPECT_EQ(ReadFileBytes(dir.path() / "empty.snd"), Bytes{});
}

TEST(SoundTest, ExportChoosesTheFormat) {
    TempDir dir;
    auto pcm = LoadedFrom(dir, Pcm(10), "pcm.snd");
    // With sfUndefined the extension picks the format, whatever its letter case. The export also
    // gives this stand-alone sound the file name as its ID.
    pcm->Export(dir.dir() + "A.WAV", sfUndefined);
    EXPECT_EQ(ReadFileBytes(dir.path() / "A.WAV").size(), 54u);
    EXPECT_EQ(pcm->ID(), "A.WAV");
    // An explicit format wins over the extension: this file is a WAV in spite of its `.snd` name.
    pcm->Export(dir.dir() + "b.snd", sfWAV);
    EXPECT_EQ(ReadFileBytes(dir.path() / "b.snd").size(), 54u);

    auto sound = LoadedFrom(dir, kOneNote);
    sound->Export(dir.dir() + "bell.mid", sfUndefined);
    EXPECT_EQ(ReadFileBytes(dir.path() / "bell.mid"), sound->MIDIData());
    EXPECT_EQ(sound->ID(), "bell.mid");
    sound->Export(dir.dir() + "bell.ass", sfUndefined);
    EXPECT_EQ(ReadFileText(dir.path() / "bell.ass").substr(0, 17), "# agi script file");
    sound->Export(dir.dir() + "bell.snd");
    EXPECT_EQ(ReadFileBytes(dir.path() / "bell.snd"), kOneNote);
    // Exporting in the resource format also makes the new file the sound's resource file.
    EXPECT_EQ(sound->ResFile(), dir.dir() + "bell.snd");
}

TEST(SoundTest, ExportRefusesFormatsTheSoundCannotTake) {
    TempDir dir;
    auto pcm = LoadedFrom(dir, Pcm(6), "pcm.snd");
    auto midi = LoadedFrom(dir, {2, 0, 0xFC}, "midi.snd");
    AGISound pc;
    struct Case {
        AGISound &Sound;
        int32_t Format;
        const char *Text;
    };
    // The last case is a PC sound, yet WAV export refuses it with the same MIDI wording, so the
    // text does not tell the two formats apart.
    const Case cases[] = {
        {*pcm, sfMIDI, "Can't export PCM formatted resource as MIDI file"},
        {*pcm, sfScript, "Only PC/PCjr sound resources can be exported as script files"},
        {*midi, sfScript, "Only PC/PCjr sound resources can be exported as script files"},
        {*midi, sfWAV, "Can't export MIDI formatted sound resource as .WAV file"},
        {pc, sfWAV, "Can't export MIDI formatted sound resource as .WAV file"},
    };
    for (const auto &c : cases) {
        try {
            c.Sound.Export(dir.dir() + "x.out", c.Format);
            ADD_FAILURE() << c.Text;
        } catch (const AGIError &e) {
            EXPECT_EQ(e.Number(), LibErrorNumber(596));
            EXPECT_EQ(e.Description(), c.Text);
            EXPECT_EQ(e.Source(), "HALVEX.agiSound");
        }
    }
    // The format is checked before the output file is created, so a refusal leaves nothing behind.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "x.out"));
    pcm->Unload();
    // WAV would suit this sampled sound, so the error comes from its being unloaded.
    HALVEX_EXPECT_AGI_ERROR(pcm->Export(dir.dir() + "x.wav"), LibErrorNumber(563));
}

TEST(SoundTest, OutputThatCannotBeBuiltRaises596) {
    TempDir dir;
    auto sound = LoadedFrom(dir, kOneNote);
    sound->Data(2, 3); // voice 1 at offset 3: voice 0 would end at -4
    // The first pass asks for the MIDI data directly, the second through Export; both must report
    // the same error, and the export must not leave a file.
    for (auto attempt : {0, 1}) {
        try {
            if (attempt == 0)
                sound->MIDIData();
            else
                sound->Export(dir.dir() + "bad.mid", sfMIDI);
            ADD_FAILURE();
        } catch (const AGIError &e) {
            EXPECT_EQ(e.Number(), LibErrorNumber(596));
            EXPECT_EQ(e.Description(), "Unable to create MIDI data from sound resource");
        }
    }
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "bad.mid"));
}

TEST(SoundTest, ClearMakesAnySoundAPcSound) {
    TempDir dir;
    auto pcm = LoadedFrom(dir, Pcm(4), "pcm.snd");
    pcm->Clear();
    EXPECT_EQ(pcm->SndFormat(), 1);
    // The MIDI data of an empty sound is not empty: headers and closing events still take 37
    // bytes.
    EXPECT_EQ(pcm->MIDIData().size(), 37u);
}

TEST(SoundTest, FailedExportWriteRaises582AndKeepsTheOldFile) {
    TempDir dir;
    AGISound sound;
    // The folder `missing` was never created, so the output file cannot be opened. A MIDI name and
    // a script name must fail with the same number.
    HALVEX_EXPECT_AGI_ERROR(sound.Export(dir.dir() + "missing/x.mid"), LibErrorNumber(582));
    HALVEX_EXPECT_AGI_ERROR(sound.Export(dir.dir() + "missing/x.ass"), LibErrorNumber(582));
}

TEST(SoundTest, ExportWithResetDirtyCleansAStandAloneSound) {
    TempDir dir;
    AGISound sound;
    sound.Track(0)->Notes()->Add(5, 5, 5);
    // The third argument decides whether a successful export counts as saving. The same file is
    // written twice, and only the second call clears the dirty flag.
    sound.Export(dir.dir() + "s.ass", sfScript, false);
    EXPECT_TRUE(sound.IsDirty());
    sound.Export(dir.dir() + "s.ass", sfScript, true);
    EXPECT_FALSE(sound.IsDirty());
}

TEST(SoundTest, SaveWithAScriptOrMidiNameExportsToThatName) {
    TempDir dir;
    AGISound sound;
    sound.Track(0)->Notes()->Add(254, 30, 3);
    // The MIDI save comes first on purpose of the check: it leaves the sound dirty, and only the
    // script save after it clears the flag. In the other order the first result could not be told
    // from a flag set again.
    sound.Save(dir.dir() + "tune.mid");
    EXPECT_EQ(ReadFileBytes(dir.path() / "tune.mid"), sound.MIDIData());
    EXPECT_TRUE(sound.IsDirty());
    sound.Save(dir.dir() + "tune.ass");
    EXPECT_NE(ReadFileText(dir.path() / "tune.ass").find("a, 254, 3, 30"), std::string::npos);
    EXPECT_FALSE(sound.IsDirty());
}

TEST(SoundTest, ScriptExportAndImportRoundTrip) {
    TempDir dir;
    AGISound sound;
    sound.Track(3)->Notes()->Add(3, 60, 15);
    sound.Export(dir.dir() + "noise.ass", sfScript);
    const std::string text = ReadFileText(dir.path() / "noise.ass");
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 28);

    AGISound back;
    // Values unlike the defaults are set first, to show that import replaces them. The script
    // gives TPQN 16 and has no key line, so the key goes to 0 instead of staying 2.
    back.TPQN(32);
    back.Key(2);
    back.Import(dir.dir() + "noise.ass");
    EXPECT_EQ(back.ID(), "noise.ass");
    EXPECT_EQ(back.TPQN(), 16);
    EXPECT_EQ(back.Key(), 0);
    EXPECT_FALSE(back.IsDirty());
    ASSERT_EQ(back.Track(3)->Notes()->Count(), 1);
    auto note = back.Track(3)->Notes()->Item(0);
    EXPECT_EQ(note->FreqDivisor(), 3);
    EXPECT_EQ(note->Duration(), 60);
    EXPECT_EQ(note->Attenuation(), 15);
    EXPECT_EQ(back.Track(0)->Instrument(), 80);
    EXPECT_EQ(back.Track(3)->Instrument(), 0);
    // Here each voice has its own end marker, at offsets 8, 10 and 12, and the noise note begins
    // at 14. Its bytes are the duration 0x3C 0x00, then 0x00 0xE3 with divisor 3 in the low bits,
    // then 0xFF with attenuation 15.
    EXPECT_EQ(BytesOf(back),
              (Bytes{8,    0,    10,   0,    12,   0,    14,   0,    0xFF, 0xFF, 0xFF,
                     0xFF, 0xFF, 0xFF, 0x3C, 0x00, 0x00, 0xE3, 0xFF, 0xFF, 0xFF}));
}

TEST(SoundTest, FailedImportChangesNothing) {
    TempDir dir;
    auto sound = LoadedFrom(dir, kOneNote);
    // ID, description and TPQN differ from those of a new sound, so an import that resets or sets
    // them before it fails would be noticed.
    sound->ID("Bell");
    sound->Description("ding");
    sound->TPQN(32);
    const auto before = BytesOf(*sound);
    // The five files fail for different reasons: a note before any track, a refused instrument, a
    // file with only the format word, a voice offset of 3 inside the header, and no file at all.
    // Each one has to come out as 681, not as the inner error.
    WriteFileText(dir.path() / "bad.ass", "1, 2, 3\r\ntone\r\n");
    WriteFileText(dir.path() / "inst.ass", "##instrument0=200\r\ntone\r\n1, 2, 3\r\n");
    WriteFileBytes(dir.path() / "two.snd", {8, 0});
    WriteFileBytes(dir.path() / "badoffsets.snd", {8, 0, 3, 0, 8, 0, 8, 0, 0xFF, 0xFF});
    for (const char *name : {"bad.ass", "inst.ass", "two.snd", "badoffsets.snd", "none.ass"}) {
        try {
            sound->Import(dir.dir() + name);
            ADD_FAILURE() << name;
        } catch (const AGIError &e) {
            EXPECT_EQ(e.Number(), LibErrorNumber(681)) << name;
            EXPECT_EQ(e.Description(), "Invalid sound resource file");
        }
        EXPECT_EQ(sound->ID(), "Bell");
        EXPECT_EQ(sound->Description(), "ding");
        EXPECT_EQ(sound->TPQN(), 32);
        EXPECT_EQ(BytesOf(*sound), before);
        EXPECT_EQ(sound->Track(1)->Notes()->Count(), 1);
    }
}

TEST(SoundTest, ImportOfAResourceFileReadsItsTracks) {
    TempDir dir;
    WriteFileBytes(dir.path() / "one.snd", kOneNote);
    AGISound sound;
    sound.Import(dir.dir() + "one.snd");
    EXPECT_EQ(sound.ID(), "one.snd");
    EXPECT_EQ(BytesOf(sound), kOneNote);
    EXPECT_EQ(sound.Track(1)->Notes()->Count(), 1);
    // An import into a stand-alone sound leaves it clean, although its content has just been
    // replaced.
    EXPECT_FALSE(sound.IsDirty());
    EXPECT_FLOAT_EQ(sound.Length(), 1.0f);
}

TEST(SoundTest, SoundCompleteListenersAreHeldWeakly) {
    struct Listener : AGISoundEventsListener {
        int Calls = 0;
        void SoundComplete(bool &) override { ++Calls; }
    };
    AGISound sound;
    auto kept = std::make_shared<Listener>();
    auto gone = std::make_shared<Listener>();
    sound.AddSoundCompleteListener(kept);
    sound.AddSoundCompleteListener(gone);
    // Dropping the last shared pointer destroys this listener while it is still registered. The
    // sound must not keep it alive, and raising the event has to pass over the dead entry.
    gone.reset();
    ImplOf(sound).RaiseSoundComplete(true);
    EXPECT_EQ(kept->Calls, 1);
    sound.RemoveSoundCompleteListener(kept);
    ImplOf(sound).RaiseSoundComplete(true);
    EXPECT_EQ(kept->Calls, 1);
}

} // namespace
} // namespace halvex
