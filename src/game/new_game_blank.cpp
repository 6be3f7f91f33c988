// Creating a game from nothing: the property list, empty DIR files, the default vocabulary and
// inventory, and an empty logic 0.

#include <filesystem>
#include <system_error>

#include "base/errors.h"
#include "base/file_helpers.h"
#include "base/library_state.h"
#include "base/numbers.h"
#include "base/property_file.h"
#include "base/text_codec.h"
#include "game/game_internal.h"
#include "game/new_game_internal.h"
#include "halvex/game.h"
#include "halvex/inventory.h"
#include "halvex/logic.h"
#include "halvex/picture.h"
#include "halvex/sound.h"
#include "halvex/stringlist.h"
#include "halvex/view.h"
#include "halvex/words.h"
#include "logic/commands.h"
#include "storage/dir_layout.h"
#include "words/inventory_objects_impl.h"
#include "words/word_list_impl.h"

namespace halvex {

namespace {

// Builds a new game in the directory that GameDir already names. CreateGameFromNothing checks the
// version, derives the ID and property path from it, starts the property list, and then writes the
// DIR files, words, objects and logic 0. GameLoaded is set only after those steps succeed. A
// failure among them is recorded, the game objects are replaced, and the error is raised again as
// CreateGameError.
constexpr size_t kMaxV3IDChars = 5;
constexpr size_t kMaxV2IDChars = 6;

// The sections and group blocks of a new game's property file, after its heading.
constexpr const char *kNewSectionLines[] = {"#",
                                            "[General]",
                                            "",
                                            "[Palette]",
                                            "",
                                            "[WORDS.TOK]",
                                            "",
                                            "[OBJECT]",
                                            "",
                                            "[::BEGIN Logics::]",
                                            "[::END Logics::]",
                                            "",
                                            "[::BEGIN Pictures::]",
                                            "[::END Pictures::]",
                                            "",
                                            "[::BEGIN Sounds::]",
                                            "[::END Sounds::]",
                                            "",
                                            "[::BEGIN Views::]",
                                            "[::END Views::]",
                                            ""};

struct DefaultWord {
    const char *text;
    int32_t group;
};
// Added in this order to the word list of a new game.
constexpr DefaultWord kDefaultWords[] = {{"a", 0}, {"anyword", 1}, {"rol", 9999}};

void CheckVersion(const std::string &version) {
    if (IsValidIntVersion(version))
        return;
    // Only versions that failed the lookup get here. Numbers from 2 to 3 count as unsupported and
    // the rest as incompatible: an unlisted "2.5" gives the first error, "4" the second.
    const double value = Val(version);
    RaiseLib(value >= 2 && value <= 3 ? err::UnsupportedVersion : err::IncompatibleVersion,
             kGameErrorSource);
}

void StartPropertyList() {
    auto &st = State();
    // GameFile and GameID must be set by now, since the path and the heading are taken from them.
    st.GamePropList = OpenSettingList(st.GameFile, true);
    st.GamePropList->Add("#");
    st.GamePropList->Add("# Halvex Game Property File for " + st.GameID);
    for (const char *line : kNewSectionLines)
        st.GamePropList->Add(line);
}

void WriteEmptyDirFiles() {
    auto &st = State();
    // A version-3 game has a single DIR file with the ID in its name; other games get one for each
    // resource type abbreviation.
    if (st.IsV3) {
        WriteWholeFile(st.GameDir + st.GameID + "DIR", EmptyV3DirFile(), kGameErrorSource);
        return;
    }
    for (const auto &abbrv : st.ResTypeAbbrv)
        WriteWholeFile(st.GameDir + abbrv + "DIR", EmptyV2DirFile(), kGameErrorSource);
}

void CreateWordsAndObjects() {
    auto &st = State();
    st.WordList = std::make_shared<AGIWordList>();
    // The list is set up for the game before words are added; the inventory below follows the same
    // order.
    ImplOf(*st.WordList).InitForGame(true);
    for (const auto &word : kDefaultWords)
        st.WordList->AddWord(word.text, word.group);
    st.WordList->Save();

    st.InventoryObjects = std::make_shared<AGIInventoryObjects>();
    ImplOf(*st.InventoryObjects).InitForGame(true);
    st.InventoryObjects->Add("?", 0);
    st.InventoryObjects->Save();
}

void CreateLogic0() {
    auto logic = State().Logics->Add(0);
    logic->Clear();
    logic->Save();
    // The saved logic need not stay in memory.
    logic->Unload();
}

// Keeps the failure in the saved-error triple, replaces the game objects and raises 631.
[[noreturn]] void FailCreation(const AGIError &failure) {
    // Recorded before the objects are replaced, so the original failure is kept whatever the
    // replacement does.
    RecordLastError(failure);
    ReplaceGameObjects();
    RaiseWrapped(err::CreateGameError, failure);
}

} // namespace

void CreateGameFromNothing(AGIGame &game, const std::string &newID, const std::string &newVersion,
                           const std::string &newResDir) {
    auto &st = State();
    // Comes first, so an unknown version raises before any state or file changes.
    CheckVersion(newVersion);
    st.InterpreterVersion = newVersion;
    // Decides the length of the ID below and the kind of DIR files: "3.002086" is a version-3
    // game, "2.936" is not.
    st.IsV3 = Val(newVersion) > 3;
    st.GameID = UCase(CutChars(newID, st.IsV3 ? kMaxV3IDChars : kMaxV2IDChars));
    st.GameFile = st.GameDir + st.GameID + ".mox";
    // The error code form does not throw, so a file that is missing or cannot be removed does not
    // stop the creation.
    std::error_code ignored;
    std::filesystem::remove(st.GameFile, ignored);
    StartPropertyList();
    WriteGameSetting("General", "HalvexVersion", "2.1.1");
    // A rejected folder name does not end the creation. The setter works here although GameLoaded
    // is not yet set.
    IgnoreErrors([&] { game.ResDirName(newResDir); });

    try {
        WriteEmptyDirFiles();
        CreateWordsAndObjects();
        CreateLogic0();
        // The full tables must be written first, because CorrectCommands only adjusts a few
        // entries for the version.
        AssignCommands();
        CorrectCommands(st.InterpreterVersion);
        st.ResourceIDsSet = false;
        st.GameLoaded = true;
    } catch (const AGIError &e) {
        FailCreation(e);
    } catch (const std::exception &) {
        // Standard exceptions are turned into library errors, so both kinds end in the same
        // cleanup.
        FailCreation(CurrentAsAGIError(kGameErrorSource));
    }
}

} // namespace halvex
