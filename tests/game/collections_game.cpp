/*
 * Puts four new, empty resource collections into the library state once the StorageGame base is
 * built, then switches the index to them, so a test starts with no resources.
 */
#include "game/collections_game.h"

#include <memory>

#include "base/library_state.h"
#include "game/game_internal.h"
#include "halvex/logic.h"
#include "halvex/picture.h"
#include "halvex/sound.h"
#include "halvex/view.h"

namespace halvex::test {

CollectionsGame::CollectionsGame(bool V3, const std::string &GameID) : StorageGame(V3, GameID) {
    auto &state = State();
    state.Logics = std::make_shared<AGILogics>();
    state.Pictures = std::make_shared<AGIPictures>();
    state.Sounds = std::make_shared<AGISounds>();
    state.Views = std::make_shared<AGIViews>();
    UseGameCollectionsIndex();
}

} // namespace halvex::test
