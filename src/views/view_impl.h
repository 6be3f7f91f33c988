#pragma once
// What an AGIView holds: its resource, identity and flags, its decoded loops and description
// text, and the link its loops, cels and cel lists reach it through.

#include <cstdint>
#include <memory>
#include <string>

#include "base/impl_access.h"
#include "halvex/view.h"
#include "views/view_link.h"

namespace halvex {

struct HALVEX_INTERNAL AGIView::Impl {
    Impl();
    ~Impl();

    void Clear();
    void SetView(AGIView &CopyView);
    void Description(const std::string &NewDescription);
    void ID(std::string &NewID);
    void Export(const std::string &ExportFile, bool ResetDirty);
    void Import(const std::string &ImportFile);
    bool IsDirty() const;
    void Load();
    void Unload();
    void Save();
    std::shared_ptr<AGILoops> Loops();
    const std::string &ViewDescription() const;
    void ViewDescription(const std::string &NewText);
    void SetMirror(uint8_t TargetLoop, uint8_t SourceLoop);

    void GetDirtyFlags(bool &IsDirty, bool &LoopsBuilt, bool &PropsDirty) const;
    void SetID(const std::string &NewID) { id_ = NewID; }
    std::shared_ptr<AGILoops> GetLoops() const { return loops_; }
    void SetDirty(bool Dirty) { dirty_ = Dirty; }
    void SetPropsDirty(bool PropsDirty) { propsDirty_ = PropsDirty; }
    void BuildLoops();
    void InitInGame(uint8_t ResNum, uint8_t VOL, int32_t Loc);

    void WriteDefaultView();
    void CompileView();
    std::shared_ptr<AGILoops> NewLoops(bool WithParent) const;

    std::shared_ptr<AGIResource> res_;
    std::string id_ = "NewView";
    std::string description_;
    bool dirty_ = false;
    bool propsDirty_ = false;
    bool loopsBuilt_ = false;
    std::shared_ptr<AGILoops> loops_;
    std::string viewDescription_;
    std::shared_ptr<ViewLink> link_;
};

} // namespace halvex
