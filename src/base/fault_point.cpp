/*
 * Keeps this thread's count of file-changing calls and acts when it equals the armed number;
 * counting starts at 1, so an `at` of 0 never matches.
 */
#include "base/fault_point.h"

#include <unistd.h>

namespace halvex::fault {

namespace {

thread_local FaultAction action_ = FaultAction::Count;
thread_local int64_t at_ = 0;
thread_local int64_t calls_ = 0;

} // namespace

namespace detail {

constinit thread_local bool armed = false;

bool Hit() {
    ++calls_;
    if (calls_ != at_)
        return false;
    if (action_ == FaultAction::Exit)
        ::_exit(kFaultExitStatus);
    return action_ == FaultAction::Fail;
}

} // namespace detail

void ArmFaultPoint(FaultAction action, int64_t at) {
    action_ = action;
    at_ = at;
    calls_ = 0;
    detail::armed = true;
}

void DisarmFaultPoint() {
    // The count stays readable after disarming; only arming resets it.
    detail::armed = false;
}

int64_t FaultPointCalls() {
    return calls_;
}

} // namespace halvex::fault
