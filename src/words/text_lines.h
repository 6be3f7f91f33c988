#pragma once
// What the word list and inventory text forms share: their line splitting, signatures and the
// marker line that opens the description.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace halvex {

// The signature the writers put on line 1.
inline constexpr std::string_view kTextSignature = "2.1.1";
// The line (two bytes 0xFF) that separates the body from the description.
inline constexpr std::string_view kDescriptionMarker = "\xFF\xFF";

// Splits single-byte text into lines ending at CR LF or a lone CR (a lone LF is no line end). A
// line end at the very end of the text gives no further empty line.
std::vector<std::string> SplitTextLines(std::string_view bytes);

// True for a line 1 the readers accept: "2.1.1", the three older 16-character signatures, or any
// line that begins with "1.2.".
bool IsAcceptedSignature(std::string_view line);

// The description in the lines after the marker line `marker`, joined by CR and read as
// Windows-1252; none when no line follows the marker.
std::optional<std::string> DescriptionAfter(const std::vector<std::string> &lines,
                                            std::size_t marker);

// The block that ends a text form with a description: the marker line, then the description
// (encoded as ToFileText does); empty for an empty description.
std::string DescriptionBlock(const std::string &description, const std::string &source);

// `text` as Windows-1252 bytes for a text form. Raises plain error 5 (with `source`) when the
// code page lacks one of its characters, and, for a field (a word or an item name), when it is
// empty or holds a TAB or a CR, which would split it when the file is read back.
std::string ToFileText(const std::string &text, bool field, const std::string &source);

// Longest description a list keeps, in characters.
inline constexpr std::size_t kMaxDescriptionChars = 1024;

} // namespace halvex
