#pragma once
// The load, save and export flow the word list and the inventory list share: each list has a
// game file in the binary layout and a text form, and both keep the same file-related state.

#include <cstdint>
#include <string>

#include "core/dates.h"
#include "core/errors.h"
#include "core/file_helpers.h"
#include "core/library_state.h"
#include "core/property_file.h"
#include "core/text_codec.h"
#include "words/list_paths.h"
#include "words/text_lines.h"

namespace halvex {

// What tells one list's file handling from the other's.
struct ListFileKind {
    const char *Source;        // error source
    const char *GameFileName;  // the binary file in the game directory
    const char *TextExtension; // the text form's extension, lower case
    int LoadFailId;            // raised when no reader can make sense of the file
};

// The list's own fields the flow reads and updates.
struct ListFileState {
    bool &Loaded;
    bool &InGame;
    bool &Dirty;
    std::string &ResFile;
    std::string &Description;
};

// Loads the list. In a game `loadFile` receives the game file's path and the description comes
// from the game's properties; stand-alone, the reader the extension suggests is tried first and
// the other one next. `read(text, path)` fills the list and returns false when it cannot; each
// attempt starts from `reset()`, and a list no reader could fill is left empty and unloaded.
template <class Reset, class Read>
void LoadListFile(const ListFileKind &kind, ListFileState state, std::string &loadFile, Reset reset,
                  Read read) {
    if (state.Loaded)
        RaiseLib(511, kind.Source);
    if (state.InGame) {
        loadFile = FindInDir(State().GameDir, kind.GameFileName);
        reset();
        if (!read(false, loadFile)) {
            reset();
            RaiseLib(kind.LoadFailId, kind.Source);
        }
        IgnoreErrors([&] {
            state.Description = CutToChars(
                ReadSettingString(State().GamePropList.get(), kind.GameFileName, "Description", ""),
                kMaxDescriptionChars);
        });
    } else {
        if (loadFile.empty())
            RaiseLib(599, kind.Source);
        const std::string path = AbsolutePath(loadFile);
        if (!NamesExistingFile(path))
            RaiseLib(524, kind.Source, loadFile);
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
            RaiseLib(615, kind.Source);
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
