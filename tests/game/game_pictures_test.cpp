// Pictures of a game: their property keys (written by Save, read by Load, carried by Renumber),
// the priority base rule, import and export in a game, and copies added to the collection.

#include <gtest/gtest.h>

#include <algorithm>

#include "base/library_state.h"
#include "game/collections_game.h"
#include "halvex/game.h"
#include "halvex/picture.h"
#include "halvex/stringlist.h"
#include "pictures/pictures_impl.h"

namespace halvex {
namespace {

using Bytes = std::vector<uint8_t>;

class GamePicturesTest : public ::testing::Test {
protected:
    void SetUp() override {
        game.WriteEmptyDirs();
        // With 2.936 a priority base other than 48 is kept. Under 2.917 the setter would give 48,
        // and the tests of the PriBase key would find none.
        State().InterpreterVersion = "2.936";
    }
    AGIPictures &Pictures() { return *State().Pictures; }
    // True when `section` of the property list holds a line for `key`, empty or not.
    static bool HasKey(const std::string &section, const std::string &key) {
        auto &list = *State().GamePropList;
        bool inSection = false;
        for (int32_t i = 0; i < list.Count(); ++i) {
            std::string line = list.StringLine(i);
            // For a line of blanks the search gives npos, and erase(0, npos) then leaves an empty
            // line, which matches nothing.
            line.erase(0, line.find_first_not_of(" \t"));
            // Searching backwards from position 0 is a test for the beginning of the line. Each
            // header switches the flag, so keys of later sections do not count.
            if (line.rfind("[", 0) == 0) {
                inSection = line == "[" + section + "]";
                continue;
            }
            // The first character after the key that is not a blank must be "=", so "Bkgd" does
            // not match "BkgdImg = x". In "PriBase = 60" both searches stop at position 8. A line
            // with nothing but the key gives npos twice and counts too.
            if (inSection && line.rfind(key, 0) == 0 &&
                line.find_first_not_of(' ', key.size()) == line.find('=', key.size()))
                return true;
        }
        return false;
    }
    test::CollectionsGame game;
};

TEST_F(GamePicturesTest, SaveWritesAndDeletesThePictureKeys) {
    auto picture = Pictures().Add(4);
    picture->BkgdImgFile("back.png");
    picture->BkgdShow(true);
    picture->BkgdTrans(30);
    picture->BkgdPosition("5,6");
    picture->BkgdSize("7,8");
    picture->PriBase(60);
    picture->Save();
    EXPECT_EQ(game.Prop("Picture4", "BkgdImg"), "back.png");
    EXPECT_EQ(game.Prop("Picture4", "BkgdShow"), "True");
    EXPECT_EQ(game.Prop("Picture4", "BkgdTrans"), "30");
    EXPECT_EQ(game.Prop("Picture4", "BkgdPosn"), "5,6");
    EXPECT_EQ(game.Prop("Picture4", "BkgdSize"), "7,8");
    EXPECT_EQ(game.Prop("Picture4", "PriBase"), "60");
    // This pair also tries HasKey itself, once on a key that is present and once on a section that
    // does not exist.
    EXPECT_TRUE(HasKey("Picture4", "PriBase"));
    EXPECT_FALSE(HasKey("Picture5", "PriBase"));
    EXPECT_FALSE(picture->IsDirty());

    // An empty image name makes Save delete all the background keys, although show, transparency,
    // position and size were not reset. The base goes back to its default of 48, which is stored
    // as no key at all.
    picture->BkgdImgFile("");
    picture->PriBase(48);
    picture->Save();
    for (const char *key : {"BkgdImg", "BkgdShow", "BkgdTrans", "BkgdPosn", "BkgdSize", "PriBase"})
        EXPECT_FALSE(HasKey("Picture4", key)) << key;
    // Just the picture's optional keys are gone; its section and ID remain.
    EXPECT_EQ(game.Prop("Picture4", "ID"), "Picture4");
}

TEST_F(GamePicturesTest, LoadReadsTheBackgroundKeysAndThePriorityBase) {
    auto picture = Pictures().Add(2);
    picture->BkgdImgFile("b.png");
    picture->BkgdShow(true);
    picture->BkgdTrans(12);
    picture->PriBase(90);
    picture->Save();
    // Volume and location are noted before the collection is cleared, because LoadPicture needs
    // them to enter the same stored picture again.
    const int32_t vol = picture->Volume();
    const int32_t loc = picture->Loc();
    // The game is opened again: a new picture object reads its keys when it loads.
    ImplOf(Pictures()).Clear();
    ImplOf(Pictures()).LoadPicture(2, static_cast<uint8_t>(vol), loc);
    auto again = Pictures().Item(2);
    // Entering the picture does not read its keys. Until Load is called it shows the defaults,
    // even though the property list already holds other values.
    EXPECT_EQ(again->BkgdImgFile(), "");
    EXPECT_EQ(again->PriBase(), 48);
    again->Load();
    EXPECT_EQ(again->BkgdImgFile(), "b.png");
    EXPECT_TRUE(again->BkgdShow());
    EXPECT_EQ(again->BkgdTrans(), 12);
    EXPECT_EQ(again->PriBase(), 90);
    // Reading the keys must not count as a change.
    EXPECT_FALSE(again->IsDirty());
    // A picture with the default base leaves no key behind.
    auto other = Pictures().Add(3);
    // Unloading first makes Load read the keys again. With PriBase missing it has to fall back to
    // 48 without adding the key to the list.
    other->Unload();
    other->Load();
    EXPECT_EQ(other->PriBase(), 48);
    EXPECT_FALSE(HasKey("Picture3", "PriBase"));
}

TEST_F(GamePicturesTest, PriBaseFollowsTheInterpreterVersion) {
    auto picture = Pictures().Add(1);
    // The setter is given 200 each time. With a loaded game of version 2.936 or 3.002149 it is cut
    // to 158; with 2.917, an empty version or no loaded game the base becomes 48.
    const struct {
        const char *Version;
        bool Loaded;
        uint8_t Expected;
    } cases[] = {{"2.936", true, 158},
                 {"3.002149", true, 158},
                 {"2.917", true, 48},
                 {"2.936", false, 48},
                 {"", true, 48}};
    for (const auto &c : cases) {
        State().InterpreterVersion = c.Version;
        State().GameLoaded = c.Loaded;
        picture->PriBase(200);
        EXPECT_EQ(picture->PriBase(), c.Expected) << c.Version << " " << c.Loaded;
    }
    // The last case left the version empty, which would force 48, so the state is put back before
    // the lower end is tried.
    State().GameLoaded = true;
    State().InterpreterVersion = "2.936";
    picture->PriBase(10);
    EXPECT_EQ(picture->PriBase(), 10) << "no lower limit";
}

TEST_F(GamePicturesTest, ImportIntoTheGameKeepsTheIDAndRecordsTheSize) {
    auto picture = Pictures().Add(6);
    picture->ID("Garden");
    const Bytes bytes = {0xF0, 0x02, 0xF8, 1, 1, 0xFF};
    game.Write("garden.pic", bytes);
    // Import stores the picture at once: the size of six bytes is recorded and the picture is not
    // dirty, although Save is not called.
    picture->Import(game.Path("garden.pic"));
    EXPECT_EQ(picture->ID(), "Garden");
    EXPECT_EQ(game.Prop("Picture6", "Size"), "6");
    EXPECT_FALSE(picture->IsDirty());
    EXPECT_EQ(picture->VisPixel(50, 50), agGreen);
    // The bytes went into the VOL file.
    picture->Unload();
    picture->Load();
    EXPECT_EQ(picture->AllData(), bytes);
    picture->Export(game.Path("out.pic"));
    EXPECT_EQ(picture->ID(), "Garden") << "a game picture keeps its ID on export";
}

TEST_F(GamePicturesTest, AddCopiesAStandAlonePicture) {
    auto outside = std::make_shared<AGIPicture>();
    // This picture belongs to no collection, so its ID and data are set directly, without a
    // property section.
    outside->SetPictureData(Bytes{0xF0, 0x05, 0xF8, 0, 0, 0xFF});
    outside->ID("Lake");
    outside->BkgdImgFile("lake.png");
    auto added = Pictures().Add(9, outside);
    EXPECT_EQ(added->ID(), "Lake");
    EXPECT_EQ(added->BkgdImgFile(), "lake.png");
    EXPECT_EQ(added->AllData(), outside->AllData());
    EXPECT_EQ(added->VisPixel(0, 0), agMagenta);
    // Add writes the keys of the copy itself; no Save is needed.
    EXPECT_EQ(game.Prop("Picture9", "BkgdImg"), "lake.png");
    // The source keeps its ID "Lake", which picture 9 has already taken, so each further copy gets
    // the next free number.
    EXPECT_EQ(Pictures().Add(10, outside)->ID(), "Lake_1");
    EXPECT_EQ(Pictures().Add(11, outside)->ID(), "Lake_2");
    // A numbered ID stays within 64 characters: the base is cut.
    outside->ID(std::string(64, 'w'));
    // Picture 12 can take the 64 characters as they are. Picture 13 is the first to need a suffix,
    // and 62 letters plus "_1" make 64 again.
    Pictures().Add(12, outside);
    EXPECT_EQ(Pictures().Add(13, outside)->ID(), std::string(62, 'w') + "_1");
}

TEST_F(GamePicturesTest, RenumberCarriesThePictureKeys) {
    auto picture = Pictures().Add(3);
    picture->BkgdImgFile("r.png");
    picture->BkgdTrans(5);
    picture->PriBase(70);
    picture->Save();
    Pictures().Renumber(3, 8);
    // The ID was the default one made from the number, so it follows the number. An ID chosen by
    // the user, such as "Hut" below, stays.
    EXPECT_EQ(picture->ID(), "Picture8");
    EXPECT_FALSE(game.HasSection("Picture3"));
    EXPECT_EQ(game.Prop("Picture8", "ID"), "Picture8");
    EXPECT_EQ(game.Prop("Picture8", "BkgdImg"), "r.png");
    EXPECT_EQ(game.Prop("Picture8", "BkgdTrans"), "5");
    // The flag was not set by this test and is still written, with its default value.
    EXPECT_EQ(game.Prop("Picture8", "BkgdShow"), "False");
    EXPECT_EQ(game.Prop("Picture8", "PriBase"), "70");
    auto plain = Pictures().Add(4);
    plain->ID("Hut");
    Pictures().Renumber(4, 5);
    EXPECT_EQ(plain->ID(), "Hut");
    // Here Renumber differs from Save, which deletes the background keys when the image name is
    // empty. PriBase is left out at its default of 48 in both.
    EXPECT_TRUE(HasKey("Picture5", "BkgdImg")) << "written even when empty";
    EXPECT_FALSE(HasKey("Picture5", "PriBase"));
}

} // namespace
} // namespace halvex
