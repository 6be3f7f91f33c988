// AGILoop: a loop's cel list and its mirror pairing.

#include <algorithm>

#include "base/error_sources.h"
#include "base/errors.h"
#include "halvex/view.h"
#include "views/cels_impl.h"
#include "views/loop_impl.h"

namespace halvex {
namespace {

// Manages one loop's cel list and its pairing with a mirror. mirrorPair_ is 0 for an unpaired
// loop, n for the source of a pair and -n for its mirror; both halves hold the same AGICels
// object, and Cels() sets that list's flag for the loop it is called on. Partner() finds the other
// half through the view's current loop list, so it depends on parent_. UnMirror and CopyLoop end a
// pairing by giving one side a new list.
const char *const kLoopSource = source::Loop;

// A new cel list holding copies of every cel of `source`, each as `source` hands it out.
std::shared_ptr<AGICels> CopiedCels(AGICels &source, const std::shared_ptr<ViewLink> &parent) {
    auto copy = ImplAccess::Make<AGICels>();
    ImplOf(*copy).SetParent(parent);
    for (int32_t i = 0; i < source.Count(); ++i) {
        auto from = source.Item(static_cast<uint8_t>(i));
        auto to =
            copy->Add(static_cast<uint8_t>(i), from->Width(), from->Height(), from->TransColor());
        to->AllCelData(from->AllCelData());
    }
    return copy;
}

} // namespace

AGILoop::Impl::Impl() : cels_(ImplAccess::Make<AGICels>()) {}

void AGILoop::Impl::MarkDirty() {
    halvex::MarkDirty(parent_);
}

// The partner is the loop whose number adds up to 0 with this one, such as 3 and -3. Callers rule
// out mirrorPair_ 0 first, as an unpaired loop would match any other unpaired one.
std::shared_ptr<AGILoop> AGILoop::Impl::Partner() {
    auto loops = parent_ ? parent_->Loops() : nullptr;
    if (!loops)
        return nullptr;
    const auto all = loops->NewEnum();
    // A loop of a list the view has since replaced has no partner in the new list.
    if (std::none_of(all.begin(), all.end(),
                     [this](const auto &loop) { return &ImplOf(*loop) == this; }))
        return nullptr;
    for (const auto &loop : all)
        if (&ImplOf(*loop) != this && ImplOf(*loop).mirrorPair_ + mirrorPair_ == 0)
            return loop;
    return nullptr;
}

std::shared_ptr<AGICels> AGILoop::Impl::Cels() {
    ImplOf(*cels_).SetMirrored(mirrorPair_ < 0);
    return cels_;
}

uint8_t AGILoop::Impl::MirrorLoop() {
    if (mirrorPair_ == 0)
        RaiseLib(err::NoMirrorLoop, kLoopSource);
    auto partner = Partner();
    return partner ? partner->Index() : 0;
}

void AGILoop::Impl::SetCels(std::shared_ptr<AGICels> Cels) {
    cels_ = std::move(Cels);
    if (mirrorPair_ == 0)
        return;
    auto partner = Partner();
    // The partner's own SetCels comes back to this test, finds the lists equal and ends the
    // recursion.
    if (partner && partner->Cels() != cels_)
        ImplOf(*partner).SetCels(cels_);
}

void AGILoop::Impl::UnMirror() {
    if (mirrorPair_ == 0)
        return;
    auto partner = Partner();
    // Only the mirror takes a copy, so the positive half hands the work to it; that call clears
    // both numbers.
    if (mirrorPair_ > 0) {
        if (partner)
            partner->UnMirror();
        return;
    }
    // Cels() must run while mirrorPair_ is still negative, so that the cels are copied as the
    // mirror shows them. cels_ is replaced only once the whole copy has succeeded.
    IgnoreErrors([&] { cels_ = CopiedCels(*Cels(), parent_); });
    if (partner)
        ImplOf(*partner).mirrorPair_ = 0;
    mirrorPair_ = 0;
    MarkDirty();
}

void AGILoop::Impl::CopyLoop(AGILoop &SourceLoop) {
    if (mirrorPair_ > 0) {
        // The mirror takes its own copy of the shared list, as it shows it, before this loop lets
        // go of that list.
        if (auto partner = Partner())
            partner->UnMirror();
    } else if (mirrorPair_ < 0) {
        // The partner already reads the shared list unmirrored, so clearing its number is enough.
        if (auto partner = Partner())
            ImplOf(*partner).mirrorPair_ = 0;
    }
    mirrorPair_ = 0;
    cels_ = CopiedCels(*SourceLoop.Cels(), parent_);
    MarkDirty();
}

void AGILoop::Impl::SetParent(std::shared_ptr<ViewLink> Parent) {
    parent_ = std::move(Parent);
    // The list needs the link too, to hand it to new cels and to mark the view dirty.
    ImplOf(*cels_).SetParent(parent_);
}

AGILoop::AGILoop() : impl_(std::make_unique<Impl>()) {}

AGILoop::~AGILoop() = default;

// Memberwise: the copy shares the cel list object and takes over the pair number, position and
// link.
AGILoop::AGILoop(const AGILoop &Other) : impl_(std::make_unique<Impl>(*Other.impl_)) {}

AGILoop &AGILoop::operator=(const AGILoop &Other) {
    *impl_ = *Other.impl_;
    return *this;
}

void AGILoop::CopyLoop(AGILoop &SourceLoop) {
    impl_->CopyLoop(SourceLoop);
}

uint8_t AGILoop::Index() const {
    return impl_->index_;
}

bool AGILoop::Mirrored() const {
    return impl_->mirrorPair_ != 0;
}

std::shared_ptr<AGICels> AGILoop::Cels() {
    return impl_->Cels();
}

uint8_t AGILoop::MirrorLoop() {
    return impl_->MirrorLoop();
}

void AGILoop::UnMirror() {
    impl_->UnMirror();
}

} // namespace halvex
