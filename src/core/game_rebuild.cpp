// Rebuilding a game's VOL and DIR files. Not built yet: every call is refused.

#include "core/errors.h"
#include "halvex/game.h"

namespace halvex {

void AGIGame::CompileGame(bool, const std::string &) {
    RaisePlain(5, "agiGame");
}

void AGIGame::CancelCompile() {
    RaisePlain(5, "agiGame");
}

} // namespace halvex
