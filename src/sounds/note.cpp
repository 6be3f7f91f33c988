// AGINote and AGINotes: the notes of a track and their change reports.

#include "base/errors.h"
#include "base/impl_access.h"
#include "halvex/sound.h"
#include "sounds/note_impl.h"
#include "sounds/sound_link.h"

namespace halvex {
namespace {

const std::string kNoteSource = "AGINote";
const std::string kNotesSource = "AGINotes";

void CheckRange(int32_t value, int32_t high) {
    if (value < 0 || value > high)
        RaisePlain(err::plain::Overflow, kNoteSource);
}

void ReportChange(const std::shared_ptr<SoundLink> &sound, const std::shared_ptr<TrackLink> &track,
                  bool lengthChanged) {
    if (sound)
        sound->NoteChanged();
    if (lengthChanged && track)
        track->LengthChanged();
}

} // namespace

AGINote::AGINote() : impl_(std::make_unique<Impl>()) {}
AGINote::~AGINote() = default;

void AGINote::Impl::Changed(bool LengthChanged) const {
    ReportChange(sound_, track_, LengthChanged);
}

int16_t AGINote::Attenuation() const {
    return impl_->attenuation_;
}

void AGINote::Attenuation(int16_t NewAttenuation) {
    CheckRange(NewAttenuation, 15);
    impl_->attenuation_ = NewAttenuation;
    impl_->Changed(false);
}

int32_t AGINote::Duration() const {
    return impl_->duration_;
}

void AGINote::Duration(int32_t NewDuration) {
    CheckRange(NewDuration, 65535);
    impl_->duration_ = NewDuration;
    impl_->Changed(true);
}

int16_t AGINote::FreqDivisor() const {
    return impl_->freqDivisor_;
}

void AGINote::FreqDivisor(int16_t NewFreqDivisor) {
    CheckRange(NewFreqDivisor, 1023);
    impl_->freqDivisor_ = NewFreqDivisor;
    impl_->Changed(false);
}

void AGINote::Impl::SetParents(std::shared_ptr<SoundLink> Sound, std::shared_ptr<TrackLink> Track) {
    sound_ = std::move(Sound);
    track_ = std::move(Track);
}

AGINotes::AGINotes() : impl_(std::make_unique<Impl>()) {}

AGINotes::~AGINotes() {
    for (const auto &note : impl_->notes_)
        ImplOf(*note).SetParents(nullptr, nullptr);
}

void AGINotes::Impl::Changed() const {
    ReportChange(sound_, track_, true);
}

void AGINotes::Clear() {
    auto &notes = impl_->notes_;
    for (auto it = notes.rbegin(); it != notes.rend(); ++it)
        ImplOf(**it).SetParents(nullptr, nullptr);
    notes.clear();
    impl_->Changed();
}

std::shared_ptr<AGINote> AGINotes::Add(int16_t FreqDivisor, int32_t Duration, int16_t Attenuation,
                                       int32_t InsertPos) {
    auto &notes = impl_->notes_;
    auto note = std::make_shared<AGINote>();
    ImplOf(*note).SetParents(impl_->sound_, impl_->track_);
    // A value out of range leaves its field 0; the other fields are still set.
    IgnoreErrors([&] { note->FreqDivisor(FreqDivisor); });
    IgnoreErrors([&] { note->Duration(Duration); });
    IgnoreErrors([&] { note->Attenuation(Attenuation); });
    const int64_t place = static_cast<int64_t>(InsertPos) + 1;
    if (place > Count() || place < 1)
        notes.push_back(note);
    else
        notes.insert(notes.begin() + InsertPos, note);
    impl_->Changed();
    return note;
}

std::shared_ptr<AGINote> AGINotes::Item(int32_t Index) const {
    if (Index < 0 || Index >= Count())
        RaisePlain(err::plain::SubscriptOutOfRange, kNotesSource);
    return impl_->notes_[static_cast<size_t>(Index)];
}

int32_t AGINotes::Count() const {
    return static_cast<int32_t>(impl_->notes_.size());
}

void AGINotes::Remove(int32_t Index) {
    if (Index < 0 || Index >= Count())
        RaisePlain(err::plain::SubscriptOutOfRange, kNotesSource);
    auto &notes = impl_->notes_;
    ImplOf(*notes[static_cast<size_t>(Index)]).SetParents(nullptr, nullptr);
    notes.erase(notes.begin() + Index);
    impl_->Changed();
}

std::vector<std::shared_ptr<AGINote>> AGINotes::NewEnum() const {
    return impl_->notes_;
}

void AGINotes::Impl::SetParents(std::shared_ptr<SoundLink> Sound,
                                std::shared_ptr<TrackLink> Track) {
    sound_ = std::move(Sound);
    track_ = std::move(Track);
}

} // namespace halvex
