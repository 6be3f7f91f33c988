// Fuzzes the DIR reader. The first input byte chooses the version: even gives version 2 (the rest
// is each of the four DIR files), odd version 3 (the rest is the one DIR file of game "FZ"). Every
// entry is handed to a loader that keeps the even-numbered resources, so that the reader also
// empties the entries of the others and rewrites the file.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/library_state.h"
#include "fuzz_files.h"
#include "halvex/error.h"
#include "halvex/game.h"
#include "storage/dir_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    // The library's start-up, once; never destroyed, as the library state it uses may be gone
    // by the time statics are.
    [[maybe_unused]] static halvex::AGIGame &game = *new halvex::AGIGame;
    const auto &scratch = halvex::fuzz::Scratch();
    if (size < 1)
        return 0;
    scratch.Clear();
    const bool v3 = (data[0] & 1) != 0;
    const std::string_view bytes(reinterpret_cast<const char *>(data) + 1, size - 1);
    if (v3) {
        scratch.Write("FZDIR", bytes);
    } else {
        for (const char *name : {"LOGDIR", "PICDIR", "SNDDIR", "VIEWDIR"})
            scratch.Write(name, bytes);
    }
    auto &state = halvex::State();
    state.GameDir = scratch.dir();
    state.GameID = "FZ";
    state.IsV3 = v3;
    halvex::DirEntryLoader loader;
    loader.Load = [](uint8_t, uint8_t, int32_t) {};
    loader.Exists = [](uint8_t number) { return number % 2 == 0; };
    loader.MarkClean = [](uint8_t) {};
    try {
        (void)halvex::ExtractResources({loader, loader, loader, loader});
    } catch (const halvex::AGIError &) {
    }
    return 0;
}
