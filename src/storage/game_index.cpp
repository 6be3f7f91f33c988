// The index of the open game's resources that the writers ask.

#include "storage/game_index.h"

namespace halvex {
namespace {

// Gives each thread its own registered index, held as a bare pointer that is not owned; the base
// class methods answer as a game without resources.
const GameResourceIndex *&Registered() {
    thread_local const GameResourceIndex *index = nullptr;
    return index;
}

} // namespace

std::vector<std::shared_ptr<AGIResourceInterface>> GameResourceIndex::Resources(AGIResType) const {
    return {};
}

int16_t GameResourceIndex::Max(AGIResType Type) const {
    return Type == rtLogic ? -1 : 0;
}

std::shared_ptr<AGIResource> GameResourceIndex::Resource(AGIResType, uint8_t) const {
    return nullptr;
}

void SetGameResourceIndex(const GameResourceIndex *Index) {
    Registered() = Index;
}

const GameResourceIndex &GameIndex() {
    // One shared fallback serves all threads, so callers get a usable reference even when nothing
    // is registered.
    static const GameResourceIndex none;
    const GameResourceIndex *index = Registered();
    return index ? *index : none;
}

} // namespace halvex
