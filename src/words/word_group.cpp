#include <algorithm>

#include "base/errors.h"
#include "base/text_codec.h"
#include "halvex/words.h"
#include "words/words_errors.h"

namespace halvex {

std::string AGIWordGroup::GroupName() const {
    return words_.empty() ? std::string() : words_[0];
}

std::string AGIWordGroup::Word(int32_t Index) const {
    if (Index < 0 || static_cast<size_t>(Index) >= words_.size())
        RaiseLib(err::InvalidWordIndex, kWordGroupSource);
    return words_[Index];
}

int16_t AGIWordGroup::WordCount() const {
    if (words_.size() > 32767)
        RaisePlain(err::plain::Overflow, kWordGroupSource);
    return static_cast<int16_t>(words_.size());
}

void AGIWordGroup::AddWordToGroup(std::string &aWord) {
    try {
        if (words_.empty() || words_.back() < aWord)
            words_.push_back(aWord);
        else
            words_.insert(std::upper_bound(words_.begin(), words_.end(), aWord), aWord);
    } catch (...) {
        RaiseParked(err::AddWordError, CurrentAsAGIError(kWordGroupSource));
    }
}

void AGIWordGroup::DeleteWordFromGroup(const std::string &aWord) {
    auto it = std::find_if(words_.begin(), words_.end(),
                           [&](const std::string &w) { return EqualNoCase(w, aWord); });
    if (it == words_.end())
        RaiseParked(err::DeleteWordError,
                    PlainError(err::plain::InvalidCallOrArgument, kWordGroupSource));
    words_.erase(it);
}

} // namespace halvex
