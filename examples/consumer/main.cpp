// Opens the game directory given as its argument, prints the library version and the number of
// resources of each kind, decodes every view and closes the game. Exits with 0 on success.

#include <cstdlib>
#include <iostream>

#include "halvex/halvex.h"

int main(int argc, char **argv) {
    if (argc != 2) {
        std::cerr << "usage: halvex_consumer GAME_DIRECTORY\n";
        return EXIT_FAILURE;
    }
    std::cout << "halvex " << HALVEX_VERSION_STRING << "\n";
    try {
        halvex::AGIGame game;
        try {
            game.OpenGameDIR(argv[1]);
        } catch (const halvex::AGIError &e) {
            // Problems that did not stop the opening are listed in errlog.txt.
            if (e.Number() != halvex::LibErrorNumber(halvex::err::OpenGameWarnings))
                throw;
        }
        std::cout << game.GameID() << ": " << game.Logics()->Count() << " logics, "
                  << game.Pictures()->Count() << " pictures, " << game.Sounds()->Count()
                  << " sounds, " << game.Views()->Count() << " views\n";
        int loops = 0;
        for (const auto &view : game.Views()->NewEnum()) {
            view->Load();
            loops += view->Loops()->Count();
            view->Unload();
        }
        std::cout << loops << " loops in all views\n";
        game.CloseGame();
    } catch (const halvex::AGIError &e) {
        std::cerr << "error " << e.Number() << ": " << e.Description() << "\n";
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
