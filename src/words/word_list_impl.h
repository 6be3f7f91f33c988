#pragma once
// What a word list keeps behind its public class: its words and groups and its file state, and
// the members the library calls on it.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/impl_access.h"
#include "halvex/words.h"

namespace halvex {

struct ListFileState;

struct HALVEX_INTERNAL AGIWordList::Impl {
    // The bodies of the public members of the same names.
    void NewWords();
    void Export(const std::string &ExportFile, int32_t FileType, bool ResetDirty);
    void SetWords(const AGIWordList &NewWords);
    std::string Description() const;
    void Description(const std::string &value);
    void ResFile(const std::string &value);
    void Clear();
    std::shared_ptr<AGIWordGroup> GroupN(int32_t GroupNumber) const;
    bool GroupExists(int32_t GroupNumber) const;
    AGIWord Item(int32_t vKeyIndex) const;
    AGIWord Item(const std::string &vKeyIndex) const;
    void Save(std::string &SaveFile, int32_t FileType);
    void Unload();
    int32_t WordCount() const;
    std::vector<AGIWord> NewEnum() const;
    bool WordExists(const std::string &aWord) const;
    // The group of `aWord`, found as WordExists and Item find it, in one fold and one search;
    // nothing when the list lacks the word. A found word of a list that is not loaded raises as
    // Item does.
    std::optional<int32_t> GroupOfWord(std::string_view aWord) const;
    void AddGroup(int32_t GroupNumber);
    void RemoveWord(const std::string &aWord);
    int32_t GroupCount() const;
    void RemoveGroup(int32_t GroupNumber);
    void RenumberGroup(int32_t OldGroupNumber, int32_t NewGroupNumber);
    void Load(std::string &LoadFile);
    std::shared_ptr<AGIWordGroup> Group(int32_t Index) const;
    void AddWord(const std::string &WordText, int32_t Group);

    // Makes the list the game's vocabulary: in-game flag set, Loaded = `loaded`, ResFile = the
    // game directory followed by "WORDS.TOK".
    void InitForGame(bool loaded);
    bool InGame() const { return inGame_; }
    void InGame(bool value) { inGame_ = value; }
    // The changed flag; a word list keeps no separate properties flag (always False).
    void GetDirtyFlags(bool &Dirty, bool &PropsDirty) const;
    // The word at position `Index` counted from 1.
    AGIWord WordByIndex(int32_t Index) const;

    [[noreturn]] void RaiseInvalidKeyType() const;
    void RequireLoaded() const;
    void ResetContent();
    bool LoadWordsTok(const std::string &path);
    bool LoadWordListText(const std::string &path);
    void CompileWordsTok(const std::string &path);
    void SaveWordListText(const std::string &path);
    void SaveToFile(const std::string &path, int32_t FileType);
    std::string GameFilePath() const;
    ListFileState FileState();
    void AddDefaultWords();
    std::vector<AGIWord>::const_iterator FindWord(const std::string &lowered) const;
    std::vector<std::shared_ptr<AGIWordGroup>>::const_iterator FindGroup(int32_t number) const;
    void InsertGroup(std::shared_ptr<AGIWordGroup> group);

    std::vector<AGIWord> words_;                        // ascending by text
    std::vector<std::shared_ptr<AGIWordGroup>> groups_; // ascending by number
    std::string resFile_;
    std::string description_;
    bool inGame_ = false;
    bool dirty_ = false;
    bool loaded_ = false;
};

} // namespace halvex
