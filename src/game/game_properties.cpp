// AGIGame properties: shared objects, game information and host settings, directories, files,
// identity, palette, limits, property-file access, and closing the game.

#include <algorithm>
#include <filesystem>
#include <string_view>
#include <utility>
#include <vector>

#include "base/dates.h"
#include "base/errors.h"
#include "base/file_helpers.h"
#include "base/library_state.h"
#include "base/numbers.h"
#include "base/property_file.h"
#include "base/text_codec.h"
#include "game/game_dir.h"
#include "game/game_internal.h"
#include "halvex/game.h"
#include "halvex/inventory.h"
#include "halvex/logic.h"
#include "halvex/picture.h"
#include "halvex/sound.h"
#include "halvex/stringlist.h"
#include "halvex/view.h"
#include "halvex/words.h"
#include "logic/global_defines.h"
#include "logic/logic_state.h"
#include "logic/logics_impl.h"
#include "pictures/pictures_impl.h"
#include "sounds/sounds_impl.h"
#include "views/views_impl.h"
#include "words/inventory_objects_impl.h"
#include "words/word_list_impl.h"

namespace halvex {
namespace {

// Backs the AGIGame properties with the one shared LibraryState that State() returns, so a
// setter's change shows in every later getter call. Many setters change the state first and, while
// a game is open, pass the same value to WriteGameSetting under a section and key. Renaming goes
// further: a new game ID can rename the version-3 files and the property file before the state
// takes the ID. CloseGame empties the collections, saves the property list and then wipes the
// per-game fields, in that order, because saving still reads them.
constexpr size_t kMaxAboutChars = 4096;
constexpr size_t kMaxDescriptionChars = 4096;
constexpr size_t kMaxAuthorChars = 256;
constexpr size_t kMaxVersionChars = 256;
// Lower bound that the MaxVol0Size setter clamps to.
constexpr int32_t kMinVol0Size = 32768;
constexpr int32_t kMaxPlatformType = 4;
constexpr int kPaletteSize = 16;
// Version-3 file names start with the ID: 5 characters plus "DIR" or "VOL" give a base name of 8,
// the DOS limit.
constexpr size_t kMaxV3IDChars = 5;
constexpr size_t kMaxV2IDChars = 6;
constexpr const char *kDefaultVersion = "2.917";

// Stores a game information or host-setting text and, while a game is open, its property key.
void StoreGeneral(std::string &target, const std::string &value, const char *key) {
    // The state takes the value even with no game open; only the property key depends on an open
    // game.
    target = value;
    if (State().GameLoaded)
        WriteGameSetting("General", key, target);
}

void RequirePaletteIndex(int16_t index) {
    // The index is signed, so both ends need a check: 0 to 15 pass, -1 and 16 raise.
    if (index < 0 || index >= kPaletteSize)
        RaisePlain(err::plain::SubscriptOutOfRange, kGameErrorSource);
}

// Renames a version-3 game's DIR file and its VOL files (not their ".OLD" copies) from `oldID` to
// `newID`, keeping every VOL file's number. Every name is checked first, so a missing DIR file
// (plain 53) or a new name already taken (plain 58) changes nothing; a rename that still fails
// puts back the ones done before it.
void RenameV3GameFiles(const std::string &dir, const std::string &oldID, const std::string &newID) {
    // Old and new full paths, with the DIR file first; the existence check below relies on that
    // position.
    std::vector<std::pair<std::string, std::string>> renames;
    renames.emplace_back(FindInDir(dir, oldID + "DIR"), dir + newID + "DIR");
    for (const std::string &name : ListDir(dir + oldID + "VOL.*")) {
        // The last four characters decide whether this is a backup. Names shorter than four are
        // compared whole, since substr would throw on a start past the end. The part after the
        // first dot is carried over, so with `newID` "XY" the file "ABCVOL.3" becomes "XYVOL.3".
        if (!EqualNoCase(name.substr(name.size() >= 4 ? name.size() - 4 : 0), ".OLD"))
            renames.emplace_back(dir + name,
                                 dir + newID + "VOL." + name.substr(name.find('.') + 1));
    }
    if (!FileExists(renames.front().first))
        RaisePlain(err::plain::FileNotFound, kGameErrorSource);
    // A target counts as taken when the exact path exists, or when FindInDir turns up another path
    // for that name, such as one spelled in different case.
    for (const auto &[from, to] : renames)
        if (std::filesystem::exists(to) || FindInDir(dir, JustFileName(to)) != to)
            RaisePlain(err::plain::FileAlreadyExists, kGameErrorSource);
    // The index is needed for the undo: it tells how many renames have already succeeded.
    for (size_t i = 0; i < renames.size(); ++i) {
        if (RenameNoReplace(renames[i].first, renames[i].second))
            continue;
        // Entry i failed and was not renamed, so the undo starts at i - 1: a failure at 2 puts
        // back 1, then 0. The index wraps after the last step, but the raise leaves the function
        // before it is used again.
        while (i-- > 0)
            RenameNoReplace(renames[i].second, renames[i].first);
        RaisePlain(err::plain::PathFileAccessError, kGameErrorSource);
    }
}

// Back to the no-game state; the shared objects and the host's library-wide options stay.
void ClearGameState() {
    // The palette and the shared collections are not touched here; CloseGame deals with them
    // before calling this.
    LibraryState &state = State();
    state.LastEdit = 0;
    state.InterpreterVersion.clear();
    state.IsV3 = false;
    state.GameDescription.clear();
    // RenameV3GameFiles and the property path are built from this ID, so it may only be emptied
    // once the closing work is done.
    state.GameID.clear();
    state.GameAuthor.clear();
    state.GameVersion.clear();
    state.GameAbout.clear();
    state.ResDirName.clear();
    state.PlatformType = 0;
    state.Platform.clear();
    state.PlatformOpts.clear();
    state.DOSExec.clear();
    state.GameFile.clear();
    state.GameLoaded = false;
    state.GameDir.clear();
    state.ResDir.clear();
}

std::string CurrentDirWithSlash() {
    // Stands in for the game and resource directories while no game is open.
    return CDir(AbsolutePath("."));
}

} // namespace

bool AGIGame::GameLoaded() const {
    return State().GameLoaded;
}
std::shared_ptr<AGIGameEvents> AGIGame::GameEvents() const {
    return State().GameEvents;
}
std::shared_ptr<AGILogics> AGIGame::Logics() const {
    return State().Logics;
}
std::shared_ptr<AGIPictures> AGIGame::Pictures() const {
    return State().Pictures;
}
std::shared_ptr<AGISounds> AGIGame::Sounds() const {
    return State().Sounds;
}
std::shared_ptr<AGIViews> AGIGame::Views() const {
    return State().Views;
}
std::shared_ptr<AGIInventoryObjects> AGIGame::InventoryObjects() const {
    return State().InventoryObjects;
}
std::shared_ptr<AGIWordList> AGIGame::VocabularyWords() const {
    return State().WordList;
}
std::shared_ptr<AGICommands> AGIGame::Commands() const {
    return State().Commands;
}
std::shared_ptr<AGITestCommands> AGIGame::TestCommands() const {
    return State().TestCommands;
}
std::vector<TDefine> AGIGame::GlobalDefines() const {
    // The refresh has to come before the read. The list is then returned by value, so a caller can
    // change its vector without changing the library's.
    RefreshGlobalDefines();
    return LogicState().GlobalDefs;
}
std::shared_ptr<AGILogicSourceSettings> AGIGame::LogicSourceSettings() const {
    return State().LogicSourceSettings;
}
void AGIGame::LogicSourceSettings(std::shared_ptr<AGILogicSourceSettings> value) {
    // Works without an open game too. The edit time set next is then not visible, because
    // LastEdit() reports the current time until a game is loaded.
    State().LogicSourceSettings = std::move(value);
    State().LastEdit = OleNow();
}

std::string AGIGame::GameAbout() const {
    return State().GameAbout;
}
void AGIGame::GameAbout(const std::string &value) {
    // Text that is too long is cut to the limit, not rejected; the author, description and version
    // setters do the same with their own limits.
    StoreGeneral(State().GameAbout, CutChars(value, kMaxAboutChars), "About");
}
std::string AGIGame::GameAuthor() const {
    return State().GameAuthor;
}
void AGIGame::GameAuthor(const std::string &value) {
    StoreGeneral(State().GameAuthor, CutChars(value, kMaxAuthorChars), "Author");
}
std::string AGIGame::GameDescription() const {
    return State().GameDescription;
}
void AGIGame::GameDescription(const std::string &value) {
    StoreGeneral(State().GameDescription, CutChars(value, kMaxDescriptionChars), "Description");
}
std::string AGIGame::GameVersion() const {
    return State().GameVersion;
}
void AGIGame::GameVersion(const std::string &value) {
    StoreGeneral(State().GameVersion, CutChars(value, kMaxVersionChars), "GameVersion");
}
std::string AGIGame::Platform() const {
    return State().Platform;
}
void AGIGame::Platform(const std::string &value) {
    // Stored at full length, as are PlatformOpts and DOSExec.
    StoreGeneral(State().Platform, value, "Platform");
}
std::string AGIGame::PlatformOpts() const {
    return State().PlatformOpts;
}
void AGIGame::PlatformOpts(const std::string &value) {
    StoreGeneral(State().PlatformOpts, value, "PlatformOpts");
}
std::string AGIGame::DOSExec() const {
    return State().DOSExec;
}
void AGIGame::DOSExec(const std::string &value) {
    StoreGeneral(State().DOSExec, value, "DOSExec");
}

int32_t AGIGame::PlatformType() const {
    return State().PlatformType;
}
void AGIGame::PlatformType(int32_t value) {
    LibraryState &state = State();
    // Values outside 0 to 4 fall back to 0: 4 is kept, while 5 and -1 are stored as 0. The
    // property key gets the corrected value.
    state.PlatformType = value >= 0 && value <= kMaxPlatformType ? value : 0;
    if (state.GameLoaded)
        WriteGameSetting("General", "PlatformType", std::to_string(state.PlatformType));
}

bool AGIGame::UseLE() const {
    // Reads as false with no game open, even though the setter keeps the value in the state.
    return State().GameLoaded && State().UseLE;
}
void AGIGame::UseLE(bool value) {
    State().UseLE = value;
    if (State().GameLoaded)
        WriteGameSetting("General", "UseLE", BoolText(value));
}

double AGIGame::LastEdit() const {
    // Without a game there is no edit time to report, so the current time is returned.
    return State().GameLoaded ? State().LastEdit : OleNow();
}

std::string AGIGame::GameDir() const {
    return State().GameLoaded ? State().GameDir : CurrentDirWithSlash();
}
void AGIGame::GameDir(const std::string &value) {
    LibraryState &state = State();
    // With no game open the call is ignored without an error, unlike the GameFile and GameID
    // setters.
    if (!state.GameLoaded)
        return;
    // The directory is checked in its absolute form before any field changes, so a bad path leaves
    // the state as it was. The error text shows the path as the caller gave it.
    const std::string dir = CDir(AbsolutePath(value));
    if (!IsExistingDirectory(dir))
        RaiseLib(err::NotAValidDirectory, kGameErrorSource, value);
    state.GameDir = dir;
    // The property file keeps its name and only its directory changes. The resource directory is
    // derived again for the same reason; no files are moved here.
    state.GameFile = dir + JustFileName(state.GameFile);
    state.ResDir = ResourceDirPath(dir, state.ResDirName);
    state.LastEdit = OleNow();
    if (state.GamePropList)
        state.GamePropList->StringLine(0, state.GameFile);
}

std::string AGIGame::ResDir() const {
    return State().GameLoaded ? State().ResDir : CurrentDirWithSlash();
}
std::string AGIGame::ResDirName() const {
    return State().ResDirName;
}
void AGIGame::ResDirName(const std::string &value) {
    // A name that fails the check raises here, before the state changes. There is no test for an
    // open game, which lets CreateGameFromNothing call this before it sets GameLoaded.
    const std::string name = CheckedResDirName(value);
    LibraryState &state = State();
    state.ResDirName = name;
    // ResDir is derived from GameDir and the name, so it has to be rebuilt whenever either one
    // changes.
    state.ResDir = ResourceDirPath(state.GameDir, name);
    WriteGameSetting("General", "ResDir", name);
    state.LastEdit = OleNow();
}
std::string AGIGame::DefResDir() const {
    return State().DefResDir;
}
void AGIGame::DefResDir(const std::string &value) {
    State().DefResDir = CheckedResDirName(value);
    State().LastEdit = OleNow();
}
std::string AGIGame::TemplateDir() const {
    return State().TemplateDir;
}
void AGIGame::TemplateDir(const std::string &value) {
    const std::string dir = CDir(AbsolutePath(value));
    if (!IsExistingDirectory(dir))
        RaiseLib(err::NotAValidDirectory, kGameErrorSource, value);
    State().TemplateDir = dir;
}

std::string AGIGame::GameFile() const {
    if (!State().GameLoaded)
        RaiseLib(err::GameFileNotLoaded, kGameErrorSource);
    return State().GameFile;
}
void AGIGame::GameFile(const std::string &value) {
    LibraryState &state = State();
    if (!state.GameLoaded)
        RaiseLib(err::GameFileNotLoaded, kGameErrorSource);
    const std::string file = AbsolutePath(value);
    RenameNoReplace(state.GameFile, file);
    state.GameFile = file;
    state.LastEdit = OleNow();
    IgnoreErrors([&] {
        WriteGameSetting("General", "LastEdit", FormatDateTime(state.LastEdit));
        if (state.GamePropList) {
            state.GamePropList->StringLine(0, file);
            SaveSettingList(state.GamePropList.get());
        }
    });
}

std::string AGIGame::GameID() const {
    if (!State().GameLoaded)
        RaiseLib(err::GameIDNotLoaded, kGameErrorSource);
    return State().GameID;
}

void AGIGame::GameID(const std::string &value) {
    // The other overload writes the shortened ID back into its argument, so a constant value needs
    // a copy to work on.
    std::string copy = value;
    GameID(copy);
}

void AGIGame::GameID(std::string &value) {
    LibraryState &state = State();
    if (!state.GameLoaded)
        RaiseLib(err::GameIDNotLoaded, kGameErrorSource);
    try {
        // Cuts the caller's own string, which thereby shows the ID in use: "ABCDEFG" becomes
        // "ABCDE" in a version-3 game and "ABCDEF" otherwise.
        value = CutChars(value, state.IsV3 ? kMaxV3IDChars : kMaxV2IDChars);
        // Compared after the cut, so an ID that differs only in its dropped characters changes
        // nothing and writes nothing.
        if (value == state.GameID)
            return;
        // Raised inside the try block, so the host receives SetGameIDError wrapped around this
        // error.
        if (value.empty() || !IsSafeGameID(value))
            RaisePlain(err::plain::BadFileNameOrNumber, kGameErrorSource);
        const std::string newID = UCase(value);
        // Game files are found without regard to case, so only a new spelling renames them.
        if (state.IsV3 && !EqualNoCase(newID, state.GameID))
            RenameV3GameFiles(state.GameDir, state.GameID, newID);
        // The property file follows the ID only if it was named after the old one: "ABC.mox" is
        // renamed for game ABC, while a file with another name keeps it. This must run before the
        // state takes the new ID.
        if (newID != state.GameID &&
            EqualNoCase(state.GameFile, state.GameDir + state.GameID + ".mox"))
            GameFile(state.GameDir + newID + ".mox");
        state.GameID = newID;
        WriteGameSetting("General", "GameID", value);
    } catch (const AGIError &e) {
        RaiseWrapped(err::SetGameIDError, e);
    }
}

std::string AGIGame::InterpreterVersion() const {
    const LibraryState &state = State();
    // An open game's version is returned even when empty; the default applies only when no game is
    // open and no version is set.
    if (state.GameLoaded || !state.InterpreterVersion.empty())
        return state.InterpreterVersion;
    return kDefaultVersion;
}

// The running rebuild notices the request at its next cancel point.
void AGIGame::CancelCompile() {
    auto &st = State();
    // Without this test, a call made outside a rebuild would leave a cancel request behind.
    if (!st.Compiling)
        return;
    st.Compiling = false;
    st.CancelRequested = true;
}

int32_t AGIGame::EGAColor(int16_t Index) const {
    RequirePaletteIndex(Index);
    return static_cast<int32_t>(State().EGAColor[Index]);
}
void AGIGame::EGAColor(int16_t Index, int32_t value) {
    RequirePaletteIndex(Index);
    LibraryState &state = State();
    // Unsigned, so that the shifts below bring in no sign bits.
    const uint32_t v = static_cast<uint32_t>(value);
    state.EGAColor[Index] = v;
    // Swaps the lowest and third bytes and keeps the other two, so both tables must be set
    // together: 0x00123456 gives 0x00563412, and its property value is "&H00123456".
    state.EGARevColor[Index] =
        (v & 0xFF000000u) | ((v & 0xFFu) << 16) | (v & 0xFF00u) | ((v & 0xFF0000u) >> 16);
    if (state.GameLoaded)
        IgnoreErrors([&] {
            WriteGameSetting("Palette", "Color" + std::to_string(Index), "&H" + HexPad(value, 8));
        });
}
int32_t AGIGame::EGARevColor(int16_t Index) const {
    RequirePaletteIndex(Index);
    return static_cast<int32_t>(State().EGARevColor[Index]);
}

std::string AGIGame::ResTypeName(AGIResType ResType) const {
    // rtView is the last type with a name in the table.
    if (ResType > rtView)
        RaisePlain(err::plain::SubscriptOutOfRange, kGameErrorSource);
    return State().ResTypeName[ResType];
}

int32_t AGIGame::MaxVol0Size() const {
    return State().MaxVol0Size;
}
void AGIGame::MaxVol0Size(int32_t value) {
    // std::clamp needs its lower bound to be no greater than its upper one, so MaxVolSize must
    // stay at or above 32768. A request for 1000 is stored as 32768.
    State().MaxVol0Size = std::clamp(value, kMinVol0Size, State().MaxVolSize);
}

void AGIGame::SaveProperties() {
    if (!State().GamePropList)
        return;
    try {
        SaveSettingList(State().GamePropList.get());
    } catch (const AGIError &e) {
        // Keeps the number and description but reports this class as the source.
        throw AGIError(e.Number(), kGameErrorSource, e.Description());
    }
}

void AGIGame::CloseGame() {
    LibraryState &state = State();
    if (!state.GameLoaded)
        return;
    try {
        // The collections are emptied, not replaced, so pointers the host already holds stay
        // valid. A library error in this block leaves the method with GameLoaded still true.
        if (state.Views)
            ImplOf(*state.Views).Clear();
        if (state.Logics)
            ImplOf(*state.Logics).Clear();
        if (state.Pictures)
            ImplOf(*state.Pictures).Clear();
        if (state.Sounds)
            ImplOf(*state.Sounds).Clear();
        if (state.InventoryObjects) {
            // Unload is called only for a loaded list; the in-game mark is removed in either case.
            if (state.InventoryObjects->Loaded())
                state.InventoryObjects->Unload();
            ImplOf(*state.InventoryObjects).InGame(false);
        }
        if (state.WordList) {
            if (state.WordList->Loaded())
                state.WordList->Unload();
            ImplOf(*state.WordList).InGame(false);
        }
    } catch (const AGIError &e) {
        RaiseWrapped(err::CloseGameError, e);
    }
    LogicState().GlobalsCRC = 0;
    // Must precede ClearGameState, which sets LastEdit to zero. A failed save does not stop the
    // game from closing.
    IgnoreErrors([&] {
        ResetDefaultPalette();
        WriteGameSetting("General", "LastEdit", FormatDateTime(state.LastEdit));
        if (state.GamePropList)
            SaveSettingList(state.GamePropList.get());
    });
    // Released only after the save above has used it.
    state.GamePropList.reset();
    ClearGameState();
}

void AGIGame::WriteProperty(const std::string &Section, const std::string &Key,
                            const std::string &NewVal, const std::string &Group, bool ForceSave) {
    // The host gets no error from a failed write or save. Without ForceSave, SaveProperties is not
    // called here.
    IgnoreErrors([&] {
        WriteGameSetting(Section, Key, NewVal, Group);
        if (ForceSave)
            SaveProperties();
    });
}

} // namespace halvex
