#pragma once
// A screen object (AGIScreenObjects): the state of one animated object of the interpreter, kept
// next to a picture under the names the interpreter's commands use. The library only stores the
// values given to it; its motion and cycling methods do nothing.

#include <cstdint>
#include <memory>

#include "halvex/export.h"
#include "halvex/types.h"

namespace halvex {

class AGIView;

class HALVEX_API AGIScreenObjects {
public:
    AGIScreenObjects();
    ~AGIScreenObjects();
    AGIScreenObjects(const AGIScreenObjects &Source);
    AGIScreenObjects &operator=(const AGIScreenObjects &Source);

    // Motion and cycling commands; they change nothing.
    void Wander();
    void FollowEgo();
    void MoveObject();
    void ReverseCycle();
    void NormalCycle();
    void StopCycle();
    void StartCycle();
    void ReleasePriority();
    void ReleaseLoop();
    void FixLoop();
    void ReverseLoop();
    void EndOfLoop();
    void NormalMotion();
    void StartMotion();
    void StopMotion();

    uint8_t Restriction() const;
    void Restriction(uint8_t Value);
    bool IgnoreBlocks() const;
    void IgnoreBlocks(bool Value);
    bool IgnoreHorizon() const;
    void IgnoreHorizon(bool Value);
    bool IgnoreObjects() const;
    void IgnoreObjects(bool Value);
    uint8_t StepTime() const;
    void StepTime(uint8_t Value);
    uint8_t StepSize() const;
    void StepSize(uint8_t Value);
    uint8_t CycleTime() const;
    void CycleTime(uint8_t Value);
    uint8_t Y() const;
    void Y(uint8_t Value);
    uint8_t X() const;
    void X(uint8_t Value);
    uint8_t Direction() const;
    void Direction(uint8_t Value);
    uint8_t CurCel() const;
    void CurCel(uint8_t Value);
    uint8_t CurLoop() const;
    void CurLoop(uint8_t Value);
    // The view the object shows; any view, or none.
    const std::shared_ptr<AGIView> &View() const;
    void View(std::shared_ptr<AGIView> Value);
    AGIColors Priority() const;
    void Priority(AGIColors Value);

private:
    friend struct ImplAccess;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace halvex
