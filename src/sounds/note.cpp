// AGINote and AGINotes: the notes of a track and their change reports.

#include "base/errors.h"
#include "halvex/sound.h"
#include "sounds/sound_link.h"
#include "storage/resource_internal.h"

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

AGINote::~AGINote() = default;

void AGINote::Changed(bool LengthChanged) const {
    ReportChange(sound_, track_, LengthChanged);
}

void AGINote::Attenuation(int16_t NewAttenuation) {
    CheckRange(NewAttenuation, 15);
    attenuation_ = NewAttenuation;
    Changed(false);
}

void AGINote::Duration(int32_t NewDuration) {
    CheckRange(NewDuration, 65535);
    duration_ = NewDuration;
    Changed(true);
}

void AGINote::FreqDivisor(int16_t NewFreqDivisor) {
    CheckRange(NewFreqDivisor, 1023);
    freqDivisor_ = NewFreqDivisor;
    Changed(false);
}

void AGINote::SetParents(LibKey, std::shared_ptr<SoundLink> Sound,
                         std::shared_ptr<TrackLink> Track) {
    sound_ = std::move(Sound);
    track_ = std::move(Track);
}

AGINotes::~AGINotes() {
    for (const auto &note : notes_)
        note->SetParents(InternalKey(), nullptr, nullptr);
}

void AGINotes::Changed() const {
    ReportChange(sound_, track_, true);
}

void AGINotes::Clear() {
    for (auto it = notes_.rbegin(); it != notes_.rend(); ++it)
        (*it)->SetParents(InternalKey(), nullptr, nullptr);
    notes_.clear();
    Changed();
}

std::shared_ptr<AGINote> AGINotes::Add(int16_t FreqDivisor, int32_t Duration, int16_t Attenuation,
                                       int32_t InsertPos) {
    auto note = std::make_shared<AGINote>();
    note->SetParents(InternalKey(), sound_, track_);
    // A value out of range leaves its field 0; the other fields are still set.
    IgnoreErrors([&] { note->FreqDivisor(FreqDivisor); });
    IgnoreErrors([&] { note->Duration(Duration); });
    IgnoreErrors([&] { note->Attenuation(Attenuation); });
    const int64_t place = static_cast<int64_t>(InsertPos) + 1;
    if (place > Count() || place < 1)
        notes_.push_back(note);
    else
        notes_.insert(notes_.begin() + InsertPos, note);
    Changed();
    return note;
}

std::shared_ptr<AGINote> AGINotes::Item(int32_t Index) const {
    if (Index < 0 || Index >= Count())
        RaisePlain(err::plain::SubscriptOutOfRange, kNotesSource);
    return notes_[static_cast<size_t>(Index)];
}

void AGINotes::Remove(int32_t Index) {
    if (Index < 0 || Index >= Count())
        RaisePlain(err::plain::SubscriptOutOfRange, kNotesSource);
    notes_[static_cast<size_t>(Index)]->SetParents(InternalKey(), nullptr, nullptr);
    notes_.erase(notes_.begin() + Index);
    Changed();
}

void AGINotes::SetParents(LibKey, std::shared_ptr<SoundLink> Sound,
                          std::shared_ptr<TrackLink> Track) {
    sound_ = std::move(Sound);
    track_ = std::move(Track);
}

} // namespace halvex
