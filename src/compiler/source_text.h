#pragma once
// Small helpers on interpreter byte text shared by the compiler's passes.

#include <string>
#include <string_view>
#include <vector>

namespace halvex {

// Splits at line breaks: CR LF, CR, LF and vertical tab each end a line. An empty text has no
// lines. The lines are views into `Text`.
std::vector<std::string_view> SplitSourceLines(std::string_view Text);
// The text without blanks (spaces only) at either end.
std::string TrimSpaces(std::string_view Text);

} // namespace halvex
