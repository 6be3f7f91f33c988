#pragma once
// An ordered list of text lines with a line cursor. Holds the open game's property file (line 0 is
// the file's path), globals.txt and logic source text while it is compiled or decoded.

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "halvex/export.h"

namespace halvex {

class PropertyIndex;

class HALVEX_API StringList {
public:
    StringList() = default;

    // Inserts `Line` at `Pos`; a position outside 0..Count() is corrected to Count() and the
    // caller's variable receives the corrected value. The cursor is not adjusted.
    void Add(const std::string &Line, int32_t &Pos);
    void Add(const std::string &Line, const int32_t &Pos = -1);

    // A copy of the lines; a new or cleared list gives one empty text.
    std::vector<std::string> AllLines() const;

    // Replaces all lines. Text is split at `Separator`; a separator of CR LF, CR or LF splits at
    // every CR LF, CR, LF and vertical tab. Arrays and lists are copied. Anything else raises 520.
    void Assign(std::string_view Source, const std::string &Separator = "\r\n");
    void Assign(const std::vector<std::string> &Source, const std::string &Separator = "\r\n");
    // The same, taking the lines over instead of copying them.
    void Assign(std::vector<std::string> &&Source, const std::string &Separator = "\r\n");
    void Assign(const StringList &Source, const std::string &Separator = "\r\n");
    template <class T>
    requires(!std::convertible_to<const T &, std::string_view> &&
             !std::convertible_to<const T &, std::vector<std::string>> &&
             !std::derived_from<T, StringList>) void Assign(const T &,
                                                            const std::string & = "\r\n") {
        RaiseNotAssignable();
    }

    void Clear();

    // Moves the cursor to the next line (past blank lines with `SkipBlanks`) and returns it; ""
    // when the cursor is already on the last line.
    std::string NextLine(bool SkipBlanks);

    // Ascending by character code (case-sensitive).
    void Sort();

    // Write: replaces line `Index` (518 below 0, 519 past the end).
    void StringLine(int32_t Index, const std::string &Line);
    // Read: moves the cursor to `Index` (unless -1) and returns the cursor line.
    std::string StringLine(int32_t Index = -1);

    int32_t Count() const { return static_cast<int32_t>(lines_.Size()); }

    // Removes line `Index`, or the cursor line when -1.
    void Delete(int32_t Index = -1);

    // The lines joined with `Separator` (CR LF when empty).
    std::string Text(const std::string &Separator = "") const;

    void CurrentLine(int32_t Index);
    int32_t CurrentLine() const { return cursor_; }

    // Line `Index` (0 to Count() - 1, unchecked) without moving the cursor.
    const std::string &LineAt(int32_t Index) const { return lines_.At(static_cast<size_t>(Index)); }

    // Library-internal: lines `Index` (0 to Count() - 1, unchecked) on to the last line stored
    // with it, at least one; a walk over many lines takes them so without locating each.
    std::span<const std::string> LinesFrom(int32_t Index) const {
        return lines_.From(static_cast<size_t>(Index));
    }

    // A number that changes with every change of the lines. Two lists with the same revision
    // hold the same lines (a copy keeps its source's revision; every change takes a new number
    // from one counter), so a structure derived from the lines can tell whether it is current.
    uint64_t Revision() const { return revision_.value; }

    // Library-internal: the property file's index of these lines, kept with the list so that it
    // lives no longer than the list. Copies and moves of the list start without one.
    PropertyIndex *IndexOfLines() const { return index_.index.get(); }
    void IndexOfLines(std::unique_ptr<PropertyIndex> Index);

    // Registers the handler of the change notification raised at the end of every change.
    void ListChanged(std::function<void()> Handler) { listChanged_ = std::move(Handler); }

private:
    [[noreturn]] static void RaiseNotAssignable();
    void Changed() const;
    // The lines changed: a new revision, then the notification.
    void LinesChanged();

    // A revision number that a moved-from list does not share with its new owner.
    struct RevisionNumber {
        RevisionNumber() : value(Next()) {}
        RevisionNumber(const RevisionNumber &other) = default;
        RevisionNumber(RevisionNumber &&other) noexcept : value(other.value) {
            other.value = Next();
        }
        RevisionNumber &operator=(const RevisionNumber &other) = default;
        RevisionNumber &operator=(RevisionNumber &&other) noexcept {
            value = other.value;
            other.value = Next();
            return *this;
        }
        static uint64_t Next();
        uint64_t value;
    };

    // Holds the index; never copied or moved with the list, as it belongs to one list object.
    struct IndexSlot {
        IndexSlot();
        IndexSlot(const IndexSlot &);
        IndexSlot &operator=(const IndexSlot &);
        ~IndexSlot();
        std::unique_ptr<PropertyIndex> index;
    };

    // The lines in chunks of a few hundred, so that inserting or removing a line in the middle
    // of a long list moves only the lines of its chunk.
    class Lines {
    public:
        size_t Size() const { return size_; }
        bool Empty() const { return size_ == 0; }
        const std::string &At(size_t Index) const;
        std::string &At(size_t Index);
        std::span<const std::string> From(size_t Index) const;
        void Insert(size_t Pos, std::string Line);
        void Erase(size_t Pos);
        void Assign(std::vector<std::string> All);
        std::vector<std::string> All() const;

    private:
        // The chunk holding line `Index` and the line's place in it.
        std::pair<size_t, size_t> Locate(size_t Index) const;
        void Split(size_t Chunk);

        std::vector<std::vector<std::string>> chunks_;
        std::vector<size_t> starts_; // index of each chunk's first line
        size_t size_ = 0;
    };

    Lines lines_;
    RevisionNumber revision_;
    IndexSlot index_;
    int32_t cursor_ = 0;
    // Set by an Assign that gave no lines: AllLines then returns no texts at all.
    bool assignedEmpty_ = false;
    std::function<void()> listChanged_;
};

} // namespace halvex
