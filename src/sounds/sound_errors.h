#pragma once
// The sound object's error source, and raising an error through the saved-error triple.

#include "base/library_state.h"
#include "halvex/error.h"

namespace halvex {

inline constexpr const char *kSoundSource = "HALVEX.agiSound";

// Records `Error` as the library's last error (number, description, source) and raises it.
[[noreturn]] inline void RaiseSoundError(const AGIError &Error) {
    auto &state = State();
    state.LastErrNumber = Error.Number();
    state.LastErrDesc = Error.Description();
    state.LastErrSource = Error.Source();
    throw Error;
}

} // namespace halvex
