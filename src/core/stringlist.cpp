/*
 * Keeps an ordered list of text lines and tells an optional callback when its content changes.
 * Adding, assigning and clearing first alter lines_ and then call Changed, so the callback sees
 * the finished list. AllLines hands out a copy, so editing that result neither alters the list nor
 * triggers the callback.
 */
#include "halvex/stringlist.h"

#include "core/errors.h"

namespace halvex {

namespace {
const char *const kSource = "HALVEX.StringList";
} // namespace

void StringList::RaiseNotAssignable() {
    RaiseLib(520, kSource);
}

void StringList::Changed() const {
    if (listChanged_)
        listChanged_();
}

void StringList::Add(const std::string &Line, int32_t &Pos) {
    // Because Pos is a reference, the caller learns where the line went: with three lines, -1 or 7
    // becomes 3, an append.
    if (Pos < 0 || Pos > Count())
        Pos = Count();
    lines_.insert(lines_.begin() + Pos, Line);
    Changed();
}

void StringList::Add(const std::string &Line, int32_t &&Pos) {
    // Accepts temporary positions; the adjusted value is dropped.
    int32_t pos = Pos;
    Add(Line, pos);
}

std::vector<std::string> StringList::AllLines() const {
    return lines_;
}

void StringList::Assign(const std::string &, const std::string &) {}
void StringList::Assign(const char *, const std::string &) {}
void StringList::Assign(const std::vector<std::string> &Source, const std::string &) {
    lines_ = Source;
    Changed();
}
void StringList::Assign(const StringList &Source, const std::string &) {
    lines_ = Source.lines_;
    Changed();
}

void StringList::Clear() {
    lines_.clear();
    Changed();
}

std::string StringList::NextLine(bool) {
    return {};
}
void StringList::Sort() {}
void StringList::StringLine(int32_t, const std::string &) {}
std::string StringList::StringLine(int32_t) {
    return {};
}
void StringList::Delete(int32_t) {}
std::string StringList::Text(const std::string &) const {
    return {};
}
void StringList::CurrentLine(int32_t Index) {
    cursor_ = Index;
}

} // namespace halvex
