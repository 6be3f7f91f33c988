// Setting AGIGame::InterpreterVersion: within a version family or, through a rebuild in the other
// family's file layout, across families.

#include <optional>

#include "base/dates.h"
#include "base/errors.h"
#include "base/library_state.h"
#include "base/numbers.h"
#include "base/property_file.h"
#include "base/text_codec.h"
#include "game/game_internal.h"
#include "halvex/game.h"
#include "logic/commands.h"
#include "rebuild/rebuild_run.h"

namespace halvex {
namespace {

constexpr size_t kMaxV3IDLength = 5;

// Rebuilds the open game in the other family's layout. Returns false when the host cancelled the
// rebuild before its new files were in place.
// A game ID cut for the version-3 layout gets its old value back when the conversion does not
// happen.
bool ConvertToOtherFamily(AGIGame &game) {
    LibraryState &state = State();
    const std::string oldID = state.GameID;
    const std::string shortID = CutChars(oldID, kMaxV3IDLength);
    // A failed cut is passed over; the rebuild then refuses the long ID (694).
    if (!state.IsV3 && shortID != oldID)
        IgnoreErrors([&] { game.GameID(shortID); });
    // Set only now, so that no way out before the rebuild leaves it set; the rebuild clears it.
    state.ChangingVersion = true;
    auto restoreID = [&] {
        if (state.GameID != oldID)
            IgnoreErrors([&] { game.GameID(oldID); });
    };
    bool completed = false;
    try {
        completed = RebuildGame(true, "");
    } catch (const AGIError &e) {
        state.CancelRequested = false;
        restoreID();
        RaiseWrapped(err::VersionChangeError, e);
    }
    // A cancel that came after the new files were in place cannot undo the conversion: the
    // resources already point into the new layout, so the version changes with it.
    state.CancelRequested = false;
    if (!completed)
        restoreID();
    return completed;
}

} // namespace

void AGIGame::InterpreterVersion(const std::string &value) {
    if (!IsValidIntVersion(value)) {
        const double number = Val(value);
        RaiseLib(number >= 2 && number <= 3 ? err::UnsupportedVersion : err::IncompatibleVersion,
                 kGameErrorSource);
    }
    LibraryState &state = State();
    std::optional<AGIError> saveFailure;
    if (state.GameLoaded) {
        const bool otherFamily = value.substr(0, 1) != state.InterpreterVersion.substr(0, 1);
        if (otherFamily && !ConvertToOtherFamily(*this))
            return;
        state.LastEdit = OleNow();
        IgnoreErrors([&] { WriteGameSetting("General", "Interpreter", value); });
        try {
            if (state.GamePropList)
                SaveSettingList(state.GamePropList.get());
        } catch (...) {
            saveFailure = CurrentAsAGIError(kGameErrorSource);
        }
    }
    state.InterpreterVersion = value;
    state.IsV3 = Val(value) > 3;
    CorrectCommands(value);
    // The game has changed version; a property file that still names the old one is reported.
    if (saveFailure)
        throw *saveFailure;
}

} // namespace halvex
