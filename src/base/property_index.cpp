#include "base/property_index.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "base/byte_words.h"
#include "base/stringlist_impl.h"
#include "base/text_codec.h"

namespace halvex {

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t';
}

// Whether the normalised form of `line` begins with "[".
bool IsBracketLine(std::string_view line) {
    // Leading tabs and spaces are passed over, so " \t[General]" counts; a blank line falls
    // through to false. No normalised copy is made, which matters because Rebuild asks this twice
    // of each line.
    for (char c : line)
        if (!IsSpace(c))
            return c == '[';
    return false;
}

// The section name of a normalised line that begins with "[": up to the first "]" after it, or
// the rest of the line.
std::string_view HeaderName(std::string_view normalised) {
    // The search starts past the "[": in "[General] x" the "]" is at 8, so substr(1, 7) gives
    // "General". "[]" gives an empty name.
    const auto close = normalised.find(']', 1);
    return normalised.substr(1,
                             close == std::string_view::npos ? std::string_view::npos : close - 1);
}

// Eight bytes of `text` from `pos` (fewer at its end, zero-filled), ASCII capitals made small:
// the bytes of a name are folded and compared eight at a time.
inline uint64_t LowerWord(std::string_view text, size_t pos) {
    uint64_t word = 0;
    // The callers step `pos` by eight from 0 and stop before the end, so a text shorter than eight
    // bytes comes here with `pos` 0 only.
    const size_t count = text.size() - pos;
    if (count >= 8) {
        word = words8::Load(text.data() + pos);
    } else if (text.size() >= 8) {
        // The text's last eight bytes, less those before `pos`.
        word = words8::Load(text.data() + text.size() - 8);
        // With ten bytes and `pos` 8 the load covers bytes 2 to 9; `drop` is 48 bits, which pushes
        // out bytes 2 to 7 and leaves 8 and 9. Loading back from the end avoids reading past the
        // text.
        const size_t drop = 8 * (8 - count);
        word = std::endian::native == std::endian::little ? word >> drop : word << drop;
    } else if (std::endian::native == std::endian::little && count >= 4) {
        // A text of four to seven bytes: its first four and its last four, overlapping.
        uint32_t first, last;
        std::memcpy(&first, text.data() + pos, 4);
        std::memcpy(&last, text.data() + pos + count - 4, 4);
        // For five bytes the second load holds bytes 1 to 4 and moves up by 8 bits. Bytes 1 to 3
        // then fall on their own copies, which the OR leaves as they are.
        word = first | uint64_t{last} << (8 * (count - 4));
    } else {
        for (size_t i = 0; i < count; ++i)
            word |= uint64_t{static_cast<unsigned char>(text[pos + i])} << (8 * i);
    }
    // With the high bits cleared, no byte's sum below can carry into its neighbour.
    const uint64_t low = word & ~words8::kHighBits;
    // A high bit per byte: above 'Z', and at or above 'A' (of the low seven bits).
    const uint64_t aboveZ = low + 0x2525252525252525ull;
    const uint64_t fromA = low + 0x3F3F3F3F3F3F3F3Full;
    // 'A' (0x41) gives 0x80 in `fromA` but 0x66 in `aboveZ`, so the XOR keeps its high bit; '['
    // (0x5B) sets both and drops out. `~word` leaves out bytes of non-ASCII text. Shifted by 2,
    // 0x80 becomes 0x20, the distance from 'A' to 'a'.
    const uint64_t capital = (fromA ^ aboveZ) & ~word & words8::kHighBits;
    return word | (capital >> 2);
}

} // namespace

std::string NormalisedLine(std::string_view Line) {
    size_t first = 0;
    while (first < Line.size() && IsSpace(Line[first]))
        ++first;
    size_t last = Line.size();
    while (last > first && IsSpace(Line[last - 1]))
        --last;
    std::string text(Line.substr(first, last - first));
    std::replace(text.begin(), text.end(), '\t', ' ');
    return text;
}

bool IsBlankLine(std::string_view Line) {
    return std::all_of(Line.begin(), Line.end(), IsSpace);
}

