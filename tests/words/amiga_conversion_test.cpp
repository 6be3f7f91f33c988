// Switching a game's Amiga-layout OBJECT file to the DOS layout.

#include <gtest/gtest.h>

#include <filesystem>

#include "halvex/inventory.h"
#include "words/inventory_objects_impl.h"
#include "words/words_fixture.h"

namespace halvex::test {
namespace {

using AmigaConversionTest = WordsTest;

// "?" (room 0) and "lamp" (room 5) in 4-byte records, and the same list in 3-byte records.
const std::vector<uint8_t> kAmigaLamp =
    Bytes({0x08, 0x00, 0x10, 0x00, 0x08, 0x00, 0x00, 0x00, 0x0A, 0x00, 0x05, 0x00, 0x3F, 0x00, 0x6C,
           0x61, 0x6D, 0x70, 0x00});
// The exact content OBJECT must have once kAmigaLamp has been converted and saved.
const std::vector<uint8_t> kDosLamp = Bytes({0x06, 0x00, 0x10, 0x06, 0x00, 0x00, 0x08, 0x00, 0x05,
                                             0x3F, 0x00, 0x6C, 0x61, 0x6D, 0x70, 0x00});

// Gives each test an open game whose OBJECT file is in the Amiga layout, with list_ already loaded
// from it.
class GameAmigaConversionTest : public AmigaConversionTest {
protected:
    void SetUp() override {
        AmigaConversionTest::SetUp();
        EnterGame();
        WriteFileBytes(PathOf("OBJECT"), kAmigaLamp);
        // Ties the list to the game without filling it, so Load must follow, and the file has to
        // be written before that.
        ImplOf(list_).InitForGame(false);
        list_.Load();
        ASSERT_TRUE(list_.AmigaOBJ());
    }
    AGIInventoryObjects list_;
};

TEST_F(GameAmigaConversionTest, KeepsACopyAndRewritesTheFileInTheDosLayout) {
    list_.AmigaOBJ(true); // switching on does nothing
    EXPECT_TRUE(list_.AmigaOBJ());
    // In a game, switching off saves at once: the old file is kept as OBJECT.amg, OBJECT is
    // rewritten, and the list ends up not dirty.
    list_.AmigaOBJ(false);
    EXPECT_FALSE(list_.AmigaOBJ());
    EXPECT_FALSE(list_.IsDirty());
    EXPECT_EQ(ReadFileBytes(PathOf("OBJECT.amg")), kAmigaLamp);
    EXPECT_EQ(ReadFileBytes(PathOf("OBJECT")), kDosLamp);
}

TEST_F(GameAmigaConversionTest, NothingHappensWhenTheCopyCannotBeMade) {
    std::filesystem::create_directory(PathOf("OBJECT.amg")); // a folder is in the way
    // The copy comes before any change, so when it fails the layout flag, the dirty flag and the
    // file all stay as they were.
    EXPECT_NE(ErrorNumberOf([&] { list_.AmigaOBJ(false); }), 0);
    EXPECT_TRUE(list_.AmigaOBJ());
    EXPECT_FALSE(list_.IsDirty());
    EXPECT_EQ(ReadFileBytes(PathOf("OBJECT")), kAmigaLamp);
}

TEST_F(GameAmigaConversionTest, AFailedSaveReachesTheCallerAndKeepsTheOldFile) {
    list_.Item(1)->ItemName("\xCE\xA9mega"); // a name the file cannot hold
    // Cleared by hand, so that the check below shows whether the failed conversion itself leaves
    // the list dirty.
    list_.IsDirty(false);
    EXPECT_EQ(ErrorNumberOf([&] { list_.AmigaOBJ(false); }), LibErrorNumber(674));
    EXPECT_TRUE(list_.AmigaOBJ());
    EXPECT_FALSE(list_.IsDirty());
    EXPECT_EQ(ReadFileBytes(PathOf("OBJECT")), kAmigaLamp);
    // The copy was made before the save failed, so it exists although OBJECT was not converted.
    EXPECT_EQ(ReadFileBytes(PathOf("OBJECT.amg")), kAmigaLamp);
}

TEST_F(GameAmigaConversionTest, ACopiedListKeepsTheLayoutOfTheTargetsFile) {
    AGIInventoryObjects dos;
    dos.NewObjects();
    dos.Add("lamp", 5);
    // SetObjects takes over the items but not the layout, so saving gives the Amiga bytes again
    // even though the source list is not in that layout.
    list_.SetObjects(dos);
    EXPECT_TRUE(list_.AmigaOBJ());
    list_.Save();
    EXPECT_EQ(ReadFileBytes(PathOf("OBJECT")), kAmigaLamp);

    AGIInventoryObjects target;
    target.NewObjects();
    // The other way round: the source is in the Amiga layout, and the target keeps its own.
    target.SetObjects(list_);
    EXPECT_FALSE(target.AmigaOBJ());
}

TEST_F(AmigaConversionTest, StandAloneListOnlyChangesItsLayout) {
    EnterGame(); // an open game's files must not be touched
    WriteFileBytes(PathOf("OBJECT"), kAmigaLamp);
    WriteFileBytes(PathOf("mine"), kAmigaLamp);
    AGIInventoryObjects list;
    list.Load(PathOf("mine"));
    // For a list of its own, the switch makes no copy and writes nothing. It only marks the list
    // dirty, and the file changes at the Save below.
    list.AmigaOBJ(false);
    EXPECT_FALSE(list.AmigaOBJ());
    EXPECT_TRUE(list.IsDirty());
    EXPECT_FALSE(std::filesystem::exists(PathOf("OBJECT.amg")));
    EXPECT_EQ(ReadFileBytes(PathOf("OBJECT")), kAmigaLamp);
    list.Save();
    EXPECT_EQ(ReadFileBytes(PathOf("mine")), kDosLamp);
}

} // namespace
} // namespace halvex::test
