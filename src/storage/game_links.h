#pragma once
// What the storage layer asks of the open game: its resources by type, as the VOL and DIR writers
// see them, and its LoadStatus event. Defined by the game object (src/game/).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "halvex/events.h"
#include "halvex/resource.h"

namespace halvex {

// The resources of the game's collection of `Type`, in collection order.
std::vector<std::shared_ptr<AGIResourceInterface>> GameResources(AGIResType Type);
// Max of the game's collection of `Type`.
int16_t GameResourceMax(AGIResType Type);
// The AGIResource of the game's resource `Number` of `Type`; null when there is none.
std::shared_ptr<AGIResource> GameResource(AGIResType Type, uint8_t Number);

// Raises LoadStatus through the library's game events object; nothing happens when there is none.
void RaiseLoadStatus(ELStatus lStatus, AGIResType ResType, uint8_t ResNum,
                     const std::string &ErrString = {});

} // namespace halvex
