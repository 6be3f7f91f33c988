// Creating a game from a template directory: the copy, the renamed resource folder, the game ID
// and the heading line of globals.txt.

#include <filesystem>
#include <system_error>

#include "base/errors.h"
#include "base/file_helpers.h"
#include "base/library_state.h"
#include "base/property_file.h"
#include "game/game_internal.h"
#include "game/new_game_internal.h"
#include "halvex/game.h"
#include "halvex/stringlist.h"

namespace halvex {

namespace {

// Makes a new game by copying a template directory, opening the copy and then giving it the new
// resource folder name and ID. The template is inspected before the copy, so one without a
// property file raises with nothing written. The copy must be open before the ID is set, because
// the GameID setter refuses to work without a loaded game.
constexpr int kWarningsOnOpenId = err::OpenGameWarnings;

// The template's resource folder: its first subfolder in listing order, or "".
std::string FirstSubfolder(const std::string &dir) {
    for (const auto &name : ListDir(dir + "*", faDirectory)) {
        std::error_code ec;
        // The listing alone is not relied on to hold only folders. The error code form treats an
        // entry that cannot be examined as not a folder.
        if (std::filesystem::is_directory(dir + name, ec))
            return name;
    }
    return {};
}

// Names the new game in the heading line of a copied globals.txt.
void RenameGlobalsHeading(const std::string &gameDir, const std::string &newID) {
    const auto file = FindInDir(gameDir, "globals.txt");
    if (!FileExists(file))
        return;
    auto list = OpenSettingList(file);
    // The heading is the line at index 2, and lists of three lines or fewer are left alone.
    if (list->Count() <= 3)
        return;
    const auto second = list->StringLine(2);
    // Replaced only when its first character after blanks is '[', so a line holding a define is
    // kept.
    if (second.find_first_not_of(" \t") != std::string::npos &&
        second[second.find_first_not_of(" \t")] == '[')
        list->StringLine(2, "[ global defines file for " + newID);
    IgnoreErrors([&] { SaveSettingList(list.get()); });
}

} // namespace

bool CreateGameFromTemplate(AGIGame &game, const std::string &newID, const std::string &templateDir,
                            const std::string &newResDir) {
    auto &st = State();
    const auto source = CDir(AbsolutePath(templateDir));
    const auto moxFiles = ListDir(source + "*.mox");
    if (moxFiles.empty())
        RaiseLib(err::TemplateMissingPropertyFile, kGameErrorSource);
    // Taken from the template, not from the copy, whose directory might hold other folders.
    const auto templateResDir = FirstSubfolder(source);

    if (!CopyFolder(source, st.GameDir))
        RaiseLib(err::TemplateCopyError, kGameErrorSource, PlainErrorText(75));

    bool warnings = false;
    try {
        game.OpenGameMOX(st.GameDir + moxFiles.front());
    } catch (const AGIError &e) {
        // Opening with warnings still counts as success and is passed on through the return value;
        // other errors end the creation.
        if (e.Number() != LibErrorNumber(kWarningsOnOpenId))
            RaiseLib(err::OpenNewGameError, kGameErrorSource, e.Description());
        warnings = true;
    }

    if (!templateResDir.empty() && templateResDir != newResDir) {
        RenameNoReplace(st.GameDir + templateResDir, st.GameDir + newResDir);
    }
    st.ResDirName = newResDir;
    st.ResDir = st.GameDir + newResDir + "/";

    try {
        // Also renames the version-3 files and a property file named after the template's ID.
        game.GameID(newID);
    } catch (const AGIError &e) {
        RaiseLib(err::NewGameError, kGameErrorSource, e.Description());
    }
    // The game is complete by now, so trouble with this heading is ignored.
    IgnoreErrors([&] { RenameGlobalsHeading(st.GameDir, newID); });
    return warnings;
}

} // namespace halvex
