#include "halvex/stringlist.h"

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
    if (index < 0)
        RaiseLib(err::NegativeLineIndex, kSource);
    if (index > count - 1)
        RaiseLib(err::LineIndexTooBig, kSource);
}

} // namespace

void StringList::RaiseNotAssignable() {
    RaiseLib(err::StringListAssignType, kSource);
}

void StringList::Changed() const {
    if (listChanged_)
        listChanged_();
}

uint64_t StringList::RevisionNumber::Next() {
    static std::atomic<uint64_t> counter{0};
    return ++counter;
}

StringList::IndexSlot::IndexSlot() = default;
StringList::IndexSlot::IndexSlot(const IndexSlot &) {}
StringList::IndexSlot::~IndexSlot() = default;

StringList::IndexSlot &StringList::IndexSlot::operator=(const IndexSlot &) {
    index.reset();
    return *this;
}

void StringList::IndexOfLines(std::unique_ptr<PropertyIndex> Index) {
    index_.index = std::move(Index);
}

void StringList::LinesChanged() {
    revision_.value = RevisionNumber::Next();
    Changed();
}

void StringList::Add(const std::string &Line, int32_t &Pos) {
    if (Pos < 0 || Pos > Count())
        Pos = Count();
    lines_.Insert(static_cast<size_t>(Pos), Line);
    assignedEmpty_ = false;
    LinesChanged();
}

void StringList::Add(const std::string &Line, const int32_t &Pos) {
    int32_t pos = Pos;
    Add(Line, pos);
}

std::vector<std::string> StringList::AllLines() const {
    if (lines_.Empty() && !assignedEmpty_)
        return {std::string()};
    return lines_.All();
}

void StringList::Assign(std::string_view Source, const std::string &Separator) {
    std::vector<std::string> lines;
    if (!Source.empty()) {
        if (Separator == "\r\n" || Separator == "\r" || Separator == "\n") {
            // CR LF, CR, LF and vertical tab each end a line.
            size_t start = 0;
            for (size_t i = 0; i < Source.size(); ++i) {
                const char c = Source[i];
                if (c != '\r' && c != '\n' && c != '\v')
                    continue;
                lines.emplace_back(Source.substr(start, i - start));
                if (c == '\r' && i + 1 < Source.size() && Source[i + 1] == '\n')
                    ++i;
                start = i + 1;
            }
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
    lines_.Assign(std::move(lines));
    assignedEmpty_ = lines_.Empty();
    LinesChanged();
}

void StringList::Assign(const std::vector<std::string> &Source, const std::string &) {
    lines_.Assign(Source);
    assignedEmpty_ = lines_.Empty();
    LinesChanged();
}

void StringList::Assign(std::vector<std::string> &&Source, const std::string &) {
    lines_.Assign(std::move(Source));
    assignedEmpty_ = lines_.Empty();
    LinesChanged();
}

void StringList::Assign(const StringList &Source, const std::string &) {
    if (&Source != this) {
        lines_ = Source.lines_;
        assignedEmpty_ = Source.assignedEmpty_;
    }
    LinesChanged();
}

void StringList::Clear() {
    lines_.Assign({});
    assignedEmpty_ = false;
    LinesChanged();
}

std::string StringList::NextLine(bool SkipBlanks) {
    if (cursor_ >= Count() - 1)
        return {};
    ++cursor_;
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

void StringList::Sort() {
    // Equal lines are alike, so any sort gives the order a selection sort gives.
    std::vector<std::string> all = lines_.All();
    std::sort(all.begin(), all.end());
    lines_.Assign(std::move(all));
    LinesChanged();
}

void StringList::StringLine(int32_t Index, const std::string &Line) {
    CheckIndex(Index, Count());
    lines_.At(static_cast<size_t>(Index)) = Line;
    LinesChanged();
}

std::string StringList::StringLine(int32_t Index) {
    if (cursor_ > Count() - 1)
        cursor_ = Count() - 1;
    if (Index != -1) {
        if (Index < 0 || Index > Count() - 1)
            RaisePlain(9, kSource);
        cursor_ = Index;
    }
    if (cursor_ < 0 || cursor_ > Count() - 1)
        return {};
    return lines_.At(static_cast<size_t>(cursor_));
}

void StringList::Delete(int32_t Index) {
    if (lines_.Empty())
        RaiseLib(err::StringListEmpty, kSource);
    if (Index != -1) {
        CheckIndex(Index, Count());
        cursor_ = Index;
    }
    if (cursor_ < 0 || cursor_ > Count() - 1)
        RaisePlain(9, kSource);
    lines_.Erase(static_cast<size_t>(cursor_));
    assignedEmpty_ = false;
    if (cursor_ > Count() - 1)
        cursor_ = Count() - 1;
    LinesChanged();
}

std::string StringList::Text(const std::string &Separator) const {
    const std::string &separator = Separator.empty() ? std::string("\r\n") : Separator;
    std::string out;
    for (size_t i = 0; i < lines_.Size(); ++i) {
        if (i > 0)
            out += separator;
        out += lines_.At(i);
    }
    return out;
}

void StringList::CurrentLine(int32_t Index) {
    CheckIndex(Index, Count());
    cursor_ = Index;
    Changed();
}

} // namespace halvex
