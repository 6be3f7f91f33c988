// Creating and releasing the game object, and the steps that opening, creating and closing a
// game share.

#include <filesystem>
#include <type_traits>

#include "base/errors.h"
#include "base/file_helpers.h"
#include "base/impl_access.h"
#include "base/library_state.h"
#include "base/warning_log.h"
#include "compiler/compiler.h"
#include "game/game_dir.h"
#include "game/game_internal.h"
#include "halvex/commands.h"
#include "halvex/game.h"
#include "halvex/inventory.h"
#include "halvex/logic.h"
#include "halvex/picture.h"
#include "halvex/sound.h"
#include "halvex/source_settings.h"
#include "halvex/view.h"
#include "halvex/words.h"
#include "logic/commands.h"
#include "logic/logic_impl.h"
#include "logic/logics_impl.h"
#include "logic/reserved_defines.h"
#include "pictures/picture_impl.h"
#include "pictures/pictures_impl.h"
#include "sounds/sound_impl.h"
#include "sounds/sounds_impl.h"
#include "views/view_impl.h"
#include "views/views_impl.h"

namespace halvex {
namespace {

// The DIR reader's loader for one collection: its library-internal loader, called as
// `load(collection, number, volume, location)`, Exists, and clearing the new resource's dirty
// flags.
template <class Collection, class Loader>
DirEntryLoader CollectionLoader(const std::shared_ptr<Collection> &collection, Loader load) {
    // Each lambda holds its own shared_ptr to the collection, so it keeps filling that same object
    // even if the library state is given another one.
    return DirEntryLoader{[collection, load](uint8_t num, uint8_t vol, int32_t loc) {
                              load(*collection, num, vol, loc);
                          },
                          [collection](uint8_t num) { return collection->Exists(num); },
                          [collection](uint8_t num) {
                              const auto item = collection->Item(num);
                              ImplOf(*item).SetPropsDirty(false);
                              ImplOf(*item).SetDirty(false);
                          }};
}

} // namespace

// Publishes this object in the library state, then builds the shared objects in separate guarded
// steps. A step that fails leaves its own pointer as it was and does not stop the later ones.
AGIGame::AGIGame() {
    LibraryState &state = State();
    // The destructor compares this pointer with itself to decide whether the shared objects are
    // still its to release.
    state.GameObject = this;
    IgnoreErrors([&] { state.GameEvents = std::make_shared<AGIGameEvents>(); });
    IgnoreErrors([] { InitLibraryGlobals(); });
    IgnoreErrors([&] { state.Logics = std::make_shared<AGILogics>(); });
    IgnoreErrors([&] { state.Pictures = std::make_shared<AGIPictures>(); });
    IgnoreErrors([&] { state.Sounds = std::make_shared<AGISounds>(); });
    IgnoreErrors([&] { state.Views = std::make_shared<AGIViews>(); });
    IgnoreErrors([&] { state.InventoryObjects = std::make_shared<AGIInventoryObjects>(); });
    IgnoreErrors([&] { state.WordList = std::make_shared<AGIWordList>(); });
    // These three share one guard, so a failure in the first means the other two are not
    // attempted.
    IgnoreErrors([&] {
        state.LogicSourceSettings = std::make_shared<AGILogicSourceSettings>();
        state.Commands = std::make_shared<AGICommands>();
        state.TestCommands = std::make_shared<AGITestCommands>();
    });
    AssignCommands();
    AssignReservedDefines();
    // The sink looks up GameEvents each time it is called, so a warning goes to the events object
    // that is current then.
    SetCompileWarningSink(RaiseLogCompWarning);
    UseGameCollectionsIndex();
}

AGIGame::~AGIGame() {
    // A game object that outlives its thread's state (a static one at program exit): the state
    // has released the shared objects already.
    if (StateEnded())
        return;
    LibraryState &state = State();
    // A newer game object has replaced the shared objects; they are its to release.
    if (state.GameObject != this)
        return;
    // Each reset drops just the state's reference; an object that a caller still holds lives on
    // until that reference goes too.
    state.Logics.reset();
    state.Pictures.reset();
    state.Sounds.reset();
    state.Views.reset();
    state.InventoryObjects.reset();
    state.WordList.reset();
    state.GameEvents.reset();
    state.GameObject = nullptr;
}

// Leaves ResDir, ResDirName and GamePropList alone. FailPropertyFileOpen and ReadDirFiles
// therefore reset the property list themselves after calling this.
void ClearGameIdentity() {
    LibraryState &state = State();
    state.GameDir.clear();
    state.GameFile.clear();
    state.GameID.clear();
    state.InterpreterVersion.clear();
    state.IsV3 = false;
}

// ReadDirFiles uses this to drop whatever was loaded before the error. GameEvents is not replaced,
// so listeners stay connected. References taken from the state earlier still point at the old
// objects and must be fetched again.
void ReplaceGameObjects() {
    LibraryState &state = State();
    state.Logics = std::make_shared<AGILogics>();
    state.Views = std::make_shared<AGIViews>();
    state.Pictures = std::make_shared<AGIPictures>();
    state.Sounds = std::make_shared<AGISounds>();
    state.InventoryObjects = std::make_shared<AGIInventoryObjects>();
    state.WordList = std::make_shared<AGIWordList>();
}

// Fetch the loaders afresh for each read: they are bound to the collections current at this
// moment, and after ReplaceGameObjects an older set would still fill the discarded ones.
DirEntryLoaders GameCollectionLoaders() {
    const LibraryState &state = State();
    DirEntryLoaders loaders;
    loaders[rtLogic] = CollectionLoader(
        state.Logics, [](AGILogics &logics, uint8_t num, uint8_t vol, int32_t loc) {
            ImplOf(logics).LoadLogic(num, vol, loc);
        });
    loaders[rtPicture] = CollectionLoader(
        state.Pictures, [](AGIPictures &pictures, uint8_t num, uint8_t vol, int32_t loc) {
            ImplOf(pictures).LoadPicture(num, vol, loc);
        });
    loaders[rtSound] = CollectionLoader(
        state.Sounds, [](AGISounds &sounds, uint8_t num, uint8_t vol, int32_t loc) {
            ImplOf(sounds).LoadSound(num, vol, loc);
        });
    loaders[rtView] =
        CollectionLoader(state.Views, [](AGIViews &views, uint8_t num, uint8_t vol, int32_t loc) {
            ImplOf(views).LoadView(num, vol, loc);
        });
    return loaders;
}

// The result says whether a warning was logged, not whether the directory exists. GameDir must end
// in "/", since names are appended to it directly.
bool EnsureResourceDir() {
    LibraryState &state = State();
    if (state.ResDirName.empty()) {
        state.ResDir = state.GameDir;
        return false;
    }
    const std::string existing = FindInDir(state.GameDir, state.ResDirName);
    if (IsExistingDirectory(existing)) {
        // ResDir takes the spelling found on disk while ResDirName keeps the requested one: for
        // "src" with a folder "SRC" present, the path ends in "SRC/".
        state.ResDir = CDir(existing);
        return false;
    }
    std::error_code ec;
    // With the error_code overload a failed creation comes back as false instead of a filesystem
    // exception. On success ResDir is left as it is, so the caller must have set it, as
    // FinishGameLoad does with ResourceDirPath.
    if (std::filesystem::create_directory(state.GameDir + state.ResDirName, ec))
        return false;
    // Log before the next assignment, or the message would name the game directory instead of the
    // path that could not be created.
    RecordLogEvent(0, "Can't create " + state.ResDir);
    state.ResDir = state.GameDir;
    return true;
}

} // namespace halvex
