#include "rebuild/rebuild_run.h"

#include <optional>

#include "base/errors.h"
#include "base/file_helpers.h"
#include "base/library_state.h"
#include "game/game_internal.h"
#include "halvex/inventory.h"
#include "halvex/logic.h"
#include "halvex/picture.h"
#include "halvex/sound.h"
#include "halvex/view.h"
#include "halvex/words.h"
#include "rebuild/rebuild_files.h"
#include "storage/file_switch.h"

namespace halvex {

namespace {

// New VOL files allowed by the layout being written.
constexpr int kV2VolumeCount = 5;
constexpr int kV3VolumeCount = 16;

// The vocabulary or inventory file of a game and its kept copy in a target directory.
struct ListFileNames {
    const char *file;
    const char *old;
    const char *compileText;
    const char *copyText;
    ECStatus status;
};

constexpr ListFileNames kWordsFile = {"WORDS.TOK", "WORDS.OLD",
                                      "Error during compilation of WORDS.TOK (",
                                      "Error while creating WORDS.TOK file (", csCompWords};
constexpr ListFileNames kObjectFile = {"OBJECT", "OBJECT.OLD",
                                       "Error during compilation of OBJECT (",
                                       "Error while creating OBJECT file (", csCompObjects};

// Runs `step`; a failure comes back as an AGIError (standard failures mapped), or nothing.
template <class F> std::optional<AGIError> Attempt(F &&step) {
    try {
        step();
        return std::nullopt;
    } catch (const AGIError &e) {
        return e;
    } catch (const RebuildCanceled &) {
        throw;
    } catch (const std::exception &) {
        return CurrentAsAGIError(kGameErrorSource);
    }
}

// Keeps the target directory's copy of a list file as its ".OLD" name (failures ignored), then
// copies `source` there. Both files are replaced whole, so the target never lacks its copy.
void CopyListFile(const std::string &source, const std::string &dir, const ListFileNames &names) {
    const auto existing = FindInDir(dir, names.file);
    if (FileExists(existing))
        IgnoreErrors([&] {
            WriteWholeFile(FindInDir(dir, names.old), ReadWholeFile(existing, kGameErrorSource));
        });
    WriteWholeFile(existing, ReadWholeFile(source, kGameErrorSource), kGameErrorSource);
}

} // namespace

void ReportAndCheck(ECStatus status, AGIResType type, uint8_t number, const std::string &text) {
    RaiseCompileGameStatus(status, type, number, text);
    if (!State().Compiling)
        throw RebuildCanceled{};
}

void CompleteCancel(bool noEvent) {
    if (!noEvent)
        RaiseCompileGameStatus(csCanceled, rtLogic, 0);
    State().Compiling = false;
}

RebuildRun::RebuildRun(RebuildOptions options)
    : options_(std::move(options)),
      vols_(options_.targetDir, options_.targetV3 ? kV3VolumeCount : kV2VolumeCount,
            State().MaxVol0Size, State().MaxVolSize) {}

void RebuildRun::CompileListFile(bool words) {
    const auto &names = words ? kWordsFile : kObjectFile;
    auto &st = State();
    ReportAndCheck(names.status, rtLogic, 0);

    auto failure = Attempt([&] {
        if (words && st.WordList->IsDirty())
            st.WordList->Save();
        if (!words && st.InventoryObjects->IsDirty())
            st.InventoryObjects->Save();
    });
    // A failed save still leaves the game's file to copy.
    const auto resFile = words ? st.WordList->ResFile() : st.InventoryObjects->ResFile();
    if (failure)
        ReportAndCheck(csResError, rtLogic, 0, names.compileText + failure->Description() + ")");

    if (options_.inPlace)
        return;
    failure = Attempt([&] { CopyListFile(resFile, options_.targetDir, names); });
    if (failure)
        ReportAndCheck(csResError, rtLogic, 0, names.copyText + failure->Description() + ")");
}

void RebuildRun::CompileWordsAndObjects() {
    CompileListFile(true);
    CompileListFile(false);
}

void RebuildRun::OpenNewVolumes() {
    // A switch that a stopped rebuild left in the target directory is settled first.
    RecoverInterruptedSwitch(options_.targetDir, kGameErrorSource);
    RemoveWorkFiles();
    try {
        vols_.OpenFirst();
    } catch (const AGIError &e) {
        RecordLastError(e);
        CompleteCancel(true);
        RaiseWrapped(err::TempDirFileError, e);
    }
}

void RebuildRun::ReplaceGameFiles() {
    auto &st = State();
    RebuildFiles files(options_.targetDir, options_.targetV3, st.GameID);
    auto failure = Attempt([&] {
        vols_.SyncAll();
        const std::array<int, 4> counts = {
            DirEntriesToWrite(st.Logics->Max()), DirEntriesToWrite(st.Pictures->Max()),
            DirEntriesToWrite(st.Sounds->Max()), DirEntriesToWrite(st.Views->Max())};
        if (options_.targetV3) {
            files.WriteDirWorkFile(files.DirFileName(rtLogic), dirData_.V3File(counts));
        } else {
            for (auto type : {rtLogic, rtPicture, rtSound, rtView})
                files.WriteDirWorkFile(files.DirFileName(type),
                                       dirData_.V2File(type, counts[type]));
        }
        std::vector<std::string> volWorkNames;
        for (int n = 0; n <= vols_.HighestVol(); ++n)
            volWorkNames.push_back(vols_.WorkFileName(n));
        files.Switch(volWorkNames);
    });
    if (failure) {
        RemoveWorkFiles();
        RecordLastError(*failure);
        CompleteCancel(true);
        throw AGIError(failure->Number(), kGameErrorSource, failure->Description());
    }
}

void RebuildRun::RemoveWorkFiles() const {
    // While a switch is recorded its work files are part of the game; the next open settles it.
    if (FileExists(options_.targetDir + kSwitchMarkerName))
        return;
    vols_.DeleteWorkFiles();
    RebuildFiles(options_.targetDir, options_.targetV3, State().GameID).DeleteDirWorkFiles();
}

} // namespace halvex
