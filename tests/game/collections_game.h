#pragma once
// The game of StorageGame with the game's four empty resource collections, which the VOL and DIR
// writers see as the game's resources.

#include <string>

#include "storage/storage_test_game.h"

namespace halvex::test {

class CollectionsGame : public StorageGame {
public:
    explicit CollectionsGame(bool V3 = false, const std::string &GameID = "TEST");
};

} // namespace halvex::test
