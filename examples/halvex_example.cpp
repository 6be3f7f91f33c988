// A small host program. Given an existing game directory, it opens the game and prints a summary
// of its resources. Given an empty (or no) directory, it creates a new game there (or in a new
// temporary directory), adds a view and a picture, rebuilds the game, closes it, opens it again
// and prints the same summary; a temporary directory it made is removed at the end.

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "halvex/halvex.h"

namespace fs = std::filesystem;

namespace {

constexpr int32_t kWarningsOnOpen = halvex::LibErrorNumber(halvex::err::OpenGameWarnings);
constexpr int32_t kWarningsOnNewGame = halvex::LibErrorNumber(halvex::err::NewGameWarnings);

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

template <class Collection>
void PrintResources(const char *typeName, const std::shared_ptr<Collection> &collection) {
    std::cout << "  " << collection->Count() << " " << typeName << "(s)\n";
    for (const auto &item : collection->NewEnum()) {
        std::cout << "    " << typeName << " " << static_cast<int>(item->Number()) << "  "
                  << item->ID() << "  " << item->Size() << " bytes at VOL." << item->Volume()
                  << " offset " << item->Loc() << "\n";
    }
}

void PrintSummary(halvex::AGIGame &game) {
    std::cout << "Game " << game.GameID() << " (interpreter " << game.InterpreterVersion()
              << ") in " << game.GameDir() << "\n";
    PrintResources("logic", game.Logics());
    PrintResources("picture", game.Pictures());
    PrintResources("sound", game.Sounds());
    PrintResources("view", game.Views());
    const auto words = game.VocabularyWords();
    std::cout << "  " << (words->Loaded() ? words->WordCount() : 0) << " vocabulary word(s), ";
    const auto objects = game.InventoryObjects();
    std::cout << (objects && objects->Loaded() ? objects->Count() : 0) << " inventory item(s)\n";
}

// The game's property file when the directory holds one, else "".
std::string PropertyFileIn(const fs::path &dir) {
    for (const auto &entry : fs::directory_iterator(dir))
        if (entry.is_regular_file() && entry.path().extension() == ".mox")
            return entry.path().string();
    return {};
}

void OpenExisting(halvex::AGIGame &game, const fs::path &dir) {
    const auto mox = PropertyFileIn(dir);
    Tolerant("Opening", [&] {
        if (mox.empty())
            game.OpenGameDIR(dir.string());
        else
            game.OpenGameMOX(mox);
    });
}

void CreateRebuildAndReopen(halvex::AGIGame &game, const fs::path &dir) {
    std::cout << "Creating a new game in " << dir.string() << "\n";
    Tolerant("Creating", [&] { game.NewGame("DEMO", "2.917", dir.string(), "src"); });
    game.Views()->Add(0);
    game.Pictures()->Add(1);
    game.SaveProperties();
    game.CompileGame(false);
    const auto gameFile = game.GameFile();
    game.CloseGame();
    Tolerant("Opening again", [&] { game.OpenGameMOX(gameFile); });
}

fs::path NewTemporaryDirectory() {
    std::string pattern = (fs::temp_directory_path() / "halvex-example-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary directory");
    return pattern;
}

// Removes the directory it holds when it goes (nothing for an empty path).
class RemovedAtEnd {
public:
    explicit RemovedAtEnd(fs::path dir) : dir_(std::move(dir)) {}
    RemovedAtEnd(const RemovedAtEnd &) = delete;
    RemovedAtEnd &operator=(const RemovedAtEnd &) = delete;
    ~RemovedAtEnd() {
        std::error_code ignored;
        if (!dir_.empty())
            fs::remove_all(dir_, ignored);
    }

private:
    fs::path dir_;
};

} // namespace

int main(int argc, char **argv) {
    try {
        const fs::path dir = argc > 1 ? fs::absolute(argv[1]) : NewTemporaryDirectory();
        const RemovedAtEnd temporary(argc > 1 ? fs::path() : dir);
        fs::create_directories(dir);
        halvex::AGIGame game;
        if (fs::is_empty(dir))
            CreateRebuildAndReopen(game, dir);
        else
            OpenExisting(game, dir);
        PrintSummary(game);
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
