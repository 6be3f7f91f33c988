#pragma once
// Error sources of the view classes.

namespace halvex {

inline constexpr const char *kViewSource = "Halvex.agiView";
inline constexpr const char *kViewsSource = "agiViews";

} // namespace halvex
