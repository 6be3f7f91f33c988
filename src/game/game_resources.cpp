// The open game's resources by type, as the VOL and DIR writers see them.

#include "base/library_state.h"
#include "game/game_internal.h"
#include "halvex/logic.h"
#include "halvex/picture.h"
#include "halvex/sound.h"
#include "halvex/view.h"
#include "storage/game_index.h"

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

// The library's four collections; a type without one has no resources.
class CollectionsIndex final : public GameResourceIndex {
public:
    std::vector<std::shared_ptr<AGIResourceInterface>> Resources(AGIResType Type) const override {
        std::vector<std::shared_ptr<AGIResourceInterface>> resources;
        WithCollection(Type, [&](auto &collection) {
            for (auto &item : collection.NewEnum())
                resources.push_back(item);
        });
        return resources;
    }

    int16_t Max(AGIResType Type) const override {
        int16_t max = GameResourceIndex::Max(Type);
        WithCollection(Type, [&](auto &collection) { max = collection.Max(); });
        return max;
    }

    std::shared_ptr<AGIResource> Resource(AGIResType Type, uint8_t Number) const override {
        std::shared_ptr<AGIResource> resource;
        WithCollection(Type, [&](auto &collection) {
            if (collection.Exists(Number))
                resource = collection.Item(Number)->Resource();
        });
        return resource;
    }
};

} // namespace

void UseGameCollectionsIndex() {
    static const CollectionsIndex index;
    SetGameResourceIndex(&index);
}

} // namespace halvex
