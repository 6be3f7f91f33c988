#pragma once
// What an AGILoop holds: its cel list, its mirror pairing, its position and its link to the view.

#include <cstdint>
#include <memory>

#include "base/impl_access.h"
#include "halvex/view.h"
#include "views/view_link.h"

namespace halvex {

struct HALVEX_INTERNAL AGILoop::Impl {
    Impl();

    void CopyLoop(AGILoop &SourceLoop);
    std::shared_ptr<AGICels> Cels();
    uint8_t MirrorLoop();
    void UnMirror();

    void SetCels(std::shared_ptr<AGICels> Cels);
    // The cel list as it is, its mirror-access flag untouched.
    const std::shared_ptr<AGICels> &CelList() const { return cels_; }
    void SetIndex(uint8_t Index) { index_ = Index; }
    void MirrorPair(int16_t Value) { mirrorPair_ = Value; }
    int16_t MirrorPair() const { return mirrorPair_; }
    void SetParent(std::shared_ptr<ViewLink> Parent);

    std::shared_ptr<AGILoop> Partner();
    void MarkDirty();

    std::shared_ptr<AGICels> cels_;
    int16_t mirrorPair_ = 0;
    uint8_t index_ = 0;
    std::shared_ptr<ViewLink> parent_;
};

} // namespace halvex
