// Playing sounds through the media command layer, and delivering the ends of playback.

#include "sounds/sound_playback.h"

#include <algorithm>
#include <filesystem>

#include "base/errors.h"
#include "base/file_helpers.h"
#include "base/impl_access.h"
#include "halvex/error_ids.h"
#include "halvex/sound.h"
#include "platform/kernel.h"
#include "platform/media.h"
#include "sounds/sound_errors.h"
#include "sounds/sound_impl.h"
#include "storage/resource_pattern.h"

namespace halvex {
namespace {

const std::string kPlaybackSource = "SndSubclass";
// A device that cannot be opened: raised with the media layer's own text, not a table text.
constexpr int kDeviceOpenError = 678;

struct Playback {
    bool Playing = false;
    // Keeps the playing sound alive; `Sound` points at it also when it is not shared-owned.
    std::shared_ptr<AGISound> Holder;
    const AGISound *Sound = nullptr;
    // Each playback's notices carry its tag; notices of an earlier playback are dropped.
    uint32_t Tag = 0;
    uint32_t LastTag = 0;
    std::string TempFile;
    int Collections = 0;
};

Playback &State_() {
    static Playback playback;
    return playback;
}

// Removes a playback's temporary file, if it has one; a file that cannot be removed is left.
void DropTempFile(const std::string &Path) {
    if (!Path.empty())
        RemoveFile(Path);
}

std::string ErrorText(uint32_t Code) {
    std::string text = platform::MediaErrorString(Code);
    const auto first = text.find_first_not_of(' ');
    const auto last = text.find_last_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

// Removes the played file; the devices must be closed.
void RemoveTempFile() {
    auto &state = State_();
    DropTempFile(state.TempFile);
    state.TempFile.clear();
}

void ClearState() {
    auto &state = State_();
    state.Playing = false;
    state.Holder.reset();
    state.Sound = nullptr;
    state.Tag = 0;
}

// Closes every device, removes the played file and returns to idle.
void EndPlayback() {
    platform::SendMediaString("close all");
    RemoveTempFile();
    ClearState();
}

std::string WriteTempFile(const std::vector<uint8_t> &Bytes) {
    std::string path;
    IgnoreErrors([&] {
        path = TempFileName();
        WriteWholeFile(path, Bytes);
    });
    return path;
}

void HandleNotice(const platform::MediaNotice &Notice) {
    auto &state = State_();
    if (!state.Playing || Notice.Tag != state.Tag)
        return;
    // The sound stays alive and counts as playing while its handlers run.
    auto holder = state.Holder;
    auto *sound = const_cast<AGISound *>(state.Sound);
    struct Finish {
        ~Finish() { ClearState(); }
    } finish;
    platform::SendMediaString("close all");
    RemoveTempFile();
    ImplOf(*sound).RaiseSoundComplete(Notice.Success);
}

} // namespace

void SoundCollectionCreated() {
    ++State_().Collections;
}

void SoundCollectionEnded() {
    auto &state = State_();
    if (--state.Collections <= 0 && state.Playing)
        EndPlayback();
}

void SoundDestroyed(const AGISound &Sound) {
    auto &state = State_();
    if (state.Playing && state.Sound == &Sound)
        EndPlayback();
}

void AGISound::PlaySound() {
    RequireLoaded(*impl_->res_);
    auto &state = State_();
    if (state.Playing)
        RaiseSoundError(LibError(err::SoundAlreadyPlaying, kSoundSource));
    if (!impl_->outputBuilt_)
        impl_->BuildMIDIData();
    std::string alias = impl_->id_;
    std::replace(alias.begin(), alias.end(), ' ', '_');
    const std::string file = WriteTempFile(impl_->midiData_);
    const std::string type = impl_->sndFormat_ == 2 ? "waveaudio" : "sequencer";
    const uint32_t opened = platform::SendMediaString("open " + platform::GetShortPathName(file) +
                                                      " type " + type + " alias " + alias);
    if (opened != 0) {
        DropTempFile(file);
        RaiseSoundError(
            AGIError(LibErrorNumber(kDeviceOpenError), kPlaybackSource, ErrorText(opened)));
    }
    state.Playing = true;
    state.Holder = std::static_pointer_cast<AGISound>(weak_from_this().lock());
    state.Sound = this;
    state.TempFile = file;
    state.Tag = ++state.LastTag;
    const uint32_t played = platform::SendMediaString("play " + alias + " notify", state.Tag);
    if (played != 0) {
        EndPlayback();
        RaiseSoundError(LibError(err::PlaySoundError, kPlaybackSource, ErrorText(played)));
    }
}

void AGISound::StopSound() {
    RequireLoaded(*impl_->res_);
    if (State_().Playing)
        EndPlayback();
}

int32_t DispatchSoundEvents() {
    int32_t handled = 0;
    while (auto notice = platform::TakeMediaNotice()) {
        ++handled;
        HandleNotice(*notice);
    }
    return handled;
}

int SoundEventsFD() {
    return platform::MediaNoticeFD();
}

SoundPlayerSettings SoundPlayers() {
    const auto &players = platform::CurrentMediaPlayers();
    return {players.Midi, players.Wav, players.SoundFonts};
}

void SoundPlayers(const SoundPlayerSettings &Settings) {
    platform::SetMediaPlayers({Settings.MidiPlayers, Settings.WavPlayers, Settings.SoundFonts});
}

} // namespace halvex
