#pragma once
// The implementation behind StringList: its chunked lines, revision, cursor and change handler,
// and the property file's index kept with the lines.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/impl_access.h"
#include "halvex/stringlist.h"

namespace halvex {

class PropertyIndex;

struct HALVEX_INTERNAL StringList::Impl {
    // The bodies of the public members.
    void Add(std::string Line, int32_t &Pos);
    std::vector<std::string> AllLines() const;
    void Assign(std::string_view Source, const std::string &Separator);
    void Assign(const std::vector<std::string> &Source);
    void Assign(const Impl &Source);
    // Assign from a vector, taking its lines over instead of copying them.
    void TakeLines(std::vector<std::string> &&Source);
    void Clear();
    std::string NextLine(bool SkipBlanks);
    void Sort();
    void StringLine(int32_t Index, std::string Line);
    std::string StringLine(int32_t Index);
    int32_t Count() const { return static_cast<int32_t>(lines_.Size()); }
    void Delete(int32_t Index);
    std::string Text(const std::string &Separator) const;
    void CurrentLine(int32_t Index);

    // Lines `Index` (0 to Count() - 1, unchecked) on to the last line stored with it, at least
    // one; a walk over many lines takes them so without locating each.
    std::span<const std::string> LinesFrom(int32_t Index) const {
        return lines_.From(static_cast<size_t>(Index));
    }

    // The property file's index of these lines, kept with the list so that it lives no longer
    // than the list. Copies and moves of the list start without one.
    PropertyIndex *IndexOfLines() const { return index_.index.get(); }
    void IndexOfLines(std::unique_ptr<PropertyIndex> Index);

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

    // The lines in chunks of a few dozen, so that inserting or removing a line in the middle
    // of a long list moves only the lines of its chunk. The chunks after a change start one line
    // later or earlier; that shift is kept pending from one chunk on and carried over only the
    // chunks between it and the next change, so a run of changes in one part of the list does
    // not touch every later chunk.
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
        // Cuts chunk `Chunk`, longer than a chunk may grow, into pieces of half that size.
        void Cut(size_t Chunk);
        // The place just past the last line of chunk `Chunk`.
        std::pair<size_t, size_t> EndOf(size_t Chunk) const {
            return {Chunk, chunks_[Chunk].size()};
        }
        // The index of the first line of chunk `Chunk`.
        size_t Start(size_t Chunk) const {
            return static_cast<size_t>(Chunk < shiftFrom_ ? starts_[Chunk]
                                                          : starts_[Chunk] + shiftBy_);
        }
        // Moves the start of every chunk from `Chunk` on by `By` lines.
        void ShiftFrom(size_t Chunk, std::ptrdiff_t By);
        // Adds a chunk at `Chunk` whose first line is `Start`.
        void AddChunk(size_t Chunk, std::vector<std::string> Lines, size_t Start);
        void DropChunk(size_t Chunk);

        std::vector<std::vector<std::string>> chunks_;
        // The start of each chunk, less `shiftBy_` from chunk `shiftFrom_` on. Both parts stay
        // in ascending order, so each can be searched as it is stored.
        std::vector<std::ptrdiff_t> starts_;
        size_t shiftFrom_ = 0;
        std::ptrdiff_t shiftBy_ = 0;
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
