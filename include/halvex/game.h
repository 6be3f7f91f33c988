#pragma once
// The application object: opens, creates, rebuilds and closes a game and holds its properties.
// One game is open at a time; every AGIGame of a thread shares that thread's library state.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "halvex/events.h"
#include "halvex/export.h"
#include "halvex/types.h"

namespace halvex {

class AGILogics;
class AGIPictures;
class AGISounds;
class AGIViews;
class AGIInventoryObjects;
class AGIWordList;
class AGILogicSourceSettings;
class AGICommands;
class AGITestCommands;

class HALVEX_API AGIGame {
public:
    // Fills the library state and creates the shared objects; no game is open afterwards.
    AGIGame();
    // Releases the collections, the vocabulary, the inventory and the events object, unless a
    // newer AGIGame of the same thread has replaced them. Does not close the game or save its
    // property file.
    ~AGIGame();
    AGIGame(const AGIGame &) = delete;
    AGIGame &operator=(const AGIGame &) = delete;

    // --- Opening, creating, rebuilding, closing ---

    // Opens a game directory from its interpreter files; starts a new property file for it
    // (the old one is kept with ".OLD" appended).
    void OpenGameDIR(const std::string &NewGameDir);
    // Opens a game through its property file.
    void OpenGameMOX(const std::string &GameMOX);
    // The second half of both openings: 0 = property-file mode, any other value directory mode.
    void FinishGameLoad(int32_t Mode = 0);
    // Creates a game in an existing empty directory, from nothing or from a template. An empty
    // `NewResDir` takes DefResDir, which is handed back in the caller's variable.
    void NewGame(const std::string &NewID, const std::string &NewVersion,
                 const std::string &NewGameDir, std::string &NewResDir,
                 const std::string &TemplateDir = "");
    void NewGame(const std::string &NewID, const std::string &NewVersion,
                 const std::string &NewGameDir, const std::string &NewResDir,
                 const std::string &TemplateDir = "");
    // Writes every resource into new VOL files and writes new DIR files (in `NewGameDir`, by
    // default the game directory).
    void CompileGame(bool RebuildOnly, const std::string &NewGameDir = "");
    // Asks a running rebuild to stop (from a CompileGameStatus handler).
    void CancelCompile();
    void CloseGame();

    // --- Shared objects ---

    bool GameLoaded() const;
    std::shared_ptr<AGIGameEvents> GameEvents() const;
    std::shared_ptr<AGILogics> Logics() const;
    std::shared_ptr<AGIPictures> Pictures() const;
    std::shared_ptr<AGISounds> Sounds() const;
    std::shared_ptr<AGIViews> Views() const;
    std::shared_ptr<AGIInventoryObjects> InventoryObjects() const;
    std::shared_ptr<AGIWordList> VocabularyWords() const;
    std::shared_ptr<AGICommands> Commands() const;
    std::shared_ptr<AGITestCommands> TestCommands() const;
    // The global defines of globals.txt, read again when the file changed; one empty record when
    // there are none.
    std::vector<TDefine> GlobalDefines() const;
    std::shared_ptr<AGILogicSourceSettings> LogicSourceSettings() const;
    void LogicSourceSettings(std::shared_ptr<AGILogicSourceSettings> value);

    // --- Game information and host settings (written to the property file while open) ---

    std::string GameAbout() const;
    void GameAbout(const std::string &value);
    std::string GameAuthor() const;
    void GameAuthor(const std::string &value);
    std::string GameDescription() const;
    void GameDescription(const std::string &value);
    std::string GameVersion() const;
    void GameVersion(const std::string &value);
    std::string Platform() const;
    void Platform(const std::string &value);
    std::string PlatformOpts() const;
    void PlatformOpts(const std::string &value);
    std::string DOSExec() const;
    void DOSExec(const std::string &value);
    int32_t PlatformType() const;
    void PlatformType(int32_t value);
    bool UseLE() const;
    void UseLE(bool value);
    // OLE date (days since 1899-12-30); the current date-time while no game is open.
    double LastEdit() const;

    // --- Directories, files, identity and version ---

    std::string GameDir() const;
    void GameDir(const std::string &value);
    std::string ResDir() const;
    std::string ResDirName() const;
    void ResDirName(const std::string &value);
    std::string DefResDir() const;
    void DefResDir(const std::string &value);
    std::string TemplateDir() const;
    void TemplateDir(const std::string &value);
    std::string GameFile() const;
    void GameFile(const std::string &value);
    std::string GameID() const;
    // Cuts the caller's value to 5 characters (version 3) or 6 (version 2).
    void GameID(std::string &value);
    void GameID(const std::string &value);
    std::string InterpreterVersion() const;
    void InterpreterVersion(const std::string &value);

    // --- Palette, tables and limits ---

    int32_t EGAColor(int16_t Index) const;
    void EGAColor(int16_t Index, int32_t value);
    int32_t EGARevColor(int16_t Index) const;
    std::string ResTypeName(AGIResType ResType) const;
    int32_t MaxVol0Size() const;
    void MaxVol0Size(int32_t value);

    // --- Property file access for the host ---

    void SaveProperties();
    void WriteProperty(const std::string &Section, const std::string &Key,
                       const std::string &NewVal, const std::string &Group = "",
                       bool ForceSave = false);
};

} // namespace halvex
