// AGIView: construction, identity, flags, loops, mirrors, clearing and copying.

#include "halvex/view.h"
#include "base/errors.h"
#include "base/library_state.h"
#include "storage/resource_impl.h"
#include "storage/resource_pattern.h"
#include "views/loop_impl.h"
#include "views/loops_impl.h"
#include "views/mirror_pairing.h"
#include "views/view_codec.h"
#include "views/view_errors.h"
#include "views/view_impl.h"

namespace halvex {

// Ties a view's resource bytes to the loop list built for them and forwards the public AGIView
// calls to Impl. Loops() builds the list when loopsBuilt_ is false, which the resource's
// owner-change handler makes it again. Loops and cels reach back through link_, whose callbacks
// mark this view dirty and return its current list without building it. The handler and link_ both
// capture this object, so the destructor disconnects them. SetMirror and Clear finish by setting
// dirty_, while SetView takes over the flags of the view it copies.
AGIView::Impl::Impl()
    : ResourceIdentity("NewView"),
      link_(std::make_shared<ViewLink>([this] { dirty_ = true; }, [this] { return loops_; })) {
    ImplOf(*res_).OwnerChangeHandler([this] {
        dirty_ = true;
        loopsBuilt_ = false;
    });
    ImplOf(*res_).ResType(rtView);
    res_->NewResource();
    SetDefaultBytes(*res_, DefaultViewBytes());
    loops_ = NewLoops(false);
}

// Unloading comes first, while the handler and the link are still connected. Callers can hold the
// resource, and loops and cels the link, longer than the view lives, so both must lose their
// callbacks into this object.
AGIView::Impl::~Impl() {
    if (res_->Loaded())
        Unload();
    ImplOf(*res_).OwnerChangeHandler(nullptr);
    link_->Detach();
}

// Without the link, loops added to the list can neither reach the view to mark it dirty nor find a
// mirror partner.
std::shared_ptr<AGILoops> AGIView::Impl::NewLoops(bool WithParent) const {
    auto loops = std::make_shared<AGILoops>();
    if (WithParent)
        ImplOf(*loops).SetParent(link_);
    return loops;
}

void AGIView::Impl::WriteDefaultView() {
    const auto &bytes = DefaultViewBytes();
    ImplOf(*res_).WriteByte(bytes[0], 0);
    for (size_t i = 1; i < bytes.size(); ++i)
        ImplOf(*res_).WriteByte(bytes[i]);
}

void AGIView::Impl::ID(std::string &NewID) {
    const uint8_t number = res_->Number();
    // The caller's variable holds the value as it is checked, also when it is refused.
    NewID = CutChars(NewID, MaxIDLength);
    AssignID(*res_, id_, NewID, [number](const std::string &id) {
        return OtherHasID(State().Views.get(), id, number);
    });
}

void AGIView::Impl::GetDirtyFlags(bool &IsDirty, bool &LoopsBuilt, bool &PropsDirty) const {
    IsDirty = dirty_;
    LoopsBuilt = loopsBuilt_;
    PropsDirty = propsDirty_;
}

std::shared_ptr<AGILoops> AGIView::Impl::Loops() {
    if (!res_->Loaded())
        RaiseLib(err::NotLoaded, kViewSource);
    // The flag can drop back to false while the view stays in use, so a list fetched earlier need
    // not be the one returned now.
    if (!loopsBuilt_)
        BuildLoops();
    return loops_;
}

const std::string &AGIView::Impl::ViewDescription() const {
    if (!res_->Loaded())
        RaiseLib(err::NotLoaded, kViewSource);
    return viewDescription_;
}

// Setting the same text again leaves the dirty flag alone. Unlike the getter, this does not
// require a loaded view.
void AGIView::Impl::ViewDescription(const std::string &NewText) {
    if (NewText == viewDescription_)
        return;
    viewDescription_ = NewText;
    dirty_ = true;
}

void AGIView::Impl::SetMirror(uint8_t TargetLoop, uint8_t SourceLoop) {
    // Pairing works on the loops as the bytes hold them now.
    PairLoops(*Loops(), TargetLoop, SourceLoop, kViewSource);
    // Reached only when the pairing was accepted; PairLoops itself does not mark the view.
    dirty_ = true;
}

void AGIView::Impl::Clear() {
    if (!res_->Loaded())
        RaiseLib(err::NotLoaded, kViewSource);
    if (loopsBuilt_) {
        // Counting down keeps the remaining positions valid: with 3 loops, loop 2 goes first and
        // then loop 1. Cel 0 of each of these loops stays until its loop goes, because a cel list
        // refuses to give up its last cel; loop 0 stays for the like reason.
        for (int32_t l = loops_->Count() - 1; l >= 1; --l) {
            auto cels = loops_->Item(static_cast<uint8_t>(l))->Cels();
            for (int32_t c = cels->Count() - 1; c >= 1; --c) {
                cels->Item(static_cast<uint8_t>(c))->Clear();
                cels->Remove(c);
            }
            loops_->Remove(static_cast<uint8_t>(l));
        }
        // A view without loops, or whose loop 0 has no cels, has nothing left to clear here.
        if (loops_->Count() > 0) {
            auto cels = loops_->Item(0)->Cels();
            if (cels->Count() > 0)
                cels->Item(0)->Clear();
        }
    }
    ImplOf(*res_).Clear();
    viewDescription_.clear();
    WriteDefaultView();
    dirty_ = true;
}

void AGIView::Impl::SetView(AGIView &CopyView) {
    const Impl &copy = ImplOf(CopyView);
    // A view is already a copy of itself; copying it onto itself would lose its mirrored pairs.
    if (&copy == this)
        return;
    try {
        // Both are assigned directly, without the checks that the ID setter runs.
        id_ = copy.id_;
        description_ = copy.description_;
        ImplOf(*res_).CopyFrom(*copy.res_);
        if (CopyView.Loaded()) {
            auto bytes = copy.res_->AllData();
            bytes.resize(static_cast<size_t>(copy.res_->Size()));
            ImplOf(*res_).SetResourceData(bytes);
            viewDescription_ = copy.viewDescription_;
            const auto source = copy.loops_->NewEnum();
            // The search for a mirror partner goes through the link to loops_, so the new list
            // gets the link and is stored there before it is filled.
            loops_ = NewLoops(true);
            for (size_t i = 0; i < source.size(); ++i)
                loops_->Add(static_cast<uint8_t>(i))->CopyLoop(*source[i]);
            // Pairs are restored once every loop exists, since PairLoops needs both positions.
            // Only positive halves are acted on, so each pair is handled once: with 2 on loop 0
            // and -2 on loop 3, loop 3 is paired as the mirror of loop 0 and drops its own copied
            // cels for loop 0's list.
            for (const auto &loop : source)
                if (ImplOf(*loop).MirrorPair() > 0)
                    PairLoops(*loops_, loop->MirrorLoop(), loop->Index(), kViewSource);
        }
        // This comes last because filling the list marks this view dirty, and the source's flags
        // have to win.
        copy.GetDirtyFlags(dirty_, loopsBuilt_, propsDirty_);
    } catch (...) {
        RaiseSaved(WrapError(err::SetViewError, CurrentAsAGIError(kViewSource)));
    }
}

AGIView::AGIView() : impl_(std::make_unique<Impl>()) {}

AGIView::~AGIView() = default;

std::shared_ptr<AGIResource> AGIView::Resource() const {
    return impl_->res_;
}

void AGIView::Clear() {
    impl_->Clear();
}

void AGIView::SetView(AGIView &CopyView) {
    impl_->SetView(CopyView);
}

const std::string &AGIView::Description() const {
    return impl_->description_;
}

void AGIView::Description(const std::string &NewDescription) {
    impl_->Description(NewDescription);
}

const std::string &AGIView::ID() const {
    return impl_->id_;
}

void AGIView::ID(std::string &NewID) {
    impl_->ID(NewID);
}

void AGIView::ID(const std::string &NewID) {
    // The copy takes the shortening, so the caller's string stays as it was.
    std::string value = NewID;
    ID(value);
}

void AGIView::Export(const std::string &ExportFile, bool ResetDirty) {
    impl_->Export(ExportFile, ResetDirty);
}

void AGIView::Import(const std::string &ImportFile) {
    impl_->Import(ImportFile);
}

bool AGIView::IsDirty() const {
    return impl_->IsDirty();
}

void AGIView::Load() {
    impl_->Load();
}

void AGIView::Unload() {
    impl_->Unload();
}

void AGIView::Save() {
    impl_->Save();
}

std::shared_ptr<AGILoops> AGIView::Loops() {
    return impl_->Loops();
}

const std::string &AGIView::ViewDescription() const {
    return impl_->ViewDescription();
}

void AGIView::ViewDescription(const std::string &NewText) {
    impl_->ViewDescription(NewText);
}

void AGIView::SetMirror(uint8_t TargetLoop, uint8_t SourceLoop) {
    impl_->SetMirror(TargetLoop, SourceLoop);
}

} // namespace halvex
