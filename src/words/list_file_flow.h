#pragma once
// The load, save and export flow the word list and the inventory list share: each list has a
// game file in the binary layout and a text form, and both keep the same file-related state.

#include <cstdint>
#include <string>

#include "base/dates.h"
#include "base/errors.h"
#include "base/file_helpers.h"
#include "base/library_state.h"
#include "base/property_file.h"
#include "base/text_codec.h"
#include "words/list_paths.h"
#include "words/text_lines.h"
#include "words/words_errors.h"

namespace halvex {

// What tells one list's file handling from the other's.
struct ListFileKind {
    const char *Source;        // error source
    const char *GameFileName;  // the binary file in the game directory
    const char *TextExtension; // the text form's extension, lower case
    int LoadFailId;            // raised when no reader can make sense of the file
    // In a game, a reader that failed after marking the list loaded leaves it loaded and empty,
    // so that the host can fill it and save it again.
    bool KeepsFailedLoadMark;
};

inline constexpr ListFileKind kInventoryFile{kInventorySource, "OBJECT", ".ago",
                                             err::InvalidObjectFile, true};
inline constexpr ListFileKind kWordListFile{kWordListSource, "WORDS.TOK", ".agw",
                                            err::InvalidWordsTok, false};

// The list's own fields the flow reads and updates.
struct ListFileState {
    bool &Loaded;
    bool &InGame;
    bool &Dirty;
    std::string &ResFile;
    std::string &Description;
};

// The Description setter: cut to the longest description; when changed it is stored and, in a
// game, written to the property list under the game file's name.
void AssignListDescription(const ListFileKind &kind, ListFileState state, const std::string &value);

// The ResFile setter: 680 in a game, else the absolute form of `value`.
void AssignListResFile(const ListFileKind &kind, ListFileState state, const std::string &value);

// Makes the list the game's: in-game flag set, Loaded = `loaded`, ResFile = the game directory
// followed by the game file's name.
void BindListToGame(const ListFileKind &kind, ListFileState state, bool loaded);

// Ends copying another list into this one. The game's list stays bound to its game file and must
// be saved to keep the copy; its description lives in the property list, so a copied one goes
// there at once. A stand-alone list takes the other's changed flag and file.
void FinishListCopy(const ListFileKind &kind, ListFileState state,
                    const std::string &oldDescription, bool copiedDirty, std::string copiedResFile);

// Loads the list. In a game `loadFile` receives the game file's path and the description comes
// from the game's properties; stand-alone, the reader the extension suggests is tried first and
// the other one next. `read(text, path)` fills the list and returns false when it cannot; each
// attempt starts from `reset()`, and a list no reader could fill is left empty and unloaded.
template <class Reset, class Read>
void LoadListFile(const ListFileKind &kind, ListFileState state, std::string &loadFile, Reset reset,
                  Read read) {
    if (state.Loaded)
        RaiseLib(err::ResourceAlreadyLoaded, kind.Source);
    if (state.InGame) {
        loadFile = FindInDir(State().GameDir, kind.GameFileName);
        reset();
        if (!read(false, loadFile)) {
            const bool keepLoaded = kind.KeepsFailedLoadMark && state.Loaded;
            reset();
            state.Loaded = keepLoaded;
            RaiseLib(kind.LoadFailId, kind.Source);
        }
        IgnoreErrors([&] {
            state.Description = CutChars(
                ReadSettingString(State().GamePropList.get(), kind.GameFileName, "Description", ""),
                kMaxDescriptionChars);
        });
    } else {
        if (loadFile.empty())
            RaiseLib(err::NoResourceFilename, kind.Source);
        const std::string path = AbsolutePath(loadFile);
        if (!NamesExistingFile(path))
            RaiseLib(err::FileNotFound, kind.Source, loadFile);
        const bool textFirst = HasExtension(path, kind.TextExtension);
        auto attempt = [&](bool text) {
            reset();
            return read(text, path);
        };
        if (!attempt(textFirst) && !attempt(!textFirst)) {
            reset();
            RaiseLib(kind.LoadFailId, kind.Source);
        }
        state.ResFile = path;
    }
    state.Dirty = false;
}

// Saves the list: in a game always to its own game file (`compileOwn()`), stand-alone to
// `saveFile` (ResFile when empty, which `saveFile` then receives) in `fileType` 0 (binary) or 1
// (text) through `saveTo(path, fileType)`; any other type does nothing. `requireName` refuses an
// empty name with 615 before anything is written.
template <class CompileOwn, class SaveTo>
void SaveListFile(const ListFileKind &kind, ListFileState state, std::string &saveFile,
                  int32_t fileType, bool requireName, CompileOwn compileOwn, SaveTo saveTo) {
    if (state.InGame) {
        compileOwn();
        State().LastEdit = OleNow();
    } else {
        if (fileType != 0 && fileType != 1)
            return;
        if (saveFile.empty())
            saveFile = state.ResFile;
        if (requireName && saveFile.empty())
            RaiseLib(err::SaveNoFilename, kind.Source);
        const std::string path = AbsolutePath(saveFile);
        saveTo(path, fileType);
        state.ResFile = path;
    }
    state.Dirty = false;
}

// Exports the list to `exportFile` in `fileType` 0 or 1 (any other type does nothing); a failure
// goes through `onFail()`, which raises. A stand-alone list then belongs to the exported file.
template <class SaveTo, class OnFail>
void ExportListFile(ListFileState state, const std::string &exportFile, int32_t fileType,
                    bool resetDirty, SaveTo saveTo, OnFail onFail) {
    if (fileType != 0 && fileType != 1)
        return;
    const std::string path = AbsolutePath(exportFile);
    try {
        saveTo(path, fileType);
    } catch (...) {
        onFail();
    }
    if (state.InGame)
        return;
    if (resetDirty)
        state.Dirty = false;
    state.ResFile = path;
}

} // namespace halvex
