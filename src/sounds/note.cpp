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

// Setters call this before they store, so a refused value leaves the note and its sound as they
// were.
void CheckRange(int32_t value, int32_t high) {
    if (value < 0 || value > high)
        RaisePlain(err::plain::Overflow, kNoteSource);
}

// Either link may be null, as for a note that belongs to no list; the change is then simply not
// passed on.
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
    return impl_->value_.Attenuation;
}

void AGINote::Attenuation(int16_t NewAttenuation) {
    CheckRange(NewAttenuation, 15);
    impl_->value_.Attenuation = NewAttenuation;
    impl_->Changed(false);
}

int32_t AGINote::Duration() const {
    return impl_->value_.Duration;
}

// Of the three note fields only this one alters how long the track lasts, hence the `true` in the
// report.
void AGINote::Duration(int32_t NewDuration) {
    CheckRange(NewDuration, 65535);
    impl_->value_.Duration = NewDuration;
    impl_->Changed(true);
}

int16_t AGINote::FreqDivisor() const {
    return impl_->value_.FreqDivisor;
}

void AGINote::FreqDivisor(int16_t NewFreqDivisor) {
    CheckRange(NewFreqDivisor, 1023);
    impl_->value_.FreqDivisor = NewFreqDivisor;
    impl_->Changed(false);
}

void AGINote::Impl::SetParents(std::shared_ptr<SoundLink> Sound, std::shared_ptr<TrackLink> Track) {
    sound_ = std::move(Sound);
    track_ = std::move(Track);
}

AGINotes::AGINotes() : impl_(std::make_unique<Impl>()) {}

// A host may hold note objects longer than the list. Unlinking them here stops their later changes
// from reaching the sound and track.
AGINotes::~AGINotes() {
    impl_->DropAll();
}

// Adding, removing or replacing notes can alter the track's length, so list changes are reported
// as length changes.
void AGINotes::Impl::Changed() const {
    ReportChange(sound_, track_, true);
}

// Setters on a note object write only to that object, so its value is copied back here before the
// list is read as plain values. The reference is to the list's own storage and shows later changes
// to it.
const std::vector<NoteValue> &AGINotes::Impl::Values() {
    for (size_t i = 0; i < objects_.size(); ++i)
        if (objects_[i])
            values_[i] = ImplOf(*objects_[i]).value_;
    return values_;
}

int64_t AGINotes::Impl::TotalTicks() const {
    int64_t ticks = 0;
    // Reads an object's duration directly, since this const method cannot refresh `values_`. The
    // index test comes first because `objects_` is empty until a note object is made.
    for (size_t i = 0; i < values_.size(); ++i)
        ticks += i < objects_.size() && objects_[i] ? ImplOf(*objects_[i]).value_.Duration
                                                    : values_[i].Duration;
    return ticks;
}

// `Notes` is taken by value, so even the list's own values would survive the DropAll. Objects
// handed out earlier keep their values but no longer report.
void AGINotes::Impl::Assign(std::vector<NoteValue> Notes) {
    DropAll();
    values_ = std::move(Notes);
    Changed();
}

const std::shared_ptr<AGINote> &AGINotes::Impl::Object(size_t Index) {
    // From the first request on, both vectors have the same length, and Add and Remove change them
    // at the same position.
    if (objects_.empty())
        objects_.resize(values_.size());
    auto &object = objects_[Index];
    if (!object) {
        object = std::make_shared<AGINote>();
        auto &note = ImplOf(*object);
        // Set directly rather than through the setters, so handing out an object does not count as
        // a change.
        note.value_ = values_[Index];
        note.SetParents(sound_, track_);
    }
    return object;
}

// Makes no change report; Clear and Assign send one afterwards, and the destructor needs none.
void AGINotes::Impl::DropAll() {
    for (auto it = objects_.rbegin(); it != objects_.rend(); ++it)
        if (*it)
            ImplOf(**it).SetParents(nullptr, nullptr);
    objects_.clear();
    values_.clear();
}

void AGINotes::Clear() {
    impl_->DropAll();
    impl_->Changed();
}

std::shared_ptr<AGINote> AGINotes::Add(int16_t FreqDivisor, int32_t Duration, int16_t Attenuation,
                                       int32_t InsertPos) {
    auto note = std::make_shared<AGINote>();
    ImplOf(*note).SetParents(impl_->sound_, impl_->track_);
    // A value out of range leaves its field 0; the other fields are still set.
    IgnoreErrors([&] { note->FreqDivisor(FreqDivisor); });
    IgnoreErrors([&] { note->Duration(Duration); });
    IgnoreErrors([&] { note->Attenuation(Attenuation); });
    auto &values = impl_->values_;
    auto &objects = impl_->objects_;
    if (objects.empty())
        objects.resize(values.size());
    // Widened so that adding 1 cannot overflow at the largest `InsertPos`. In a list of 3 notes,
    // position 1 inserts before the second note, while 3 or -1 appends.
    const int64_t place = static_cast<int64_t>(InsertPos) + 1;
    const size_t at = place > Count() || place < 1 ? values.size() : static_cast<size_t>(InsertPos);
    values.insert(values.begin() + static_cast<std::ptrdiff_t>(at), ImplOf(*note).value_);
    objects.insert(objects.begin() + static_cast<std::ptrdiff_t>(at), note);
    impl_->Changed();
    return note;
}

std::shared_ptr<AGINote> AGINotes::Item(int32_t Index) const {
    if (Index < 0 || Index >= Count())
        RaisePlain(err::plain::SubscriptOutOfRange, kNotesSource);
    return impl_->Object(static_cast<size_t>(Index));
}

int32_t AGINotes::Count() const {
    return static_cast<int32_t>(impl_->values_.size());
}

void AGINotes::Remove(int32_t Index) {
    if (Index < 0 || Index >= Count())
        RaisePlain(err::plain::SubscriptOutOfRange, kNotesSource);
    auto &objects = impl_->objects_;
    // The removed object is unlinked before it is erased. A host that still holds it can go on
    // using it as a free-standing note.
    if (!objects.empty()) {
        if (const auto &object = objects[static_cast<size_t>(Index)])
            ImplOf(*object).SetParents(nullptr, nullptr);
        objects.erase(objects.begin() + Index);
    }
    impl_->values_.erase(impl_->values_.begin() + Index);
    impl_->Changed();
}

// Makes the objects still lacking and returns a copy of the pointers, so the list may change while
// a host walks the result.
std::vector<std::shared_ptr<AGINote>> AGINotes::NewEnum() const {
    for (size_t i = 0; i < impl_->values_.size(); ++i)
        impl_->Object(i);
    return impl_->objects_;
}

void AGINotes::Impl::SetParents(std::shared_ptr<SoundLink> Sound,
                                std::shared_ptr<TrackLink> Track) {
    sound_ = std::move(Sound);
    track_ = std::move(Track);
}

} // namespace halvex
