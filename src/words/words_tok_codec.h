#pragma once
// The interpreter's vocabulary file WORDS.TOK: a 26-entry letter index (big-endian offsets), then
// one record per word in ascending order (a count of leading characters shared with the word
// before, the rest of the word XOR 0x7F with bit 7 set on its last byte, the big-endian group
// number), then a single 0 byte.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "halvex/words.h"

namespace halvex {

// The words of a WORDS.TOK file in file order, lower-cased, a word equal to the one before it
// left out. Empty when the data is not a complete file (empty, or a record cut short).
std::optional<std::vector<AGIWord>> DecodeWordsTok(const std::vector<uint8_t> &data);

// Raises 672 (with `source`) for a word the layout cannot hold so that it reads back the same: an
// empty word, or one with a character whose code is above 127.
void CheckWordsTokWords(const std::vector<AGIWord> &words, const std::string &source);

// The file bytes of `words` (already in ascending order and checked). Raises plain error 6
// (Overflow, with `source`) when a letter's first record would start beyond offset 32767 or two
// words share more than 255 leading characters.
std::vector<uint8_t> EncodeWordsTok(const std::vector<AGIWord> &words, const std::string &source);

} // namespace halvex
