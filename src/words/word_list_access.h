#pragma once
// Library-internal members of the word list: the game object makes a list its vocabulary with
// InitForGame and releases it through InGame; SetWords reads its source through the others.

#include <cstdint>

#include "halvex/words.h"

namespace halvex {

struct WordListAccess {
    // Makes `list` the game's vocabulary: in-game flag set, Loaded = `loaded`, ResFile = the game
    // directory followed by "WORDS.TOK".
    static void InitForGame(AGIWordList &list, bool loaded);
    static bool InGame(const AGIWordList &list) { return list.inGame_; }
    static void InGame(AGIWordList &list, bool value) { list.inGame_ = value; }
    // The changed flag; a word list has no separate properties flag (always False).
    static void GetDirtyFlags(const AGIWordList &list, bool &Dirty, bool &PropsDirty);
    // The word at position `Index` counted from 1.
    static AGIWord WordByIndex(const AGIWordList &list, int32_t Index);
};

} // namespace halvex
