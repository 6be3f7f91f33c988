// The non-template steps of the load, save and export flow of the two word-related lists.

#include "words/list_file_flow.h"

namespace halvex {

void AssignListDescription(const ListFileKind &kind, ListFileState state,
                           const std::string &value) {
    // Cutting comes before the comparison, so a value that differs only beyond the limit counts as
    // unchanged and causes no write.
    std::string text = CutChars(value, kMaxDescriptionChars);
    if (text == state.Description)
        return;
    // `state` is passed by value but holds references, so this assignment reaches the list itself.
    state.Description = text;
    if (state.InGame)
        WriteGameSetting(kind.GameFileName, "Description", text);
}

void AssignListResFile(const ListFileKind &kind, ListFileState state, const std::string &value) {
    if (state.InGame)
        RaiseLib(err::ResFileReadOnly, kind.Source);
    state.ResFile = AbsolutePath(value);
}

void BindListToGame(const ListFileKind &kind, ListFileState state, bool loaded) {
    state.InGame = true;
    state.Loaded = loaded;
    // Set directly because AssignListResFile refuses once InGame is true. The directory is joined
    // without a separator, so it must already end in one.
    state.ResFile = State().GameDir + kind.GameFileName;
}

void FinishListCopy(const ListFileKind &kind, ListFileState state,
                    const std::string &oldDescription, bool copiedDirty,
                    std::string copiedResFile) {
    // The caller has already copied the description; the old one is needed here to tell whether it
    // changed.
    if (state.InGame) {
        state.Dirty = true;
        if (state.Description != oldDescription)
            WriteGameSetting(kind.GameFileName, "Description", state.Description);
    } else {
        state.Dirty = copiedDirty;
        state.ResFile = std::move(copiedResFile);
    }
}

} // namespace halvex
