#pragma once
// The library's word list text file (".agw"): the signature line, one line per group that has
// words (the number, then a TAB and each word), and optionally the marker line followed by the
// description. Single-byte Windows-1252 text, every line ended by CR LF.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace halvex {

struct WordListTextLine {
    int32_t Group = 0;
    std::vector<std::string> Words; // UTF-8, as written in the file
};

struct WordListText {
    std::vector<WordListTextLine> Lines;    // in file order
    std::optional<std::string> Description; // present when text follows the marker line
};

// The content of a word list text file. Empty when line 1 is not an accepted signature. A line
// without a TAB is skipped; a group field that is no whole number repeats the number of the line
// before (0 before the first); empty word fields are left out.
std::optional<WordListText> DecodeWordListText(const std::vector<uint8_t> &data);

// The file bytes of the given group lines and description (no marker when it is empty). Raises
// plain error 5 (with `source`) for a text that would not read back the same (ToFileText).
std::string EncodeWordListText(const std::vector<WordListTextLine> &lines,
                               const std::string &description, const std::string &source);

} // namespace halvex
