// AGISound: loading, reading and encoding its tracks, its length, its playable output and saving.

#include <algorithm>

#include "base/errors.h"
#include "base/numbers.h"
#include "base/property_file.h"
#include "base/text_codec.h"
#include "halvex/error_ids.h"
#include "halvex/sound.h"
#include "sounds/midi_builder.h"
#include "sounds/note_impl.h"
#include "sounds/sound_codec.h"
#include "sounds/sound_errors.h"
#include "sounds/sound_impl.h"
#include "storage/resource_impl.h"
#include "storage/resource_pattern.h"

namespace halvex {
namespace {

constexpr uint8_t kDefaultInstrument = 80;
// Bytes ahead of the samples, left out of the playing time: a sampled sound of 8054 bytes lasts
// (8054 - 54) / 8000 = 1 second.
constexpr int32_t kPcmHeaderSize = 54;
constexpr float kPcmSamplesPerSecond = 8000.0f;

// The sound format named by the first word of the bytes: PC/PCjr (8), sampled (1), MIDI (2).
struct FormatWord {
    int32_t Word;
    int32_t Format;
};
constexpr FormatWord kFormats[] = {{8, 1}, {1, 2}, {2, 3}};

// The copy is cut or zero-padded to exactly Size() bytes; a size below zero gives an empty vector.
std::vector<uint8_t> Bytes(AGIResource &Resource) {
    auto bytes = Resource.AllData();
    bytes.resize(static_cast<size_t>(std::max(Resource.Size(), 0)));
    return bytes;
}

std::string Section(const AGIResource &Resource) {
    return SectionName(rtSound, Resource.Number());
}

// The per-track keys of a sound's section, by track.
const std::string kInstrumentKeys[] = {"Inst0", "Inst1", "Inst2"};
const std::string kMuteKeys[] = {"Mute0", "Mute1", "Mute2", "Mute3"};
const std::string kVisibleKeys[] = {"Visible0", "Visible1", "Visible2", "Visible3"};

} // namespace

void AGISound::Impl::LoadTracks() {
    // Reading the tracks changes no bytes: bytes changed through the resource stay unsaved.
    const bool dirty = dirty_;
    // Lives outside the try block so that the errors it reports are raised after the catch, under
    // their own numbers, and not wrapped in LoadTracksError.
    DecodedSound decoded;
    try {
        if (!res_->InGame()) {
            for (auto &track : tracks_)
                track->Visible(true);
        } else {
            auto *props = State().GamePropList.get();
            const std::string section = Section(*res_);
            for (size_t t = 0; t < 3; ++t) {
                // A value the track refuses counts as missing, so the sound stays loadable.
                uint8_t instrument =
                    ReadSettingByte(props, section, kInstrumentKeys[t], kDefaultInstrument);
                tracks_[t]->Instrument(instrument < 128 ? instrument : kDefaultInstrument);
            }
            for (size_t t = 0; t < 4; ++t)
                tracks_[t]->Muted(ReadSettingBool(props, section, kMuteKeys[t], false));
            for (size_t t = 0; t < 4; ++t)
                tracks_[t]->Visible(ReadSettingBool(props, section, kVisibleKeys[t], true));
        }
        // The lists are emptied before decoding, so a decoder that throws leaves no notes of
        // earlier bytes behind.
        for (auto &track : tracks_)
            track->Notes()->Clear();
        decoded = DecodeSound(Bytes(*res_));
        for (size_t t = 0; t < 4; ++t)
            ImplOf(*tracks_[t]->Notes()).Assign(std::move(decoded.Voices[t]));
    } catch (...) {
        RaiseSoundError(WrapError(err::LoadTracksError, CurrentAsAGIError(kSoundSource)));
    }
    if (decoded.ErrorId == err::InvalidSoundData)
        RaiseSoundError(LibError(err::InvalidSoundData, kSoundSource));
    if (decoded.ErrorId == err::LoadTracksError)
        RaiseSoundError(LibError(err::LoadTracksError, kSoundSource, decoded.ErrorText));
    // A tick is 1/60 second: a longest voice of 90 ticks gives 1.5 seconds.
    length_ = static_cast<float>(decoded.LongestTicks) / 60.0f;
    tracksBuilt_ = true;
    dirty_ = dirty;
}

// Encodes the four note lists into a local buffer and replaces the resource's bytes only when that
// worked, so a failure leaves them as they were. An empty result counts as too big; raised inside
// the try block, it also reaches the caller wrapped in CompileSoundError.
void AGISound::Impl::CompileSound() {
    std::vector<uint8_t> bytes;
    try {
        VoiceNotes voices;
        for (size_t t = 0; t < 4; ++t)
            voices[t] = ImplOf(*tracks_[t]->Notes()).Values();
        bytes = EncodeSound(voices);
        if (bytes.empty())
            RaiseLib(err::ResourceTooBig, kSoundSource);
    } catch (...) {
        RaiseSoundError(WrapError(err::CompileSoundError, CurrentAsAGIError(kSoundSource)));
    }
    ImplOf(*res_).SetResourceData(bytes);
    // The bytes were just made from the tracks, so the two agree again.
    tracksBuilt_ = true;
}

// A PC/PCjr sound lasts as long as its longest unmuted track, or 0 when all are muted. For MIDI
// the length is a by-product of building the output. BuildMIDIData calls back here only for
// formats 1 and 2, which do not build, so the two never recurse without end.
float AGISound::Impl::GetSoundLength() {
    switch (sndFormat_) {
    case 1: {
        float longest = 0;
        for (auto &track : tracks_)
            if (!track->Muted())
                longest = std::max(longest, track->Length());
        return longest;
    }
    case 2:
        return static_cast<float>(std::max(res_->Size() - kPcmHeaderSize, 0)) /
               kPcmSamplesPerSecond;
    default:
        BuildMIDIData();
        return length_;
    }
}

float AGISound::Impl::Length() {
    if (!res_->Loaded())
        return -1;
    // The value -1 means "not known yet". A failed computation puts it back, so the next call
    // tries again instead of raising an error here.
    if (length_ == -1) {
        try {
            length_ = GetSoundLength();
        } catch (const AGIError &) {
            length_ = -1;
        }
    }
    return length_;
}

void AGISound::Impl::BuildMIDIData() {
    try {
        switch (sndFormat_) {
        case 1: {
            std::array<MidiVoice, 4> voices;
            for (size_t t = 0; t < 4; ++t) {
                auto track = Track(static_cast<int32_t>(t));
                voices[t].Muted = track->Muted();
                voices[t].Instrument = track->Instrument();
            }
            // These are addresses of the tracks' own lists, not copies, so the lists must not
            // change until BuildMIDI has returned.
            for (size_t t = 0; t < 4; ++t)
                voices[t].Notes = &ImplOf(*tracks_[t]->Notes()).Values();
            midiData_ = BuildMIDI(voices);
            length_ = GetSoundLength();
            break;
        }
        case 2:
            midiData_ = BuildWAV(Bytes(*res_));
            length_ = GetSoundLength();
            break;
        default:
            // This call also takes length_, which GetSoundLength returns right after a build.
            midiData_ = BuildMIDIFromMIDIFormat(Bytes(*res_), length_);
            break;
        }
        // Set only after a complete build, so MIDIData builds again after a failure.
        outputBuilt_ = true;
    } catch (...) {
        RaiseSoundError(LibError(err::MidiBuildError, kSoundSource));
    }
}

std::vector<uint8_t> AGISound::Impl::MIDIData() {
    RequireLoaded(*res_);
    if (!outputBuilt_)
        BuildMIDIData();
    return midiData_;
}

// Loads the bytes, then the game's settings, then new tracks, and picks the format from the first
// word. Only format 1 has notes to decode. Any failure undoes the whole load.
void AGISound::Impl::Load() {
    try {
        if (!res_->Loaded())
            ImplOf(*res_).Load();
        if (res_->InGame()) {
            auto *props = State().GamePropList.get();
            const std::string section = Section(*res_);
            const int32_t key = ReadSettingLong(props, section, "Key", 0);
            // A key outside -7 to 7 becomes 0; it is not moved to the nearest limit.
            key_ = key >= -7 && key <= 7 ? key : 0;
            // Rounds down to a multiple of 4, then limits to 4 to 64: 18 gives 16, 100 gives 64,
            // and a missing value (0) gives 4.
            tpqn_ = std::clamp(ReadSettingLong(props, section, "TPQN", 0) / 4 * 4, 4, 64);
        }
        // Unload resets the track pointers, and LoadTracks uses them without a check, so they must
        // be made before it runs.
        NewTracks();
        // Fewer than two bytes hold no format word: the read fails and its error is raised.
        const int32_t word = res_->ReadWord(0);
        const auto *format = std::find_if(std::begin(kFormats), std::end(kFormats),
                                          [word](const FormatWord &f) { return f.Word == word; });
        if (format == std::end(kFormats))
            RaiseLib(err::InvalidSoundData, kSoundSource);
        sndFormat_ = format->Format;
        if (sndFormat_ == 1)
            LoadTracks();
        else
            tracksBuilt_ = true;
        // Cleared last, because filling the tracks goes through the same setters as an edit and
        // reports changes to the sound.
        dirty_ = false;
        propsDirty_ = false;
    } catch (...) {
        const AGIError failure = CurrentAsAGIError(kSoundSource);
        Unload();
        RaiseSoundError(failure);
    }
}

void AGISound::Impl::Unload() {
    // A failure here is swallowed so that the sound's own state below is still reset.
    IgnoreErrors([&] { ImplOf(*res_).Unload(); });
    dirty_ = false;
    // The unloaded output is one zero byte, not an empty vector.
    midiData_.assign(1, 0);
    outputBuilt_ = false;
    length_ = -1;
    for (auto &track : tracks_)
        track.reset();
    tracksBuilt_ = false;
}

// Needs no loaded sound: the ID, description, key and TPQN are members of the sound itself.
// AGISounds::Renumber relies on this to fill the section of the new number.
void AGISound::Impl::WriteSoundKeys() const {
    const std::string section = Section(*res_);
    WriteGameSetting(section, "ID", id_, "Sounds");
    WriteGameSetting(section, "Description", description_);
    WriteGameSetting(section, "Key", std::to_string(key_), "Sounds");
    WriteGameSetting(section, "TPQN", std::to_string(tpqn_));
    // Unloaded, the sound has no tracks and their keys keep what was last written.
    if (!tracks_[0])
        return;
    for (size_t t = 0; t < 3; ++t)
        WriteGameSetting(section, kInstrumentKeys[t], std::to_string(tracks_[t]->Instrument()));
    for (size_t t = 0; t < 4; ++t)
        WriteGameSetting(section, kMuteKeys[t], BoolText(tracks_[t]->Muted()));
    for (size_t t = 0; t < 4; ++t)
        WriteGameSetting(section, kVisibleKeys[t], BoolText(tracks_[t]->Visible()));
}

void AGISound::Impl::Save(const std::string &SaveFile) {
    // Changed properties are written before the loaded check, so they reach the property file even
    // when the sound is unloaded and the call then fails.
    if (res_->InGame() && propsDirty_) {
        WriteSoundKeys();
        propsDirty_ = false;
    }
    RequireLoaded(*res_);
    if (!dirty_)
        return;
    // The last four characters in lower case: "BEEP.ASS" gives ".ass". A shorter name gives an
    // empty ending, which matches neither export form.
    const std::string ending =
        LCase(SaveFile.size() >= 4 ? SaveFile.substr(SaveFile.size() - 4) : "");
    if (ending == ".ass" || ending == ".mid") {
        Export(SaveFile, ending == ".ass" ? sfScript : sfMIDI, true);
        return;
    }
    try {
        // Track edits must be in the bytes before the resource is saved; otherwise the file and
        // the Size key would describe the old sound.
        EncodeEditedTracks();
        ImplOf(*res_).Save(SaveFile);
        if (res_->InGame())
            WriteGameSetting(Section(*res_), "Size", std::to_string(res_->Size()), "Sounds");
        // Reached only when every write above succeeded, so after a failure the sound still counts
        // as unsaved.
        dirty_ = false;
    } catch (...) {
        RaiseSoundError(CurrentAsAGIError(kSoundSource));
    }
}

void AGISound::Impl::EncodeEditedTracks() {
    // Tracks that were not read since the bytes last changed are stale: the bytes hold the edits.
    if (dirty_ && sndFormat_ == 1 && tracksBuilt_)
        CompileSound();
}

void AGISound::Impl::InitInGame(uint8_t ResNum, uint8_t VOL, int32_t Loc) {
    InitGameResource(*res_, ResNum, VOL, Loc, id_, description_);
}

} // namespace halvex
