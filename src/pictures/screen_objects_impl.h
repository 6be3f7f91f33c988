/*
 * Plain value storage whose member-wise copy is what copying a screen object relies on.
 */
#pragma once
// The implementation behind AGIScreenObjects: the values a screen object keeps.

#include <cstdint>
#include <memory>

#include "base/impl_access.h"
#include "halvex/screen_objects.h"

namespace halvex {

struct HALVEX_INTERNAL AGIScreenObjects::Impl {
    uint8_t restriction_ = 0;
    bool ignoreBlocks_ = false;
    bool ignoreHorizon_ = false;
    bool ignoreObjects_ = false;
    uint8_t stepTime_ = 0;
    uint8_t stepSize_ = 0;
    uint8_t cycleTime_ = 0;
    uint8_t y_ = 0;
    uint8_t x_ = 0;
    uint8_t direction_ = 0;
    uint8_t curCel_ = 0;
    uint8_t curLoop_ = 0;
    // Null until a view is set; copying the struct shares the view instead of duplicating it.
    std::shared_ptr<AGIView> view_;
    AGIColors priority_ = agBlack;
};

} // namespace halvex
