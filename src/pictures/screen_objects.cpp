// The screen object: the values it keeps, and the motion and cycling commands, which do nothing.

#include "pictures/screen_objects_impl.h"

#include <utility>

namespace halvex {

// Keeps a screen object's settings in a separately allocated Impl, created with default values
// here. The property pairs read and write that Impl directly, with no range checks and no effect
// of one value on another. Copies get an Impl of their own, so later changes to one object's
// values don't reach the other.
AGIScreenObjects::AGIScreenObjects() : impl_(std::make_unique<Impl>()) {}

// Defaulted where the Impl header is included, since destroying the Impl needs its complete type.
AGIScreenObjects::~AGIScreenObjects() = default;

// Copies every value into a new Impl, but the view pointer is a shared_ptr, so both objects then
// refer to the same AGIView.
AGIScreenObjects::AGIScreenObjects(const AGIScreenObjects &Source)
    : impl_(std::make_unique<Impl>(*Source.impl_)) {}

// Overwrites the existing Impl in place instead of replacing it; the previous view loses this
// object's share of ownership.
AGIScreenObjects &AGIScreenObjects::operator=(const AGIScreenObjects &Source) {
    *impl_ = *Source.impl_;
    return *this;
}

// Calling these commands changes none of the stored values: StopCycle, for example, leaves
// CycleTime and CurCel as they were.
void AGIScreenObjects::Wander() {}
void AGIScreenObjects::FollowEgo() {}
void AGIScreenObjects::MoveObject() {}
void AGIScreenObjects::ReverseCycle() {}
void AGIScreenObjects::NormalCycle() {}
void AGIScreenObjects::StopCycle() {}
void AGIScreenObjects::StartCycle() {}
void AGIScreenObjects::ReleasePriority() {}
void AGIScreenObjects::ReleaseLoop() {}
void AGIScreenObjects::FixLoop() {}
void AGIScreenObjects::ReverseLoop() {}
void AGIScreenObjects::EndOfLoop() {}
void AGIScreenObjects::NormalMotion() {}
void AGIScreenObjects::StartMotion() {}
void AGIScreenObjects::StopMotion() {}

uint8_t AGIScreenObjects::Restriction() const {
    return impl_->restriction_;
}
void AGIScreenObjects::Restriction(uint8_t Value) {
    impl_->restriction_ = Value;
}

bool AGIScreenObjects::IgnoreBlocks() const {
    return impl_->ignoreBlocks_;
}
void AGIScreenObjects::IgnoreBlocks(bool Value) {
    impl_->ignoreBlocks_ = Value;
}

bool AGIScreenObjects::IgnoreHorizon() const {
    return impl_->ignoreHorizon_;
}
void AGIScreenObjects::IgnoreHorizon(bool Value) {
    impl_->ignoreHorizon_ = Value;
}

bool AGIScreenObjects::IgnoreObjects() const {
    return impl_->ignoreObjects_;
}
void AGIScreenObjects::IgnoreObjects(bool Value) {
    impl_->ignoreObjects_ = Value;
}

uint8_t AGIScreenObjects::StepTime() const {
    return impl_->stepTime_;
}
void AGIScreenObjects::StepTime(uint8_t Value) {
    impl_->stepTime_ = Value;
}

uint8_t AGIScreenObjects::StepSize() const {
    return impl_->stepSize_;
}
void AGIScreenObjects::StepSize(uint8_t Value) {
    impl_->stepSize_ = Value;
}

uint8_t AGIScreenObjects::CycleTime() const {
    return impl_->cycleTime_;
}
void AGIScreenObjects::CycleTime(uint8_t Value) {
    impl_->cycleTime_ = Value;
}

uint8_t AGIScreenObjects::Y() const {
    return impl_->y_;
}
void AGIScreenObjects::Y(uint8_t Value) {
    impl_->y_ = Value;
}

uint8_t AGIScreenObjects::X() const {
    return impl_->x_;
}
void AGIScreenObjects::X(uint8_t Value) {
    impl_->x_ = Value;
}

uint8_t AGIScreenObjects::Direction() const {
    return impl_->direction_;
}
void AGIScreenObjects::Direction(uint8_t Value) {
    impl_->direction_ = Value;
}

uint8_t AGIScreenObjects::CurCel() const {
    return impl_->curCel_;
}
void AGIScreenObjects::CurCel(uint8_t Value) {
    impl_->curCel_ = Value;
}

uint8_t AGIScreenObjects::CurLoop() const {
    return impl_->curLoop_;
}
void AGIScreenObjects::CurLoop(uint8_t Value) {
    impl_->curLoop_ = Value;
}

// Returns a reference to the stored pointer, not a copy. Setting another view changes what the
// reference shows, so a caller that must keep the old view has to copy the shared_ptr.
const std::shared_ptr<AGIView> &AGIScreenObjects::View() const {
    return impl_->view_;
}
// Taken by value and moved in, so the share is handed over without a further reference count
// change; a null pointer clears the view.
void AGIScreenObjects::View(std::shared_ptr<AGIView> Value) {
    impl_->view_ = std::move(Value);
}

AGIColors AGIScreenObjects::Priority() const {
    return impl_->priority_;
}
void AGIScreenObjects::Priority(AGIColors Value) {
    impl_->priority_ = Value;
}

} // namespace halvex
