// Pairing two loops of one view as a mirrored pair.

#include "views/mirror_pairing.h"

#include <cstdlib>

#include "base/errors.h"
#include "views/loop_impl.h"

namespace halvex {

// Pairs two loops by giving the source n and the target -n, then letting the target take the
// source's cel list. The number n is the smallest one free among the loops, so with 1, -1, 3 and
// -3 in use the next pair gets 2.
int16_t NextMirrorPair(const AGILoops &Loops) {
    const auto loops = Loops.NewEnum();
    for (int16_t n = 1;; ++n) {
        bool used = false;
        for (const auto &loop : loops)
            used = used || std::abs(ImplOf(*loop).MirrorPair()) == n;
        if (!used)
            return n;
    }
}

void PairLoops(AGILoops &Loops, uint8_t TargetLoop, uint8_t SourceLoop,
               const std::string &ErrSource) {
    if (SourceLoop >= Loops.Count() || TargetLoop >= Loops.Count())
        RaiseLib(err::InvalidMirrorLoop, ErrSource);
    if (SourceLoop >= kPairableLoops || TargetLoop >= kPairableLoops)
        RaiseLib(err::InvalidMirrorLoop, ErrSource);
    if (TargetLoop == SourceLoop)
        RaiseLib(err::LoopMirrorsItself, ErrSource);
    auto target = Loops.Item(TargetLoop);
    auto source = Loops.Item(SourceLoop);
    if (target->Mirrored())
        RaiseLib(err::LoopAlreadyMirror, ErrSource, std::to_string(TargetLoop));
    if (source->Mirrored())
        RaiseLib(err::LoopAlreadyMirrored, ErrSource, std::to_string(SourceLoop));
    // With the numbers set, the target's SetCels can find the source as its partner, already
    // holding this list, and passes nothing on. Marking the view dirty is left to the caller.
    const int16_t n = NextMirrorPair(Loops);
    ImplOf(*source).MirrorPair(n);
    ImplOf(*target).MirrorPair(static_cast<int16_t>(-n));
    ImplOf(*target).SetCels(source->Cels());
}

} // namespace halvex
