#pragma once
// Where the sections and group blocks of a property list stand: an index of the lines whose
// normalised form begins with "[" (section headers and group lines), so that a lookup does not
// scan the list. The index follows every change made through its Insert, Erase and Replace; a
// list changed any other way is indexed afresh when it is next used.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace halvex {

class StringList;

// A line as every search looks at it: tabs as spaces, no spaces at either end.
std::string NormalisedLine(std::string_view Line);

// Whether a line is blank: empty once tabs and spaces are removed.
bool IsBlankLine(std::string_view Line);

class PropertyIndex {
public:
    // The index of `List` (kept with the list), current with its lines.
    static PropertyIndex &Of(StringList &List);

    StringList &List() const { return *list_; }

    // The first section header (from line 1 on) whose name equals `Section` ignoring case, or -1.
    int32_t FindSection(const std::string &Section) const;
    // The first line from line 1 on whose normalised form is exactly `Text` (which begins with
    // "["), or -1.
    int32_t FindExact(const std::string &Text) const;
    // The first line after `Pos` that begins with "[", or the number of lines.
    int32_t NextBracketLine(int32_t Pos) const;
    // The first line after `Pos` whose normalised form begins with `Prefix` (which begins with
    // "["), or -1.
    int32_t NextWithPrefix(int32_t Pos, std::string_view Prefix) const;

    // Changes to the list that keep the index in step. The line is taken by value: it may be a
    // line of the list itself.
    void Insert(int32_t Pos, std::string Line);
    void Erase(int32_t Pos);
    void Replace(int32_t Pos, std::string Line);

    // Moves a section, line by line as Erase and Insert would, while its header keeps its entry:
    // TakeLines erases lines `From` to `End` - 1 (a section header, `From` > 0, and the lines of
    // its section) and returns them; PutLines inserts them at `Pos` (> 0). Between the two, only
    // Insert may be called.
    std::vector<std::string> TakeLines(int32_t From, int32_t End);
    void PutLines(int32_t Pos, std::vector<std::string> Lines);

private:
    static constexpr uint32_t kNoEntry = UINT32_MAX;

    struct Entry {
        int32_t pos;        // its line, less `shiftBy_` while `shifted`
        bool shifted;       // whether its slot is at or after `shiftFrom_`
        uint32_t next;      // the next entry of the same folded name, or kNoEntry
        std::string text;   // normalised line
        std::string folded; // its section name, letter case folded
    };

    void Rebuild(StringList &List);
    void Add(int32_t Pos, std::string Text);
    void Remove(size_t Slot);
    // Puts entry `Id` into the order of lines at line `Pos`.
    void Attach(uint32_t Id, int32_t Pos);
    // Takes the entry in `Slot` out of the order of lines and returns it.
    uint32_t Detach(size_t Slot);
    // The line of entry `Id`.
    int32_t PosOf(uint32_t Id) const {
        const Entry &entry = entries_[Id];
        return entry.shifted ? entry.pos + shiftBy_ : entry.pos;
    }
    // The slot in `order_` of the first entry at or after `Pos`.
    size_t SlotAt(int32_t Pos) const;
    // Moves the lines of the entries at or after line `From` by `By`. The shift is kept pending
    // from one slot on and carried over only the slots between it and the next shift, so a run
    // of changes in one part of the list does not touch every later entry.
    void Shift(int32_t From, int32_t By);
    // The first entry of the entries whose section name folds as `Name` does, or kNoEntry;
    // the rest follow through `next`.
    uint32_t FirstNamed(std::string_view Name) const;

    // Hashing and comparing that fold ASCII letters as they go: a folded name is found by any
    // spelling of an ASCII name without folding a copy of it first.
    struct AsciiFoldedHash {
        using is_transparent = void;
        size_t operator()(std::string_view Text) const;
    };
    struct AsciiFoldedEqual {
        using is_transparent = void;
        bool operator()(std::string_view A, std::string_view B) const;
    };

    StringList *list_ = nullptr;
    uint64_t revision_ = 0;
    std::vector<Entry> entries_;  // by id; a removed entry's id is reused
    std::vector<uint32_t> free_;  // ids of removed entries
    std::vector<uint32_t> order_; // ids by position
    size_t shiftFrom_ = 0;        // the first slot whose entry's line is shifted
    int32_t shiftBy_ = 0;
    uint32_t held_ = kNoEntry; // the header entry between TakeLines and PutLines
    // What FindExact found last for group lines (those beginning with "[::"), each text with the
    // entry of its first line or kNoEntry: a group's lines are looked up at every write into the
    // group and come or go seldom. Entries keep their order as lines move, so a finding holds
    // until a group line comes, goes or moves.
    struct GroupFinding {
        std::string text;
        uint32_t id = kNoEntry;
    };
    mutable std::array<GroupFinding, 2> groupFindings_;
    mutable size_t groupFindingCount_ = 0;
    mutable size_t groupFindingNext_ = 0;
    // Forgets the group findings when the entry `Id` is a group line.
    void ForgetGroupFindings(uint32_t Id);
    // folded name -> first id of the name
    std::unordered_map<std::string, uint32_t, AsciiFoldedHash, AsciiFoldedEqual> byName_;
};

} // namespace halvex
