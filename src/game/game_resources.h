#pragma once
// The open game's resources by type, as the VOL and DIR writers see them.

#include <cstdint>
#include <memory>
#include <vector>

#include "halvex/resource.h"

namespace halvex {

// The resources of the game's collection of `Type`, in collection order.
std::vector<std::shared_ptr<AGIResourceInterface>> GameResources(AGIResType Type);
// Max of the game's collection of `Type`.
int16_t GameResourceMax(AGIResType Type);
// The AGIResource of the game's resource `Number` of `Type`; null when there is none.
std::shared_ptr<AGIResource> GameResource(AGIResType Type, uint8_t Number);

} // namespace halvex
