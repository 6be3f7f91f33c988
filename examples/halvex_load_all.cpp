// A small host program that opens the game in GAME_DIR (from its property file when it has one),
// loads and unloads every logic, picture, sound and view, and closes the game. In a game opened
// for the first time each logic is decoded and its source file written.
//   halvex_load_all GAME_DIR

#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "example_support.h"
#include "halvex/halvex.h"

namespace fs = std::filesystem;

namespace {

template <class Collection> int LoadAll(const std::shared_ptr<Collection> &collection) {
    int count = 0;
    for (const auto &item : collection->NewEnum()) {
        item->Load();
        item->Unload();
        ++count;
    }
    return count;
}

} // namespace

int main(int argc, char **argv) {
    if (argc != 2) {
        std::cerr << "usage: halvex_load_all GAME_DIR\n";
        return EXIT_FAILURE;
    }
    return example::RunReportingErrors([&] {
        halvex::AGIGame game;
        example::OpenExisting(game, fs::absolute(argv[1]));
        const int logics = LoadAll(game.Logics());
        const int pictures = LoadAll(game.Pictures());
        const int sounds = LoadAll(game.Sounds());
        const int views = LoadAll(game.Views());
        std::cout << "Loaded " << logics << " logic(s), " << pictures << " picture(s), " << sounds
                  << " sound(s) and " << views << " view(s)\n";
        game.CloseGame();
    });
}
