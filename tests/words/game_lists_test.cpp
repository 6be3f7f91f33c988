// The game's vocabulary and inventory: descriptions kept in the property list, and leaving the
// game as closing does it.

#include <gtest/gtest.h>

#include "base/property_file.h"
#include "halvex/inventory.h"
#include "halvex/words.h"
#include "words/inventory_objects_impl.h"
#include "words/word_list_impl.h"
#include "words/words_fixture.h"

namespace halvex::test {
namespace {

using GameListsTest = WordsTest;

// Checks how the vocabulary and inventory lists of an open game take their descriptions from the
// property list, and how they leave the game. InitForGame ties a list to the game; after false the
// test fills it with Load, after true it uses the list directly. Closing is played through by hand
// as Unload followed by InGame(false), after which the lists work on their own.
TEST_F(GameListsTest, LoadTakesTheDescriptionsFromThePropertyList) {
    EnterGame();
    AGIWordList source;
    source.NewWords();
    source.Save(PathOf("WORDS.TOK"));
    AGIInventoryObjects items;
    items.NewObjects();
    items.Save(PathOf("OBJECT"));
    // Must be in the property list before the loads below, which pick the descriptions up from
    // there.
    WriteAppSetting(State().GamePropList.get(), "WORDS.TOK", "Description", "the words");
    WriteAppSetting(State().GamePropList.get(), "OBJECT", "Description", "the items");

    AGIWordList words;
    ImplOf(words).InitForGame(false);
    words.Load();
    EXPECT_EQ(words.Description(), "the words");
    AGIInventoryObjects objects;
    ImplOf(objects).InitForGame(false);
    objects.Load();
    EXPECT_EQ(objects.Description(), "the items");
    // Taking over a description while loading does not count as an edit.
    EXPECT_FALSE(words.IsDirty());
    EXPECT_FALSE(objects.IsDirty());
}

TEST_F(GameListsTest, ClosingUnloadsAndReleasesTheLists) {
    EnterGame();
    AGIWordList words;
    ImplOf(words).InitForGame(true);
    words.AddWord("x", 1);
    AGIInventoryObjects objects;
    ImplOf(objects).InitForGame(true);

    words.Unload();
    ImplOf(words).InGame(false);
    objects.Unload();
    ImplOf(objects).InGame(false);
    EXPECT_FALSE(ImplOf(words).InGame());
    EXPECT_FALSE(ImplOf(objects).InGame());
    // Leaving the game keeps the file name; only the host or a new list changes it below.
    EXPECT_EQ(words.ResFile(), dir_.dir() + "WORDS.TOK");
    EXPECT_EQ(objects.ResFile(), dir_.dir() + "OBJECT");
    // Outside the game the file name is the host's again, and NewWords is allowed.
    words.ResFile(PathOf("mine.agw"));
    objects.ResFile(PathOf("mine.ago"));
    // Starting a new list also drops the file name set just above.
    words.NewWords();
    objects.NewObjects();
    EXPECT_EQ(words.ResFile(), "");
    EXPECT_EQ(objects.ResFile(), "");
}

} // namespace
} // namespace halvex::test
