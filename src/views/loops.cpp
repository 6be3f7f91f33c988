// AGILoops: the ordered loop list of a view.

#include "base/error_sources.h"
#include "base/errors.h"
#include "halvex/view.h"
#include "views/cel_impl.h"
#include "views/loop_impl.h"
#include "views/loops_impl.h"
#include "views/view_errors.h"

namespace halvex {
namespace {

// Keeps a view's loops in order, with each loop's index equal to its position. Add and Remove
// change the vector, call Renumber and then mark the view dirty. They also look after mirrored
// pairs, whose two loops share one cel list: Add splits a pair before one half leaves the first
// eight positions, and Remove releases the partner of the loop it deletes.
const char *const kLoopsSource = source::Loops;
constexpr size_t kMaxLoops = 255;
// Loops from this position on can never be paired.
constexpr size_t kFirstUnpairablePosition = 8;

} // namespace

void AGILoops::Impl::Renumber() {
    for (size_t i = 0; i < loops_.size(); ++i)
        ImplOf(*loops_[i]).SetIndex(static_cast<uint8_t>(i));
}

void AGILoops::Impl::MarkDirty() {
    halvex::MarkDirty(parent_);
}

std::shared_ptr<AGILoop> AGILoops::Impl::Item(uint8_t Index) const {
    if (Index >= loops_.size())
        RaisePlain(err::plain::SubscriptOutOfRange, kLoopsSource);
    return loops_[Index];
}

std::shared_ptr<AGILoop> AGILoops::Impl::Add(uint8_t &Pos) {
    if (loops_.size() >= kMaxLoops)
        RaiseLib(err::TooManyLoops, kLoopsSource);
    // The caller gets the clamped position back: Pos 20 in a list of 5 becomes 5 and appends.
    if (Pos > loops_.size())
        Pos = static_cast<uint8_t>(loops_.size());
    // The loop at the last pairable position is about to move past it.
    if (Pos < kFirstUnpairablePosition && loops_.size() >= kFirstUnpairablePosition) {
        // With 8 loops and Pos 2, loop 7 moves to 8. No later loop needs the test, since pairing
        // is refused from position 8 on.
        const auto &last = loops_[kFirstUnpairablePosition - 1];
        if (last->Mirrored())
            last->UnMirror();
    }
    auto loop = std::make_shared<AGILoop>();
    ImplOf(*loop).SetIndex(Pos);
    ImplOf(*loop).SetParent(parent_);
    loops_.insert(loops_.begin() + Pos, loop);
    Renumber();
    MarkDirty();
    return loop;
}

void AGILoops::Impl::Remove(uint8_t Index) {
    // An empty list gets past this test and is refused by the range check.
    if (loops_.size() == 1)
        RaiseLib(err::DeleteLastLoop, kLoopsSource);
    if (Index >= loops_.size())
        RaisePlain(err::plain::SubscriptOutOfRange, kLoopsSource);
    try {
        const auto loop = loops_[Index];
        if (loop->Mirrored()) {
            // The partner is looked up while both pair numbers still stand, because the search
            // matches n with -n.
            const uint8_t partnerPos = loop->MirrorLoop();
            if (partnerPos < loops_.size())
                ImplOf(*loops_[partnerPos]).MirrorPair(0);
            // The former mirror keeps the shared list; flipping it keeps its look.
            if (ImplOf(*loop).MirrorPair() > 0) {
                // Cels() on the positive half clears the list's mirror flag, so FlipCel is called
                // on cels flagged as unmirrored. The surviving loop, now at pair number 0, reads
                // them the same way.
                auto cels = loop->Cels();
                for (int32_t i = 0; i < cels->Count(); ++i)
                    ImplOf(*cels->Item(static_cast<uint8_t>(i))).FlipCel();
            }
        }
        loops_.erase(loops_.begin() + Index);
        // With loop 1 of 4 removed, the former loops 2 and 3 become 1 and 2.
        Renumber();
        MarkDirty();
    } catch (...) {
        RaiseSaved(WrapError(err::LoopsRemoveError, CurrentAsAGIError(kLoopsSource)));
    }
}

AGILoops::AGILoops() : impl_(std::make_unique<Impl>()) {}

AGILoops::~AGILoops() = default;

// The new list has its own vector but points to the same loop objects.
AGILoops::AGILoops(const AGILoops &Other) : impl_(std::make_unique<Impl>(*Other.impl_)) {}

AGILoops &AGILoops::operator=(const AGILoops &Other) {
    *impl_ = *Other.impl_;
    return *this;
}

std::shared_ptr<AGILoop> AGILoops::Add(uint8_t &Pos) {
    return impl_->Add(Pos);
}

std::shared_ptr<AGILoop> AGILoops::Add(const uint8_t &Pos) {
    uint8_t pos = Pos;
    return Add(pos);
}

std::shared_ptr<AGILoop> AGILoops::Item(uint8_t Index) const {
    return impl_->Item(Index);
}

int32_t AGILoops::Count() const {
    return static_cast<int32_t>(impl_->loops_.size());
}

void AGILoops::Remove(uint8_t Index) {
    impl_->Remove(Index);
}

// The returned vector is a copy, so a caller can walk it while the list changes, but the loops in
// it are the list's own.
std::vector<std::shared_ptr<AGILoop>> AGILoops::NewEnum() const {
    return impl_->loops_;
}

} // namespace halvex