PropertyIndex &PropertyIndex::Of(StringList &List) {
    PropertyIndex *index = ImplOf(List).IndexOfLines();
    if (!index) {
        ImplOf(List).IndexOfLines(std::make_unique<PropertyIndex>());
        index = ImplOf(List).IndexOfLines();
        index->Rebuild(List);
    } else if (index->revision_ != List.Revision()) {
        index->Rebuild(List);
    }
    return *index;
}

void PropertyIndex::Rebuild(StringList &List) {
    list_ = &List;
    groupFindingCount_ = groupFindingNext_ = 0;
    entries_.clear();
    free_.clear();
    order_.clear();
    byName_.clear();
    // With the boundary at slot 0 and an offset of 0, the entries added below all count as shifted
    // and store their plain line numbers.
    shiftFrom_ = 0;
    shiftBy_ = 0;
    // The lines are walked a storage run at a time: once to count the entries, once to add them.
    const auto each = [&](auto &&use) {
        // The inner loop advances `i`, so the outer one asks for a new run only when the last is
        // used up.
        for (int32_t i = 1; i < List.Count();)
            for (const std::string &line : ImplOf(List).LinesFrom(i))
                use(i++, line);
    };
    size_t count = 0;
    each([&](int32_t, const std::string &line) { count += IsBracketLine(line) ? 1 : 0; });
    entries_.reserve(count);
    order_.reserve(count);
    byName_.reserve(count);
    each([&](int32_t i, const std::string &line) {
        if (IsBracketLine(line))
            Add(i, NormalisedLine(line));
    });
    revision_ = List.Revision();
}

size_t PropertyIndex::SlotAt(int32_t Pos) const {
    // Whether the entry in `slot` is before `Pos`.
    const auto before = [&](size_t slot) { return PosOf(order_[slot]) < Pos; };
    // Changes come in runs in one part of the list: the slot of the pending shift, or the one
    // after it, is tried first.
    for (size_t slot = shiftFrom_; slot <= shiftFrom_ + 1 && slot <= order_.size(); ++slot)
        if ((slot == 0 || before(slot - 1)) && (slot == order_.size() || !before(slot)))
            return slot;
    // The binary search needs `order_` sorted by PosOf, which Attach and Shift preserve.
    const auto it = std::partition_point(order_.begin(), order_.end(),
                                         [&](uint32_t id) { return PosOf(id) < Pos; });
    return static_cast<size_t>(it - order_.begin());
}

void PropertyIndex::Shift(int32_t From, int32_t By) {
    const size_t from = SlotAt(From);
    // At most one of the two loops runs: only slots between the old and the new boundary change
    // sides. Those left before the boundary take the pending offset into `pos`.
    for (size_t slot = shiftFrom_; slot < from; ++slot) {
        Entry &entry = entries_[order_[slot]];
        entry.pos += shiftBy_;
        entry.shifted = false;
    }
    for (size_t slot = from; slot < shiftFrom_; ++slot) {
        Entry &entry = entries_[order_[slot]];
        entry.pos -= shiftBy_;
        entry.shifted = true;
    }
    shiftFrom_ = from;
    shiftBy_ += By;
}

void PropertyIndex::Add(int32_t Pos, std::string Text) {
    uint32_t id;
    if (free_.empty()) {
        id = static_cast<uint32_t>(entries_.size());
        entries_.emplace_back();
    } else {
        id = free_.back();
        free_.pop_back();
    }
    Entry &entry = entries_[id];
    // `name` is a view into `Text`, so it has to be folded before `Text` is moved. The entry in
    // turn needs its `text` before Attach, where ForgetGroupFindings reads it.
    const std::string_view name = HeaderName(Text);
    if (IsAscii(name)) {
        entry.folded.assign(name);
        for (char &c : entry.folded)
            c = AsciiLower(c);
    } else {
        entry.folded = FoldCase(name);
    }
    entry.text = std::move(Text);
    Attach(id, Pos);
    // A new entry becomes the head of its name's chain, so a chain is not in line order.
    const auto [it, added] = byName_.try_emplace(entry.folded, id);
    entry.next = added ? kNoEntry : it->second;
    it->second = id;
}

