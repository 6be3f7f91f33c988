// Creating a new game. Not built yet: every call is refused.

#include "core/errors.h"
#include "halvex/game.h"

namespace halvex {

void AGIGame::NewGame(const std::string &, const std::string &, const std::string &, std::string &,
                      const std::string &) {
    RaisePlain(5, "agiGame");
}

void AGIGame::NewGame(const std::string &, const std::string &, const std::string &,
                      const std::string &, const std::string &) {
    RaisePlain(5, "agiGame");
}

} // namespace halvex
