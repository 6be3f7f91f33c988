/*
 * Keeps a vocabulary in two parallel structures: a flat list of words sorted by text, and a list
 * of group objects sorted by number, each holding its own copy of its words. The public methods
 * forward to Impl, which checks state and arguments and then updates both structures together.
 * Lookups are binary searches, so every insertion has to keep the sort order, and a word's group
 * number has to lead to an existing group. Text is folded to lower case before it is stored or
 * searched. Editing needs loaded_ to be set first and leaves dirty_ set, which the file code
 * consults when it saves.
 */
#include <algorithm>

#include "base/errors.h"
#include "base/library_state.h"
#include "base/text_codec.h"
#include "halvex/words.h"
#include "words/list_file_flow.h"
#include "words/word_group_impl.h"
#include "words/word_list_impl.h"
#include "words/words_errors.h"

namespace halvex {

namespace {

// The largest number that fits the two bytes a group takes in a WORDS.TOK record.
constexpr int32_t kMaxGroupNumber = 65535;

bool ValidGroupNumber(int32_t number) {
    return number >= 0 && number <= kMaxGroupNumber;
}

bool WordBefore(const AGIWord &word, const std::string &text) {
    return word.WordText < text;
}

// The folded form the words are kept in (LCase); an ASCII word, the common case, is folded byte
// by byte in its copy.
std::string FoldedWord(std::string_view word) {
    // Both branches have to agree with LCase, through which AddWord stores its text; otherwise
    // GroupOfWord would miss words that WordExists finds.
    if (!IsAscii(word))
        return LCase(word);
    std::string folded(word);
    for (char &c : folded)
        c = AsciiLower(c);
    return folded;
}

} // namespace

AGIWordList::AGIWordList() : impl_(std::make_unique<Impl>()) {}
// Defined here, where Impl is a complete type, so that the owning pointer can destroy it.
AGIWordList::~AGIWordList() = default;

void words_detail::RaiseInvalidKeyType(const AGIWordList &List) {
    ImplOf(List).RaiseInvalidKeyType();
}

void AGIWordList::NewWords() {
    impl_->NewWords();
}
void AGIWordList::Export(const std::string &ExportFile, int32_t FileType, bool ResetDirty) {
    impl_->Export(ExportFile, FileType, ResetDirty);
}
bool AGIWordList::Loaded() const {
    return impl_->loaded_;
}
void AGIWordList::SetWords(const AGIWordList &NewWords) {
    impl_->SetWords(NewWords);
}
std::string AGIWordList::Description() const {
    return impl_->Description();
}
void AGIWordList::Description(const std::string &value) {
    impl_->Description(value);
}
const std::string &AGIWordList::ResFile() const {
    return impl_->resFile_;
}
void AGIWordList::ResFile(const std::string &value) {
    impl_->ResFile(value);
}
void AGIWordList::Clear() {
    impl_->Clear();
}
std::shared_ptr<AGIWordGroup> AGIWordList::GroupN(int32_t GroupNumber) const {
    return impl_->GroupN(GroupNumber);
}
bool AGIWordList::GroupExists(int32_t GroupNumber) const {
    return impl_->GroupExists(GroupNumber);
}
void AGIWordList::IsDirty(bool value) {
    impl_->dirty_ = value;
}
bool AGIWordList::IsDirty() const {
    return impl_->dirty_;
}
AGIWord AGIWordList::Item(int32_t vKeyIndex) const {
    return impl_->Item(vKeyIndex);
}
AGIWord AGIWordList::Item(const std::string &vKeyIndex) const {
    return impl_->Item(vKeyIndex);
}
void AGIWordList::Save(std::string &SaveFile, int32_t FileType) {
    impl_->Save(SaveFile, FileType);
}
// Impl::Save takes a modifiable name. The copy admits constant strings, and whatever the save
// writes into the name is dropped instead of reaching the caller.
void AGIWordList::Save(const std::string &SaveFile, int32_t FileType) {
    std::string file = SaveFile;
    impl_->Save(file, FileType);
}
void AGIWordList::Unload() {
    impl_->Unload();
}
int32_t AGIWordList::WordCount() const {
    return impl_->WordCount();
}
std::vector<AGIWord> AGIWordList::NewEnum() const {
    return impl_->NewEnum();
}
bool AGIWordList::WordExists(const std::string &aWord) const {
    return impl_->WordExists(aWord);
}
void AGIWordList::AddGroup(int32_t GroupNumber) {
    impl_->AddGroup(GroupNumber);
}
void AGIWordList::RemoveWord(const std::string &aWord) {
    impl_->RemoveWord(aWord);
}
int32_t AGIWordList::GroupCount() const {
    return impl_->GroupCount();
}
void AGIWordList::RemoveGroup(int32_t GroupNumber) {
    impl_->RemoveGroup(GroupNumber);
}
void AGIWordList::RenumberGroup(int32_t OldGroupNumber, int32_t NewGroupNumber) {
    impl_->RenumberGroup(OldGroupNumber, NewGroupNumber);
}
void AGIWordList::Load(std::string &LoadFile) {
    impl_->Load(LoadFile);
}
void AGIWordList::Load(const std::string &LoadFile) {
    std::string file = LoadFile;
    impl_->Load(file);
}
std::shared_ptr<AGIWordGroup> AGIWordList::Group(int32_t Index) const {
    return impl_->Group(Index);
}
void AGIWordList::AddWord(const std::string &WordText, int32_t Group) {
    impl_->AddWord(WordText, Group);
}

void AGIWordList::Impl::RequireLoaded() const {
    if (!loaded_)
        RaiseLib(err::NotLoaded, kWordListSource);
}

// An unloaded list reports NotLoaded first; the key error is raised on a loaded one.
void AGIWordList::Impl::RaiseInvalidKeyType() const {
    RequireLoaded();
    RaiseLib(err::InvalidWordIndex, kWordListSource);
}

// Expects text that is already folded. The search stops at the first word not less than `lowered`,
// so equality is tested afterwards: among "a", "anyword" and "rol", a search for "b" stops at
// "rol" and yields end().
std::vector<AGIWord>::const_iterator AGIWordList::Impl::FindWord(const std::string &lowered) const {
    auto it = std::lower_bound(words_.begin(), words_.end(), lowered, WordBefore);
    return it != words_.end() && it->WordText == lowered ? it : words_.end();
}

// Same scheme as FindWord, keyed by number: with groups 0, 1 and 9999, looking for 5 stops at
// 9999, which differs, so the result is end().
std::vector<std::shared_ptr<AGIWordGroup>>::const_iterator
AGIWordList::Impl::FindGroup(int32_t number) const {
    auto it =
        std::lower_bound(groups_.begin(), groups_.end(), number,
                         [](const auto &group, int32_t n) { return ImplOf(*group).groupNum_ < n; });
    return it != groups_.end() && ImplOf(**it).groupNum_ == number ? it : groups_.end();
}

// Callers make sure the number is not yet present. A number above the last one is appended without
// a search, which suits input in ascending order; otherwise 5 goes between 1 and 9999.
void AGIWordList::Impl::InsertGroup(std::shared_ptr<AGIWordGroup> group) {
    const int32_t number = group->GroupNum();
    if (groups_.empty() || groups_.back()->GroupNum() < number) {
        groups_.push_back(std::move(group));
        return;
    }
    auto at = std::upper_bound(groups_.begin(), groups_.end(), number,
                               [](int32_t n, const auto &g) { return n < g->GroupNum(); });
    groups_.insert(at, std::move(group));
}

// Goes through AddWord, so the list must already be loaded; groups 0, 1 and 9999 are created on
// the way if absent, and the list ends up dirty.
void AGIWordList::Impl::AddDefaultWords() {
    AddWord("a", 0);
    AddWord("anyword", 1);
    AddWord("rol", 9999);
}

// Unlike Clear, this works on a list that is not loaded and leaves it unloaded and unchanged. The
// file name and the in-game flag are kept.
void AGIWordList::Impl::ResetContent() {
    words_.clear();
    groups_.clear();
    description_.clear();
    loaded_ = false;
    dirty_ = false;
}

void AGIWordList::Impl::NewWords() {
    if (loaded_)
        RaiseLib(err::NewWhileLoaded, kWordListSource);
    if (inGame_)
        RaiseLib(err::NewResourceInGame, kWordListSource);
    // Set before Clear and AddDefaultWords, since both raise NotLoaded otherwise.
    loaded_ = true;
    resFile_.clear();
    Clear();
    AddDefaultWords();
}

// Both lists must be loaded: the source is checked here, the target by Clear. Everything is copied
// before Clear, so a failure up to that point leaves the target as it was.
void AGIWordList::Impl::SetWords(const AGIWordList &NewWords) {
    const Impl &source = ImplOf(NewWords);
    if (!source.loaded_)
        RaiseLib(err::NotLoaded, kWordListSource);
    // A snapshot first, so that a list can also be set from itself.
    std::vector<AGIWord> words;
    words.reserve(source.words_.size());
    for (size_t i = 1; i <= source.words_.size(); ++i)
        words.push_back(source.WordByIndex(static_cast<int32_t>(i)));
    std::vector<std::shared_ptr<AGIWordGroup>> groups;
    for (const auto &group : source.groups_) {
        // New group objects are made, so a later edit of a group in one list does not show in the
        // other.
        groups.push_back(ImplAccess::Make<AGIWordGroup>(group->GroupNum()));
        ImplOf(*groups.back()).words_ = ImplOf(*group).words_;
    }
    std::string description = source.description_;
    std::string resFile = source.resFile_;
    bool dirty = false, propsDirty = false;
    source.GetDirtyFlags(dirty, propsDirty);

    // Taken before Clear empties description_, because FinishListCopy is given the old text.
    const std::string oldDescription = description_;
    Clear();
    groups_ = std::move(groups);
    words_ = std::move(words);
    description_ = std::move(description);
    loaded_ = true;
    FinishListCopy(kWordListFile, FileState(), oldDescription, dirty, std::move(resFile));
}

std::string AGIWordList::Impl::Description() const {
    RequireLoaded();
    return description_;
}

void AGIWordList::Impl::Description(const std::string &value) {
    RequireLoaded();
    AssignListDescription(kWordListFile, FileState(), value);
}

void AGIWordList::Impl::ResFile(const std::string &value) {
    AssignListResFile(kWordListFile, FileState(), value);
}

void AGIWordList::Impl::Clear() {
    RequireLoaded();
    words_.clear();
    groups_.clear();
    description_.clear();
    // Emptying counts as an edit; Unload, which calls this too, resets the flag afterwards.
    dirty_ = true;
}

std::shared_ptr<AGIWordGroup> AGIWordList::Impl::GroupN(int32_t GroupNumber) const {
    RequireLoaded();
    auto it = FindGroup(GroupNumber);
    if (it == groups_.end())
        RaiseLib(err::InvalidGroupNumber, kWordListSource);
    return *it;
}

// Makes no loaded check: on a list without groups the answer is simply false. WordExists behaves
// the same way.
bool AGIWordList::Impl::GroupExists(int32_t GroupNumber) const {
    return FindGroup(GroupNumber) != groups_.end();
}

// Counts from 0, while WordByIndex counts from 1: in a new list Item(0) and WordByIndex(1) both
// give "a".
AGIWord AGIWordList::Impl::Item(int32_t vKeyIndex) const {
    RequireLoaded();
    if (vKeyIndex < 0 || static_cast<size_t>(vKeyIndex) >= words_.size())
        RaisePlain(err::plain::SubscriptOutOfRange, kWordListSource);
    return words_[vKeyIndex];
}

AGIWord AGIWordList::Impl::Item(const std::string &vKeyIndex) const {
    RequireLoaded();
    auto it = FindWord(LCase(vKeyIndex));
    if (it == words_.end())
        RaiseLib(err::WordNotFound, kWordListSource);
    return *it;
}

void AGIWordList::Impl::Unload() {
    RequireLoaded();
    // Has to come before loaded_ is reset, because Clear requires a loaded list; dirty_ is reset
    // after it because Clear sets it.
    Clear();
    dirty_ = false;
    loaded_ = false;
}

int32_t AGIWordList::Impl::WordCount() const {
    RequireLoaded();
    return static_cast<int32_t>(words_.size());
}

std::vector<AGIWord> AGIWordList::Impl::NewEnum() const {
    RequireLoaded();
    return words_;
}

bool AGIWordList::Impl::WordExists(const std::string &aWord) const {
    return FindWord(LCase(aWord)) != words_.end();
}

std::optional<int32_t> AGIWordList::Impl::GroupOfWord(std::string_view aWord) const {
    const auto it = FindWord(FoldedWord(aWord));
    if (it == words_.end())
        return std::nullopt;
    // Checked after the search, so a missing word gives an empty result even on an unloaded list.
    RequireLoaded();
    return it->Group;
}

void AGIWordList::Impl::AddGroup(int32_t GroupNumber) {
    RequireLoaded();
    if (!ValidGroupNumber(GroupNumber))
        RaiseLib(err::InvalidGroupNumber, kWordListSource);
    if (GroupExists(GroupNumber))
        RaiseLib(err::GroupExists, kWordListSource);
    try {
        InsertGroup(ImplAccess::Make<AGIWordGroup>(GroupNumber));
        dirty_ = true;
    } catch (...) {
        // Wraps whatever went wrong in AddGroupError and keeps the original as the saved error.
        RaiseParked(err::AddGroupError, CurrentAsAGIError(kWordListSource));
    }
}

// The group stays in the list even when its last word is removed; RemoveGroup is what takes it
// out.
void AGIWordList::Impl::RemoveWord(const std::string &aWord) {
    RequireLoaded();
    try {
        auto it = FindWord(LCase(aWord));
        if (it == words_.end())
            RaiseLib(err::DeleteMissingWord, kWordListSource);
        // The group's copy goes first, while `it` still refers to the word; after the erase its
        // text and group number could no longer be read.
        ImplOf(**FindGroup(it->Group)).DeleteWordFromGroup(it->WordText);
        words_.erase(it);
        dirty_ = true;
    } catch (...) {
        // Every failure in the block, including the missing word raised above, leaves as
        // DeleteMissingWord.
        RaiseLib(err::DeleteMissingWord, kWordListSource);
    }
}

int32_t AGIWordList::Impl::GroupCount() const {
    RequireLoaded();
    return static_cast<int32_t>(groups_.size());
}

void AGIWordList::Impl::RemoveGroup(int32_t GroupNumber) {
    RequireLoaded();
    if (!ValidGroupNumber(GroupNumber))
        RaiseLib(err::InvalidGroupNumber, kWordListSource);
    auto group = FindGroup(GroupNumber);
    if (group == groups_.end())
        RaiseLib(err::DeleteMissingGroup, kWordListSource);
    try {
        // Words refer to their group by number, so they go along with it: removing group 1 from a
        // new list also removes "anyword". The iterator `group` stays valid because this changes
        // words_ and not groups_.
        std::erase_if(words_, [&](const AGIWord &w) { return w.Group == GroupNumber; });
        groups_.erase(group);
        dirty_ = true;
    } catch (...) {
        RaiseLib(err::DeleteGroupError, kWordListSource,
                 std::to_string(CurrentAsAGIError(kWordListSource).Number()));
    }
}

// Renumbering a group to its own number raises RenumberGroupExists, since the group itself is
// found under the new number.
void AGIWordList::Impl::RenumberGroup(int32_t OldGroupNumber, int32_t NewGroupNumber) {
    RequireLoaded();
    if (!ValidGroupNumber(OldGroupNumber))
        RaiseLib(err::InvalidGroupNumber, kWordListSource);
    if (!ValidGroupNumber(NewGroupNumber))
        RaiseLib(err::InvalidGroupNumber, kWordListSource);
    auto found = FindGroup(OldGroupNumber);
    if (found == groups_.end())
        RaiseLib(err::RenumberMissingGroup, kWordListSource);
    if (GroupExists(NewGroupNumber))
        RaiseLib(err::RenumberGroupExists, kWordListSource);
    try {
        // This copy keeps the group alive across the erase. The number changes while the group is
        // outside groups_, so the sort order holds, and holders of the pointer see the new number
        // on the same object.
        std::shared_ptr<AGIWordGroup> group = *found;
        groups_.erase(found);
        ImplOf(*group).GroupNum(NewGroupNumber);
        // The words keep their places, because words_ is ordered by text and not by group.
        for (auto &word : words_)
            if (word.Group == OldGroupNumber)
                word.Group = NewGroupNumber;
        InsertGroup(std::move(group));
        dirty_ = true;
    } catch (...) {
        RaiseLib(err::RenumberGroupError, kWordListSource,
                 std::to_string(CurrentAsAGIError(kWordListSource).Number()));
    }
}

std::shared_ptr<AGIWordGroup> AGIWordList::Impl::Group(int32_t Index) const {
    RequireLoaded();
    if (Index < 0 || static_cast<size_t>(Index) >= groups_.size())
        RaiseLib(err::InvalidGroupIndex, kWordListSource);
    return groups_[Index];
}

// The duplicate test precedes the range test, so a known word with a bad group number raises
// WordExists. A valid group that does not exist yet is created.
void AGIWordList::Impl::AddWord(const std::string &WordText, int32_t Group) {
    RequireLoaded();
    std::string text = LCase(WordText);
    if (WordExists(text))
        RaiseLib(err::WordExists, kWordListSource);
    if (!ValidGroupNumber(Group))
        RaiseLib(err::AddWordInvalidGroup, kWordListSource);
    if (!GroupExists(Group))
        AddGroup(Group);
    try {
        ImplOf(**FindGroup(Group)).AddWordToGroup(text);
        AGIWord word{text, Group};
        // Text above the last word is appended directly, which makes loading a sorted file cheap;
        // other text is inserted at its sorted place, as "look" between "anyword" and "rol".
        if (words_.empty() || words_.back().WordText < text)
            words_.push_back(std::move(word));
        else
            words_.insert(std::upper_bound(words_.begin(), words_.end(), word,
                                           [](const AGIWord &a, const AGIWord &b) {
                                               return a.WordText < b.WordText;
                                           }),
                          std::move(word));
        dirty_ = true;
    } catch (...) {
        RaiseParked(err::AddWordMethodError, CurrentAsAGIError(kWordListSource));
    }
}

void AGIWordList::Impl::InitForGame(bool loaded) {
    BindListToGame(kWordListFile, FileState(), loaded);
}

void AGIWordList::Impl::GetDirtyFlags(bool &Dirty, bool &PropsDirty) const {
    // Callers receive both flags, but a changed description counts under dirty_, as there is no
    // second flag.
    Dirty = dirty_;
    PropsDirty = false;
}

AGIWord AGIWordList::Impl::WordByIndex(int32_t Index) const {
    if (Index < 1 || static_cast<size_t>(Index) > words_.size())
        RaisePlain(err::plain::SubscriptOutOfRange, kWordListSource);
    return words_[Index - 1];
}

} // namespace halvex
