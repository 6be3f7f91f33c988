// AGISound: export as resource bytes, MIDI, WAV or script, and import of resource files and
// scripts.

#include "base/errors.h"
#include "base/file_helpers.h"
#include "base/text_codec.h"
#include "halvex/error_ids.h"
#include "halvex/sound.h"
#include "sounds/note_impl.h"
#include "sounds/sound_codec.h"
#include "sounds/sound_errors.h"
#include "sounds/sound_impl.h"
#include "sounds/sound_script.h"
#include "storage/resource_impl.h"
#include "storage/resource_pattern.h"

namespace halvex {
namespace {

// Moves sounds between the object and files on disk. Export picks a format from the caller's
// number or from the file name, then writes resource bytes, the playable output or script text.
// Import looks at the first two bytes to tell a PC/PCjr resource from a script, and rebuilds the
// tracks from whichever it finds. Both import paths decode or parse the whole input before
// changing the sound. Failures surface through RaiseSoundError, which also records them as the
// library's last error.
constexpr size_t kMinImportSize = 3;
constexpr int32_t kPcFormatWord = 8;

struct Ending {
    const char *Text;
    SoundFormat Format;
};
constexpr Ending kEndings[] = {{".ass", sfScript}, {".mid", sfMIDI}, {".wav", sfWAV}};

// Compares the last four characters in lower case, so "Tune.WAV" gives sfWAV; an unknown ending
// gives sfAGI. A name shorter than four characters is used whole, because size() - 4 would wrap
// around.
SoundFormat FormatFromName(const std::string &File) {
    const std::string ending = LCase(File.size() >= 4 ? File.substr(File.size() - 4) : File);
    for (const auto &known : kEndings)
        if (ending == known.Text)
            return known.Format;
    return sfAGI;
}

[[noreturn]] void RaiseFormat(const char *Description) {
    RaiseSoundError(AGIError(LibErrorNumber(err::MidiBuildError), kSoundSource, Description));
}

// Whatever goes wrong while writing is reported as SaveResourceFileError; the original error is
// dropped.
void WriteFile(const std::string &File, const std::vector<uint8_t> &Bytes) {
    try {
        WriteWholeFile(AbsolutePath(File), Bytes, kSoundSource);
    } catch (...) {
        RaiseSoundError(LibError(err::SaveResourceFileError, kSoundSource));
    }
}

[[noreturn]] void RaiseBadFile() {
    RaiseSoundError(LibError(err::InvalidSoundFile, kSoundSource));
}

ScriptTrack ToScriptTrack(AGITrack &Track) {
    ScriptTrack out;
    out.Instrument = Track.Instrument();
    out.Visible = Track.Visible();
    out.Muted = Track.Muted();
    out.Notes = ImplOf(*Track.Notes()).Values();
    return out;
}

} // namespace

void AGISound::Impl::Export(const std::string &ExportFile, int32_t FileFormat, bool ResetDirty) {
    RequireLoaded(*res_);
    // A number outside sfAGI to sfWAV is not an error: it hands the choice to the file name's
    // ending.
    const int32_t format =
        FileFormat >= sfAGI && FileFormat <= sfWAV ? FileFormat : FormatFromName(ExportFile);
    if (format == sfAGI) {
        try {
            EncodeEditedTracks();
            ExportResourceFile(*res_, id_, dirty_, ExportFile, ResetDirty);
        } catch (...) {
            RaiseSoundError(CurrentAsAGIError(kSoundSource));
        }
        return;
    }
    if (format == sfScript)
        ExportScript(ExportFile, ResetDirty);
    else
        ExportOutput(ExportFile, format);
    // Reached only after a successful script, MIDI or WAV export, since a failure throws and the
    // resource branch has returned.
    if (!res_->InGame())
        id_ = CutChars(JustFileName(ExportFile), MaxIDLength);
}

void AGISound::Impl::ExportOutput(const std::string &ExportFile, int32_t FileFormat) {
    if (FileFormat == sfMIDI && sndFormat_ == 2)
        RaiseFormat("Can't export PCM formatted resource as MIDI file");
    if (FileFormat == sfWAV && sndFormat_ != 2)
        RaiseFormat("Can't export MIDI formatted sound resource as .WAV file");
    // MIDIData serves both formats, as the checks above let WAV through only for sound format 2
    // and MIDI only for the others. It runs before WriteFile's try block, so its own errors keep
    // their number.
    WriteFile(ExportFile, MIDIData());
}

void AGISound::Impl::ExportScript(const std::string &ExportFile, bool ResetDirty) {
    if (sndFormat_ != 1)
        RaiseFormat("Only PC/PCjr sound resources can be exported as script files");
    // Encoding comes first, so a failure here leaves no script file behind.
    try {
        EncodeEditedTracks();
    } catch (...) {
        RaiseSoundError(CurrentAsAGIError(kSoundSource));
    }
    ScriptSound script;
    script.Description = description_;
    script.TPQN = tpqn_;
    for (size_t t = 0; t < 4; ++t)
        script.Tracks[t] = ToScriptTrack(*Track(static_cast<int32_t>(t)));
    const std::string text = WriteSoundScript(script);
    WriteFile(ExportFile, std::vector<uint8_t>(text.begin(), text.end()));
    // A game sound's bytes are not in the VOL files yet: only a sound of its own is now saved.
    if (ResetDirty && !res_->InGame())
        dirty_ = false;
}

void AGISound::Impl::Import(const std::string &ImportFile) {
    std::vector<uint8_t> bytes;
    try {
        bytes = ReadWholeFile(AbsolutePath(ImportFile), kSoundSource);
    } catch (...) {
        RaiseBadFile();
    }
    // Also guarantees that the two bytes read next exist.
    if (bytes.size() < kMinImportSize)
        RaiseBadFile();
    // The first word is voice 0's offset: bytes 08 00 give 8, the start that written sounds use.
    // Anything else is taken for script text; one starting with "# " gives 0x2023 and goes to
    // ImportScript.
    if ((bytes[0] | bytes[1] << 8) == kPcFormatWord) {
        // The file is checked before anything changes, so a bad one leaves the sound as it was.
        if (DecodeSound(bytes).ErrorId != 0)
            RaiseBadFile();
        try {
            ImplOf(*res_).Import(ImportFile);
            NewTracks();
            sndFormat_ = 1;
            LoadTracks();
        } catch (...) {
            RaiseSoundError(CurrentAsAGIError(kSoundSource));
        }
        tpqn_ = 16;
        key_ = 0;
    } else {
        ImportScript(std::string(bytes.begin(), bytes.end()));
    }
    // A game sound keeps its ID; a sound of its own is named after its file.
    if (!res_->InGame())
        id_ = CutChars(JustFileName(ImportFile), MaxIDLength);
    // Cleared last, whatever the steps above left in the flags: the tracks now match the imported
    // file.
    dirty_ = false;
    propsDirty_ = false;
    tracksBuilt_ = true;
}

void AGISound::Impl::ImportScript(const std::string &Text) {
    RequireLoaded(*res_);
    // Only the description carries over from the current sound; other settings the script omits
    // take ScriptSound's defaults.
    ScriptSound start;
    start.Description = description_;
    const auto script = ReadSoundScript(Text, start);
    if (!script)
        RaiseBadFile();
    VoiceNotes voices;
    for (size_t t = 0; t < 4; ++t)
        voices[t] = script->Tracks[t].Notes;
    // Encoded before the tracks are replaced, so a script too large for a resource is refused with
    // the sound still intact.
    const auto bytes = EncodeSound(voices);
    if (bytes.empty())
        RaiseBadFile();
    try {
        NewTracks();
        for (size_t t = 0; t < 4; ++t) {
            const auto &source = script->Tracks[t];
            auto &track = *tracks_[t];
            // The noise track has no instrument setting in a script, so it gets 0.
            track.Instrument(t < 3 ? source.Instrument : 0);
            track.Visible(source.Visible);
            track.Muted(source.Muted);
            ImplOf(*track.Notes()).Assign(source.Notes);
        }
        ImplOf(*res_).SetResourceData(bytes);
        Description(script->Description);
    } catch (...) {
        RaiseSoundError(CurrentAsAGIError(kSoundSource));
    }
    tpqn_ = script->TPQN;
    key_ = script->Key;
    sndFormat_ = 1;
    // Back to the initial value, so the length of the earlier notes is not kept.
    length_ = -1;
}

} // namespace halvex
