// The game's vocabulary and inventory: descriptions kept in the property list, and leaving the
// game as closing does it.

#include <gtest/gtest.h>

#include "base/property_file.h"
#include "storage/resource_internal.h"
#include "halvex/inventory.h"
#include "halvex/words.h"
#include "words/words_fixture.h"

namespace halvex::test {
namespace {

using GameListsTest = WordsTest;

TEST_F(GameListsTest, LoadTakesTheDescriptionsFromThePropertyList) {
    EnterGame();
    AGIWordList source;
    source.NewWords();
    source.Save(PathOf("WORDS.TOK"));
    AGIInventoryObjects items;
    items.NewObjects();
    items.Save(PathOf("OBJECT"));
    WriteAppSetting(State().GamePropList.get(), "WORDS.TOK", "Description", "the words");
    WriteAppSetting(State().GamePropList.get(), "OBJECT", "Description", "the items");

    AGIWordList words;
    words.InitForGame(InternalKey(), false);
    words.Load();
    EXPECT_EQ(words.Description(), "the words");
    AGIInventoryObjects objects;
    objects.InitForGame(InternalKey(), false);
    objects.Load();
    EXPECT_EQ(objects.Description(), "the items");
    EXPECT_FALSE(words.IsDirty());
    EXPECT_FALSE(objects.IsDirty());
}

TEST_F(GameListsTest, ClosingUnloadsAndReleasesTheLists) {
    EnterGame();
    AGIWordList words;
    words.InitForGame(InternalKey(), true);
    words.AddWord("x", 1);
    AGIInventoryObjects objects;
    objects.InitForGame(InternalKey(), true);

    words.Unload();
    words.InGame(InternalKey(), false);
    objects.Unload();
    objects.InGame(InternalKey(), false);
    EXPECT_FALSE(words.InGame(InternalKey()));
    EXPECT_FALSE(objects.InGame(InternalKey()));
    EXPECT_EQ(words.ResFile(), dir_.dir() + "WORDS.TOK");
    EXPECT_EQ(objects.ResFile(), dir_.dir() + "OBJECT");
    // Outside the game the file name is the host's again, and NewWords is allowed.
    words.ResFile(PathOf("mine.agw"));
    objects.ResFile(PathOf("mine.ago"));
    words.NewWords();
    objects.NewObjects();
    EXPECT_EQ(words.ResFile(), "");
    EXPECT_EQ(objects.ResFile(), "");
}

} // namespace
} // namespace halvex::test
