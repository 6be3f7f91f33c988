#pragma once
// A test hook in the file layer: every call that changes a file (opening one for writing, a
// write, a sync, a rename, a removal) passes through FaultPointHit(), which counts the calls and
// can make the N-th fail or end the process at it. Library-internal; off unless a test arms it,
// and then a single flag test per call. Each thread has its own: it counts the calls of the
// thread that armed it.

#include <cstdint>

namespace halvex::fault {

enum class FaultAction {
    Count, // only count the calls
    Fail,  // the N-th call fails as if the system had refused it
    Exit,  // the process ends at the N-th call, before the call is made
};

// The status a process ended at its fault point exits with.
inline constexpr int kFaultExitStatus = 86;

// Starts counting from zero; `action` happens at call number `at` (counted from 1).
void ArmFaultPoint(FaultAction action, int64_t at = 0);
// Stops counting and failing.
void DisarmFaultPoint();
// The file-changing calls counted since the last ArmFaultPoint.
int64_t FaultPointCalls();

namespace detail {
extern constinit thread_local bool armed;
bool Hit();
} // namespace detail

// True when the file-changing call about to be made is to fail.
inline bool FaultPointHit() {
    return detail::armed && detail::Hit();
}

} // namespace halvex::fault
