// The VOL and DIR writers see the game's resources through the index that the caller registers,
// and without one see a game with no resources.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "halvex/resource.h"
#include "storage/dir_writer.h"
#include "storage/game_index.h"
#include "storage/resource_impl.h"
#include "storage/storage_test_game.h"
#include "storage/vol_writer.h"

namespace halvex {
namespace {

using Bytes = std::vector<uint8_t>;

// A resource of `Type` with `Size` bytes whose record of `Stored` bytes is at `Volume`/`Loc`.
std::shared_ptr<AGIResource> Placed(AGIResType Type, uint8_t Number, int32_t Volume, int32_t Loc,
                                    int32_t Size, int32_t Stored) {
    // The tests pass -1 for `Volume`, `Loc` and `Stored` when the resource has no place in a VOL
    // file yet.
    auto res = ImplAccess::Make<AGIResource>();
    res->NewResource();
    ImplOf(*res).SetResourceData(Bytes(static_cast<size_t>(Size), 0x11));
    ImplOf(*res).InitInGame(Number, Volume, Loc);
    ImplOf(*res).ResType(Type);
    ImplOf(*res).SizeInVol(Stored);
    return res;
}

// The pictures of a game; its other collections are empty.
struct PicturesIndex : GameResourceIndex {
    std::vector<std::shared_ptr<AGIResource>> pictures;
    // Set by hand and not worked out from `pictures`, so a test can give a highest number without
    // adding a picture.
    int16_t max = 0;

    std::vector<std::shared_ptr<AGIResourceInterface>> Resources(AGIResType Type) const override {
        // Other types go to the base class, which answers as a game without resources does.
        if (Type != rtPicture)
            return GameResourceIndex::Resources(Type);
        return {pictures.begin(), pictures.end()};
    }
    int16_t Max(AGIResType Type) const override {
        return Type == rtPicture ? max : GameResourceIndex::Max(Type);
    }
    // Finds the picture by number in a linear search; an unknown number or another type ends at
    // the base class's null answer.
    std::shared_ptr<AGIResource> Resource(AGIResType Type, uint8_t Number) const override {
        for (const auto &picture : pictures)
            if (Type == rtPicture && picture->Number() == Number)
                return picture;
        return GameResourceIndex::Resource(Type, Number);
    }
};

class GameIndexTest : public ::testing::Test {
protected:
    // The registered pointer leads to a member of this fixture, so it is taken back before the
    // member is destroyed. Otherwise it would dangle and carry over into later tests.
    void TearDown() override { SetGameResourceIndex(nullptr); }
    test::StorageGame game;
    PicturesIndex index;
};

TEST_F(GameIndexTest, WithoutAnIndexTheGameHasNoResources) {
    SetGameResourceIndex(nullptr);
    for (AGIResType type : {rtLogic, rtPicture, rtSound, rtView}) {
        EXPECT_TRUE(GameIndex().Resources(type).empty());
        EXPECT_EQ(GameIndex().Resource(type, 0), nullptr);
        // With nothing registered the highest logic number is -1, while the other types report 0.
        EXPECT_EQ(GameIndex().Max(type), type == rtLogic ? -1 : 0);
    }
    // No resource takes up space, so the search ends at the very start of VOL.0.
    auto res = Placed(rtView, 2, -1, -1, 10, -1);
    FindFreeVOLSpace(*res);
    EXPECT_EQ(res->Volume(), 0);
    EXPECT_EQ(res->Loc(), 0);
}

TEST_F(GameIndexTest, FreeSpaceSearchPassesOverTheRegisteredResources) {
    // Picture 1 holds VOL.0 bytes 0 to 24 (a 5-byte header and 20 stored bytes).
    index.pictures = {Placed(rtPicture, 1, 0, 0, 20, 20)};
    SetGameResourceIndex(&index);
    auto res = Placed(rtView, 2, -1, -1, 10, -1);
    FindFreeVOLSpace(*res);
    EXPECT_EQ(res->Volume(), 0);
    // The view is placed directly behind the picture: 5 + 20 = 25 is the first byte not taken.
    EXPECT_EQ(res->Loc(), 25);
}

TEST_F(GameIndexTest, ASaveSetsTheStoredSizeOfTheRegisteredCopy) {
    game.WriteEmptyDirs(4);
    auto own = Placed(rtPicture, 3, -1, -1, 6, -1);
    index.pictures = {own};
    index.max = 3;
    SetGameResourceIndex(&index);
    // A second object for the same picture number. Only this one is passed to AddToVol, so the
    // size seen in `own` must have come through the index.
    auto saved = Placed(rtPicture, 3, -1, -1, 6, -1);
    AddToVol(*saved, false, false);
    EXPECT_EQ(own->SizeInVol(), 6);
    // A DIR entry takes three bytes, so picture 3 is at bytes 9 to 11. Its zeros mean volume 0,
    // offset 0; the entries of FF bytes are unused.
    EXPECT_EQ(game.Read("PICDIR"),
              (Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00}));
}

TEST_F(GameIndexTest, RemovingTheLastEntryCutsTheDirFileToTheRegisteredMax) {
    game.WriteEmptyDirs(8);
    // The index describes the game as it is after the removal: picture 7 is gone and 2 is the
    // highest number left.
    index.max = 2;
    SetGameResourceIndex(&index);
    UpdateDirFile(*Placed(rtPicture, 7, 0, 0, 4, 4), true);
    // Eight entries took 24 bytes; entries 0 to 2 remain, which is 3 * 3 = 9 bytes.
    EXPECT_EQ(game.Read("PICDIR"), Bytes(9, 0xFF));
}

} // namespace
} // namespace halvex
