#pragma once
// A screen object (AGIScreenObjects): the state of one animated object of the interpreter, kept
// next to a picture under the names the interpreter's commands use. The library only stores the
// values given to it; its motion and cycling methods do nothing.

#include <cstdint>
#include <memory>
#include <utility>

#include "halvex/export.h"
#include "halvex/types.h"

namespace halvex {

class AGIView;

class HALVEX_API AGIScreenObjects {
public:
    // Motion and cycling commands; they change nothing.
    void Wander() {}
    void FollowEgo() {}
    void MoveObject() {}
    void ReverseCycle() {}
    void NormalCycle() {}
    void StopCycle() {}
    void StartCycle() {}
    void ReleasePriority() {}
    void ReleaseLoop() {}
    void FixLoop() {}
    void ReverseLoop() {}
    void EndOfLoop() {}
    void NormalMotion() {}
    void StartMotion() {}
    void StopMotion() {}

    uint8_t Restriction() const { return restriction_; }
    void Restriction(uint8_t Value) { restriction_ = Value; }
    bool IgnoreBlocks() const { return ignoreBlocks_; }
    void IgnoreBlocks(bool Value) { ignoreBlocks_ = Value; }
    bool IgnoreHorizon() const { return ignoreHorizon_; }
    void IgnoreHorizon(bool Value) { ignoreHorizon_ = Value; }
    bool IgnoreObjects() const { return ignoreObjects_; }
    void IgnoreObjects(bool Value) { ignoreObjects_ = Value; }
    uint8_t StepTime() const { return stepTime_; }
    void StepTime(uint8_t Value) { stepTime_ = Value; }
    uint8_t StepSize() const { return stepSize_; }
    void StepSize(uint8_t Value) { stepSize_ = Value; }
    uint8_t CycleTime() const { return cycleTime_; }
    void CycleTime(uint8_t Value) { cycleTime_ = Value; }
    uint8_t Y() const { return y_; }
    void Y(uint8_t Value) { y_ = Value; }
    uint8_t X() const { return x_; }
    void X(uint8_t Value) { x_ = Value; }
    uint8_t Direction() const { return direction_; }
    void Direction(uint8_t Value) { direction_ = Value; }
    uint8_t CurCel() const { return curCel_; }
    void CurCel(uint8_t Value) { curCel_ = Value; }
    uint8_t CurLoop() const { return curLoop_; }
    void CurLoop(uint8_t Value) { curLoop_ = Value; }
    // The view the object shows; any view, or none.
    const std::shared_ptr<AGIView> &View() const { return view_; }
    void View(std::shared_ptr<AGIView> Value) { view_ = std::move(Value); }
    AGIColors Priority() const { return priority_; }
    void Priority(AGIColors Value) { priority_ = Value; }

private:
    uint8_t restriction_ = 0;
    bool ignoreBlocks_ = false;
    bool ignoreHorizon_ = false;
    bool ignoreObjects_ = false;
    uint8_t stepTime_ = 0;
    uint8_t stepSize_ = 0;
    uint8_t cycleTime_ = 0;
    uint8_t y_ = 0;
    uint8_t x_ = 0;
    uint8_t direction_ = 0;
    uint8_t curCel_ = 0;
    uint8_t curLoop_ = 0;
    std::shared_ptr<AGIView> view_;
    AGIColors priority_ = agBlack;
};

} // namespace halvex
