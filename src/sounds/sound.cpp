// AGISound: construction, settings, identity, tracks, change reports, clearing and copying.

#include "halvex/sound.h"

#include "base/errors.h"
#include "base/property_file.h"
#include "base/text_codec.h"
#include "halvex/error_ids.h"
#include "sounds/sound_errors.h"
#include "sounds/sound_link.h"
#include "sounds/sound_playback.h"
#include "storage/resource_impl.h"
#include "storage/resource_internal.h"
#include "storage/resource_pattern.h"

namespace halvex {
namespace {

// A PC/PCjr sound with four empty voices.
const std::vector<uint8_t> kEmptySound = {0x08, 0x00, 0x08, 0x00, 0x08,
                                          0x00, 0x08, 0x00, 0xFF, 0xFF};

} // namespace

AGISound::AGISound()
    : res_(ImplAccess::Make<AGIResource>()),
      link_(
          std::make_shared<SoundLink>([this] { NoteChanged(InternalKey()); },
                                      [this](bool reset) { TrackChanged(InternalKey(), reset); })) {
    ImplOf(*res_).ResType(rtSound);
    ImplOf(*res_).OwnerChangeHandler([this] {
        dirty_ = true;
        tracksBuilt_ = false;
        // The output of MIDI formatted and sampled sounds is made from the bytes themselves.
        outputBuilt_ = false;
    });
    res_->NewResource();
    NewTracks();
    WriteEmptySound();
}

AGISound::~AGISound() {
    SoundDestroyed(*this);
    ImplOf(*res_).OwnerChangeHandler(nullptr);
    link_->Detach();
}

void AGISound::NewTracks() {
    for (auto &track : tracks_) {
        track = std::make_shared<AGITrack>();
        track->SetParent(InternalKey(), link_);
    }
}

void AGISound::WriteEmptySound() {
    ImplOf(*res_).WriteByte(kEmptySound[0], 0);
    for (size_t i = 1; i < kEmptySound.size(); ++i)
        ImplOf(*res_).WriteByte(kEmptySound[i]);
}

void AGISound::Key(int32_t NewKey) {
    if (NewKey < -7 || NewKey > 7)
        RaisePlain(err::plain::InvalidPropertyValue, kSoundSource);
    if (NewKey == key_)
        return;
    key_ = NewKey;
    propsDirty_ = true;
}

void AGISound::TPQN(const int32_t &NewTPQN) {
    int32_t value = NewTPQN;
    TPQN(value);
}

void AGISound::TPQN(int32_t &NewTPQN) {
    NewTPQN = NewTPQN / 4 * 4;
    if (NewTPQN < 4 || NewTPQN > 64)
        RaisePlain(err::plain::InvalidPropertyValue, kSoundSource);
    if (NewTPQN == tpqn_)
        return;
    tpqn_ = NewTPQN;
    propsDirty_ = true;
}

void AGISound::Description(const std::string &NewDescription) {
    AssignDescription(*res_, description_, NewDescription);
}

void AGISound::ID(const std::string &NewID) {
    const uint8_t number = res_->Number();
    AssignID(*res_, id_, NewID, [number](const std::string &id) {
        const auto *sounds = State().Sounds.get();
        if (!sounds)
            return false;
        for (const auto &sound : sounds->NewEnum())
            if (sound->Number() != number && EqualNoCase(sound->ID(), id))
                return true;
        return false;
    });
}

bool AGISound::IsDirty() const {
    return dirty_ || propsDirty_;
}

std::shared_ptr<AGITrack> AGISound::Track(int32_t Index) {
    if (Index < 0 || Index > 3)
        throw AGIError(err::plain::SubscriptOutOfRange, kSoundSource, "Index out of bounds");
    RequireLoaded(*res_);
    if (!tracksBuilt_)
        LoadTracks(InternalKey());
    return tracks_[static_cast<size_t>(Index)];
}

void AGISound::NoteChanged(LibKey) {
    outputBuilt_ = false;
    dirty_ = true;
    length_ = -1;
}

void AGISound::TrackChanged(LibKey, bool ResetOutput) {
    length_ = -1;
    if (ResetOutput)
        outputBuilt_ = false;
    propsDirty_ = true;
}

void AGISound::GetDirtyFlags(LibKey, bool &IsDirty, bool &TracksBuilt, bool &PropsDirty) const {
    IsDirty = dirty_;
    TracksBuilt = tracksBuilt_;
    PropsDirty = propsDirty_;
}

void AGISound::Clear() {
    RequireLoaded(*res_);
    IgnoreErrors([&] {
        NewTracks();
        for (auto &track : tracks_)
            track->Instrument(0);
        dirty_ = true;
        length_ = -1;
        // The bytes become a PC/PCjr sound, whatever they held before.
        sndFormat_ = 1;
        ImplOf(*res_).Clear();
        WriteEmptySound();
    });
}

void AGISound::SetSound(AGISound &CopySound) {
    if (&CopySound == this)
        return;
    try {
        id_ = CopySound.id_;
        description_ = CopySound.description_;
        key_ = CopySound.key_;
        tpqn_ = CopySound.tpqn_;
        sndFormat_ = CopySound.sndFormat_;
        ImplOf(*res_).CopyFrom(*CopySound.res_);
        if (CopySound.res_->Loaded()) {
            auto bytes = CopySound.res_->AllData();
            bytes.resize(static_cast<size_t>(CopySound.res_->Size()));
            ImplOf(*res_).SetResourceData(bytes);
        }
        // The source's tracks are read through Track, which refuses an unloaded source.
        NewTracks();
        for (size_t t = 0; t < tracks_.size(); ++t) {
            auto source = CopySound.Track(static_cast<int32_t>(t));
            auto &track = *tracks_[t];
            track.Muted(source->Muted());
            track.Visible(source->Visible());
            auto notes = track.Notes();
            notes->Clear();
            for (const auto &note : source->Notes()->NewEnum())
                notes->Add(note->FreqDivisor(), note->Duration(), note->Attenuation());
            if (t < 3)
                track.Instrument(source->Instrument());
        }
        outputBuilt_ = false;
        tracksBuilt_ = true;
        length_ = -1;
        CopySound.GetDirtyFlags(InternalKey(), dirty_, tracksBuilt_, propsDirty_);
    } catch (...) {
        RaiseSoundError(WrapError(err::SetSoundError, CurrentAsAGIError(kSoundSource)));
    }
}

void AGISound::AddSoundCompleteListener(const std::shared_ptr<AGISoundEventsListener> &Listener) {
    if (Listener)
        listeners_.push_back(Listener);
}

void AGISound::RemoveSoundCompleteListener(
    const std::shared_ptr<AGISoundEventsListener> &Listener) {
    std::erase_if(listeners_, [&](const std::weak_ptr<AGISoundEventsListener> &weak) {
        auto held = weak.lock();
        return !held || held == Listener;
    });
}

void AGISound::RaiseSoundComplete(LibKey, bool NoError) {
    const auto listeners = listeners_;
    for (const auto &weak : listeners)
        if (auto listener = weak.lock()) {
            bool value = NoError;
            listener->SoundComplete(value);
        }
}

} // namespace halvex
