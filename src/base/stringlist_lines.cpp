// The chunked line storage of StringList.

#include <algorithm>

#include "base/stringlist_impl.h"

namespace halvex {

namespace {

// Chunks are split when they pass this size and filled to half of it by Assign.
constexpr size_t kMaxChunk = 512;

} // namespace

std::pair<size_t, size_t> StringList::Impl::Lines::Locate(size_t Index) const {
    const auto next = std::upper_bound(starts_.begin(), starts_.end(), Index);
    const size_t chunk = static_cast<size_t>(next - starts_.begin()) - 1;
    return {chunk, Index - starts_[chunk]};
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
    if (chunks_.empty()) {
        chunks_.emplace_back();
        starts_.push_back(0);
    }
    size_t chunk, offset;
    if (Pos == size_) {
        chunk = chunks_.size() - 1;
        offset = chunks_[chunk].size();
    } else {
        std::tie(chunk, offset) = Locate(Pos);
    }
    auto &lines = chunks_[chunk];
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(offset), std::move(Line));
    for (size_t k = chunk + 1; k < starts_.size(); ++k)
        ++starts_[k];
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
    const size_t start = starts_[Chunk] + half;
    chunks_.insert(chunks_.begin() + static_cast<std::ptrdiff_t>(Chunk) + 1, std::move(second));
    starts_.insert(starts_.begin() + static_cast<std::ptrdiff_t>(Chunk) + 1, start);
}

void StringList::Impl::Lines::Erase(size_t Pos) {
    const auto [chunk, offset] = Locate(Pos);
    auto &lines = chunks_[chunk];
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(offset));
    for (size_t k = chunk + 1; k < starts_.size(); ++k)
        --starts_[k];
    --size_;
    if (lines.empty()) {
        chunks_.erase(chunks_.begin() + static_cast<std::ptrdiff_t>(chunk));
        starts_.erase(starts_.begin() + static_cast<std::ptrdiff_t>(chunk));
    }
}

void StringList::Impl::Lines::Assign(std::vector<std::string> All) {
    chunks_.clear();
    starts_.clear();
    size_ = All.size();
    // Lines that fill no more than one chunk become that chunk as they are.
    if (!All.empty() && All.size() <= kMaxChunk / 2) {
        chunks_.push_back(std::move(All));
        starts_.push_back(0);
        return;
    }
    for (size_t start = 0; start < All.size(); start += kMaxChunk / 2) {
        const size_t end = std::min(All.size(), start + kMaxChunk / 2);
        chunks_.emplace_back(
            std::make_move_iterator(All.begin() + static_cast<std::ptrdiff_t>(start)),
            std::make_move_iterator(All.begin() + static_cast<std::ptrdiff_t>(end)));
        starts_.push_back(start);
    }
}

std::vector<std::string> StringList::Impl::Lines::All() const {
    std::vector<std::string> all;
    all.reserve(size_);
    for (const auto &chunk : chunks_)
        all.insert(all.end(), chunk.begin(), chunk.end());
    return all;
}

} // namespace halvex
