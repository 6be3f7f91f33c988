// AGIGame::CompileGame: the whole-game rebuild into new VOL and DIR files.

#include <filesystem>
#include <system_error>

#include "base/errors.h"
#include "base/file_helpers.h"
#include "base/library_state.h"
#include "base/property_file.h"
#include "base/text_codec.h"
#include "game/game_internal.h"
#include "halvex/game.h"
#include "halvex/stringlist.h"
#include "rebuild/rebuild_run.h"

namespace halvex {

namespace {

constexpr size_t kMaxV3IDChars = 5;

bool SameDirectory(const std::string &a, const std::string &b) {
    std::error_code ec;
    return std::filesystem::equivalent(a, b, ec);
}

// Ends a rebuild that stops with an error and raises it with the game's source.
[[noreturn]] void FailRebuild(const AGIError &e) {
    RecordLastError(e);
    CompleteCancel(true);
    throw AGIError(e.Number(), kGameErrorSource, e.Description());
}

RebuildOptions ChooseOptions(bool rebuildOnly, const std::string &newGameDir, bool changing) {
    auto &st = State();
    RebuildOptions options;
    options.rebuildOnly = rebuildOnly;
    options.targetDir = newGameDir.empty() ? st.GameDir : CDir(AbsolutePath(newGameDir));
    std::error_code ec;
    if (!std::filesystem::is_directory(options.targetDir, ec)) {
        CompleteCancel(true);
        RaiseLib(err::SetSourceDirError, kGameErrorSource, options.targetDir);
    }
    options.inPlace = SameDirectory(options.targetDir, st.GameDir);
    options.targetV3 = changing ? !st.IsV3 : st.IsV3;
    if (options.targetV3 && CharCount(st.GameID) > kMaxV3IDChars) {
        CompleteCancel(true);
        RaiseLib(err::V3GameIDTooLong, kGameErrorSource);
    }
    return options;
}

void RunRebuild(RebuildRun &run, const RebuildOptions &options) {
    if (!options.rebuildOnly)
        run.CompileWordsAndObjects();
    run.OpenNewVolumes();
    try {
        run.AddResources();
    } catch (const AGIError &e) {
        run.CloseVolumes();
        run.RemoveWorkFiles();
        FailRebuild(e);
    }
    ReportAndCheck(csDoneAdding, rtLogic, 0);
    run.ReplaceGameFiles();
    RaiseCompileGameStatus(csCompileComplete, rtLogic, 0);
    if (options.inPlace)
        run.UpdateResourcePlaces();
}

} // namespace

bool RebuildGame(bool RebuildOnly, const std::string &NewGameDir) {
    auto &st = State();
    if (!st.GameLoaded)
        return false;
    st.Compiling = true;
    st.CancelRequested = false;
    // A version change holds for this one rebuild only, whatever way it ends.
    const bool changing = st.ChangingVersion;
    st.ChangingVersion = false;

    const auto options = ChooseOptions(RebuildOnly, NewGameDir, changing);
    RebuildRun run(options);
    try {
        RunRebuild(run, options);
    } catch (const RebuildCanceled &) {
        run.CloseVolumes();
        CompleteCancel(false);
        return false;
    } catch (const AGIError &) {
        run.CloseVolumes();
        run.RemoveWorkFiles();
        st.Compiling = false;
        throw;
    } catch (const std::exception &) {
        run.CloseVolumes();
        run.RemoveWorkFiles();
        st.Compiling = false;
        throw CurrentAsAGIError(kGameErrorSource);
    }
    st.Compiling = false;
    return true;
}

void AGIGame::CompileGame(bool RebuildOnly, const std::string &NewGameDir) {
    // The new files are in place before the property file is written, so a property file that
    // cannot be written is reported last.
    if (RebuildGame(RebuildOnly, NewGameDir) && State().GamePropList)
        SaveSettingList(State().GamePropList.get());
}

} // namespace halvex
