#pragma once
// The library-wide state: one copy per host thread, reached through State().

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "base/folder_listing.h"
#include "halvex/error.h"
#include "halvex/types.h"

namespace halvex {

class AGIGame;
class AGIGameEvents;
class AGILogics;
class AGIPictures;
class AGISounds;
class AGIViews;
class AGIInventoryObjects;
class AGIWordList;
class AGILogicSourceSettings;
class AGICommands;
class AGITestCommands;
class StringList;

struct LibraryState {
    // Shared objects. The game object is not owned by the state (the host owns it).
    AGIGame *GameObject = nullptr;
    std::shared_ptr<AGIGameEvents> GameEvents;
    std::shared_ptr<AGILogics> Logics;
    std::shared_ptr<AGIPictures> Pictures;
    std::shared_ptr<AGISounds> Sounds;
    std::shared_ptr<AGIViews> Views;
    std::shared_ptr<AGIInventoryObjects> InventoryObjects;
    std::shared_ptr<AGIWordList> WordList;
    std::shared_ptr<AGILogicSourceSettings> LogicSourceSettings;
    std::shared_ptr<AGICommands> Commands;
    std::shared_ptr<AGITestCommands> TestCommands;
    std::shared_ptr<StringList> GamePropList;

    // Flags.
    bool GameLoaded = false;
    bool IsV3 = false;
    bool Compiling = false;
    bool CancelRequested = false;
    bool ChangingVersion = false;

    // Game identity, paths and information. Directory paths end in "/".
    std::string GameDir;
    std::string ResDirName;
    std::string ResDir;
    std::string DefResDir;
    std::string TemplateDir;
    std::string GameID;
    std::string GameFile;
    std::string InterpreterVersion;
    std::string GameAuthor;
    std::string GameDescription;
    std::string GameAbout;
    std::string GameVersion;
    double LastEdit = 0.0; // OLE date: days since 1899-12-30
    int32_t PlatformType = 0;
    std::string Platform;
    std::string PlatformOpts;
    std::string DOSExec;
    bool UseLE = false;
    std::string SourceExt;
    std::string TempDir;

    // Limits and tables.
    int32_t MaxVolSize = 0;
    int32_t MaxVol0Size = 0;
    std::array<std::string, 4> ResTypeAbbrv;
    std::array<std::string, 4> ResTypeName;
    std::array<uint32_t, 16> EGAColor{};    // 0x00BBGGRR
    std::array<uint32_t, 16> EGARevColor{}; // 0x00RRGGBB
    std::array<int32_t, 16> ColorByIndex{};
    std::array<uint8_t, 11> ScrambleKey{};
    std::array<std::string, 16> IntVersions;

    // The saved-error triple.
    int32_t LastErrNumber = 0;
    std::string LastErrDesc;
    std::string LastErrSource;

    // Reserved-names flag of the logic source settings (read from "UseResNames").
    bool UseReservedNames = false;
    // The compiler's resource-ID tables match the collections; a changed resource ID clears it.
    bool ResourceIDsSet = false;

    // The file layer's folder listings and its writes still to be made durable.
    FileLayerState FileLayer;
};

// This thread's library state.
LibraryState &State();

// True once this thread's state has been destroyed: at thread exit, and for the main thread at
// program exit before the destructors of static objects run. State() must not be called then.
bool StateEnded();

// Records `Error` as the library's last error: the saved-error triple of number, description and
// source.
void RecordLastError(const AGIError &Error);

// Records `Error` as the last error and raises it.
[[noreturn]] void RaiseSaved(const AGIError &Error);

// Fills the library tables (temporary directory, VOL limits, type
// names, palette, colour indexes, scrambling key, known versions).
void InitLibraryGlobals();

// Writes the 16 default colours into EGAColor and EGARevColor.
void ResetDefaultPalette();

// True when `version` equals one of the known interpreter versions exactly.
bool IsValidIntVersion(const std::string &version);

} // namespace halvex
