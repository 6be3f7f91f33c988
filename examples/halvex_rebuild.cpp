// A small host program that rebuilds a game into another directory: it opens the game in
// GAME_DIR (from its property file when it has one), writes new VOL and DIR files, the
// vocabulary and the inventory into TARGET_DIR, and closes the game. Every logic is compiled
// from its source text first, unless --rebuild-only is given: then the resources are copied as
// they are.
//   halvex_rebuild [--rebuild-only] GAME_DIR TARGET_DIR

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "example_support.h"
#include "halvex/halvex.h"

namespace fs = std::filesystem;

int main(int argc, char **argv) {
    const bool rebuildOnly = argc == 4 && std::string(argv[1]) == "--rebuild-only";
    if (argc != 3 && !rebuildOnly) {
        std::cerr << "usage: halvex_rebuild [--rebuild-only] GAME_DIR TARGET_DIR\n";
        return EXIT_FAILURE;
    }
    return example::RunReportingErrors([&] {
        const fs::path target = fs::absolute(argv[argc - 1]);
        fs::create_directories(target);
        halvex::AGIGame game;
        example::OpenExisting(game, fs::absolute(argv[argc - 2]));
        game.CompileGame(rebuildOnly, target.string() + "/");
        game.CloseGame();
    });
}
