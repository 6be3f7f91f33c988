// Opens a game, lists its logics, changes logic 0 and compiles it, then rebuilds the whole game
// into another folder:  quick_start GAME_DIR NEW_DIR
#include <iostream>

#include "halvex/halvex.h"

int main(int argc, char **argv) {
    if (argc != 3)
        return std::cerr << "usage: quick_start GAME_DIR NEW_DIR\n", 2;
    halvex::AGIGame game; // the thread's only one: a second AGIGame resets this one's state
    try {
        try {
            game.OpenGameDIR(argv[1]);        // writes the property file GAMEID.mox into GAME_DIR
        } catch (const halvex::AGIError &e) { // open all the same, problems are in errlog.txt
            if (e.Number() != halvex::LibErrorNumber(halvex::err::OpenGameWarnings))
                throw;
        }
        for (const auto &logic : game.Logics()->NewEnum())
            std::cout << "logic " << int(logic->Number()) << ": " << logic->ID() << "\n";
        const auto logic = game.Logics()->Item(0);
        logic->Load(); // decoded; the first load writes the source file
        logic->SourceText("v255 = 1;  [ set by the quick start\r" + logic->SourceText());
        logic->SaveSource(); // the text into Logic0.lgc, which a rebuild compiles
        logic->Compile();    // the new bytes into the game's VOL and DIR files
        logic->Unload();
        game.CompileGame(false, argv[2]); // compiles every logic, writes the game into NEW_DIR
        game.CloseGame();
    } catch (const halvex::AGIError &e) {
        std::cerr << "error " << e.Number() << " (" << e.Source() << "): " << e.Description()
                  << "\n";
        return 1;
    }
}
