#pragma once
// What an AGIView holds besides the resource, identity and dirty flags of every resource item: its
// decoded loops and description text, and the link its loops, cels and cel lists reach it through.

#include <cstdint>
#include <memory>
#include <string>

#include "base/impl_access.h"
#include "halvex/view.h"
#include "storage/resource_identity.h"
#include "views/view_link.h"

namespace halvex {

struct HALVEX_INTERNAL AGIView::Impl : ResourceIdentity {
    Impl();
    ~Impl();

    void Clear();
    void SetView(AGIView &CopyView);
    void ID(std::string &NewID);
    void Export(const std::string &ExportFile, bool ResetDirty);
    void Import(const std::string &ImportFile);
    void Load();
    void Unload();
    void Save();
    std::shared_ptr<AGILoops> Loops();
    const std::string &ViewDescription() const;
    void ViewDescription(const std::string &NewText);
    void SetMirror(uint8_t TargetLoop, uint8_t SourceLoop);

    void GetDirtyFlags(bool &IsDirty, bool &LoopsBuilt, bool &PropsDirty) const;
    std::shared_ptr<AGILoops> GetLoops() const { return loops_; }
    void BuildLoops();
    void InitInGame(uint8_t ResNum, uint8_t VOL, int32_t Loc);

    void WriteDefaultView();
    void CompileView();
    std::shared_ptr<AGILoops> NewLoops(bool WithParent) const;

    bool loopsBuilt_ = false;
    std::shared_ptr<AGILoops> loops_;
    std::string viewDescription_;
    std::shared_ptr<ViewLink> link_;
};

} // namespace halvex
