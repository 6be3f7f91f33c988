#pragma once
// One whole-game rebuild: the values of one CompileGame call, the new VOL files and DIR entries,
// and the steps that add the resources. Library-internal.

#include <array>
#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "halvex/error.h"
#include "halvex/types.h"
#include "rebuild/rebuild_dir.h"
#include "rebuild/rebuild_vol.h"

namespace halvex {

class AGIResource;
class AGILogic;

// Thrown at a cancel point when the host called CancelCompile in an event handler.
struct RebuildCanceled : std::exception {
    const char *what() const noexcept override { return "rebuild cancelled"; }
};

// Raises a CompileGameStatus event, then stops the rebuild (RebuildCanceled) when the handler
// cancelled it.
void ReportAndCheck(ECStatus status, AGIResType type, uint8_t number, const std::string &text = {});

// Ends a rebuild that stops early: csCanceled unless `noEvent`, Compiling cleared.
void CompleteCancel(bool noEvent);

// The whole rebuild behind AGIGame::CompileGame. Returns true when it completed, false when no
// game is open or the host cancelled it before the new files were put in place (a cancel asked
// for at csCompileComplete comes too late to stop it, so the rebuild still counts as completed).
// The property file is not written; the caller saves it.
bool RebuildGame(bool RebuildOnly, const std::string &NewGameDir);

struct RebuildOptions {
    bool rebuildOnly = false;
    std::string targetDir; // ends in "/"
    bool inPlace = false;
    bool targetV3 = false;
};

class RebuildRun {
public:
    explicit RebuildRun(RebuildOptions options);

    // The vocabulary and inventory steps (unless only rebuilding).
    void CompileWordsAndObjects();

    // Deletes old work files and opens NEW_VOL.0 (503 on failure).
    void OpenNewVolumes();

    // Adds the resources of the four collections (logics, pictures, views, sounds).
    void AddResources();

    // Writes the DIR files and puts them and the new VOL files in place of the old files, which
    // keep ".OLD" appended; on failure the old files are put back and the new ones removed before
    // the error is raised.
    void ReplaceGameFiles();

    // Deletes the work files of the target directory (failures ignored).
    void RemoveWorkFiles() const;

    // In place: every resource takes its new volume, location and stored size.
    void UpdateResourcePlaces();

    void CloseVolumes() { vols_.Close(); }

private:
    template <class Collection> void CompResCol(Collection &collection, AGIResType type);
    // Compiles a logic from its source text; a failure is reported and the logic kept as it is.
    void CompileForRebuild(AGILogic &Logic);
    template <class Item> void AddOne(Item &item, AGIResType type);
    void CompileListFile(bool words);
    // Writes the resource's record into the current new VOL file; a failure ends the rebuild.
    void WriteRecord(AGIResource &res, AGIResType type);

    RebuildOptions options_;
    NewVolFiles vols_;
    RebuildDirData dirData_;
    std::array<std::array<int32_t, kDirEntriesPerType>, 4> newSizes_{};
};

} // namespace halvex
