// The open game's resources by type.

#include "storage/game_links.h"

#include "base/library_state.h"
#include "halvex/logic.h"
#include "halvex/picture.h"
#include "halvex/sound.h"
#include "halvex/view.h"

namespace halvex {

namespace {

// Calls `Use` with the game's collection of `Type` (nothing when there is none).
template <class F> void WithCollection(AGIResType Type, F &&Use) {
    auto &state = State();
    switch (Type) {
    case rtLogic:
        if (state.Logics)
            Use(*state.Logics);
        break;
    case rtPicture:
        if (state.Pictures)
            Use(*state.Pictures);
        break;
    case rtSound:
        if (state.Sounds)
            Use(*state.Sounds);
        break;
    case rtView:
        if (state.Views)
            Use(*state.Views);
        break;
    default:
        break;
    }
}

} // namespace

std::vector<std::shared_ptr<AGIResourceInterface>> GameResources(AGIResType Type) {
    std::vector<std::shared_ptr<AGIResourceInterface>> resources;
    WithCollection(Type, [&](auto &collection) {
        for (auto &item : collection.NewEnum())
            resources.push_back(item);
    });
    return resources;
}

int16_t GameResourceMax(AGIResType Type) {
    int16_t max = Type == rtLogic ? -1 : 0;
    WithCollection(Type, [&](auto &collection) { max = collection.Max(); });
    return max;
}

std::shared_ptr<AGIResource> GameResource(AGIResType Type, uint8_t Number) {
    std::shared_ptr<AGIResource> resource;
    WithCollection(Type, [&](auto &collection) {
        if (collection.Exists(Number))
            resource = collection.Item(Number)->Resource();
    });
    return resource;
}

} // namespace halvex
