#pragma once
// Error sources of the vocabulary and inventory classes, and the wrapped form of an unexpected
// failure that also parks the failure in the saved-error triple.

#include "base/error_sources.h"
#include "halvex/error.h"

namespace halvex {

inline constexpr const char *kWordListSource = source::WordList;
inline constexpr const char *kWordGroupSource = source::WordGroup;
inline constexpr const char *kInventorySource = source::ObjectFile;

// Copies `inner` into the saved-error triple, then raises library error `id` whose "%1" is the
// inner error's "number:description", with the inner error's source.
[[noreturn]] void RaiseParked(int id, const AGIError &inner);

} // namespace halvex
