#pragma once
// Pieces the example host programs share: opening a game directory in the way that suits it and
// reporting a failure of the program.

#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>

#include "halvex/halvex.h"

namespace example {

namespace fs = std::filesystem;

inline constexpr int32_t kWarningsOnOpen = halvex::LibErrorNumber(halvex::err::OpenGameWarnings);
inline constexpr int32_t kWarningsOnNewGame =
    halvex::LibErrorNumber(halvex::err::NewGameWarnings);

// Runs a step whose warnings (636, 637) do not stop the program; they are printed.
template <class F> void Tolerant(const char *what, F &&step) {
    try {
        step();
    } catch (const halvex::AGIError &e) {
        if (e.Number() != kWarningsOnOpen && e.Number() != kWarningsOnNewGame)
            throw;
        std::cout << what << ": " << e.Description() << " (see errlog.txt)\n";
    }
}

// The game's property file when the directory holds one, else "".
inline std::string PropertyFileIn(const fs::path &dir) {
    for (const auto &entry : fs::directory_iterator(dir))
        if (entry.is_regular_file() && entry.path().extension() == ".mox")
            return entry.path().string();
    return {};
}

// Opens the game in `dir`: from its property file when it has one, else from its DIR files.
inline void OpenExisting(halvex::AGIGame &game, const fs::path &dir) {
    const auto mox = PropertyFileIn(dir);
    Tolerant("Opening", [&] {
        if (mox.empty())
            game.OpenGameDIR(dir.string());
        else
            game.OpenGameMOX(mox);
    });
}

// Runs the program's work and gives its exit status; a failure is printed.
template <class F> int RunReportingErrors(F &&work) {
    try {
        work();
        return EXIT_SUCCESS;
    } catch (const halvex::AGIError &e) {
        std::cerr << "Error " << e.Number() << " (" << e.Source() << "): " << e.Description()
                  << "\n";
    } catch (const std::exception &e) {
        std::cerr << "Error: " << e.what() << "\n";
    }
    return EXIT_FAILURE;
}

} // namespace example
