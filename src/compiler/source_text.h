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
// The position of the first of the bytes `A`, `B` and `C` in `Text` from `From` on; the size of
// the text when none follows.
size_t FindAnyOf(std::string_view Text, size_t From, char A, char B, char C);
// Whether every byte of `Text` is a printable ASCII character other than the backslash (13 < byte
// < 128): a message text that needs neither escapes turned into bytes nor character checks.
bool IsPlainText(std::string_view Text);

} // namespace halvex
