// Opening a game: from its directory (OpenGameDIR) or its property file (OpenGameMOX), and the
// shared second half that reads the DIR files, the vocabulary, the inventory and the properties.

#include <filesystem>
#include <optional>

#include "base/dates.h"
#include "base/errors.h"
#include "base/file_helpers.h"
#include "base/library_state.h"
#include "base/numbers.h"
#include "base/old_prop_file.h"
#include "base/property_file.h"
#include "base/warning_log.h"
#include "game/game_dir.h"
#include "game/game_internal.h"
#include "halvex/game.h"
#include "halvex/inventory.h"
#include "halvex/stringlist.h"
#include "halvex/words.h"
#include "logic/commands.h"
#include "storage/dir_reader.h"
#include "storage/file_switch.h"
#include "words/inventory_objects_impl.h"
#include "words/word_list_impl.h"

namespace halvex {
namespace {

constexpr const char *kLibraryVersion = "2.1.1";
constexpr const char *kOldLibraryVersionPrefix = "1.2.";

// A failed OpenGameMOX check: forgets the game variables and the list, then raises `id` whose
// description is the bare file name or folder.
[[noreturn]] void FailPropertyFileOpen(int id, const std::string &description) {
    ClearGameIdentity();
    State().GamePropList.reset();
    throw AGIError(LibErrorNumber(id), kGameErrorSource, description);
}

// The resource directory name of the property file, or empty when it has none or names anything
// but one plain folder inside the game directory (then a warning is logged and `logged` set).
std::string PropertyFileResDirName(bool &logged) {
    const std::string name = ReadSettingString(State().GamePropList.get(), "General", "ResDir", "");
    if (name.empty() || IsSafeFolderName(name))
        return name;
    RecordLogEvent(0, "Resource directory name '" + name +
                          "' in the property file is not a single folder name; it was ignored");
    logged = true;
    return {};
}

// The game directory's only subdirectory, else DefResDir.
std::string ChooseResDirName() {
    const LibraryState &state = State();
    std::vector<std::string> folders;
    for (const std::string &name : ListDir(state.GameDir + "*", faDirectory))
        if (IsExistingDirectory(state.GameDir + name))
            folders.push_back(name);
    return folders.size() == 1 ? folders.front() : state.DefResDir;
}

// Reads the DIR files into the collections. On failure the game state is cleared, the
// collections, vocabulary and inventory are replaced by empty ones and the error is raised again
// as the game object's.
bool ReadDirFiles() {
    try {
        try {
            return ExtractResources(GameCollectionLoaders(),
                                    [](ELStatus Status, AGIResType Type, uint8_t Number) {
                                        RaiseLoadStatus(Status, Type, Number);
                                    });
        } catch (const AGIError &) {
            throw;
        } catch (...) {
            throw CurrentAsAGIError(kGameErrorSource);
        }
    } catch (const AGIError &e) {
        ClearGameIdentity();
        ReplaceGameObjects();
        State().GamePropList.reset();
        throw AGIError(e.Number(), kGameErrorSource, e.Description());
    }
}

// Finishes or undoes a rebuild's file switch that a stopped process left in the game directory,
// before anything is read from it. When that is not possible the open fails and writes nothing.
void SettleInterruptedSwitch(const std::string &dir) {
    try {
        RecoverInterruptedSwitch(dir, kGameErrorSource);
    } catch (const AGIError &) {
        ClearGameIdentity();
        State().GamePropList.reset();
        throw;
    }
}

// Keeps the property file an opening by directory starts afresh as ".OLD", replacing an older
// copy only by a complete one; failures are ignored.
void KeepPreviousPropertyFile(const std::string &file) {
    IgnoreErrors([&] {
        if (FileExists(file))
            WriteWholeFile(FindInDir(JustPath(file), JustFileName(file) + ".OLD"),
                           ReadWholeFile(file));
    });
}

// Runs a step of the load whose failure is logged rather than raised; returns that failure.
template <class F> std::optional<AGIError> FailureOf(F step) {
    try {
        step();
        return std::nullopt;
    } catch (...) {
        return CurrentAsAGIError(kGameErrorSource);
    }
}

bool LoadVocabulary() {
    LibraryState &state = State();
    RaiseLoadStatus(lsResources, rtWords, 0);
    state.WordList = std::make_shared<AGIWordList>();
    ImplOf(*state.WordList).InitForGame(false);
    const auto failure =
        FailureOf([&] { state.WordList->Load(FindInDir(state.GameDir, "WORDS.TOK")); });
    if (failure)
        RecordLogEvent(1, "An error occurred while loading WORDS.TOK: " + failure->Description());
    return failure.has_value();
}

bool LoadInventory() {
    LibraryState &state = State();
    RaiseLoadStatus(lsResources, rtObjects, 0);
    state.InventoryObjects = std::make_shared<AGIInventoryObjects>();
    ImplOf(*state.InventoryObjects).InitForGame(false);
    const auto failure =
        FailureOf([&] { state.InventoryObjects->Load(FindInDir(state.GameDir, "OBJECT")); });
    if (failure)
        RecordLogEvent(1, "An error occurred while loading OBJECT: " + failure->Description());
    return failure.has_value();
}

void ClearGameInformation() {
    LibraryState &state = State();
    state.LastEdit = 0;
    state.GameAuthor.clear();
    state.GameDescription.clear();
    state.GameVersion.clear();
    state.GameAbout.clear();
    state.PlatformType = 0;
    state.Platform.clear();
    state.PlatformOpts.clear();
    state.DOSExec.clear();
}

} // namespace

void AGIGame::OpenGameDIR(const std::string &NewGameDir) {
    LibraryState &state = State();
    if (state.GameLoaded)
        RaiseLib(err::GameAlreadyOpen, kGameErrorSource);
    state.GameDir = CDir(AbsolutePath(NewGameDir));
    RaiseLoadStatus(lsDecompiling, rtNone, 0);
    if (!state.GameDir.empty())
        SettleInterruptedSwitch(state.GameDir);
    if (state.GameDir.empty() || !IsValidGameDir(state.GameDir)) {
        const std::string dir = state.GameDir.empty() ? NewGameDir : state.GameDir;
        ClearGameIdentity();
        RaiseLib(err::NotAGameDirectory, kGameErrorSource, dir);
    }
    // The new property list starts empty; the previous file is kept as ".OLD" once the DIR files
    // have been read (FinishGameLoad), so that an open that fails changes nothing.
    state.GameFile = FindInDir(state.GameDir, state.GameID + ".mox");
    state.GamePropList = std::make_shared<StringList>();
    state.GamePropList->Add(state.GameFile);
    state.GamePropList->Add("#");
    state.GamePropList->Add("# Halvex Game Property File");
    state.GamePropList->Add("#");
    WriteGameSetting("General", "HalvexVersion", kLibraryVersion);
    WriteGameSetting("General", "GameID", state.GameID);
    // Always a known version: the data file's, or the default of the game's version family.
    state.InterpreterVersion = GetIntVersion();
    WriteGameSetting("General", "Interpreter", state.InterpreterVersion);
    FinishGameLoad(1);
}

void AGIGame::OpenGameMOX(const std::string &GameMOX) {
    LibraryState &state = State();
    if (state.GameLoaded)
        RaiseLib(err::GameAlreadyOpen, kGameErrorSource);
    const std::string file = AbsolutePath(GameMOX);
    std::error_code ec;
    if (file.empty() || !std::filesystem::is_regular_file(file, ec)) {
        const std::string folder = JustPath(file);
        if (IsExistingDirectory(folder))
            FailPropertyFileOpen(err::MissingMoxFile, JustFileName(file));
        FailPropertyFileOpen(err::NotAGameDirectory, folder);
    }
    const std::string fileName = JustFileName(file);
    SettleInterruptedSwitch(JustPath(file));
    state.GameFile = file;
    state.GameDir = JustPath(file);
    state.GamePropList = OpenSettingList(file);
    const std::string version =
        ReadSettingString(state.GamePropList.get(), "General", "HalvexVersion", "");
    if (version.empty())
        ConvertOldPropFile();
    else if (version.rfind(kOldLibraryVersionPrefix, 0) == 0)
        WriteGameSetting("General", "HalvexVersion", kLibraryVersion);
    else if (version != kLibraryVersion)
        FailPropertyFileOpen(err::InvalidMoxFile, fileName);
    state.GameID = ReadSettingString(state.GamePropList.get(), "General", "GameID", "");
    if (state.GameID.empty() || !IsSafeGameID(state.GameID))
        FailPropertyFileOpen(err::InvalidPropertyGameID, fileName);
    state.InterpreterVersion =
        ReadSettingString(state.GamePropList.get(), "General", "Interpreter", "");
    if (!IsValidIntVersion(state.InterpreterVersion))
        FailPropertyFileOpen(err::InvalidPropertyVersion, fileName);
    FinishGameLoad(0);
}

void AGIGame::FinishGameLoad(int32_t Mode) {
    LibraryState &state = State();
    if (state.GameLoaded)
        RaiseLib(err::GameAlreadyOpen, kGameErrorSource);
    if (state.GameDir.empty() || !state.GamePropList)
        RaisePlain(err::plain::InvalidCallOrArgument, kGameErrorSource);
    bool logged = false;
    state.IsV3 = Val(state.InterpreterVersion) >= 3;
    state.ResDirName.clear();
    if (Mode == 0) {
        RaiseLoadStatus(lsPropertyFile, rtNone, 0);
        state.ResDirName = PropertyFileResDirName(logged);
    }
    if (state.ResDirName.empty()) {
        state.ResDirName = ChooseResDirName();
        WriteGameSetting("General", "ResDir", state.ResDirName);
    }
    state.ResDir = ResourceDirPath(state.GameDir, state.ResDirName);
    logged |= EnsureResourceDir();
    logged |= ReadDirFiles();
    if (Mode != 0)
        KeepPreviousPropertyFile(state.GameFile);
    logged |= LoadVocabulary();
    logged |= LoadInventory();
    RaiseLoadStatus(lsFinalizing, rtNone, 0);
    ClearGameInformation();
    if (const auto failure = FailureOf([] { ReadGameProperties(); })) {
        RecordLogEvent(0,
                       "Error while loading MOX file; some properties not loaded. (Error number: " +
                           std::to_string(failure->Number()) + ")");
        logged = true;
    }
    AssignCommands();
    CorrectCommands(state.InterpreterVersion);
    state.ResourceIDsSet = false;
    state.GameLoaded = true;
    IgnoreErrors([&] {
        WriteGameSetting("General", "LastEdit", FormatDateTime(state.LastEdit));
        SaveSettingList(state.GamePropList.get());
    });
    if (logged)
        RaiseLib(err::OpenGameWarnings, kGameErrorSource);
}

} // namespace halvex
