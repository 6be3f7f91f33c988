// The shared pattern of the resource classes and their collections: Add, Remove, Renumber, the
// loaders, IDs and the property sections and DIR entries they keep.

#include <gtest/gtest.h>

#include <algorithm>

#include "base/library_state.h"
#include "base/property_file.h"
#include "game/collections_game.h"
#include "halvex/logic.h"
#include "halvex/picture.h"
#include "halvex/sound.h"
#include "halvex/stringlist.h"
#include "logic/logics_impl.h"
#include "pictures/pictures_impl.h"
#include "sounds/sounds_impl.h"
#include "storage/resource_impl.h"

namespace halvex {
namespace {

using test::CaughtError;
using test::Lib;
using Bytes = std::vector<uint8_t>;

// A version-2 record of fewer than 256 bytes.
Bytes Record(const Bytes &data) {
    // The header takes 5 bytes: the signature 0x12 0x34, the volume (left at 0) and the data size,
    // low byte first. The high size byte stays 0, which is why the data must be shorter than 256
    // bytes.
    Bytes r(5 + data.size());
    r[0] = 0x12;
    r[1] = 0x34;
    r[3] = static_cast<uint8_t>(data.size());
    std::copy(data.begin(), data.end(), r.begin() + 5);
    return r;
}

// An entry takes 3 bytes, so entry 12 is bytes 36 to 38. The caller must know that the file
// reaches that far.
Bytes DirEntryAt(const Bytes &dir, int n) {
    return Bytes(dir.begin() + 3 * n, dir.begin() + 3 * n + 3);
}

// Each test gets its own game with empty collections. The DIR files are written in SetUp, before a
// test adds anything, because Add records the new resource there.
class CollectionsTest : public ::testing::Test {
protected:
    void SetUp() override { game.WriteEmptyDirs(); }
    AGIPictures &Pictures() { return *State().Pictures; }
    test::CollectionsGame game;
};

TEST_F(CollectionsTest, MaxCountAndLookups) {
    EXPECT_EQ(Pictures().Max(), 0);
    // An empty logic collection answers -1 but empty picture and sound collections answer 0, so
    // code looping up to Max() must still ask Exists().
    EXPECT_EQ(State().Logics->Max(), -1);
    EXPECT_EQ(State().Sounds->Max(), 0);
    // The higher number goes in first, so Max() cannot simply be the number added last.
    Pictures().Add(200);
    Pictures().Add(3);
    EXPECT_EQ(Pictures().Max(), 200);
    EXPECT_EQ(Pictures().Count(), 2);
    EXPECT_TRUE(Pictures().Exists(3));
    EXPECT_FALSE(Pictures().Exists(4));
    EXPECT_EQ(Pictures()[3]->Number(), 3);
    // The plus signs turn both lambdas into plain function pointers, giving the list the single
    // element type it needs.
    for (auto call : {+[](AGIPictures &p) { p.Item(4); }, +[](AGIPictures &p) { p.Remove(4); }}) {
        auto e = CaughtError([&] { call(Pictures()); });
        EXPECT_EQ(e.Number(), Lib(617));
        EXPECT_EQ(e.Source(), "agiPictures");
    }
    // A number in use is refused, and the count shows that the first picture 3 was neither
    // replaced nor doubled.
    auto e = CaughtError([&] { Pictures().Add(3); });
    EXPECT_EQ(e.Number(), Lib(602));
    EXPECT_EQ(Pictures().Count(), 2);
}

TEST_F(CollectionsTest, AddStoresTheResourceAndItsProperties) {
    auto picture = Pictures().Add(12);
    EXPECT_EQ(picture->ID(), "Picture12");
    EXPECT_TRUE(picture->InGame());
    EXPECT_FALSE(picture->IsDirty());
    EXPECT_EQ(game.Prop("Picture12", "ID"), "Picture12");
    EXPECT_EQ(game.Prop("Picture12", "Size"), "1");
    // A new picture is the single byte 0xFF, so VOL.0 holds one record of 6 bytes.
    EXPECT_EQ(game.Read("VOL.0"), Record({0xFF}));
    // Three zero bytes are a used entry: volume 0, offset 0, where the first record lies. An
    // unused entry is three 0xFF bytes.
    EXPECT_EQ(DirEntryAt(game.Read("PICDIR"), 12), (Bytes{0, 0, 0}));
    const auto lines = State().GamePropList->AllLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "[::BEGIN Pictures::]"), lines.end());

