#pragma once
// What the VOL and DIR writers ask of the open game: its resources by type and the highest number
// of each type. The game object implements it and registers it for its thread when it is created;
// the storage layer asks the game for nothing else.

#include <cstdint>
#include <memory>
#include <vector>

#include "halvex/resource.h"

namespace halvex {

// The resources of a game. This base is a game with none: each collection empty.
class GameResourceIndex {
public:
    virtual ~GameResourceIndex() = default;
    // The resources of the game's collection of `Type`, in collection order.
    virtual std::vector<std::shared_ptr<AGIResourceInterface>> Resources(AGIResType Type) const;
    // Max of the game's collection of `Type` (-1 for an empty logic collection, else 0).
    virtual int16_t Max(AGIResType Type) const;
    // The AGIResource of the game's resource `Number` of `Type`; null when there is none.
    virtual std::shared_ptr<AGIResource> Resource(AGIResType Type, uint8_t Number) const;
};

// Makes `Index` the one this thread's writers ask; it must outlive its use. Null: a game without
// resources.
void SetGameResourceIndex(const GameResourceIndex *Index);

// The index this thread's writers ask.
const GameResourceIndex &GameIndex();

} // namespace halvex
