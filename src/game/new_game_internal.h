#pragma once
// The two ways of creating a game (from nothing, from a template directory) that
// AGIGame::NewGame chooses between after its checks. Library-internal.

#include <string>

namespace halvex {

class AGIGame;

// Creates the game files from nothing in GameDir (already set, ending in "/"). Raises 543/597
// for an unknown version and 631 when a step that creates the game fails.
void CreateGameFromNothing(AGIGame &game, const std::string &newID, const std::string &newVersion,
                           const std::string &newResDir);

// Copies `templateDir` into GameDir and opens the copy as the new game. Raises 508, 683, 684 or
// 685. Returns true when opening the copy ended with warnings (636).
bool CreateGameFromTemplate(AGIGame &game, const std::string &newID, const std::string &templateDir,
                            const std::string &newResDir);

} // namespace halvex
