// AGISound: construction, settings, identity, tracks, change reports, clearing and copying.

#include "halvex/sound.h"

#include "base/errors.h"
#include "base/impl_access.h"
#include "base/property_file.h"
#include "base/text_codec.h"
#include "halvex/error_ids.h"
#include "sounds/note_impl.h"
#include "sounds/sound_errors.h"
#include "sounds/sound_impl.h"
#include "sounds/sound_link.h"
#include "sounds/sound_playback.h"
#include "sounds/track_impl.h"
#include "storage/resource_impl.h"
#include "storage/resource_pattern.h"

namespace halvex {
namespace {

// A PC/PCjr sound with four empty voices.
const std::vector<uint8_t> kEmptySound = {0x08, 0x00, 0x08, 0x00, 0x08,
                                          0x00, 0x08, 0x00, 0xFF, 0xFF};

} // namespace

// The link's callbacks capture `this`, and every track gets the same link. Changes in tracks and
// notes therefore arrive at NoteChanged and TrackChanged without those objects knowing the sound.
AGISound::Impl::Impl()
    : ResourceIdentity("NewSound"),
      link_(std::make_shared<SoundLink>([this] { NoteChanged(); },
                                        [this](bool reset) { TrackChanged(reset); })) {
    ImplOf(*res_).ResType(rtSound);
    // Changed bytes make the decoded tracks stale. Clearing `tracksBuilt_` makes the next call of
    // Track decode them again.
    ImplOf(*res_).OwnerChangeHandler([this] {
        dirty_ = true;
        tracksBuilt_ = false;
        // The output of MIDI formatted and sampled sounds is made from the bytes themselves.
        outputBuilt_ = false;
    });
    res_->NewResource();
    NewTracks();
    SetDefaultBytes(*res_, kEmptySound);
}

// Resource() and Track() hand out shared pointers that may outlive the sound. Both callbacks hold
// a raw `this`, so they are cut off before the members go.
AGISound::Impl::~Impl() {
    ImplOf(*res_).OwnerChangeHandler(nullptr);
    link_->Detach();
}

AGISound::AGISound() : impl_(std::make_unique<Impl>()) {}

AGISound::~AGISound() {
    // Runs in the destructor body, while `impl_` still exists.
    SoundDestroyed(*this);
}

std::shared_ptr<AGIResource> AGISound::Resource() const {
    return impl_->res_;
}
int32_t AGISound::Key() const {
    return impl_->key_;
}
void AGISound::Key(int32_t NewKey) {
    impl_->Key(NewKey);
}
void AGISound::Clear() {
    impl_->Clear();
}
float AGISound::Length() {
    return impl_->Length();
}
void AGISound::SetSound(AGISound &CopySound) {
    impl_->SetSound(CopySound);
}
const std::string &AGISound::Description() const {
    return impl_->description_;
}
void AGISound::Description(const std::string &NewDescription) {
    impl_->Description(NewDescription);
}
void AGISound::Export(const std::string &ExportFile, int32_t FileFormat, bool ResetDirty) {
    impl_->Export(ExportFile, FileFormat, ResetDirty);
}
const std::string &AGISound::ID() const {
    return impl_->id_;
}
void AGISound::ID(const std::string &NewID) {
    impl_->ID(NewID);
}
void AGISound::Import(const std::string &ImportFile) {
    impl_->Import(ImportFile);
}
int32_t AGISound::TPQN() const {
    return impl_->tpqn_;
}
void AGISound::TPQN(int32_t &NewTPQN) {
    impl_->TPQN(NewTPQN);
}
// The other overload writes the rounded value back to its argument; this one takes constants and
// literals and drops that result.
void AGISound::TPQN(const int32_t &NewTPQN) {
    int32_t value = NewTPQN;
    impl_->TPQN(value);
}
std::shared_ptr<AGITrack> AGISound::Track(int32_t Index) {
    return impl_->Track(Index);
}
bool AGISound::IsDirty() const {
    return impl_->IsDirty();
}
void AGISound::Load() {
    impl_->Load();
}
std::vector<uint8_t> AGISound::MIDIData() {
    return impl_->MIDIData();
}
void AGISound::Save(const std::string &SaveFile) {
    impl_->Save(SaveFile);
}
void AGISound::Unload() {
    impl_->Unload();
}
int32_t AGISound::SndFormat() const {
    // The stored format is kept while the resource is unloaded, but reported as 0.
    return impl_->res_->Loaded() ? impl_->sndFormat_ : 0;
}
void AGISound::AddSoundCompleteListener(const std::shared_ptr<AGISoundEventsListener> &Listener) {
    impl_->AddSoundCompleteListener(Listener);
}
void AGISound::RemoveSoundCompleteListener(
    const std::shared_ptr<AGISoundEventsListener> &Listener) {
    impl_->RemoveSoundCompleteListener(Listener);
}

void AGISound::Impl::NewTracks() {
    for (auto &track : tracks_) {
        track = std::make_shared<AGITrack>();
        ImplOf(*track).SetParent(link_);
    }
}

void AGISound::Impl::WriteEmptySound() {
    ImplOf(*res_).WriteByte(kEmptySound[0], 0);
    for (size_t i = 1; i < kEmptySound.size(); ++i)
        ImplOf(*res_).WriteByte(kEmptySound[i]);
}

// Setting the value already held leaves the sound unmodified. A new one marks only the properties,
// since the key is not part of the resource bytes.
void AGISound::Impl::Key(int32_t NewKey) {
    if (NewKey < -7 || NewKey > 7)
        RaisePlain(err::plain::InvalidPropertyValue, kSoundSource);
    if (NewKey == key_)
        return;
    key_ = NewKey;
    propsDirty_ = true;
}

void AGISound::Impl::TPQN(int32_t &NewTPQN) {
    // Rounds down to a multiple of 4 and writes it back to the caller even if the value is then
    // refused. 30 becomes 28, 67 becomes 64 and is accepted, and 3 becomes 0 and is refused.
    NewTPQN = NewTPQN / 4 * 4;
    if (NewTPQN < 4 || NewTPQN > 64)
        RaisePlain(err::plain::InvalidPropertyValue, kSoundSource);
    if (NewTPQN == tpqn_)
        return;
    tpqn_ = NewTPQN;
    propsDirty_ = true;
}

void AGISound::Impl::ID(const std::string &NewID) {
    const uint8_t number = res_->Number();
    AssignID(*res_, id_, NewID, [number](const std::string &id) {
        return OtherHasID(State().Sounds.get(), id, number, EqualNoCase);
    });
}

bool AGISound::Impl::IsDirty() const {
    return dirty_ || propsDirty_;
}

std::shared_ptr<AGITrack> AGISound::Impl::Track(int32_t Index) {
    if (Index < 0 || Index > 3)
        throw AGIError(err::plain::SubscriptOutOfRange, kSoundSource, "Index out of bounds");
    RequireLoaded(*res_);
    // Tracks are decoded on first use after a load or a change of the bytes.
    if (!tracksBuilt_)
        LoadTracks();
    return tracks_[static_cast<size_t>(Index)];
}

// `tracksBuilt_` stays as it is: the tracks are now newer than the bytes, and decoding them again
// would lose the edit. A `length_` of -1 marks the stored length as out of date.
void AGISound::Impl::NoteChanged() {
    outputBuilt_ = false;
    dirty_ = true;
    length_ = -1;
}

// Track settings count as properties, so `propsDirty_` is set and not `dirty_`. The track decides
// through `ResetOutput` whether built output has to go.
void AGISound::Impl::TrackChanged(bool ResetOutput) {
    length_ = -1;
    if (ResetOutput)
        outputBuilt_ = false;
    propsDirty_ = true;
}

void AGISound::Impl::GetDirtyFlags(bool &IsDirty, bool &TracksBuilt, bool &PropsDirty) const {
    IsDirty = dirty_;
    TracksBuilt = tracksBuilt_;
    PropsDirty = propsDirty_;
}

void AGISound::Impl::Clear() {
    // Stands outside IgnoreErrors so that the caller learns of an unloaded sound. An error in the
    // steps below is dropped and ends them at that point.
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

// Copies the identity and settings, then the bytes, the tracks and last the flags. If a step
// fails, what was copied before it stays, and the error is wrapped and raised.
void AGISound::Impl::SetSound(AGISound &CopySound) {
    Impl &copy = ImplOf(CopySound);
    // Copying onto itself would replace the tracks before they were read.
    if (&copy == this)
        return;
    try {
        id_ = copy.id_;
        description_ = copy.description_;
        key_ = copy.key_;
        tpqn_ = copy.tpqn_;
        sndFormat_ = copy.sndFormat_;
        ImplOf(*res_).CopyFrom(*copy.res_);
        if (copy.res_->Loaded()) {
            auto bytes = copy.res_->AllData();
            // Brings the data to the length the source resource reports, so bytes beyond it are
            // not copied.
            bytes.resize(static_cast<size_t>(copy.res_->Size()));
            ImplOf(*res_).SetResourceData(bytes);
        }
        // The source's tracks are read through Track, which refuses an unloaded source.
        NewTracks();
        for (size_t t = 0; t < tracks_.size(); ++t) {
            auto source = CopySound.Track(static_cast<int32_t>(t));
            auto &track = *tracks_[t];
            track.Muted(source->Muted());
            track.Visible(source->Visible());
            // Values() picks up edits made through note objects, and Assign takes its own copy, so
            // the two sounds share no notes.
            ImplOf(*track.Notes()).Assign(ImplOf(*source->Notes()).Values());
            // Track 3 is the noise voice, whose programs are fixed when the MIDI file is built.
            if (t < 3)
                track.Instrument(source->Instrument());
        }
        outputBuilt_ = false;
        tracksBuilt_ = true;
        length_ = -1;
        // Must come last: filling the tracks reports changes to this sound, and the source's flags
        // have to replace the ones those reports set.
        copy.GetDirtyFlags(dirty_, tracksBuilt_, propsDirty_);
    } catch (...) {
        RaiseSoundError(WrapError(err::SetSoundError, CurrentAsAGIError(kSoundSource)));
    }
}

// Listeners are held weakly, so registering one does not keep it alive. One added twice is called
// twice.
void AGISound::Impl::AddSoundCompleteListener(
    const std::shared_ptr<AGISoundEventsListener> &Listener) {
    if (Listener)
        listeners_.push_back(Listener);
}

void AGISound::Impl::RemoveSoundCompleteListener(
    const std::shared_ptr<AGISoundEventsListener> &Listener) {
    // Removes every entry of this listener and, in passing, those whose listener is gone. A null
    // `Listener` therefore just clears out the dead entries.
    std::erase_if(listeners_, [&](const std::weak_ptr<AGISoundEventsListener> &weak) {
        auto held = weak.lock();
        return !held || held == Listener;
    });
}

void AGISound::Impl::RaiseSoundComplete(bool NoError) {
    // A copy is walked because a listener may add or remove listeners during its call, which would
    // invalidate iterators into `listeners_`.
    const auto listeners = listeners_;
    for (const auto &weak : listeners)
        if (auto listener = weak.lock()) {
            // Each listener gets a fresh variable, so a change one makes to it does not reach the
            // next.
            bool value = NoError;
            listener->SoundComplete(value);
        }
}

} // namespace halvex
