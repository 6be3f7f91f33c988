// A small host program. Given an existing game directory, it opens the game and prints a summary
// of its resources. Given an empty (or no) directory, it creates a new game there (or in a new
// temporary directory), adds a view and a picture, rebuilds the game, closes it, opens it again
// and prints the same summary; a temporary directory it made is removed at the end.

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "example_support.h"
#include "halvex/halvex.h"

namespace fs = std::filesystem;

namespace {

// The name of VOL file `volume`: a version-3 game puts its ID in front (DQVOL.0).
std::string VolFileName(const halvex::AGIGame &game, int32_t volume) {
    const bool v3 = game.InterpreterVersion().front() == '3';
    return (v3 ? game.GameID() : std::string()) + "VOL." + std::to_string(volume);
}

template <class Collection>
void PrintResources(const halvex::AGIGame &game, const char *typeName,
                    const std::shared_ptr<Collection> &collection) {
    std::cout << "  " << collection->Count() << " " << typeName << "(s)\n";
    for (const auto &item : collection->NewEnum()) {
        std::cout << "    " << typeName << " " << static_cast<int>(item->Number()) << "  "
                  << item->ID() << "  " << item->Size() << " bytes at "
                  << VolFileName(game, item->Volume()) << " offset " << item->Loc() << "\n";
    }
}

void PrintSummary(halvex::AGIGame &game) {
    std::cout << "Game " << game.GameID() << " (interpreter " << game.InterpreterVersion()
              << ") in " << game.GameDir() << "\n";
    PrintResources(game, "logic", game.Logics());
    PrintResources(game, "picture", game.Pictures());
    PrintResources(game, "sound", game.Sounds());
    PrintResources(game, "view", game.Views());
    const auto words = game.VocabularyWords();
    std::cout << "  " << (words->Loaded() ? words->WordCount() : 0) << " vocabulary word(s), ";
    const auto objects = game.InventoryObjects();
    std::cout << (objects && objects->Loaded() ? objects->Count() : 0) << " inventory item(s)\n";
}

void CreateRebuildAndReopen(halvex::AGIGame &game, const fs::path &dir) {
    std::cout << "Creating a new game in " << dir.string() << "\n";
    example::Tolerant("Creating", [&] { game.NewGame("DEMO", "2.917", dir.string(), "src"); });
    game.Views()->Add(0);
    game.Pictures()->Add(1);
    game.SaveProperties();
    game.CompileGame(false);
    const auto gameFile = game.GameFile();
    game.CloseGame();
    example::Tolerant("Opening again", [&] { game.OpenGameMOX(gameFile); });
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
    return example::RunReportingErrors([&] {
        const fs::path dir = argc > 1 ? fs::absolute(argv[1]) : NewTemporaryDirectory();
        const RemovedAtEnd temporary(argc > 1 ? fs::path() : dir);
        fs::create_directories(dir);
        halvex::AGIGame game;
        if (fs::is_empty(dir))
            CreateRebuildAndReopen(game, dir);
        else
            example::OpenExisting(game, dir);
        PrintSummary(game);
        game.CloseGame();
    });
}
