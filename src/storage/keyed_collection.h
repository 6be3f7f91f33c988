#pragma once
// An ordered keyed collection: items keep the order in which they were added (an item added again
// under a new key goes last), keys are compared without regard to letter case, and walking the
// collection goes over a snapshot, so the collection may change during the walk.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/text_codec.h"

namespace halvex {

template <class T> class KeyedCollection {
public:
    bool Contains(std::string_view Key) const { return index_.count(FoldCase(Key)) != 0; }

    // The item under `Key`; null when there is none.
    std::shared_ptr<T> Find(std::string_view Key) const {
        auto it = index_.find(FoldCase(Key));
        return it == index_.end() ? nullptr : it->second;
    }

    // Appends `Item` under `Key`; false (nothing changed) when the key is taken.
    bool Add(std::string_view Key, std::shared_ptr<T> Item) {
        auto folded = FoldCase(Key);
        if (index_.count(folded))
            return false;
        order_.push_back(folded);
        index_.emplace(std::move(folded), std::move(Item));
        return true;
    }

    // Takes the item under `Key` out and returns it; null when there is none.
    std::shared_ptr<T> Remove(std::string_view Key) {
        auto it = index_.find(FoldCase(Key));
        if (it == index_.end())
            return nullptr;
        auto item = std::move(it->second);
        for (auto pos = order_.begin(); pos != order_.end(); ++pos) {
            if (*pos == it->first) {
                order_.erase(pos);
                break;
            }
        }
        index_.erase(it);
        return item;
    }

    int32_t Count() const { return static_cast<int32_t>(order_.size()); }

    // The items in their order, as a copy.
    std::vector<std::shared_ptr<T>> Snapshot() const {
        std::vector<std::shared_ptr<T>> items;
        items.reserve(order_.size());
        for (const auto &key : order_)
            items.push_back(index_.at(key));
        return items;
    }

    void Clear() {
        order_.clear();
        index_.clear();
    }

private:
    std::vector<std::string> order_;                  // folded keys in order of addition
    std::map<std::string, std::shared_ptr<T>> index_; // folded key -> item
};

} // namespace halvex
