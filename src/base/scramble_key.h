#pragma once
// The XOR key of scrambled OBJECT files and of the message text of version-3 logics.

#include <array>
#include <cstdint>

namespace halvex {

inline constexpr std::array<uint8_t, 11> kScrambleKey = {0x41, 0x76, 0x69, 0x73, 0x20, 0x44,
                                                         0x75, 0x72, 0x67, 0x61, 0x6E};

} // namespace halvex
