// Makes the large benchmark game in a folder, for measuring whole processes from outside:
//   make_scale_game DEMOQUEST_DIR TARGET_DIR PER_TYPE
#include <cstdlib>
#include <iostream>
#include <string>

#include "../scale_game.h"

int main(int argc, char **argv) {
    if (argc != 4) {
        std::cerr << "usage: make_scale_game DEMOQUEST_DIR TARGET_DIR PER_TYPE\n";
        return EXIT_FAILURE;
    }
    const int perType = std::atoi(argv[3]);
    if (perType < 1 || perType > 256 || !halvex::bench::MakeScaleGame(argv[1], argv[2], perType)) {
        std::cerr << "make_scale_game: cannot make the game\n";
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
