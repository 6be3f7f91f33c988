// Writing, emptying, lengthening and shortening DIR entries of both versions.

#include <gtest/gtest.h>

#include <type_traits>

#include "base/library_state.h"
#include "base/property_file.h"
#include "game/collections_game.h"
#include "halvex/logic.h"
#include "halvex/picture.h"
#include "halvex/sound.h"
#include "halvex/view.h"
#include "logic/logics_impl.h"
#include "pictures/pictures_impl.h"
#include "sounds/sounds_impl.h"
#include "storage/dir_writer.h"
#include "storage/resource_impl.h"
#include "views/views_impl.h"

namespace halvex {
namespace {

using Bytes = std::vector<uint8_t>;

// A given byte starts a three-byte entry: 0xFF gives the empty entry FF FF FF, and another value b
// gives b 00 01. Entries({0, 0xFF}) is therefore 00 00 01 FF FF FF.
Bytes Entries(std::initializer_list<uint8_t> firstBytes) {
    Bytes out;
    for (uint8_t b : firstBytes)
        out.insert(out.end(), {b, b == 0xFF ? uint8_t(0xFF) : uint8_t(0),
                               b == 0xFF ? uint8_t(0xFF) : uint8_t(1)});
    return out;
}

// Puts pictures, views or sounds with the given numbers into the game's collections, as the DIR
// reader would (their IDs are in the property list, so nothing is loaded). `load(collection,
// number)` adds one entry at volume 0, location 0.
template <class Collection, class Load>
void Populate(Collection &collection, AGIResType type, std::initializer_list<int> numbers,
              Load load) {
    const char *section = type == rtPicture ? "Picture"
                          : type == rtView  ? "View"
                          : type == rtSound ? "Sound"
                                            : "Logic";
    for (int n : numbers) {
        WriteGameSetting(section + std::to_string(n), "ID", "R" + std::to_string(n));
        load(collection, static_cast<uint8_t>(n));
    }
}

void Pictures(std::initializer_list<int> numbers) {
    Populate(*State().Pictures, rtPicture, numbers,
             [](AGIPictures &pictures, uint8_t n) { ImplOf(pictures).LoadPicture(n, 0, 0); });
}

// Gives the resource the volume and location that UpdateDirFile is expected to write, and returns
// the same object so that the call can be nested.
std::shared_ptr<AGIResource> Placed(std::shared_ptr<AGIResource> res, uint8_t vol, int32_t loc) {
    ImplOf(*res).Volume(vol);
    ImplOf(*res).Loc(loc);
    return res;
}

TEST(DirWriterTest, Version2Cases) {
    // Thirty bytes: entries 0..9, each 00 00 01.
    const Bytes ten = Entries({0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    struct Case {
        const char *name;
        std::initializer_list<int> present;
        // Run only after the case's game exists and its pictures are loaded, so the lambdas look
        // up State().Pictures at call time, not when the table is built.
        std::function<void()> change;
        Bytes file;     // PICDIR before
        Bytes expected; // PICDIR after
    };
    auto placedPicture = [](int n) {
        return Placed(State().Pictures->Item(static_cast<uint8_t>(n))->Resource(), 2, 0x1234);
    };
    Bytes saved4 = ten;
    // Entry 4 starts at byte 4 * 3 = 12. Volume 2 fills the high four bits of the first byte and
    // location 0x1234 the remaining twenty, which gives 20 12 34.
    saved4[12] = 0x20, saved4[13] = 0x12, saved4[14] = 0x34;
    Bytes added12 = ten;
    // Ten entries end at byte 30 and entry 12 starts at byte 36, so entries 10 and 11 are filled
    // in as empty between them.
    added12.insert(added12.end(), {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x20, 0x12, 0x34});
    Bytes removed3 = ten;
    removed3[9] = removed3[10] = removed3[11] = 0xFF;
    Bytes trailing = Entries({0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF});
    // With picture 3 gone, picture 7 is the highest left: (7 + 1) * 3 = 24 bytes remain, and the
    // empty entries 8 and 9 fall away.
    Bytes cut = Bytes(removed3.begin(), removed3.begin() + 24);
    // After a removal the length follows the collection, not the bytes in the file: with pictures
    // 0 and 7 left, the cut is at byte 24 even though entry 8 reads 00 00 01.
    const Case cases[] = {
        {"saving picture 4 changes three bytes",
         {0, 4, 9},
         [&] { UpdateDirFile(*placedPicture(4), false); },
         ten,
         saved4},
        {"adding picture 12 lengthens",
         {0, 9, 12},
         [&] { UpdateDirFile(*placedPicture(12), false); },
         ten,
         added12},
        {"removing picture 9 cuts to the highest left",
         {0, 7, 9},
         [] { State().Pictures->Remove(9); },
         ten,
         Bytes(ten.begin(), ten.begin() + 24)},
        {"removing picture 3 below the highest",
         {3, 9},
         [] { State().Pictures->Remove(3); },
         ten,
         removed3},
        {"removing picture 3 with trailing empty entries",
         {3, 7},
         [] { State().Pictures->Remove(3); },
         trailing,
         cut},
        // A section of 3k+1 bytes holds k entries: picture 10 goes after them, not at byte 30.
        {"stray byte is not an entry",
         {0, 10},
         [&] { UpdateDirFile(*placedPicture(10), false); },
         [&] {
             Bytes f = ten;
             f.push_back(0x77);
             return f;
         }(),
         [&] {
             // The new entry covers bytes 30 to 32, so it replaces the stray 0x77 and the file
             // ends on a whole entry at 33 bytes.
             Bytes f = ten;
             f.insert(f.end(), {0x20, 0x12, 0x34});
             return f;
         }()},
        {"removing an entry beyond the end writes nothing",
         {0, 12},
         [] { State().Pictures->Remove(12); },
         ten,
         ten},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        test::CollectionsGame game;
        game.WriteEmptyDirs();
        game.Write("PICDIR", c.file);
        Pictures(c.present);
        c.change();
        EXPECT_EQ(game.Read("PICDIR"), c.expected);
    }
}

TEST(DirWriterTest, RemovingTheLastLogicLeavesOneEmptyEntry) {
    test::CollectionsGame game;
    game.WriteEmptyDirs();
    game.Write("LOGDIR", Entries({0xFF, 0xFF, 0}));
    Populate(*State().Logics, rtLogic, {2},
             [](AGILogics &logics, uint8_t n) { ImplOf(logics).LoadLogic(n, 0, 0); });
    // No logic is left, so there is no highest number to cut to; the nine bytes shrink to a single
    // empty entry, not to an empty file.
    State().Logics->Remove(2);
    EXPECT_EQ(game.Read("LOGDIR"), (Bytes{0xFF, 0xFF, 0xFF}));
}

TEST(DirWriterTest, MissingDirFileIsNotCreated) {
    test::CollectionsGame game;
    // WriteEmptyDirs is left out here, so the update meets no PICDIR; it must neither throw nor
    // make one.
    Pictures({1});
    UpdateDirFile(*Placed(State().Pictures->Item(1)->Resource(), 0, 5), false);
    EXPECT_FALSE(std::filesystem::exists(game.Path("PICDIR")));
}

TEST(DirWriterTest, Version3Relayout) {
    // Four little-endian 16-bit offsets, to the logic, picture, view and sound sections: 8, 11, 14
    // and 17. A section ends where the next begins, and the last runs to the end of the file, here
    // byte 20.
    const Bytes header = {0x08, 0x00, 0x0B, 0x00, 0x0E, 0x00, 0x11, 0x00};
    const Bytes one = {0x00, 0x00, 0x01};
    Bytes file = header;
    for (int i = 0; i < 4; ++i)
        file.insert(file.end(), one.begin(), one.end());

    {
        SCOPED_TRACE("adding view 2 moves the sound section");
        test::CollectionsGame game(true, "DQ");
        game.Write("DQDIR", file);
        Populate(*State().Views, rtView, {0, 2},
                 [](AGIViews &views, uint8_t n) { ImplOf(views).LoadView(n, 0, 0); });
        UpdateDirFile(*Placed(State().Views->Item(2)->Resource(), 1, 0x20), false);
        // Views grow from one entry to three, so six bytes go in before the sounds and only the
        // last offset moves, from 0x11 to 0x17.
        Bytes expected = {0x08, 0x00, 0x0B, 0x00, 0x0E, 0x00, 0x17, 0x00};
        for (int i = 0; i < 3; ++i)
            expected.insert(expected.end(), one.begin(), one.end());
        expected.insert(expected.end(), {0xFF, 0xFF, 0xFF, 0x10, 0x00, 0x20});
        expected.insert(expected.end(), one.begin(), one.end());
        EXPECT_EQ(game.Read("DQDIR"), expected);
    }
    {
        SCOPED_TRACE("adding sound 5 lengthens the end");
        test::CollectionsGame game(true, "DQ");
        Bytes three = file;
        // The sound section gets an empty entry 1 and an entry 2. Sound 2 is not in the collection
        // loaded below, yet its entry must survive the update.
        three.insert(three.end(), {0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x02});
        game.Write("DQDIR", three);
        Populate(*State().Sounds, rtSound, {0, 5},
                 [](AGISounds &sounds, uint8_t n) { ImplOf(sounds).LoadSound(n, 0, 0); });
        UpdateDirFile(*Placed(State().Sounds->Item(5)->Resource(), 0, 0x30), false);
        // No section follows the sounds, so the header stays as it is; entries 3 and 4 are filled
        // in as empty before entry 5.
        Bytes expected = three;
        expected.insert(expected.end(), {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x30});
        EXPECT_EQ(game.Read("DQDIR"), expected);
    }
    {
        SCOPED_TRACE("a stray byte in the logic section never takes a write");
        test::CollectionsGame game(true, "DQ");
        Bytes stray = {0x08, 0x00, 0x0C, 0x00, 0x0F, 0x00, 0x12, 0x00};
        stray.insert(stray.end(), {0, 0, 1, 0x77});
        for (int i = 0; i < 3; ++i)
            stray.insert(stray.end(), one.begin(), one.end());
        game.Write("DQDIR", stray);
        Populate(*State().Logics, rtLogic, {0, 1},
                 [](AGILogics &logics, uint8_t n) { ImplOf(logics).LoadLogic(n, 0, 0); });
        UpdateDirFile(*Placed(State().Logics->Item(1)->Resource(), 0, 0x40), false);
        // Logic 1 goes to byte 11, right after the one whole entry, and overwrites 0x77. The
        // section grows from four bytes to six, so the later offsets move by two: 12, 15, 18
        // become 14, 17, 20.
        Bytes expected = {0x08, 0x00, 0x0E, 0x00, 0x11, 0x00, 0x14,
                          0x00, 0,    0,    1,    0x00, 0x00, 0x40};
        for (int i = 0; i < 3; ++i)
            expected.insert(expected.end(), one.begin(), one.end());
        EXPECT_EQ(game.Read("DQDIR"), expected);
    }
    {
        SCOPED_TRACE("removing the highest view cuts its section and moves the sound section");
        test::CollectionsGame game(true, "DQ");
        Bytes two = {0x08, 0x00, 0x0B, 0x00, 0x0E, 0x00, 0x14, 0x00};
        for (int i = 0; i < 5; ++i)
            two.insert(two.end(), one.begin(), one.end());
        game.Write("DQDIR", two);
        Populate(*State().Views, rtView, {0, 1},
                 [](AGIViews &views, uint8_t n) { ImplOf(views).LoadView(n, 0, 0); });
        State().Views->Remove(1);
        // View 0 is the highest left, so three bytes go and the sound offset returns from 0x14 to
        // 0x11, which is the one-entry layout.
        EXPECT_EQ(game.Read("DQDIR"), file);
    }
}

} // namespace
} // namespace halvex
