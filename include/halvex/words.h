#pragma once
// The vocabulary: the words a player may type, each in a numbered word group. Stored in the
// interpreter's WORDS.TOK layout or in the library's word list text form (".agw").

#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "halvex/export.h"
#include "halvex/resource.h"

namespace halvex {

class AGIWordList;

namespace words_detail {
// Key types of AGIWordList::Item besides int32_t and text: other integers are positions, while a
// Boolean or a floating-point number is no usable key.
template <typename T>
concept OtherPosition = std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, int32_t>;
template <typename T>
concept UnusableKey = std::floating_point<T> || std::same_as<T, bool>;
// Refuses a key of an unusable type: 563 when `List` is not loaded, else 574.
[[noreturn]] HALVEX_API void RaiseInvalidKeyType(const AGIWordList &List);
} // namespace words_detail

// One word of a word list and the number of its group.
struct AGIWord {
    std::string WordText; // lower case
    int32_t Group = 0;    // 0 to 65535
};

// One word group of a word list; only the word list creates groups.
class HALVEX_API AGIWordGroup {
public:
    ~AGIWordGroup();
    AGIWordGroup(const AGIWordGroup &) = delete;
    AGIWordGroup &operator=(const AGIWordGroup &) = delete;

    // The group's first word in word order, or "" when it has none.
    std::string GroupName() const;
    int32_t GroupNum() const;
    // The word at 0-based position `Index`; 574 outside the group.
    std::string Word(int32_t Index) const;
    // Number of words; plain error 6 beyond 32767.
    int16_t WordCount() const;

private:
    friend struct ImplAccess;
    explicit AGIWordGroup(int32_t groupNum);
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

class HALVEX_API AGIWordList {
public:
    AGIWordList();
    ~AGIWordList();
    AGIWordList(const AGIWordList &) = delete;
    AGIWordList &operator=(const AGIWordList &) = delete;

    // An empty loaded list holding "a" (group 0), "anyword" (group 1) and "rol" (group 9999).
    void NewWords();
    // Writes the list: `FileType` 0 as WORDS.TOK, 1 as the text form; any other type does
    // nothing at all.
    void Export(const std::string &ExportFile, int32_t FileType, bool ResetDirty = true);
    bool Loaded() const;
    // Copies another loaded list into this one.
    void SetWords(const AGIWordList &NewWords);
    std::string Description() const;
    void Description(const std::string &value);
    const std::string &ResFile() const;
    void ResFile(const std::string &value);
    void Clear();
    std::shared_ptr<AGIWordGroup> GroupN(int32_t GroupNumber) const;
    bool GroupExists(int32_t GroupNumber) const;
    void IsDirty(bool value);
    bool IsDirty() const;

    // By 0-based position in word order (plain error 9 outside the list).
    AGIWord Item(int32_t vKeyIndex) const;
    // A position of any other integer type, never narrowed onto another position.
    template <words_detail::OtherPosition T> AGIWord Item(T vKeyIndex) const {
        const bool fits = std::is_signed_v<T> ? static_cast<int64_t>(vKeyIndex) >= INT32_MIN &&
                                                    static_cast<int64_t>(vKeyIndex) <= INT32_MAX
                                              : static_cast<uint64_t>(vKeyIndex) <= INT32_MAX;
        return Item(fits ? static_cast<int32_t>(vKeyIndex) : -1);
    }
    // By word text, letter case ignored (586 when it is no word of the list).
    AGIWord Item(const std::string &vKeyIndex) const;
    // Any other key type (a Boolean, a floating-point number) is refused with 574.
    template <words_detail::UnusableKey T> AGIWord Item(T) const {
        words_detail::RaiseInvalidKeyType(*this);
    }

    // `SaveFile` receives ResFile when it is empty and the list is not in a game.
    void Save(std::string &SaveFile, int32_t FileType = 0);
    void Save(const std::string &SaveFile = "", int32_t FileType = 0);
    void Unload();
    int32_t WordCount() const;
    // Copies of the words in word order.
    std::vector<AGIWord> NewEnum() const;
    bool WordExists(const std::string &aWord) const;
    void AddGroup(int32_t GroupNumber);
    void RemoveWord(const std::string &aWord);
    int32_t GroupCount() const;
    void RemoveGroup(int32_t GroupNumber);
    void RenumberGroup(int32_t OldGroupNumber, int32_t NewGroupNumber);
    // In a game `LoadFile` receives the path of the game's WORDS.TOK.
    void Load(std::string &LoadFile);
    void Load(const std::string &LoadFile = "");
    // The group at 0-based position `Index` in ascending number order.
    std::shared_ptr<AGIWordGroup> Group(int32_t Index) const;
    void AddWord(const std::string &WordText, int32_t Group);

private:
    friend struct ImplAccess;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace halvex
