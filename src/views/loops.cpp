// AGILoops: the ordered loop list of a view.

#include "base/error_sources.h"
#include "base/errors.h"
#include "halvex/view.h"
#include "storage/resource_internal.h"
#include "views/view_errors.h"
#include "views/view_link.h"

namespace halvex {
namespace {

const char *const kLoopsSource = source::Loops;
constexpr size_t kMaxLoops = 255;
// Loops from this position on can never be paired.
constexpr size_t kFirstUnpairablePosition = 8;

} // namespace

void AGILoops::Renumber() {
    for (size_t i = 0; i < loops_.size(); ++i)
        loops_[i]->SetIndex(InternalKey(), static_cast<uint8_t>(i));
}

void AGILoops::MarkDirty() {
    halvex::MarkDirty(parent_);
}

std::shared_ptr<AGILoop> AGILoops::Item(uint8_t Index) const {
    if (Index >= loops_.size())
        RaisePlain(err::plain::SubscriptOutOfRange, kLoopsSource);
    return loops_[Index];
}

std::shared_ptr<AGILoop> AGILoops::Add(const uint8_t &Pos) {
    uint8_t pos = Pos;
    return Add(pos);
}

std::shared_ptr<AGILoop> AGILoops::Add(uint8_t &Pos) {
    if (loops_.size() >= kMaxLoops)
        RaiseLib(err::TooManyLoops, kLoopsSource);
    if (Pos > loops_.size())
        Pos = static_cast<uint8_t>(loops_.size());
    // The loop at the last pairable position is about to move past it.
    if (Pos < kFirstUnpairablePosition && loops_.size() >= kFirstUnpairablePosition) {
        const auto &last = loops_[kFirstUnpairablePosition - 1];
        if (last->Mirrored())
            last->UnMirror();
    }
    auto loop = std::make_shared<AGILoop>();
    loop->SetIndex(InternalKey(), Pos);
    loop->SetParent(InternalKey(), parent_);
    loops_.insert(loops_.begin() + Pos, loop);
    Renumber();
    MarkDirty();
    return loop;
}

void AGILoops::Remove(uint8_t Index) {
    if (loops_.size() == 1)
        RaiseLib(err::DeleteLastLoop, kLoopsSource);
    if (Index >= loops_.size())
        RaisePlain(err::plain::SubscriptOutOfRange, kLoopsSource);
    try {
        const auto loop = loops_[Index];
        if (loop->Mirrored()) {
            const uint8_t partnerPos = loop->MirrorLoop();
            if (partnerPos < loops_.size())
                loops_[partnerPos]->MirrorPair(InternalKey(), 0);
            // The former mirror keeps the shared list; flipping it keeps its look.
            if (loop->MirrorPair(InternalKey()) > 0) {
                auto cels = loop->Cels();
                for (int32_t i = 0; i < cels->Count(); ++i)
                    cels->Item(static_cast<uint8_t>(i))->FlipCel(InternalKey());
            }
        }
        loops_.erase(loops_.begin() + Index);
        Renumber();
        MarkDirty();
    } catch (...) {
        RaiseSaved(WrapError(err::LoopsRemoveError, CurrentAsAGIError(kLoopsSource)));
    }
}

} // namespace halvex
