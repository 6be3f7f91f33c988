#pragma once
// Error sources of the vocabulary and inventory classes, and the wrapped form of an unexpected
// failure that also parks the failure in the saved-error triple.

#include "halvex/error.h"

namespace halvex {

inline constexpr const char *kWordListSource = "HALVEX.AGIWordList";
inline constexpr const char *kWordGroupSource = "HALVex.agiWordGroup";
inline constexpr const char *kInventorySource = "HALVEX.agiObjectFile";

// Copies `inner` into the saved-error triple, then raises library error `id` whose "%1" is the
// inner error's "number:description", with the inner error's source.
[[noreturn]] void RaiseParked(int id, const AGIError &inner);

} // namespace halvex
