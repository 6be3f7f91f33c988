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

#include "halvex/halvex.h"

namespace fs = std::filesystem;

int main(int argc, char **argv) {
    const bool rebuildOnly = argc == 4 && std::string(argv[1]) == "--rebuild-only";
    if (argc != 3 && !rebuildOnly) {
        std::cerr << "usage: halvex_rebuild [--rebuild-only] GAME_DIR TARGET_DIR\n";
        return EXIT_FAILURE;
    }
    try {
        const fs::path dir = fs::absolute(argv[argc - 2]);
        const fs::path target = fs::absolute(argv[argc - 1]);
        fs::create_directories(target);
        std::string mox;
        for (const auto &entry : fs::directory_iterator(dir))
            if (entry.is_regular_file() && entry.path().extension() == ".mox")
                mox = entry.path().string();
        halvex::AGIGame game;
        try {
            if (mox.empty())
                game.OpenGameDIR(dir.string());
            else
                game.OpenGameMOX(mox);
        } catch (const halvex::AGIError &e) {
            // Warnings about the opening (636) leave the game open.
            if (e.Number() != halvex::LibErrorNumber(636))
                throw;
        }
        game.CompileGame(rebuildOnly, target.string() + "/");
        game.CloseGame();
        return EXIT_SUCCESS;
    } catch (const halvex::AGIError &e) {
        std::cerr << "Error " << e.Number() << " (" << e.Source() << "): " << e.Description()
                  << "\n";
    } catch (const std::exception &e) {
        std::cerr << "Error: " << e.what() << "\n";
    }
    return EXIT_FAILURE;
}
