// A host whose game objects live until the program exits: one global and one function-static,
// with a game open and a logic loaded. Their destructors run after the library's per-thread state
// is gone, and the program must still end cleanly: ctest runs it under valgrind, or with the
// sanitizers in the sanitizer build.

#include <unistd.h>

#include <filesystem>
#include <string>

#include "halvex/game.h"
#include "halvex/logic.h"

namespace fs = std::filesystem;

// The game's folder, removed last: it is constructed before the game objects.
struct GameFolder {
    fs::path path = fs::temp_directory_path() / ("halvex-exit-" + std::to_string(getpid()));
    GameFolder() { fs::create_directories(path); }
    ~GameFolder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

GameFolder folder;
halvex::AGIGame globalGame;

int main() {
    static halvex::AGIGame staticGame;
    staticGame.NewGame("EXIT", "2.917", folder.path.string() + "/", "src");
    staticGame.Logics()->Item(0)->Load();
    return globalGame.GameID() == "EXIT" ? 0 : 1;
}
