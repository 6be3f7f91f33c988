#pragma once
// The back link from cels, cel lists and loops to their view. The view owns the link object and
// detaches it when it goes, so a child that outlives its view simply finds no view.

#include <functional>
#include <memory>

#include "halvex/view.h"

namespace halvex {

class ViewLink {
public:
    ViewLink(std::function<void()> markDirty, std::function<std::shared_ptr<AGILoops>()> loops)
        : markDirty_(std::move(markDirty)), loops_(std::move(loops)) {}

    // Marks the view's data dirty (its SetDirty with True).
    void MarkDirty() const {
        if (markDirty_)
            markDirty_();
    }
    // The view's current loop list, not decoded from the bytes; empty without a view.
    std::shared_ptr<AGILoops> Loops() const { return loops_ ? loops_() : nullptr; }

    void Detach() {
        markDirty_ = nullptr;
        loops_ = nullptr;
    }

private:
    std::function<void()> markDirty_;
    std::function<std::shared_ptr<AGILoops>()> loops_;
};

inline void MarkDirty(const std::shared_ptr<ViewLink> &link) {
    if (link)
        link->MarkDirty();
}

} // namespace halvex
