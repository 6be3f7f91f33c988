// The inventory model: items, uniqueness flags, dirty rules and the errors of each member.

#include <gtest/gtest.h>

#include "halvex/inventory.h"
#include "words/inventory_objects_impl.h"
#include "words/words_fixture.h"

namespace halvex::test {
namespace {

using InventoryTest = WordsTest;

// Reads the names through NewEnum in item order, so one vector comparison checks count, order and
// text together.
std::vector<std::string> Names(const AGIInventoryObjects &list) {
    std::vector<std::string> out;
    for (const auto &item : list.NewEnum())
        out.push_back(item->ItemName());
    return out;
}

// The position in the result is the item number. The flags are a snapshot: a later change of names
// needs a new call to see its effect on the other items.
std::vector<bool> UniqueFlags(const AGIInventoryObjects &list) {
    std::vector<bool> out;
    for (const auto &item : list.NewEnum())
        out.push_back(item->Unique());
    return out;
}

TEST_F(InventoryTest, NewListIsUnloaded) {
    AGIInventoryObjects list;
    EXPECT_FALSE(list.Loaded());
    EXPECT_FALSE(list.IsDirty());
    EXPECT_FALSE(list.AmigaOBJ());
    // Getters and setters are listed apart because the overloads are separate functions:
    // Encrypted() and Encrypted(true) both have to refuse an unloaded list.
    const std::vector<std::function<void()>> calls = {
        [&] { list.Count(); },
        [&] { list.Item(0); },
        [&] { list.Add("x", 1); },
        [&] { list.Remove(0); },
        [&] { list.Encrypted(); },
        [&] { list.Encrypted(true); },
        [&] { list.MaxScreenObjects(); },
        [&] { list.MaxScreenObjects(3); },
        [&] { list.Description(); },
        [&] { list.Description("x"); },
        [&] { list.NewEnum(); },
        [&] { list.Clear(); },
        [&] { list.Unload(); },
        [&] { list.Save("x"); },
        [&] { list.Export("x", 0); },
    };
    for (const auto &call : calls)
        EXPECT_EQ(ErrorNumberOf(call), LibErrorNumber(563));
    // These work in any state.
    list.ResFile(PathOf("o"));
    list.IsDirty(true);
    list.AmigaOBJ(false);
    EXPECT_EQ(list.ResFile(), PathOf("o"));
    EXPECT_TRUE(list.IsDirty());
}

TEST_F(InventoryTest, NewObjectsGivesTheSingleUnusedItem) {
    AGIInventoryObjects list;
    list.NewObjects();
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Item(0)->ItemName(), "?");
    EXPECT_EQ(list.Item(0)->Room(), 0);
    EXPECT_EQ(list.MaxScreenObjects(), 16);
    EXPECT_FALSE(list.Encrypted());
    EXPECT_TRUE(list.IsDirty());
    // A loaded list has to be unloaded before it can be started anew; the refusal protects the
    // items it holds.
    EXPECT_EQ(ErrorNumberOf([&] { list.NewObjects(); }), LibErrorNumber(642));

