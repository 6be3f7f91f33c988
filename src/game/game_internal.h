#pragma once
// Library-internal parts of the game object that other library code uses: the events object's
// listeners and raising its events, and the shared steps of opening, creating and closing a game.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/error_sources.h"
#include "base/impl_access.h"
#include "halvex/events.h"
#include "halvex/types.h"
#include "storage/dir_reader.h"

namespace halvex {

// The source text of every error the game object raises.
inline constexpr const char *kGameErrorSource = source::Game;

// The implementation behind AGIGameEvents: its connected listeners, in the order of connection.
struct HALVEX_INTERNAL AGIGameEvents::Impl {
    std::vector<std::shared_ptr<AGIGameEventsListener>> listeners_;
};

// Raises the events of one events object. Listeners get copies of the arguments; the listener
// list is copied first, so a handler may connect or disconnect listeners.
struct GameEventsAccess {
    static void RaiseCompileGameStatus(AGIGameEvents &events, ECStatus cStatus, AGIResType ResType,
                                       uint8_t ResNum, const std::string &ErrString);
    static void RaiseLoadStatus(AGIGameEvents &events, ELStatus lStatus, AGIResType ResType,
                                uint8_t ResNum, const std::string &ErrString);
    static void RaiseLogCompWarning(AGIGameEvents &events, const std::string &Warning,
                                    uint8_t LogNum);
};

// The same through the library's game events object; nothing happens when there is none.
void RaiseLoadStatus(ELStatus lStatus, AGIResType ResType, uint8_t ResNum,
                     const std::string &ErrString = {});
void RaiseCompileGameStatus(ECStatus cStatus, AGIResType ResType, uint8_t ResNum,
                            const std::string &ErrString = {});
void RaiseLogCompWarning(const std::string &Warning, uint8_t LogNum);

// --- Shared steps of opening, creating and closing ---

// The DIR reader's loaders into the game's four collections.
DirEntryLoaders GameCollectionLoaders();

// Makes the game's four collections the resources that this thread's VOL and DIR writers see.
void UseGameCollectionsIndex();

// Empties GameDir, GameFile, GameID and InterpreterVersion and clears IsV3 (a failed open).
void ClearGameIdentity();

// Gives Logics, Views, Pictures, Sounds, InventoryObjects and WordList new empty objects, in that
// order (after a failed DIR read or a failed NewGame).
void ReplaceGameObjects();

// Creates the resource directory GameDir & ResDirName when it is missing (an existing folder
// whose name differs only in letter case is used instead). When that fails, logs
// "Can't create " & ResDir, makes ResDir the game directory and returns true (something was
// logged). Without a name the game directory serves as the resource directory.
bool EnsureResourceDir();

} // namespace halvex