void PropertyIndex::Attach(uint32_t Id, int32_t Pos) {
    ForgetGroupFindings(Id);
    Entry &entry = entries_[Id];
    const size_t slot = SlotAt(Pos);
    entry.shifted = slot >= shiftFrom_;
    entry.pos = entry.shifted ? Pos - shiftBy_ : Pos;
    // An entry put before the boundary pushes it on by one slot; otherwise the last unshifted
    // entry would be taken for a shifted one.
    if (!entry.shifted)
        ++shiftFrom_;
    order_.insert(order_.begin() + static_cast<std::ptrdiff_t>(slot), Id);
}

// The entry stays in its name's chain. Remove goes on to unlink it and free the id, while
// TakeLines holds the id for PutLines.
uint32_t PropertyIndex::Detach(size_t Slot) {
    const uint32_t id = order_[Slot];
    ForgetGroupFindings(id);
    order_.erase(order_.begin() + static_cast<std::ptrdiff_t>(Slot));
    if (Slot < shiftFrom_)
        --shiftFrom_;
    return id;
}

void PropertyIndex::Remove(size_t Slot) {
    const uint32_t id = Detach(Slot);
    const auto it = byName_.find(entries_[id].folded);
    // The map knows only the head of a chain: removing the head promotes the next entry or drops
    // the name. Any other entry is unlinked from its predecessor, which the singly linked chain
    // yields only by walking.
    if (it->second == id) {
        if (entries_[id].next == kNoEntry)
            byName_.erase(it);
        else
            it->second = entries_[id].next;
    } else {
        uint32_t before = it->second;
        while (entries_[before].next != id)
            before = entries_[before].next;
        entries_[before].next = entries_[id].next;
    }
    free_.push_back(id);
}

// Both this and AsciiFoldedEqual read through LowerWord, so names that compare equal also hash
// alike, as the map requires. The size in the seed separates texts that differ only in trailing
// zero bytes.
size_t PropertyIndex::AsciiFoldedHash::operator()(std::string_view Text) const {
    uint64_t hash = 0x9E3779B97F4A7C15ull ^ Text.size();
    for (size_t pos = 0; pos < Text.size(); pos += 8) {
        hash = (hash ^ LowerWord(Text, pos)) * 0xFF51AFD7ED558CCDull;
        hash ^= hash >> 32;
    }
    return static_cast<size_t>(hash);
}

bool PropertyIndex::AsciiFoldedEqual::operator()(std::string_view A, std::string_view B) const {
    if (A.size() != B.size())
        return false;
    for (size_t pos = 0; pos < A.size(); pos += 8)
        if (LowerWord(A, pos) != LowerWord(B, pos))
            return false;
    return true;
}

uint32_t PropertyIndex::FirstNamed(std::string_view Name) const {
    // The stored names are folded: an ASCII name matches as it is, any other once folded.
    const auto it = IsAscii(Name) ? byName_.find(Name) : byName_.find(FoldCase(Name));
    return it == byName_.end() ? kNoEntry : it->second;
}

int32_t PropertyIndex::FindSection(const std::string &Section) const {
    int32_t first = -1;
    for (uint32_t id = FirstNamed(Section); id != kNoEntry; id = entries_[id].next)
        if (first < 0 || PosOf(id) < first)
            first = PosOf(id);
    return first;
}

int32_t PropertyIndex::FindExact(const std::string &Text) const {
    // Every indexed line begins with "[", and lines that are alike have alike section names.
    if (Text.empty() || Text[0] != '[')
        return -1;
    const bool group = Text.starts_with("[::");
    if (group)
        for (size_t i = 0; i < groupFindingCount_; ++i)
            if (groupFindings_[i].text == Text)
                return groupFindings_[i].id == kNoEntry ? -1 : PosOf(groupFindings_[i].id);
    uint32_t first = kNoEntry;
    for (uint32_t id = FirstNamed(HeaderName(Text)); id != kNoEntry; id = entries_[id].next)
        if ((first == kNoEntry || PosOf(id) < PosOf(first)) && entries_[id].text == Text)
            first = id;
    if (group) {
        // The two places are filled in turn, and a failed search is kept as kNoEntry. Storing the
        // id instead of the line keeps a finding right when Shift renumbers the entries.
        groupFindings_[groupFindingNext_] = {Text, first};
        groupFindingNext_ = (groupFindingNext_ + 1) % groupFindings_.size();
        groupFindingCount_ = std::min(groupFindingCount_ + 1, groupFindings_.size());
    }
    return first == kNoEntry ? -1 : PosOf(first);
}

