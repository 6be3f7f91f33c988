/*
 * Keeps the words of one group in ascending order and serves its name, count and indexed access
 * from that one vector. The name is simply the first word, so adding or deleting a word can change
 * it and shift the indexes of others.
 */
#include <algorithm>

#include "base/errors.h"
#include "base/text_codec.h"
#include "halvex/words.h"
#include "words/word_group_impl.h"
#include "words/words_errors.h"

namespace halvex {

AGIWordGroup::AGIWordGroup(int32_t groupNum) : impl_(std::make_unique<Impl>()) {
    impl_->groupNum_ = groupNum;
}

AGIWordGroup::~AGIWordGroup() = default;

std::string AGIWordGroup::GroupName() const {
    const auto &words = impl_->words_;
    return words.empty() ? std::string() : words[0];
}

int32_t AGIWordGroup::GroupNum() const {
    return impl_->groupNum_;
}

std::string AGIWordGroup::Word(int32_t Index) const {
    const auto &words = impl_->words_;
    // The negative test comes first, because the cast would turn -1 into a huge index.
    if (Index < 0 || static_cast<size_t>(Index) >= words.size())
        RaiseLib(err::InvalidWordIndex, kWordGroupSource);
    return words[Index];
}

int16_t AGIWordGroup::WordCount() const {
    const auto &words = impl_->words_;
    if (words.size() > 32767)
        RaisePlain(err::plain::Overflow, kWordGroupSource);
    return static_cast<int16_t>(words.size());
}

void AGIWordGroup::Impl::AddWordToGroup(std::string &aWord) {
    try {
        // A word greater than the last is appended without a search. Otherwise `upper_bound` finds
        // its place: "b" goes between "a" and "c", and an equal word lands after the existing one.
        if (words_.empty() || words_.back() < aWord)
            words_.push_back(aWord);
        else
            words_.insert(std::upper_bound(words_.begin(), words_.end(), aWord), aWord);
    } catch (...) {
        RaiseParked(err::AddWordError, CurrentAsAGIError(kWordGroupSource));
    }
}

void AGIWordGroup::Impl::DeleteWordFromGroup(const std::string &aWord) {
    // The order is case-sensitive but this match is not, so the search is linear; only the first
    // match is removed.
    auto it = std::find_if(words_.begin(), words_.end(),
                           [&](const std::string &w) { return EqualNoCase(w, aWord); });
    if (it == words_.end())
        RaiseParked(err::DeleteWordError,
                    PlainError(err::plain::InvalidCallOrArgument, kWordGroupSource));
    words_.erase(it);
}

} // namespace halvex
