#pragma once
// Interpreter text through DOS code page 437 (byte 0xFF is U+00FF).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace halvex {

// `Text` holds one character per interpreter byte, as read through Windows-1252; each character
// whose byte is 128 or more is replaced by that byte's code page 437 character.
void DOSCharsToUnicode(std::string &Text);

// Interpreter bytes straight to UTF-8 (bytes below 128 stand for themselves).
std::string DOSBytesToUnicode(std::string_view Bytes);

// One byte per character of the UTF-8 `Text`: codes 0..128 as themselves, others through the
// code page (a space when it lacks the character).
std::vector<uint8_t> UnicodeToDOSBytes(std::string_view Text);
// The same bytes held in a string.
std::string UnicodeToDOSText(std::string_view Text);

// Code page 437 byte of `Code` (first match), or 32 when the code page lacks it.
uint8_t UnicodeToDOSChar(char32_t Code);

} // namespace halvex
