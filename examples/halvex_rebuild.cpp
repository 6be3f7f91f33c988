// A small host program that rebuilds a game into another directory: it opens the game in
// GAME_DIR (from its property file when it has one), writes new VOL and DIR files, the
// vocabulary and the inventory into TARGET_DIR, and closes the game.
//   halvex_rebuild GAME_DIR TARGET_DIR

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "halvex/halvex.h"

namespace fs = std::filesystem;

int main(int argc, char **argv) {
    if (argc != 3) {
        std::cerr << "usage: halvex_rebuild GAME_DIR TARGET_DIR\n";
        return EXIT_FAILURE;
    }
    try {
        const fs::path dir = fs::absolute(argv[1]);
        const fs::path target = fs::absolute(argv[2]);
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
        game.CompileGame(false, target.string() + "/");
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