    // Sounds and logics follow the same pattern with their own default bytes.
    auto sound = State().Sounds->Add(1);
    EXPECT_EQ(sound->ID(), "Sound1");
    EXPECT_EQ(game.Prop("Sound1", "Size"), "10");
    auto logic = State().Logics->Add(0);
    EXPECT_EQ(logic->ID(), "Logic0");
    // The new logic holds a code length of 1, the code byte 0 for return, a message count of 0 and
    // the end of the message texts, 2.
    EXPECT_EQ(logic->AllData(), (Bytes{1, 0, 0, 0, 2, 0}));
    EXPECT_EQ(logic->SourceFile(), game.Dir() + "src/Logic0.lgc");
}

TEST_F(CollectionsTest, AddMakesTheIDUnique) {
    Pictures().Add(1)->ID("Picture12");
    // Picture 1 already holds the default ID, so the new picture gets the first free suffix.
    EXPECT_EQ(Pictures().Add(12)->ID(), "Picture12_1");
    Pictures().Remove(12);
    Pictures().Add(2)->ID("Picture12_1");
    // Number 12 is free again, but pictures 1 and 2 now hold "Picture12" and "Picture12_1", so the
    // search goes on to _2.
    EXPECT_EQ(Pictures().Add(12)->ID(), "Picture12_2");
    // A copied picture whose ID is taken is numbered from its own ID.
    auto outside = std::make_shared<AGIPicture>();
    outside->ID("Picture12");
    outside->Description("copied");
    auto copy = Pictures().Add(40, outside);
    EXPECT_EQ(copy->ID(), "Picture12_3");
    EXPECT_EQ(copy->Description(), "copied");
    // The collection keeps its own copy. The picture passed in stays outside the game and can be
    // changed without touching number 40.
    EXPECT_NE(copy, outside);
    EXPECT_FALSE(outside->InGame());
}

TEST_F(CollectionsTest, IDAndDescriptionRules) {
    auto picture = Pictures().Add(5);
    Pictures().Add(6)->ID("Taken");
    EXPECT_EQ(CaughtError([&] { picture->ID(""); }).Number(), Lib(667));
    auto e = CaughtError([&] { picture->ID("Taken"); });
    EXPECT_EQ(e.Number(), Lib(623));
    EXPECT_EQ(e.Source(), "HALVEX.agiPicture");
    // Set by hand so that the ID change below has something to reset.
    State().ResourceIDsSet = true;
    // "taken" is accepted beside "Taken": IDs that differ only in case count as different.
    picture->ID("taken");
    EXPECT_EQ(picture->ID(), "taken");
    EXPECT_FALSE(State().ResourceIDsSet) << "a changed ID makes the compiler's ID tables stale";
    // Overlong text is cut without an error, an ID at 64 characters and a description at 1024, and
    // the property file gets the cut text.
    picture->ID(std::string(70, 'x'));
    EXPECT_EQ(picture->ID(), std::string(64, 'x'));
    EXPECT_EQ(game.Prop("Picture5", "ID"), std::string(64, 'x'));
    picture->Description(std::string(2000, 'd'));
    EXPECT_EQ(picture->Description().size(), 1024u);
    EXPECT_EQ(game.Prop("Picture5", "Description"), std::string(1024, 'd'));
}

TEST_F(CollectionsTest, RemoveEmptiesEntryAndSection) {
    Pictures().Add(3);
    auto picture = Pictures().Add(7);
    Pictures().Remove(7);
    EXPECT_FALSE(Pictures().Exists(7));
    // The caller's pointer outlives the removal, but the picture behind it is unloaded.
    EXPECT_FALSE(picture->Loaded());
    EXPECT_FALSE(game.HasSection("Picture7"));
    const Bytes dir = game.Read("PICDIR");
    // Picture 3 is the highest left, so entries 0 to 3 remain: 4 times 3 bytes.
    EXPECT_EQ(dir.size(), 12u) << "cut after the highest picture left";
    EXPECT_EQ(DirEntryAt(dir, 3), (Bytes{0, 0, 0}));
}