    AGIInventoryObjects inGame;
    // InitForGame(true) leaves the list loaded, so the first refusal is the same 642 as for a list
    // outside a game. Only after Unload does the in-game refusal, 510, come to light, which fixes
    // the order of the two checks.
    ImplOf(inGame).InitForGame(true);
    EXPECT_EQ(ErrorNumberOf([&] { inGame.NewObjects(); }), LibErrorNumber(642));
    inGame.Unload();
    EXPECT_EQ(ErrorNumberOf([&] { inGame.NewObjects(); }), LibErrorNumber(510));
}

TEST_F(InventoryTest, AtMost256Items) {
    AGIInventoryObjects list;
    list.NewObjects();
    // NewObjects already supplied item 0, so the 255 adds for i = 1 to 255 fill the item numbers
    // up to 255 and make 256 in total.
    for (int i = 1; i < 256; ++i)
        EXPECT_EQ(list.Add("item" + std::to_string(i), 1)->Room(), 1);
    EXPECT_EQ(list.Count(), 256);
    // ErrorOf keeps the whole error, so number, text and source are checked from a single throw.
    // The count afterwards shows that the refused item left nothing behind.
    auto e = ErrorOf([&] { list.Add("one more", 2); });
    EXPECT_EQ(e.Number(), LibErrorNumber(569));
    EXPECT_EQ(e.Description(), "Can't add item; maximum number of objects already in OBJECT file");
    EXPECT_EQ(e.Source(), "HALVEX.agiObjectFile");
    EXPECT_EQ(list.Count(), 256);
}

TEST_F(InventoryTest, RemoveNeverShiftsItemNumbers) {
    AGIInventoryObjects list;
    list.NewObjects();
    list.Add("lamp", 3);
    list.Add("key", 4);
    list.Add("rope", 5);
    // The numbers 0 to 3 are in use, so 3 is the last one and the list shrinks to three items.
    // Remove(1) then keeps the count at three, because shrinking there would turn item 2, "key",
    // into item 1.
    list.Remove(3); // the last item goes
    EXPECT_EQ(Names(list), (std::vector<std::string>{"?", "lamp", "key"}));
    list.Remove(1); // any other item becomes unused
    EXPECT_EQ(Names(list), (std::vector<std::string>{"?", "?", "key"}));
    EXPECT_EQ(list.Item(1)->Room(), 0);

    AGIInventoryObjects one;
    one.NewObjects();
    // With one item, item 0 is also the last one. The new name makes the reset visible: Remove
    // gives back "?" and does not leave a list of zero items.
    one.Item(0)->ItemName("coin");
    one.Remove(0);
    EXPECT_EQ(one.Count(), 1);
    EXPECT_EQ(one.Item(0)->ItemName(), "?");

    // Three items are left, so 0 to 2 are valid and -1 and 3 are the nearest numbers outside. The
    // error is a bare 9, not one passed through LibErrorNumber.
    for (int32_t index : {-1, 3}) {
        auto e = ErrorOf([&] { list.Remove(index); });
        EXPECT_EQ(e.Number(), 9);
        EXPECT_EQ(e.Description(), "Subscript out of range");
        EXPECT_EQ(ErrorNumberOf([&] { list.Item(index); }), 9);
    }
}

TEST_F(InventoryTest, UniqueFlagsFollowNamesWithoutRegardToCase) {
    AGIInventoryObjects list;
    list.NewObjects();
    list.Add("lamp", 1);
    list.Add("Lamp", 2);
    EXPECT_EQ(UniqueFlags(list), (std::vector<bool>{true, false, false}));
    // Item 1 is not touched here, yet its flag has to change as well: a rename must update the
    // items that shared the old name.
    list.Item(2)->ItemName("rope");
    EXPECT_EQ(UniqueFlags(list), (std::vector<bool>{true, true, true}));

    list.Add("a", 0);
    list.Add("A", 0);
    list.Add("a", 0);
    // Items 3, 4 and 5 are "a", "A" and "a". Renaming item 5 still leaves two of them alike, so
    // the old partners may become unique only when a single one remains.
    list.Item(5)->ItemName("b");
    EXPECT_EQ(UniqueFlags(list), (std::vector<bool>{true, true, true, false, false, true}));

    // Unused items never count as duplicates.
    list.Add("", 0);
    // Items 0 to 5 exist, so the empty name above became item 6 and this one is item 7. The empty
    // name is stored as "?", which makes three items with that name, and they still count as
    // unique.
    list.Add("?", 0);
    EXPECT_EQ(list.Item(6)->ItemName(), "?");
    EXPECT_TRUE(list.Item(6)->Unique());
    EXPECT_TRUE(list.Item(7)->Unique());
    EXPECT_TRUE(list.Item(0)->Unique());

    // Taking out the last item of a pair makes the other unique again.
    list.Add("rope", 0);
    // The new "rope" is item 8; its partner is item 2, which got that name by the rename further
    // up.
    EXPECT_FALSE(list.Item(2)->Unique());
    list.Remove(8);
    EXPECT_TRUE(list.Item(2)->Unique());
}

TEST_F(InventoryTest, WhichChangesMarkTheListDirty) {
    AGIInventoryObjects list;
    list.NewObjects();
    // The handle is kept for the cases that change the item directly, and for the check after
    // Clear has dropped it from the list.
    auto item = list.Add("lamp", 1);
    struct Case {
        const char *what;
        std::function<void()> change;
        bool dirty;
    };
    // The order matters because the cases share one list. The "same" values 16 and false are those
    // NewObjects sets, so they must run before the "new" ones, and Clear comes last because it
    // drops the item. Room and ItemName mark the list even when the value stays the same;
    // MaxScreenObjects and Encrypted do so only for a different value.
    const std::vector<Case> cases = {
        {"same MaxScreenObjects", [&] { list.MaxScreenObjects(16); }, false},
        {"same Encrypted", [&] { list.Encrypted(false); }, false},
        {"description", [&] { list.Description("notes"); }, false},
        {"AmigaOBJ on", [&] { list.AmigaOBJ(true); }, false},
        {"new MaxScreenObjects", [&] { list.MaxScreenObjects(20); }, true},
        {"new Encrypted", [&] { list.Encrypted(true); }, true},
        {"same room", [&] { item->Room(1); }, true},
        {"same name", [&] { item->ItemName("lamp"); }, true},
        {"remove", [&] { list.Remove(0); }, true},
        {"clear", [&] { list.Clear(); }, true},
    };
    for (const auto &c : cases) {
        // Without this reset a flag set by an earlier case would hide that a later one fails to
        // set it.
        list.IsDirty(false);
        c.change();
        EXPECT_EQ(list.IsDirty(), c.dirty) << c.what;
    }
    EXPECT_FALSE(list.AmigaOBJ());

    // An item the list has let go no longer reaches it.
    list.IsDirty(false);
    item->ItemName("gone");
    EXPECT_FALSE(list.IsDirty());
}

TEST_F(InventoryTest, ClearAndUnloadResetTheList) {
    AGIInventoryObjects list;
    list.NewObjects();
    list.Add("lamp", 1);
    list.Encrypted(true);
    list.MaxScreenObjects(40);
    list.Description("notes");
    list.ResFile(PathOf("o"));
    // Clear resets items, settings and description but keeps the file name and the loaded state,
    // so the list can go on being edited.
    list.Clear();
    EXPECT_EQ(Names(list), (std::vector<std::string>{"?"}));
    EXPECT_FALSE(list.Encrypted());
    EXPECT_EQ(list.MaxScreenObjects(), 16);
    EXPECT_EQ(list.Description(), "");
    EXPECT_EQ(list.ResFile(), PathOf("o"));
    EXPECT_TRUE(list.Loaded());
    // The list is dirty from Clear at this point; Unload drops the unsaved state without an error.
    list.Unload();
    EXPECT_FALSE(list.Loaded());
    EXPECT_FALSE(list.IsDirty());
}

TEST_F(InventoryTest, DescriptionIsCutAndInAGameWrittenAtOnce) {
    AGIInventoryObjects list;
    list.NewObjects();
    list.Description(std::string(1030, 'x'));
    EXPECT_EQ(list.Description(), std::string(1024, 'x'));

    EnterGame();
    AGIInventoryObjects game;
    ImplOf(game).InitForGame(true);
    // No Save follows: the text has to be in the game's settings as soon as the setter returns.
    game.Description("about the items");
    EXPECT_EQ(GameSetting("OBJECT", "Description"), "about the items");
    EXPECT_EQ(ErrorNumberOf([&] { game.ResFile("x"); }), LibErrorNumber(680));
    EXPECT_EQ(game.ResFile(), dir_.dir() + "OBJECT");
}

TEST_F(InventoryTest, SetObjectsCopiesTheList) {
    AGIInventoryObjects source;
    source.NewObjects();
    // Item 0 gets a name and a room so that a copy which merely starts with a default "?" in room
    // 0 would be noticed.
    source.Item(0)->ItemName("zero");
    source.Item(0)->Room(9);
    source.Add("lamp", 3);
    source.Add("LAMP", 4);
    source.Encrypted(true);
    source.MaxScreenObjects(30);
    source.Description("copied");
    source.ResFile(PathOf("source.ago"));

    AGIInventoryObjects unloaded;
    AGIInventoryObjects target;
    // The 563 is about the source: the same unloaded target accepts the next call.
    EXPECT_EQ(ErrorNumberOf([&] { target.SetObjects(unloaded); }), LibErrorNumber(563));
    target.SetObjects(source); // an unloaded target is loaded by the copy
    EXPECT_TRUE(target.Loaded());
    EXPECT_EQ(Names(target), (std::vector<std::string>{"zero", "lamp", "LAMP"}));
    EXPECT_EQ(target.Item(0)->Room(), 9);
    EXPECT_EQ(UniqueFlags(target), (std::vector<bool>{true, false, false}));
    EXPECT_TRUE(target.Encrypted());
    EXPECT_EQ(target.MaxScreenObjects(), 30);
    EXPECT_EQ(target.Description(), "copied");
    EXPECT_EQ(target.ResFile(), PathOf("source.ago"));
    EXPECT_TRUE(target.IsDirty());
    EXPECT_NE(target.Item(1), source.Item(1)); // the copy has items of its own

    // The dirty flag is taken over from the source, not set by copying: the dirty source above
    // gave a dirty target, and this clean one gives a clean target.
    source.IsDirty(false);
    target.SetObjects(source);
    EXPECT_FALSE(target.IsDirty());
    // Copying a list onto itself must not empty the items before they are read.
    target.SetObjects(target);
    EXPECT_EQ(Names(target), Names(source));
}

TEST_F(InventoryTest, SetObjectsIntoTheGameListKeepsTheGameFileAndMarksItChanged) {
    EnterGame();
    AGIInventoryObjects source;
    source.NewObjects();
    source.Add("lamp", 3);
    source.ResFile(PathOf("other"));
    source.Description("copied");
    // Outside a game the target would take over this clean flag and the file name "other". The
    // game list must take neither.
    source.IsDirty(false);

    AGIInventoryObjects game;
    ImplOf(game).InitForGame(true);
    game.SetObjects(source);
    EXPECT_EQ(GameSetting("OBJECT", "Description"), "copied");
    EXPECT_EQ(game.ResFile(), dir_.dir() + "OBJECT");
    // If the clean flag were copied, Save would treat the game list as unchanged and leave the
    // game's file unwritten.
    EXPECT_TRUE(game.IsDirty());
    game.Save();
    EXPECT_TRUE(std::filesystem::exists(PathOf("OBJECT")));
    EXPECT_FALSE(std::filesystem::exists(PathOf("other")));
}

} // namespace
} // namespace halvex::test
