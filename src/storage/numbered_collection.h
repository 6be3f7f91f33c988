#pragma once
// The items of a resource collection by resource number: 256 slots, and the order in which the
// items were added (an item added again goes last). Lookups, adding, removing and the highest
// number take constant time; walking goes over a snapshot, so the collection may change during
// the walk.

#include <array>
#include <bit>
#include <cstdint>
#include <memory>
#include <vector>

namespace halvex {

template <class T> class NumberedCollection {
public:
    static constexpr int kSlots = 256;

    bool Contains(uint8_t Number) const { return slots_[Number] != nullptr; }

    // The item numbered `Number`; null when there is none.
    const std::shared_ptr<T> &Find(uint8_t Number) const { return slots_[Number]; }

    // Appends `Item` as number `Number`; false (nothing changed) when the number is taken.
    bool Add(uint8_t Number, std::shared_ptr<T> Item) {
        if (slots_[Number])
            return false;
        slots_[Number] = std::move(Item);
        prev_[Number] = last_;
        next_[Number] = kNone;
        if (last_ == kNone)
            first_ = Number;
        else
            next_[last_] = Number;
        last_ = Number;
        present_[Number / 64] |= uint64_t{1} << (Number % 64);
        ++count_;
        return true;
    }

    // Takes the item numbered `Number` out and returns it; null when there is none.
    std::shared_ptr<T> Remove(uint8_t Number) {
        if (!slots_[Number])
            return nullptr;
        auto item = std::move(slots_[Number]);
        slots_[Number] = nullptr;
        const uint16_t before = prev_[Number];
        const uint16_t after = next_[Number];
        if (before == kNone)
            first_ = after;
        else
            next_[before] = after;
        if (after == kNone)
            last_ = before;
        else
            prev_[after] = before;
        present_[Number / 64] &= ~(uint64_t{1} << (Number % 64));
        --count_;
        return item;
    }

    int32_t Count() const { return count_; }

    // The highest number held; -1 when the collection is empty.
    int32_t Highest() const {
        for (int word = static_cast<int>(present_.size()) - 1; word >= 0; --word)
            if (present_[word])
                return word * 64 + 63 - std::countl_zero(present_[word]);
        return -1;
    }

    // The items in their order, as a copy.
    std::vector<std::shared_ptr<T>> Snapshot() const {
        std::vector<std::shared_ptr<T>> items;
        items.reserve(static_cast<size_t>(count_));
        for (uint16_t n = first_; n != kNone; n = next_[n])
            items.push_back(slots_[n]);
        return items;
    }

    void Clear() {
        for (auto &slot : slots_)
            slot = nullptr;
        present_ = {};
        first_ = last_ = kNone;
        count_ = 0;
    }

private:
    static constexpr uint16_t kNone = 0xFFFF;

    std::array<std::shared_ptr<T>, kSlots> slots_{};
    std::array<uint16_t, kSlots> prev_{}; // order of adding, as a list through the slots
    std::array<uint16_t, kSlots> next_{};
    std::array<uint64_t, kSlots / 64> present_{};
    uint16_t first_ = kNone;
    uint16_t last_ = kNone;
    int32_t count_ = 0;
};

} // namespace halvex