TEST_F(CollectionsTest, RenumberMovesEntrySectionAndDefaultID) {
    auto five = Pictures().Add(5);
    auto other = Pictures().Add(6);
    other->ID("Mine");
    five->Description("desc");
    // Kept for comparison: renumbering moves these three bytes to the new entry, so the picture
    // still points at the same record in the VOL file.
    const Bytes before = DirEntryAt(game.Read("PICDIR"), 5);
    Pictures().Renumber(5, 9);
    Pictures().Renumber(6, 8);
    EXPECT_EQ(five->ID(), "Picture9");
    // Only an ID that was still the default follows the number; one that was set by hand stays.
    EXPECT_EQ(other->ID(), "Mine");
    EXPECT_EQ(Pictures()[9], five);
    EXPECT_FALSE(game.HasSection("Picture5"));
    EXPECT_FALSE(game.HasSection("Picture6"));
    EXPECT_EQ(game.Prop("Picture9", "ID"), "Picture9");
    EXPECT_EQ(game.Prop("Picture9", "Description"), "desc");
    EXPECT_EQ(game.Prop("Picture8", "ID"), "Mine");
    const Bytes dir = game.Read("PICDIR");
    EXPECT_EQ(DirEntryAt(dir, 5), (Bytes{0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(DirEntryAt(dir, 9), before);
    auto order = Pictures().NewEnum();
    ASSERT_EQ(order.size(), 2u);
    // The picture now numbered 9 comes before number 8, so the enumeration follows the order of
    // adding and not the numbers.
    EXPECT_EQ(order[0], five);
    EXPECT_EQ(order[1], other);

    EXPECT_EQ(CaughtError([&] { Pictures().Renumber(9, 8); }).Number(), Lib(669));
    auto missing = CaughtError([&] { Pictures().Renumber(50, 51); });
    EXPECT_EQ(missing.Number(), Lib(670));
    // Renumber wraps the inner error: the caller sees 670, and the original number 617 survives
    // only in the description.
    EXPECT_EQ(missing.Description(), "Unhandled error in Renumber method(" +
                                         std::to_string(Lib(617)) + ":Invalid resource number)");
    // Renumbering to the same number is accepted and changes nothing, although that number is in
    // use.
    Pictures().Renumber(9, 9);
    EXPECT_EQ(Pictures().Count(), 2);
}

TEST_F(CollectionsTest, RenumberWithTheNewDefaultIDTaken) {
    Pictures().Add(1)->ID("Picture9");
    auto five = Pictures().Add(5);
    Pictures().Renumber(5, 9);
    // The old ID was the default, so it changes, but picture 1 holds "Picture9" and the suffix
    // rule of Add applies here too.
    EXPECT_EQ(five->ID(), "Picture9_1");
    // The section is named after the number, not the ID, so the two can differ.
    EXPECT_EQ(game.Prop("Picture9", "ID"), "Picture9_1");
}

// A DIR file that cannot be updated (its header puts the picture section past the end of the
// file) makes Remove and Renumber fail, and the picture stays where its DIR entry names it.
TEST(CollectionFailureTest, FailedDirUpdateKeepsTheResource) {
    // A version-3 game keeps its directories in one file, DQDIR, whose header gives the offsets of
    // the sections.
    test::CollectionsGame game(true, "DQ");
    game.WriteEmptyDirs(4);
    auto picture = State().Pictures->Add(2);
    picture->Description("kept");
    Bytes dir = game.Read("DQDIR");
    // Read low byte first, the two bytes make the offset 0x7FFF, or 32767.
    dir[4] = 0xFF;
    dir[5] = 0x7F;
    game.Write("DQDIR", dir);

    EXPECT_EQ(CaughtError([&] { State().Pictures->Remove(2); }).Number(), Lib(617));
    EXPECT_EQ(CaughtError([&] { State().Pictures->Renumber(2, 5); }).Number(), Lib(670));
    EXPECT_EQ(State().Pictures->Item(2), picture);
    EXPECT_FALSE(State().Pictures->Exists(5));
    EXPECT_EQ(picture->Number(), 2);
    EXPECT_EQ(game.Prop("Picture2", "ID"), "Picture2");
    EXPECT_EQ(game.Prop("Picture2", "Description"), "kept");
    EXPECT_FALSE(game.HasSection("Picture5"));
    // The failed calls must not leave a half-written directory either.
    EXPECT_EQ(game.Read("DQDIR"), dir);
}

TEST_F(CollectionsTest, LogicRenumberCarriesItsKeys) {
    auto logic = State().Logics->Add(5);
    State().Logics->Renumber(5, 0);
    EXPECT_EQ(logic->ID(), "Logic0");
    // Logics keep keys that pictures lack. They have to be in the section of the new number, as
    // the old section is deleted.
    EXPECT_EQ(game.Prop("Logic0", "IsRoom"), "False");
    EXPECT_EQ(game.Prop("Logic0", "CompCRC32"), "&HFFFFFFFF");
    EXPECT_FALSE(game.HasSection("Logic5"));
}

TEST_F(CollectionsTest, LoadersReadPropertiesOrLoadOnce) {
    game.Write("VOL.0", Record({0xF0, 0x01, 0xFF}));
    // Picture4 has no section yet, so its size of 3 has to come from the record. The loader writes
    // the properties it found and leaves the picture unloaded.
    ImplOf(Pictures()).LoadPicture(4, 0, 0);
    auto picture = Pictures()[4];
    EXPECT_EQ(picture->ID(), "Picture4");
    EXPECT_FALSE(picture->Loaded());
    EXPECT_EQ(game.Prop("Picture4", "ID"), "Picture4");
    EXPECT_EQ(game.Prop("Picture4", "Size"), "3");

    WriteGameSetting("Sound2", "ID", "Bell");
    WriteGameSetting("Sound2", "Description", "ring");
    WriteGameSetting("Sound2", "Size", "77");
    // The section already gives ID and size, so the record is not read. This test writes no VOL.3,
    // and reading offset 999 there would fail.
    ImplOf(*State().Sounds).LoadSound(2, 3, 999);
    auto sound = (*State().Sounds)[2];
    EXPECT_EQ(sound->ID(), "Bell");
    EXPECT_EQ(sound->Description(), "ring");
    EXPECT_EQ(sound->Size(), 77);
    EXPECT_EQ(sound->Volume(), 3);

    EXPECT_EQ(CaughtError([&] { ImplOf(Pictures()).LoadPicture(4, 0, 0); }).Number(), Lib(602));
    // A record without a signature reaches the caller as the load error itself.
    game.Write("VOL.1", {1, 2, 3, 4, 5, 6});
    auto e = CaughtError([&] { ImplOf(*State().Logics).LoadLogic(9, 1, 0); });
    EXPECT_EQ(e.Number(), Lib(506));
    // A logic that fails to load must not stay behind in the collection.
    EXPECT_FALSE(State().Logics->Exists(9));

    ImplOf(Pictures()).Clear();
    EXPECT_EQ(Pictures().Count(), 0);
    EXPECT_FALSE(picture->Loaded());
}

TEST_F(CollectionsTest, ResourceClassesFollowTheirBytes) {
    auto picture = std::make_shared<AGIPicture>();
    EXPECT_EQ(picture->ID(), "NewPicture");
    EXPECT_EQ(picture->AllData(), Bytes{0xFF});
    EXPECT_TRUE(picture->IsDirty());
    const std::string file = game.Path("pic.agp");
    picture->Export(file);
    // Outside a game, exporting names the picture after the file and clears the dirty mark.
    EXPECT_EQ(picture->ID(), "pic.agp");
    EXPECT_FALSE(picture->IsDirty());
    picture->InsertData(int64_t{0xF0}, 0);
    EXPECT_TRUE(picture->IsDirty()) << "Change marks a picture dirty";

    auto logic = std::make_shared<AGILogic>();
    // Without a position the byte goes to the end, where the check after Clear finds it.
    logic->InsertData(int64_t{5});
    EXPECT_FALSE(logic->IsDirty()) << "outside a game only the source text counts";
    logic->Clear();
    EXPECT_EQ(logic->AllData(), (Bytes{1, 0, 0, 0, 2, 0, 5})) << "bytes stay outside a game";
    EXPECT_EQ(logic->SourceText(), "return();\r\r[ messages");
    EXPECT_TRUE(logic->IsDirty());

    // Bytes of no known sound format, and too few to hold a format word (the read fails).
    const struct {
        // Two bytes make a format word. {0x05, 0x00, 0x01} gives the unknown format 5, reported by
        // the sound, while {0x08} ends too early and the resource beneath reports the failed read.
        Bytes Data;
        int Id;
        std::string Source;
    } badSounds[] = {{{0x05, 0x00, 0x01}, 598, "HALVEX.agiSound"},
                     {{0x08}, 513, "HALVEX.agiResource"}};
    for (const auto &c : badSounds) {
        auto sound = std::make_shared<AGISound>();
        sound->SetData(c.Data);
        const std::string bad = game.Path("bad.ags");
        sound->Export(bad);
        auto loaded = std::make_shared<AGISound>();
        // A new sound starts with its own default bytes; they are dropped first so that Load reads
        // the file named below.
        loaded->Unload();
        ImplOf(*loaded->Resource()).ResFile(bad);
        auto e = CaughtError([&] { loaded->Load(); });
        EXPECT_EQ(e.Number(), Lib(c.Id)) << c.Data.size() << " bytes";
        EXPECT_EQ(e.Source(), c.Source);
        EXPECT_FALSE(loaded->Loaded());
    }
}

} // namespace
} // namespace halvex
