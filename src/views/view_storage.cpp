// AGIView: decoding and encoding its bytes, loading, saving, importing and exporting.

#include "base/errors.h"
#include "base/file_helpers.h"
#include "base/library_state.h"
#include "base/property_file.h"
#include "halvex/view.h"
#include "storage/resource_impl.h"
#include "storage/resource_pattern.h"
#include "views/loops_impl.h"
#include "views/view_codec.h"
#include "views/view_errors.h"
#include "views/view_impl.h"

namespace halvex {
namespace {

// Records a game view's stored size in its property section, so that it is known unloaded.
void WriteSizeSetting(AGIResource &Resource) {
    WriteGameSetting(SectionName(rtView, Resource.Number()), "Size",
                     std::to_string(Resource.Size()));
}

} // namespace

void AGIView::Impl::BuildLoops() {
    loops_ = NewLoops(true);
    auto bytes = res_->AllData();
    bytes.resize(static_cast<size_t>(std::max(res_->Size(), 0)));
    if (bytes.size() == 1) {
        loopsBuilt_ = true;
        return;
    }
    try {
        ViewDecodeResult decoded = DecodeView(bytes, State().ColorByIndex);
        if (!decoded.View)
            RaiseLib(decoded.FailureId, kViewSource);
        BuildViewLoops(*decoded.View, *loops_, kViewSource);
        viewDescription_ = std::move(decoded.View->Description);
    } catch (const AGIError &e) {
        if (e.Number() == LibErrorNumber(err::ReadPastEnd))
            viewDescription_.clear();
        if (e.Number() != LibErrorNumber(err::ExtractResourceError))
            Unload();
        RaiseSaved(e);
    }
    loopsBuilt_ = true;
    dirty_ = false;
}

void AGIView::Impl::CompileView() {
    std::vector<uint8_t> bytes;
    try {
        // Loops that no longer match the bytes are decoded first, so that the bytes (and any
        // change made to them through the resource) are what gets encoded; a description set
        // meanwhile stays.
        if (!loopsBuilt_) {
            const std::string text = viewDescription_;
            BuildLoops();
            viewDescription_ = text;
        }
        bytes = EncodeView(*loops_, viewDescription_);
    } catch (...) {
        RaiseSaved(WrapError(err::CompileViewError, CurrentAsAGIError(kViewSource)));
    }
    ImplOf(*res_).SetResourceData(bytes);
    loopsBuilt_ = true;
}

void AGIView::Impl::Load() {
    try {
        if (!res_->Loaded())
            ImplOf(*res_).Load();
        BuildLoops();
        dirty_ = false;
        propsDirty_ = false;
    } catch (...) {
        const AGIError failure = CurrentAsAGIError(kViewSource);
        Unload();
        RaiseSaved(failure);
    }
}

void AGIView::Impl::Unload() {
    IgnoreErrors([&] { ImplOf(*res_).Unload(); });
    dirty_ = false;
    loops_ = NewLoops(false);
    loopsBuilt_ = false;
}

void AGIView::Impl::Save() {
    if (res_->InGame() && propsDirty_) {
        IgnoreErrors([&] { WriteResourceProperties(*res_, id_, description_); });
        propsDirty_ = false;
    }
    if (!res_->Loaded())
        RaiseLib(err::NotLoaded, kViewSource);
    if (!dirty_)
        return;
    CompileView();
    // A view of its own is written with Export; only a game view is stored here.
    if (res_->InGame()) {
        ImplOf(*res_).Save();
        WriteSizeSetting(*res_);
    }
    dirty_ = false;
}

void AGIView::Impl::Export(const std::string &ExportFile, bool ResetDirty) {
    try {
        if (!res_->Loaded())
            RaiseLib(err::NotLoaded, kViewSource);
        if (dirty_)
            CompileView();
        ExportResourceFile(*res_, id_, dirty_, ExportFile, ResetDirty);
    } catch (...) {
        RaiseSaved(CurrentAsAGIError(kViewSource));
    }
}

void AGIView::Impl::Import(const std::string &ImportFile) {
    try {
        ImplOf(*res_).Import(ImportFile);
    } catch (...) {
        const AGIError failure = CurrentAsAGIError(kViewSource);
        Unload();
        RaiseSaved(failure);
    }
    // A game view keeps its ID and has its new size recorded; a view of its own is named after
    // its file, as Export names it.
    if (res_->InGame())
        WriteSizeSetting(*res_);
    else
        id_ = CutChars(JustFileName(ImportFile), MaxIDLength);
    dirty_ = false;
    propsDirty_ = false;
    loopsBuilt_ = false;
}

void AGIView::Impl::InitInGame(uint8_t ResNum, uint8_t VOL, int32_t Loc) {
    ImplOf(*res_).InitInGame(ResNum, VOL, Loc);
    ImplOf(*loops_).SetParent(link_);
    ReadGameResourceProperties(*res_, id_, description_);
}

} // namespace halvex
