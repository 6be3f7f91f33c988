#pragma once
// Pairing two loops of one view as a mirrored pair.

#include <cstdint>
#include <string>

#include "halvex/view.h"

namespace halvex {

// Only loops 0-7 can be part of a mirrored pair.
inline constexpr uint8_t kPairableLoops = 8;

// The smallest pair number n >= 1 that no loop uses as the magnitude of its MirrorPair.
int16_t NextMirrorPair(const AGILoops &Loops);

// Checks the pairing rules (539, 540, 550, 551, raised with `ErrSource` before anything changes)
// and pairs TargetLoop as the mirror of SourceLoop: the target takes the source's cel list.
void PairLoops(AGILoops &Loops, uint8_t TargetLoop, uint8_t SourceLoop,
               const std::string &ErrSource);

} // namespace halvex
