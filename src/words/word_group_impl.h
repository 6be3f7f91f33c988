#pragma once
// What a word group keeps behind its public class: its number and its words, and the members the
// word list calls on it.

#include <cstdint>
#include <string>
#include <vector>

#include "base/impl_access.h"
#include "halvex/words.h"

namespace halvex {

struct HALVEX_INTERNAL AGIWordGroup::Impl {
    void AddWordToGroup(std::string &aWord);
    void DeleteWordFromGroup(const std::string &aWord);
    void GroupNum(int32_t value) { groupNum_ = value; }

    std::vector<std::string> words_; // ascending by character code
    int32_t groupNum_ = 0;
};

} // namespace halvex
