#pragma once
// An ordered list of text lines with a line cursor. Holds the open game's property file (line 0 is
// the file's path), globals.txt and logic source text while it is compiled or decoded.

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "halvex/export.h"

namespace halvex {

namespace detail {
// Raises the error of an Assign from a source of a type it does not take.
[[noreturn]] HALVEX_API void RaiseStringListNotAssignable();
} // namespace detail

class HALVEX_API StringList {
public:
    StringList();
    ~StringList();
    StringList(const StringList &Source);
    StringList(StringList &&Source);
    StringList &operator=(const StringList &Source);
    StringList &operator=(StringList &&Source);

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
    void Assign(const StringList &Source, const std::string &Separator = "\r\n");
    template <class T>
    requires(!std::convertible_to<const T &, std::string_view> &&
             !std::convertible_to<const T &, std::vector<std::string>> &&
             !std::derived_from<T, StringList>) void Assign(const T &,
                                                            const std::string & = "\r\n") {
        detail::RaiseStringListNotAssignable();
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

    int32_t Count() const;

    // Removes line `Index`, or the cursor line when -1.
    void Delete(int32_t Index = -1);

    // The lines joined with `Separator` (CR LF when empty).
    std::string Text(const std::string &Separator = "") const;

    void CurrentLine(int32_t Index);
    int32_t CurrentLine() const;

    // Line `Index` (0 to Count() - 1, unchecked) without moving the cursor.
    const std::string &LineAt(int32_t Index) const;

    // A number that changes with every change of the lines. Two lists with the same revision
    // hold the same lines (a copy keeps its source's revision; every change takes a new number
    // from one counter), so a structure derived from the lines can tell whether it is current.
    uint64_t Revision() const;

    // Registers the handler of the change notification raised at the end of every change.
    void ListChanged(std::function<void()> Handler);

private:
    friend struct ImplAccess;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace halvex