void PropertyIndex::ForgetGroupFindings(uint32_t Id) {
    // Both counters go back to 0 together, because FindExact takes the places below the count as
    // the filled ones.
    if (std::string_view(entries_[Id].text).starts_with("[::"))
        groupFindingCount_ = groupFindingNext_ = 0;
}

int32_t PropertyIndex::NextBracketLine(int32_t Pos) const {
    const size_t slot = SlotAt(Pos + 1);
    // Without a later entry the count serves as the exclusive end of a section that runs to the
    // end of the list.
    return slot < order_.size() ? PosOf(order_[slot]) : list_->Count();
}

int32_t PropertyIndex::NextWithPrefix(int32_t Pos, std::string_view Prefix) const {
    for (size_t slot = SlotAt(Pos + 1); slot < order_.size(); ++slot) {
        if (std::string_view(entries_[order_[slot]].text).starts_with(Prefix))
            return PosOf(order_[slot]);
    }
    return -1;
}

void PropertyIndex::Insert(int32_t Pos, std::string Line) {
    // Worked out first, because `Line` is moved into the list below.
    const bool bracket = IsBracketLine(Line);
    std::string text = bracket ? NormalisedLine(Line) : std::string();
    // Add sets an out-of-range `Pos` to the end of the list, so the steps below use the place the
    // line really got.
    ImplOf(*list_).Add(std::move(Line), Pos);
    if (Pos < 1) {
        Rebuild(*list_);
        return;
    }
    // The shift comes before Add; the other way round the new entry would itself move to `Pos` +
    // 1.
    Shift(Pos, 1);
    if (bracket)
        Add(Pos, std::move(text));
    revision_ = list_->Revision();
}

void PropertyIndex::Erase(int32_t Pos) {
    list_->Delete(Pos);
    if (Pos < 1) {
        Rebuild(*list_);
        return;
    }
    // The entries still carry the line numbers from before the deletion, so `Pos` finds the
    // deleted line and the later ones start at `Pos` + 1.
    const size_t slot = SlotAt(Pos);
    if (slot < order_.size() && PosOf(order_[slot]) == Pos)
        Remove(slot);
    Shift(Pos + 1, -1);
    revision_ = list_->Revision();
}

void PropertyIndex::Replace(int32_t Pos, std::string Line) {
    const bool bracket = IsBracketLine(Line);
    std::string text = bracket ? NormalisedLine(Line) : std::string();
    ImplOf(*list_).StringLine(Pos, std::move(Line));
    if (Pos < 1) {
        Rebuild(*list_);
        return;
    }
    // The old entry goes even if the new line begins with "[" too, as its name may differ. The
    // number of lines stays the same, so nothing is shifted.
    const size_t slot = SlotAt(Pos);
    if (slot < order_.size() && PosOf(order_[slot]) == Pos)
        Remove(slot);
    if (bracket)
        Add(Pos, std::move(text));
    revision_ = list_->Revision();
}

std::vector<std::string> PropertyIndex::TakeLines(int32_t From, int32_t End) {
    std::vector<std::string> lines;
    lines.reserve(static_cast<size_t>(End - From));
    for (int32_t i = From; i < End; ++i)
        lines.push_back(list_->LineAt(i));
    held_ = Detach(SlotAt(From));
    // Deleting from the back keeps the indexes of the remaining lines valid.
    for (int32_t i = End - 1; i >= From; --i)
        list_->Delete(i);
    // No other entry lies within the lines taken out: those after them move up.
    Shift(End, From - End);
    revision_ = list_->Revision();
    return lines;
}

void PropertyIndex::PutLines(int32_t Pos, std::vector<std::string> Lines) {
    int32_t at = Pos;
    for (std::string &line : Lines) {
        ImplOf(*list_).Add(std::move(line), at);
        ++at;
    }
    // The held entry is not in `order_` yet, so the shift passes it by and Attach places it at
    // `Pos`. Its name and text are reused unchanged, so `Lines` must still begin with the same
    // header.
    Shift(Pos, static_cast<int32_t>(Lines.size()));
    Attach(held_, Pos);
    held_ = kNoEntry;
    revision_ = list_->Revision();
}

} // namespace halvex
