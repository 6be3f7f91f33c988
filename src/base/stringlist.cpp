/*
 * Forwards the StringList methods to an Impl that holds the lines, a cursor and an optional change
 * handler. Impl's editing methods end in LinesChanged, which draws a new revision and then calls
 * the handler; NextLine and the CurrentLine setter move the cursor and call the handler alone.
 * PropertyIndex compares revisions to tell whether its entries still fit the lines.
 * `assignedEmpty_` tells a list that was assigned no lines from one that became empty another way,
 * a difference that shows in AllLines.
 */
#include "base/stringlist_impl.h"

#include <algorithm>
#include <atomic>

#include "base/error_sources.h"
#include "base/errors.h"
#include "base/property_index.h"

namespace halvex {

namespace {

const char *const kSource = source::StringList;

// Blank means empty once spaces (not tabs) are removed at both ends.
bool IsBlank(const std::string &line) {
    return line.find_first_not_of(' ') == std::string::npos;
}

void CheckIndex(int32_t index, int32_t count) {
    // In an empty list `count` - 1 is -1, so even index 0 raises LineIndexTooBig.
    if (index < 0)
        RaiseLib(err::NegativeLineIndex, kSource);
    if (index > count - 1)
        RaiseLib(err::LineIndexTooBig, kSource);
}

} // namespace

StringList::StringList() : impl_(std::make_unique<Impl>()) {}

// Defined here because unique_ptr can destroy an Impl only where that type is complete.
StringList::~StringList() = default;

StringList::StringList(const StringList &Source) : impl_(std::make_unique<Impl>(*Source.impl_)) {}

// The source keeps an implementation of its own: its lines move, and it takes a new revision.
StringList::StringList(StringList &&Source)
    : impl_(std::make_unique<Impl>(std::move(*Source.impl_))) {}

StringList &StringList::operator=(const StringList &Source) {
    *impl_ = *Source.impl_;
    return *this;
}

StringList &StringList::operator=(StringList &&Source) {
    *impl_ = std::move(*Source.impl_);
    return *this;
}

void StringList::Add(const std::string &Line, int32_t &Pos) {
    impl_->Add(Line, Pos);
}

void StringList::Add(const std::string &Line, const int32_t &Pos) {
    // The copy takes the correction Impl::Add makes to an out-of-range position; only the overload
    // with a changeable `Pos` reports it to the caller.
    int32_t pos = Pos;
    impl_->Add(Line, pos);
}

std::vector<std::string> StringList::AllLines() const {
    return impl_->AllLines();
}

void StringList::Assign(std::string_view Source, const std::string &Separator) {
    impl_->Assign(Source, Separator);
}

void StringList::Assign(const std::vector<std::string> &Source, const std::string &) {
    impl_->Assign(Source);
}

void StringList::Assign(const StringList &Source, const std::string &) {
    impl_->Assign(*Source.impl_);
}

void StringList::Clear() {
    impl_->Clear();
}

std::string StringList::NextLine(bool SkipBlanks) {
    return impl_->NextLine(SkipBlanks);
}

void StringList::Sort() {
    impl_->Sort();
}

void StringList::StringLine(int32_t Index, const std::string &Line) {
    impl_->StringLine(Index, Line);
}

std::string StringList::StringLine(int32_t Index) {
    return impl_->StringLine(Index);
}

int32_t StringList::Count() const {
    return impl_->Count();
}

void StringList::Delete(int32_t Index) {
    impl_->Delete(Index);
}

std::string StringList::Text(const std::string &Separator) const {
    return impl_->Text(Separator);
}

void StringList::CurrentLine(int32_t Index) {
    impl_->CurrentLine(Index);
}

int32_t StringList::CurrentLine() const {
    return impl_->cursor_;
}

// Unlike StringLine, this neither moves the cursor nor calls CheckIndex. The result refers to the
// stored line, so copy it before changing the list.
const std::string &StringList::LineAt(int32_t Index) const {
    return impl_->lines_.At(static_cast<size_t>(Index));
}

uint64_t StringList::Revision() const {
    return impl_->revision_.value;
}

void StringList::ListChanged(std::function<void()> Handler) {
    impl_->listChanged_ = std::move(Handler);
}

void detail::RaiseStringListNotAssignable() {
    RaiseLib(err::StringListAssignType, kSource);
}

void StringList::Impl::Changed() const {
    if (listChanged_)
        listChanged_();
}

// One counter serves all lists, so two changes never share a number, even in different lists or
// threads. The first number is 1, which leaves 0 for a PropertyIndex not built yet.
uint64_t StringList::Impl::RevisionNumber::Next() {
    static std::atomic<uint64_t> counter{0};
    return ++counter;
}

StringList::Impl::IndexSlot::IndexSlot() = default;
// The copy starts without an index, since a PropertyIndex keeps a pointer to the list it was built
// from. PropertyIndex::Of makes a new one when it is first needed.
StringList::Impl::IndexSlot::IndexSlot(const IndexSlot &) {}
StringList::Impl::IndexSlot::~IndexSlot() = default;

StringList::Impl::IndexSlot &StringList::Impl::IndexSlot::operator=(const IndexSlot &) {
    // The old index describes lines that are being replaced. References obtained from
    // PropertyIndex::Of end with it.
    index.reset();
    return *this;
}

void StringList::Impl::IndexOfLines(std::unique_ptr<PropertyIndex> Index) {
    index_.index = std::move(Index);
}

void StringList::Impl::LinesChanged() {
    // The revision is drawn before the handler runs, so a handler that asks for it sees the new
    // one.
    revision_.value = RevisionNumber::Next();
    Changed();
}

void StringList::Impl::Add(std::string Line, int32_t &Pos) {
    // Any position outside the list means the end: with three lines, both -1 and 7 become 3, and
    // the caller's `Pos` is updated.
    if (Pos < 0 || Pos > Count())
        Pos = Count();
    lines_.Insert(static_cast<size_t>(Pos), std::move(Line));
    assignedEmpty_ = false;
    LinesChanged();
}

std::vector<std::string> StringList::Impl::AllLines() const {
    // After Clear, or once the last line is deleted, the result is one empty string; after an
    // Assign without lines it is an empty vector.
    if (lines_.Empty() && !assignedEmpty_)
        return {std::string()};
    return lines_.All();
}

void StringList::Impl::Assign(std::string_view Source, const std::string &Separator) {
    std::vector<std::string> lines;
    if (!Source.empty()) {
        if (Separator == "\r\n" || Separator == "\r" || Separator == "\n") {
            // CR LF, CR, LF and vertical tab each end a line. The next of each of the three
            // characters is searched for, from the start of the line, as the line before passes
            // it.
            constexpr size_t npos = std::string_view::npos;
            lines.reserve(static_cast<size_t>(std::count(Source.begin(), Source.end(), '\n')) + 1);
            size_t start = 0;
            size_t lf = Source.find('\n'), cr = Source.find('\r'), vt = Source.find('\v');
            // npos is the largest size_t, so the minimum passes over characters that do not occur,
            // and the loop ends when none of the three is left.
            for (size_t end = std::min({lf, cr, vt}); end != npos; end = std::min({lf, cr, vt})) {
                lines.emplace_back(Source.substr(start, end - start));
                start = end + 1;
                // A CR LF pair ends one line, not two: "a\r\nb" gives "a" and "b".
                if (end == cr && start < Source.size() && Source[start] == '\n')
                    ++start;
                // A position is searched again only once `start` has passed it, and never after
                // npos, so each of the three characters costs one pass over the text.
                if (lf != npos && lf < start)
                    lf = Source.find('\n', start);
                if (cr != npos && cr < start)
                    cr = Source.find('\r', start);
                if (vt != npos && vt < start)
                    vt = Source.find('\v', start);
            }
            // The rest is added even when empty, so "a\n" gives "a" and "".
            lines.emplace_back(Source.substr(start));
        } else if (Separator.empty()) {
            lines.emplace_back(Source);
        } else {
            size_t start = 0;
            for (size_t pos = Source.find(Separator); pos != std::string_view::npos;
                 pos = Source.find(Separator, start)) {
                lines.emplace_back(Source.substr(start, pos - start));
                start = pos + Separator.size();
            }
            lines.emplace_back(Source.substr(start));
        }
    }
    // `lines_` stays untouched until the whole text is cut up, so `Source` may be a view of one of
    // this list's own lines.
    lines_.Assign(std::move(lines));
    assignedEmpty_ = lines_.Empty();
    LinesChanged();
}

void StringList::Impl::Assign(const std::vector<std::string> &Source) {
    lines_.Assign(Source);
    assignedEmpty_ = lines_.Empty();
    LinesChanged();
}

void StringList::Impl::TakeLines(std::vector<std::string> &&Source) {
    lines_.Assign(std::move(Source));
    assignedEmpty_ = lines_.Empty();
    LinesChanged();
}

void StringList::Impl::Assign(const Impl &Source) {
    // Assigning a list to itself copies nothing but still counts as a change.
    if (&Source != this) {
        lines_ = Source.lines_;
        assignedEmpty_ = Source.assignedEmpty_;
    }
    LinesChanged();
}

void StringList::Impl::Clear() {
    // The cursor keeps its value and may now lie past the end; StringLine brings it back when it
    // is next read.
    lines_.Assign({});
    assignedEmpty_ = false;
    LinesChanged();
}

std::string StringList::Impl::NextLine(bool SkipBlanks) {
    // At the last line the cursor stays put and the handler is not called. The empty result looks
    // like a blank line, so only the cursor tells the two apart.
    if (cursor_ >= Count() - 1)
        return {};
    ++cursor_;
    // With lines "a", "" and "b" and the cursor at 0, skipping blanks stops at 2 and returns "b".
    // If only blank lines follow, the cursor rests on the last one and the result is empty.
    while (SkipBlanks && IsBlank(lines_.At(static_cast<size_t>(cursor_)))) {
        ++cursor_;
        if (cursor_ > Count() - 1) {
            cursor_ = Count() - 1;
            Changed();
            return {};
        }
    }
    Changed();
    return lines_.At(static_cast<size_t>(cursor_));
}

void StringList::Impl::Sort() {
    // Equal lines are alike, so any sort gives the order a selection sort gives.
    std::vector<std::string> all = lines_.All();
    std::sort(all.begin(), all.end());
    lines_.Assign(std::move(all));
    LinesChanged();
}

void StringList::Impl::StringLine(int32_t Index, std::string Line) {
    // Here -1 is an error, not the cursor's line, and the cursor does not move.
    CheckIndex(Index, Count());
    lines_.At(static_cast<size_t>(Index)) = std::move(Line);
    LinesChanged();
}

std::string StringList::Impl::StringLine(int32_t Index) {
    // Earlier changes may have left the cursor past the end. In an empty list it becomes -1, and
    // reading with `Index` -1 then gives an empty string.
    if (cursor_ > Count() - 1)
        cursor_ = Count() - 1;
    // -1 reads the cursor's line; any other index must exist and becomes the new cursor, without a
    // call to the handler.
    if (Index != -1) {
        if (Index < 0 || Index > Count() - 1)
            RaisePlain(err::plain::SubscriptOutOfRange, kSource);
        cursor_ = Index;
    }
    if (cursor_ < 0 || cursor_ > Count() - 1)
        return {};
    return lines_.At(static_cast<size_t>(cursor_));
}

void StringList::Impl::Delete(int32_t Index) {
    if (lines_.Empty())
        RaiseLib(err::StringListEmpty, kSource);
    // -1 deletes the line at the cursor; any other index moves the cursor there first.
    if (Index != -1) {
        CheckIndex(Index, Count());
        cursor_ = Index;
    }
    if (cursor_ < 0 || cursor_ > Count() - 1)
        RaisePlain(err::plain::SubscriptOutOfRange, kSource);
    lines_.Erase(static_cast<size_t>(cursor_));
    assignedEmpty_ = false;
    // The cursor now stands on the line that followed the deleted one. After deleting the last of
    // three lines it goes from 2 to 1, and after the only line to -1.
    if (cursor_ > Count() - 1)
        cursor_ = Count() - 1;
    LinesChanged();
}

std::string StringList::Impl::Text(const std::string &Separator) const {
    // The conditional yields a temporary string in either case, and binding it to the reference
    // keeps it alive to the end of the method.
    const std::string &separator = Separator.empty() ? std::string("\r\n") : Separator;
    std::string out;
    // The lines are walked a storage run at a time, without locating each.
    for (size_t i = 0; i < lines_.Size();) {
        for (const std::string &line : lines_.From(i)) {
            // The separator goes before each line but the first, so none follows the last: "a" and
            // "" give "a\r\n", which Assign splits back into the same two lines.
            if (i++ > 0)
                out += separator;
            out += line;
        }
    }
    return out;
}

void StringList::Impl::CurrentLine(int32_t Index) {
    CheckIndex(Index, Count());
    cursor_ = Index;
    // The lines are unchanged, so no new revision is drawn and a PropertyIndex stays current.
    Changed();
}

} // namespace halvex
