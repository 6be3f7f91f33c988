// Fuzzes opening a whole game and loading every resource. The input holds the game's files, each
// as a line "==> NAME" followed by the file's bytes up to the next such line (the line break in
// front of it belongs to the marker); names other than 1 to 12 letters, digits and dots are left
// out. A game with a ".mox" file is opened from it, any other from its directory.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_files.h"
#include "halvex/halvex.h"

namespace {

bool SafeName(std::string_view name) {
    if (name.empty() || name.size() > 12 || name[0] == '.')
        return false;
    for (char c : name)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
              c == '.'))
            return false;
    return true;
}

// Writes the input's files; returns the name of the property file, or "".
std::string WriteFiles(std::string_view input) {
    constexpr std::string_view kMarker = "==> ";
    std::string mox;
    if (!input.starts_with(kMarker))
        return mox;
    size_t at = 0;
    while (at < input.size()) {
        const size_t nameStart = at + kMarker.size();
        const size_t nameEnd = input.find('\n', nameStart);
        if (nameEnd == std::string_view::npos)
            break;
        const std::string_view name = input.substr(nameStart, nameEnd - nameStart);
        const size_t next = input.find("\n==> ", nameEnd + 1);
        const size_t end = next == std::string_view::npos ? input.size() : next;
        if (SafeName(name)) {
            halvex::fuzz::Scratch().Write(std::string(name),
                                          input.substr(nameEnd + 1, end - nameEnd - 1));
            if (name.size() > 4 && name.substr(name.size() - 4) == ".mox")
                mox = std::string(name);
        }
        at = next == std::string_view::npos ? input.size() : next + 1;
    }
    return mox;
}

template <class Collection> void LoadEvery(const std::shared_ptr<Collection> &items) {
    if (!items)
        return;
    for (const auto &item : items->NewEnum()) {
        try {
            item->Load();
            item->Unload();
        } catch (const halvex::AGIError &) {
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    // Never destroyed: the library state it uses may be gone by the time statics are.
    static halvex::AGIGame &game = *new halvex::AGIGame;
    const auto &scratch = halvex::fuzz::Scratch();
    scratch.Clear();
    const std::string mox =
        WriteFiles(std::string_view(reinterpret_cast<const char *>(data), size));
    try {
        if (mox.empty())
            game.OpenGameDIR(scratch.dir());
        else
            game.OpenGameMOX(scratch.dir() + mox);
    } catch (const halvex::AGIError &) {
    }
    if (game.GameLoaded()) {
        LoadEvery(game.Logics());
        LoadEvery(game.Pictures());
        LoadEvery(game.Sounds());
        LoadEvery(game.Views());
        try {
            game.CloseGame();
        } catch (const halvex::AGIError &) {
        }
    }
    return 0;
}
