// Playing sounds through the media command layer, and delivering the ends of playback.

#include "sounds/sound_playback.h"

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <thread>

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

// The one playback of the process. Any thread may play, but only the thread that started a
// playback stops it, ends it with its last sound collection and receives its notice.
struct Playback {
    std::mutex Lock; // guards every member below
    bool Playing = false;
    // Keeps the playing sound alive; `Sound` points at it also when it is not shared-owned.
    std::shared_ptr<AGISound> Holder;
    const AGISound *Sound = nullptr;
    std::thread::id Owner;
    // Each playback's notices carry its tag; notices of an earlier playback are dropped.
    uint32_t Tag = 0;
    uint32_t LastTag = 0;
    std::string TempFile;
};

Playback &State_() {
    static Playback playback;
    return playback;
}

// The sound collections alive on this thread.
int &Collections() {
    thread_local int collections = 0;
    return collections;
}

bool OwnedHere(const Playback &State) {
    return State.Playing && State.Owner == std::this_thread::get_id();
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

// Closes every device and removes the played file; the lock must be held.
void CloseDevices(Playback &State) {
    platform::SendMediaString("close all");
    DropTempFile(State.TempFile);
    State.TempFile.clear();
}

// Returns to idle; the lock must be held. The sound that was held is handed back, to be let go
// once the lock is released: its destructor may come back here.
std::shared_ptr<AGISound> ClearState(Playback &State) {
    State.Playing = false;
    State.Sound = nullptr;
    State.Tag = 0;
    return std::move(State.Holder);
}

// Closes every device, removes the played file and returns to idle; the lock must be held.
std::shared_ptr<AGISound> EndPlayback(Playback &State) {
    CloseDevices(State);
    return ClearState(State);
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
    std::shared_ptr<AGISound> holder;
    AGISound *sound = nullptr;
    {
        std::lock_guard guard(state.Lock);
        if (!OwnedHere(state) || Notice.Tag != state.Tag)
            return;
        // The sound stays alive and counts as playing while its handlers run.
        holder = state.Holder;
        sound = const_cast<AGISound *>(state.Sound);
        CloseDevices(state);
    }
    struct Finish {
        Playback &State;
        uint32_t Tag;
        ~Finish() {
            std::shared_ptr<AGISound> released;
            std::lock_guard guard(State.Lock);
            // A handler may have stopped this playback and started another.
            if (State.Tag == Tag)
                released = ClearState(State);
        }
    } finish{state, Notice.Tag};
    ImplOf(*sound).RaiseSoundComplete(Notice.Success);
}

} // namespace

void SoundCollectionCreated() {
    ++Collections();
}

void SoundCollectionEnded() {
    if (--Collections() > 0)
        return;
    auto &state = State_();
    std::shared_ptr<AGISound> released;
    std::lock_guard guard(state.Lock);
    if (OwnedHere(state))
        released = EndPlayback(state);
}

void SoundDestroyed(const AGISound &Sound) {
    auto &state = State_();
    std::shared_ptr<AGISound> released;
    std::lock_guard guard(state.Lock);
    if (state.Playing && state.Sound == &Sound)
        released = EndPlayback(state);
}

void AGISound::PlaySound() {
    RequireLoaded(*impl_->res_);
    auto &state = State_();
    std::shared_ptr<AGISound> released;
    std::lock_guard guard(state.Lock);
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
            AGIError(LibErrorNumber(err::NoSoundPlayer), kPlaybackSource, ErrorText(opened)));
    }
    state.Playing = true;
    state.Holder = std::static_pointer_cast<AGISound>(weak_from_this().lock());
    state.Sound = this;
    state.Owner = std::this_thread::get_id();
    state.TempFile = file;
    state.Tag = ++state.LastTag;
    const uint32_t played = platform::SendMediaString("play " + alias + " notify", state.Tag);
    if (played != 0) {
        released = EndPlayback(state);
        RaiseSoundError(LibError(err::PlaySoundError, kPlaybackSource, ErrorText(played)));
    }
}

void AGISound::StopSound() {
    RequireLoaded(*impl_->res_);
    auto &state = State_();
    std::shared_ptr<AGISound> released;
    std::lock_guard guard(state.Lock);
    if (OwnedHere(state))
        released = EndPlayback(state);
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
    const platform::MediaPlayers players = platform::CurrentMediaPlayers();
    return {players.Midi, players.Wav, players.SoundFonts};
}

void SoundPlayers(const SoundPlayerSettings &Settings) {
    platform::SetMediaPlayers({Settings.MidiPlayers, Settings.WavPlayers, Settings.SoundFonts});
}

} // namespace halvex
