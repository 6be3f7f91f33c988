// AGIGame::NewGame: the checks made before anything is created, and the common end of both ways.

#include <filesystem>
#include <system_error>

#include "base/errors.h"
#include "base/file_helpers.h"
#include "base/library_state.h"
#include "base/numbers.h"
#include "base/property_file.h"
#include "game/game_dir.h"
#include "game/game_internal.h"
#include "game/new_game_internal.h"
#include "halvex/game.h"
#include "halvex/logic.h"
#include "halvex/stringlist.h"

namespace halvex {

namespace {

constexpr int kPaletteSize = 16;

void WriteIdentityAndPalette() {
    auto &st = State();
    WriteGameSetting("General", "GameID", st.GameID);
    WriteGameSetting("General", "Interpreter", st.InterpreterVersion);
    WriteGameSetting("General", "ResDir", st.ResDirName);
    for (int i = 0; i < kPaletteSize; ++i)
        WriteGameSetting("Palette", "Color" + std::to_string(i),
                         "&H" + HexPad(static_cast<int32_t>(st.EGAColor[i]), 8));
}

// The checks, the chosen way and the common end of NewGame.
void CreateGame(AGIGame &game, const std::string &NewID, const std::string &NewVersion,
                const std::string &NewGameDir, std::string &NewResDir,
                const std::string &TemplateDir) {
    auto &st = State();
    if (st.GameLoaded)
        RaiseLib(err::GameAlreadyOpen, kGameErrorSource);
    const auto dir = CDir(AbsolutePath(NewGameDir));
    std::error_code ec;
    if (NewGameDir.empty() || !std::filesystem::is_directory(dir, ec))
        RaiseLib(err::NotAValidDirectory, kGameErrorSource, NewGameDir);
    if (FileExists(dir + "*.mox"))
        RaiseLib(err::NewGameDirHasGame, kGameErrorSource);
    const auto previousID = st.GameID;
    if (IsValidGameDir(dir)) {
        st.GameID = previousID;
        st.GameDir.clear();
        st.IsV3 = false;
        RaiseLib(err::NewGameDirHasGame, kGameErrorSource);
    }
    if (NewResDir.empty())
        NewResDir = st.DefResDir;
    const auto resDirName = CheckedResDirName(NewResDir);
    // The ID names the game's files and is required when the game is opened again: an empty one,
    // or one that could lead outside the directory, is refused as the GameID property refuses it.
    if (NewID.empty() || !IsSafeGameID(NewID))
        RaiseWrapped(err::SetGameIDError,
                     PlainError(err::plain::BadFileNameOrNumber, kGameErrorSource));
    st.GameDir = dir;

    bool logged = false;
    if (TemplateDir.empty()) {
        CreateGameFromNothing(game, NewID, NewVersion, resDirName);
    } else {
        logged = CreateGameFromTemplate(game, NewID, TemplateDir, resDirName);
    }

    // The common end: failures are ignored.
    logged = EnsureResourceDir() || logged;
    if (TemplateDir.empty())
        IgnoreErrors([&] { st.Logics->Item(0)->SaveSource(); });
    IgnoreErrors(WriteIdentityAndPalette);
    // Saved now, so the new game can be opened again even if the host never closes it.
    if (st.GamePropList)
        IgnoreErrors([&] { SaveSettingList(st.GamePropList.get()); });
    if (logged)
        RaiseLib(err::NewGameWarnings, kGameErrorSource);
}

} // namespace

void AGIGame::NewGame(const std::string &NewID, const std::string &NewVersion,
                      const std::string &NewGameDir, std::string &NewResDir,
                      const std::string &TemplateDir) {
    try {
        CreateGame(*this, NewID, NewVersion, NewGameDir, NewResDir, TemplateDir);
    } catch (const AGIError &) {
        throw;
    } catch (const std::exception &) {
        throw CurrentAsAGIError(kGameErrorSource);
    }
}

void AGIGame::NewGame(const std::string &NewID, const std::string &NewVersion,
                      const std::string &NewGameDir, const std::string &NewResDir,
                      const std::string &TemplateDir) {
    std::string resDir = NewResDir;
    NewGame(NewID, NewVersion, NewGameDir, resDir, TemplateDir);
}

} // namespace halvex
