// Creating and releasing the game object.

#include <gtest/gtest.h>

#include <memory>

#include "base/library_state.h"
#include "halvex/halvex.h"
#include "halvex/inventory.h"
#include "halvex/logic.h"
#include "halvex/picture.h"
#include "halvex/sound.h"
#include "halvex/view.h"
#include "halvex/words.h"

namespace halvex {
namespace {

TEST(GameObjectTest, CreationFillsTheStateWithEmptySharedObjects) {
    AGIGame game;
    EXPECT_EQ(State().GameObject, &game);
    EXPECT_FALSE(game.GameLoaded());
    ASSERT_TRUE(game.GameEvents());
    ASSERT_TRUE(game.Logics());
    ASSERT_TRUE(game.Pictures());
    ASSERT_TRUE(game.Sounds());
    ASSERT_TRUE(game.Views());
    ASSERT_TRUE(game.InventoryObjects());
    ASSERT_TRUE(game.VocabularyWords());
    EXPECT_EQ(game.Logics()->Count(), 0);
    EXPECT_EQ(game.Logics()->Max(), -1);
    EXPECT_EQ(game.Pictures()->Count(), 0);
    EXPECT_EQ(game.Sounds()->Count(), 0);
    EXPECT_EQ(game.Views()->Count(), 0);
    // The default limit is 1023 * 1024 bytes, one kilobyte under a megabyte.
    EXPECT_EQ(game.MaxVol0Size(), 1047552);
    EXPECT_EQ(game.EGAColor(5), 0xA00080);
}

TEST(GameObjectTest, SecondGameObjectResetsLimitsPaletteAndCollections) {
    AGIGame first;
    first.MaxVol0Size(40000);
    first.EGAColor(2, 0x010203);
    // Holding the old objects keeps them alive past the second construction, so their addresses
    // cannot be reused and the inequality checks below stay meaningful.
    const auto firstLogics = first.Logics();
    const auto firstEvents = first.GameEvents();

    AGIGame second;
    EXPECT_EQ(State().GameObject, &second);
    EXPECT_EQ(second.MaxVol0Size(), 1047552);
    EXPECT_EQ(second.EGAColor(2), 0x00A000);
    EXPECT_EQ(second.EGARevColor(2), 0x00A000);
    EXPECT_NE(second.Logics(), firstLogics);
    EXPECT_NE(second.GameEvents(), firstEvents);
    EXPECT_EQ(first.Logics(), second.Logics()); // one library state per thread
}

TEST(GameObjectTest, ReleaseDropsTheSharedObjects) {
    // Weak pointers observe without owning; a shared_ptr copy held here would itself keep the
    // objects alive, and expired() could never become true.
    std::weak_ptr<AGILogics> logics;
    std::weak_ptr<AGIGameEvents> events;
    {
        AGIGame game;
        logics = game.Logics();
        events = game.GameEvents();
    }
    EXPECT_TRUE(logics.expired());
    EXPECT_TRUE(events.expired());
    EXPECT_EQ(State().GameObject, nullptr);
    EXPECT_FALSE(State().Views);
    EXPECT_FALSE(State().WordList);
    EXPECT_FALSE(State().InventoryObjects);
}

TEST(GameObjectTest, ReleasingAnOlderGameObjectLeavesTheNewerOnesObjects) {
    // Held by unique_ptr so that it can be destroyed while the newer object lives; plain locals
    // would go in the reverse order. Its release must leave the state alone, because
    // State().GameObject already points to the newer object.
    auto older = std::make_unique<AGIGame>();
    AGIGame newer;
    const auto logics = newer.Logics();
    older.reset();
    EXPECT_EQ(State().GameObject, &newer);
    EXPECT_EQ(newer.Logics(), logics);
    EXPECT_TRUE(newer.GameEvents());
    EXPECT_TRUE(newer.VocabularyWords());
    EXPECT_TRUE(newer.InventoryObjects());
}

} // namespace
} // namespace halvex
