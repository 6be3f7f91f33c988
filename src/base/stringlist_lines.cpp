// The chunked line storage of StringList.

#include <algorithm>

#include "base/stringlist_impl.h"

namespace halvex {

namespace {

// Chunks are split when they pass this size; a chunk of more lines, as Assign leaves them, is cut
// into pieces of half this size before its first change.
constexpr size_t kMaxChunk = 32;
constexpr size_t kPiece = kMaxChunk / 2;

} // namespace

std::pair<size_t, size_t> StringList::Impl::Lines::Locate(size_t Index) const {
    const auto index = static_cast<std::ptrdiff_t>(Index);
    // The chunk changed last, just before the pending shift, is tried first: changes and reads
    // come in runs in one part of the list.
    if (shiftFrom_ > 0) {
        const size_t chunk = shiftFrom_ - 1;
        const size_t offset = static_cast<size_t>(index - starts_[chunk]);
        if (index >= starts_[chunk] && offset < chunks_[chunk].size())
            return {chunk, offset};
    }
    // Otherwise the last chunk that starts at or before `Index`, in the part that holds it.
    const auto begin = starts_.begin();
    const auto shifted = begin + static_cast<std::ptrdiff_t>(shiftFrom_);
    const auto next = shifted != starts_.end() && index >= *shifted + shiftBy_
                          ? std::upper_bound(shifted, starts_.end(), index - shiftBy_)
                          : std::upper_bound(begin, shifted, index);
    const auto chunk = static_cast<size_t>(next - begin) - 1;
    return {chunk, Index - Start(chunk)};
}

void StringList::Impl::Lines::ShiftFrom(size_t Chunk, std::ptrdiff_t By) {
    // The pending shift moves to `Chunk`: the chunks between take it into their stored starts
    // (or give it back), then it grows by `By`.
    for (size_t k = shiftFrom_; k < Chunk; ++k)
        starts_[k] += shiftBy_;
    for (size_t k = Chunk; k < shiftFrom_; ++k)
        starts_[k] -= shiftBy_;
    shiftFrom_ = Chunk;
    shiftBy_ += By;
}

void StringList::Impl::Lines::AddChunk(size_t Chunk, std::vector<std::string> Lines, size_t Start) {
    chunks_.insert(chunks_.begin() + static_cast<std::ptrdiff_t>(Chunk), std::move(Lines));
    auto start = static_cast<std::ptrdiff_t>(Start);
    if (Chunk < shiftFrom_)
        ++shiftFrom_;
    else
        start -= shiftBy_;
    starts_.insert(starts_.begin() + static_cast<std::ptrdiff_t>(Chunk), start);
}

void StringList::Impl::Lines::DropChunk(size_t Chunk) {
    chunks_.erase(chunks_.begin() + static_cast<std::ptrdiff_t>(Chunk));
    starts_.erase(starts_.begin() + static_cast<std::ptrdiff_t>(Chunk));
    if (Chunk < shiftFrom_)
        --shiftFrom_;
}

const std::string &StringList::Impl::Lines::At(size_t Index) const {
    const auto [chunk, offset] = Locate(Index);
    return chunks_[chunk][offset];
}

std::string &StringList::Impl::Lines::At(size_t Index) {
    const auto [chunk, offset] = Locate(Index);
    return chunks_[chunk][offset];
}

std::span<const std::string> StringList::Impl::Lines::From(size_t Index) const {
    const auto [chunk, offset] = Locate(Index);
    return std::span<const std::string>(chunks_[chunk]).subspan(offset);
}

void StringList::Impl::Lines::Insert(size_t Pos, std::string Line) {
    if (chunks_.empty())
        AddChunk(0, {}, 0);
    auto [chunk, offset] = Pos == size_ ? EndOf(chunks_.size() - 1) : Locate(Pos);
    if (chunks_[chunk].size() > kMaxChunk) {
        Cut(chunk);
        std::tie(chunk, offset) = Pos == size_ ? EndOf(chunks_.size() - 1) : Locate(Pos);
    }
    auto &lines = chunks_[chunk];
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(offset), std::move(Line));
    ShiftFrom(chunk + 1, 1);
    ++size_;
    if (lines.size() > kMaxChunk)
        Split(chunk);
}

void StringList::Impl::Lines::Split(size_t Chunk) {
    auto &lines = chunks_[Chunk];
    const size_t half = lines.size() / 2;
    std::vector<std::string> second(
        std::make_move_iterator(lines.begin() + static_cast<std::ptrdiff_t>(half)),
        std::make_move_iterator(lines.end()));
    lines.resize(half);
    AddChunk(Chunk + 1, std::move(second), Start(Chunk) + half);
}

void StringList::Impl::Lines::Erase(size_t Pos) {
    auto [chunk, offset] = Locate(Pos);
    if (chunks_[chunk].size() > kMaxChunk) {
        Cut(chunk);
        std::tie(chunk, offset) = Locate(Pos);
    }
    auto &lines = chunks_[chunk];
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(offset));
    ShiftFrom(chunk + 1, -1);
    --size_;
    if (lines.empty())
        DropChunk(chunk);
}

void StringList::Impl::Lines::Assign(std::vector<std::string> All) {
    chunks_.clear();
    starts_.clear();
    shiftFrom_ = 0;
    shiftBy_ = 0;
    size_ = All.size();
    // The lines become one chunk as they are: a list that is only read never moves them, and
    // its first change cuts that chunk up.
    if (!All.empty()) {
        chunks_.push_back(std::move(All));
        starts_.push_back(0);
    }
}

void StringList::Impl::Lines::Cut(size_t Chunk) {
    // The pending shift moves here first, so the pieces' stored starts all lie past it.
    ShiftFrom(Chunk, 0);
    std::vector<std::string> all = std::move(chunks_[Chunk]);
    const std::ptrdiff_t stored = starts_[Chunk];
    std::vector<std::vector<std::string>> pieces;
    std::vector<std::ptrdiff_t> starts;
    for (size_t start = 0; start < all.size(); start += kPiece) {
        const size_t end = std::min(all.size(), start + kPiece);
        pieces.emplace_back(
            std::make_move_iterator(all.begin() + static_cast<std::ptrdiff_t>(start)),
            std::make_move_iterator(all.begin() + static_cast<std::ptrdiff_t>(end)));
        starts.push_back(stored + static_cast<std::ptrdiff_t>(start));
    }
    const auto at = static_cast<std::ptrdiff_t>(Chunk);
    chunks_.erase(chunks_.begin() + at);
    chunks_.insert(chunks_.begin() + at, std::make_move_iterator(pieces.begin()),
                   std::make_move_iterator(pieces.end()));
    starts_.erase(starts_.begin() + at);
    starts_.insert(starts_.begin() + at, starts.begin(), starts.end());
}

std::vector<std::string> StringList::Impl::Lines::All() const {
    std::vector<std::string> all;
    all.reserve(size_);
    for (const auto &chunk : chunks_)
        all.insert(all.end(), chunk.begin(), chunk.end());
    return all;
}

} // namespace halvex
