// AGILoop: a loop's cel list and its mirror pairing.

#include <algorithm>

#include "base/error_sources.h"
#include "base/errors.h"
#include "halvex/view.h"
#include "storage/resource_internal.h"
#include "views/view_link.h"

namespace halvex {
namespace {

const char *const kLoopSource = source::Loop;

// A new cel list holding copies of every cel of `source`, each as `source` hands it out.
std::shared_ptr<AGICels> CopiedCels(AGICels &source, const std::shared_ptr<ViewLink> &parent) {
    auto copy = std::make_shared<AGICels>(InternalKey());
    copy->SetParent(InternalKey(), parent);
    for (int32_t i = 0; i < source.Count(); ++i) {
        auto from = source.Item(static_cast<uint8_t>(i));
        auto to =
            copy->Add(static_cast<uint8_t>(i), from->Width(), from->Height(), from->TransColor());
        to->AllCelData(from->AllCelData());
    }
    return copy;
}

} // namespace

AGILoop::AGILoop() : cels_(std::make_shared<AGICels>(InternalKey())) {}

void AGILoop::MarkDirty() {
    halvex::MarkDirty(parent_);
}

std::shared_ptr<AGILoop> AGILoop::Partner() {
    auto loops = parent_ ? parent_->Loops() : nullptr;
    if (!loops)
        return nullptr;
    const auto all = loops->NewEnum();
    // A loop of a list the view has since replaced has no partner in the new list.
    if (std::none_of(all.begin(), all.end(),
                     [this](const auto &loop) { return loop.get() == this; }))
        return nullptr;
    for (const auto &loop : all)
        if (loop.get() != this && loop->mirrorPair_ + mirrorPair_ == 0)
            return loop;
    return nullptr;
}

std::shared_ptr<AGICels> AGILoop::Cels() {
    cels_->SetMirrored(InternalKey(), mirrorPair_ < 0);
    return cels_;
}

uint8_t AGILoop::MirrorLoop() {
    if (mirrorPair_ == 0)
        RaiseLib(err::NoMirrorLoop, kLoopSource);
    auto partner = Partner();
    return partner ? partner->Index() : 0;
}

void AGILoop::SetCels(LibKey, std::shared_ptr<AGICels> Cels) {
    cels_ = std::move(Cels);
    if (mirrorPair_ == 0)
        return;
    auto partner = Partner();
    if (partner && partner->Cels() != cels_)
        partner->SetCels(InternalKey(), cels_);
}

void AGILoop::UnMirror() {
    if (mirrorPair_ == 0)
        return;
    auto partner = Partner();
    if (mirrorPair_ > 0) {
        if (partner)
            partner->UnMirror();
        return;
    }
    IgnoreErrors([&] { cels_ = CopiedCels(*Cels(), parent_); });
    if (partner)
        partner->mirrorPair_ = 0;
    mirrorPair_ = 0;
    MarkDirty();
}

void AGILoop::CopyLoop(AGILoop &SourceLoop) {
    if (mirrorPair_ > 0) {
        if (auto partner = Partner())
            partner->UnMirror();
    } else if (mirrorPair_ < 0) {
        if (auto partner = Partner())
            partner->mirrorPair_ = 0;
    }
    mirrorPair_ = 0;
    cels_ = CopiedCels(*SourceLoop.Cels(), parent_);
    MarkDirty();
}

void AGILoop::SetParent(LibKey, std::shared_ptr<ViewLink> Parent) {
    parent_ = std::move(Parent);
    cels_->SetParent(InternalKey(), parent_);
}

} // namespace halvex
