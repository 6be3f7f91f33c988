#pragma once
// The view object's error source; RaiseSaved (base/library_state.h) raises through the
// saved-error triple.

#include "base/error_sources.h"
#include "base/library_state.h"

namespace halvex {

inline constexpr const char *kViewSource = source::View;

} // namespace halvex
