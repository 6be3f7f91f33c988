// Sounds of an open game: the collection's members, the property keys, saving into the VOL
// files, import and export inside a game, and the ID rules.

#include <gtest/gtest.h>

#include "base/library_state.h"
#include "base/property_file.h"
#include "halvex/game.h"
#include "halvex/sound.h"
#include "support/test_support.h"

namespace halvex {
namespace {

using Bytes = std::vector<uint8_t>;

// The array is resized to Size(), so two sounds are compared over the bytes that count towards the
// resource, whatever length AllData() returns.
Bytes BytesOf(AGISound &sound) {
    auto bytes = sound.AllData();
    bytes.resize(static_cast<size_t>(sound.Size()));
    return bytes;
}

// Each test works on its own copy of the sample game, so it may change the VOL and property files
// freely. The member order matters: destruction runs backwards, so the collection and the game go
// before the directory that holds their files.
class GameSoundsTest : public ::testing::Test {
protected:
    void SetUp() override {
        HALVEX_COPY_GAME_OR_SKIP("demoquest", temp.path());
        game = std::make_unique<AGIGame>();
        Open([&] { game->OpenGameDIR(temp.dir()); });
    }
    void TearDown() override {
        // TearDown() also runs when SetUp() ended before the game was created, so the pointer is
        // tested first.
        if (game && game->GameLoaded())
            game->CloseGame();
    }
    // Error 636 is accepted and the game is used as opened; another AGIError number fails the
    // test. A failed ASSERT returns before sounds is set, which then keeps its earlier value.
    template <class F> void Open(F &&open) {
        try {
            open();
        } catch (const AGIError &e) {
            ASSERT_EQ(e.Number(), LibErrorNumber(636)) << e.Description();
        }
        sounds = game->Sounds();
    }
    void Reopen() {
        // The path is taken before CloseGame(), while the game is still open. Open() then fetches
        // the collection again, so tests look their sounds up afresh instead of using handles from
        // before the close.
        const std::string file = game->GameFile();
        game->CloseGame();
        Open([&] { game->OpenGameMOX(file); });
    }
    static std::string Setting(const std::string &section, const std::string &key) {
        return ReadSettingString(State().GamePropList.get(), section, key, "<none>");
    }
    static void Write(const std::string &section, const std::string &key,
                      const std::string &value) {
        WriteGameSetting(section, key, value);
    }
    // Needs a game with at least one sound, because front() of an empty list is undefined.
    uint8_t First() const { return sounds->NewEnum().front()->Number(); }

    test::TempDir temp;
    std::unique_ptr<AGIGame> game;
    std::shared_ptr<AGISounds> sounds;
};

TEST_F(GameSoundsTest, SoundsOfTheGameLoadWithTheirKeys) {
    ASSERT_GT(sounds->Count(), 0);
    for (const auto &sound : sounds->NewEnum()) {
        EXPECT_FALSE(sound->Loaded());
        EXPECT_EQ(sound->ID(), "Sound" + std::to_string(sound->Number()));
        sound->Load();
        EXPECT_EQ(sound->SndFormat(), 1);
        EXPECT_EQ(sound->TPQN(), 4) << "a missing TPQN key reads as 0 and is clamped";
        EXPECT_FALSE(sound->IsDirty());
        EXPECT_EQ(Setting("Sound" + std::to_string(sound->Number()), "Inst0"), "80");
        sound->Unload();
    }
    HALVEX_EXPECT_AGI_ERROR(sounds->Item(250), LibErrorNumber(617));
}

// The keys go into the property list before the sound is first loaded, since Load() is expected to
// pick them up.
TEST_F(GameSoundsTest, TrackKeysAreReadAndAnInstrumentOutOfRangeTakesTheDefault) {
    const uint8_t n = First();
    const std::string section = "Sound" + std::to_string(n);
    Write(section, "Inst0", "200");
    Write(section, "Inst1", "12");
    Write(section, "Mute2", "True");
    Write(section, "Visible3", "False");
    Write(section, "Key", "9");
    Write(section, "TPQN", "22");
    auto sound = sounds->Item(n);
    sound->Load();
    // 200 is rejected in favour of the default 80, while 12 on the next track is taken as written.
    EXPECT_EQ(sound->Track(0)->Instrument(), 80);
    EXPECT_EQ(sound->Track(1)->Instrument(), 12);
    EXPECT_TRUE(sound->Track(2)->Muted());
    EXPECT_FALSE(sound->Track(3)->Visible());
    // Key 9 falls back to 0 and TPQN 22 becomes 20; neither correction may leave the sound dirty.
    EXPECT_EQ(sound->Key(), 0);
    EXPECT_EQ(sound->TPQN(), 20);
    EXPECT_FALSE(sound->IsDirty());
}

TEST_F(GameSoundsTest, SaveWritesTheKeysAndTheEditedBytes) {
    const uint8_t n = First();
    const std::string section = "Sound" + std::to_string(n);
    auto sound = sounds->Item(n);
    sound->Load();
    sound->Key(-2);
    sound->TPQN(32);
    sound->Track(1)->Instrument(5);
    sound->Track(3)->Muted(true);
    // This edit changes the sound's bytes, whereas the four before it are checked as property
    // keys. Save() has to store both kinds.
    sound->Track(0)->Notes()->Add(100, 20, 3);
    sound->Save();
    EXPECT_FALSE(sound->IsDirty());
    EXPECT_EQ(Setting(section, "Key"), "-2");
    EXPECT_EQ(Setting(section, "TPQN"), "32");
    EXPECT_EQ(Setting(section, "Inst1"), "5");
    EXPECT_EQ(Setting(section, "Mute3"), "True");
    EXPECT_EQ(Setting(section, "Size"), std::to_string(sound->Size()));
    const Bytes bytes = BytesOf(*sound);

    Reopen();
    auto reread = sounds->Item(n);
    reread->Load();
    EXPECT_EQ(BytesOf(*reread), bytes);
    EXPECT_EQ(reread->Track(1)->Instrument(), 5);
    EXPECT_TRUE(reread->Track(3)->Muted());
    EXPECT_EQ(reread->Key(), -2);
    EXPECT_EQ(reread->TPQN(), 32);
}

TEST_F(GameSoundsTest, IDsAreUniqueWithoutRegardToCase) {
    const auto all = sounds->NewEnum();
    ASSERT_GE(all.size(), 2u);
    all[0]->ID("Bell");
    HALVEX_EXPECT_AGI_ERROR(all[1]->ID("BELL"), LibErrorNumber(623));
    // A sound may change the letter case of its own ID. The comparison has to leave out the sound
    // itself, or "BELL" would clash with its own "Bell".
    all[0]->ID("BELL");
    EXPECT_EQ(all[0]->ID(), "BELL");
    EXPECT_EQ(Setting("Sound" + std::to_string(all[0]->Number()), "ID"), "BELL");
    HALVEX_EXPECT_AGI_ERROR(all[0]->ID(""), LibErrorNumber(667));
}

TEST_F(GameSoundsTest, AddRemoveAndRenumber) {
    EXPECT_GT(sounds->Max(), 0);
    auto added = sounds->Add(200);
    EXPECT_EQ(added->ID(), "Sound200");
    EXPECT_FALSE(added->IsDirty());
    EXPECT_GE(added->Volume(), 0);
    HALVEX_EXPECT_AGI_ERROR(sounds->Add(200), LibErrorNumber(602));
    EXPECT_EQ(sounds->Max(), 200);

    auto source = std::make_shared<AGISound>();
    // The ID is chosen to clash with sound 200, so the copy at 201 becomes "Sound200_1": the
    // source's ID with a suffix, not a name built from 201.
    source->ID("Sound200");
    source->Track(0)->Notes()->Add(300, 10, 1);
    auto copy = sounds->Add(201, source);
    EXPECT_EQ(copy->ID(), "Sound200_1");
    EXPECT_EQ(copy->Track(0)->Notes()->Count(), 1);

    // Sound 200 still has its default ID, so the ID follows the number and the old property
    // section disappears.
    sounds->Renumber(200, 210);
    EXPECT_FALSE(sounds->Exists(200));
    EXPECT_EQ(sounds->Item(210)->ID(), "Sound210");
    EXPECT_EQ(sounds->NewEnum().back()->Number(), 210);
    EXPECT_EQ(Setting("Sound200", "ID"), "<none>");
    EXPECT_EQ(Setting("Sound210", "Inst0"), "80");
    sounds->Renumber(201, 211);
    EXPECT_EQ(sounds->Item(211)->ID(), "Sound200_1") << "an ID of its own stays";
    sounds->Renumber(4, 4);
    // A taken target is raised directly as 669. A missing source, just below, arrives as 670 with
    // the inner 617 named in the description.
    HALVEX_EXPECT_AGI_ERROR(sounds->Renumber(210, 211), LibErrorNumber(669));
    try {
        sounds->Renumber(150, 151);
        ADD_FAILURE();
    } catch (const AGIError &e) {
        EXPECT_EQ(e.Number(), LibErrorNumber(670));
        EXPECT_NE(e.Description().find(std::to_string(LibErrorNumber(617))), std::string::npos);
    }

    sounds->Remove(210);
    EXPECT_FALSE(sounds->Exists(210));
    EXPECT_EQ(Setting("Sound210", "ID"), "<none>");
    HALVEX_EXPECT_AGI_ERROR(sounds->Remove(210), LibErrorNumber(617));

    Reopen();
    EXPECT_FALSE(sounds->Exists(210));
    // Finding 211 after the reopen shows that the renumbering reached the files and not just the
    // collection in memory.
    EXPECT_TRUE(sounds->Exists(211));
}

TEST_F(GameSoundsTest, RenumberOfAnUnloadedSoundKeepsItsKeys) {
    const uint8_t n = First();
    const std::string section = "Sound" + std::to_string(n);
    Write(section, "Inst1", "12");
    Write(section, "Mute2", "True");
    Write(section, "TPQN", "40");
    Write(section, "Key", "-3");
    // The sound is not loaded here, so the keys have to move to the new section as they stand;
    // writing defaults for the unloaded tracks would lose 12, True, 40 and -3.
    sounds->Renumber(n, 220);
    EXPECT_FALSE(sounds->Item(220)->Loaded());
    EXPECT_EQ(Setting("Sound220", "Inst1"), "12");
    EXPECT_EQ(Setting("Sound220", "Mute2"), "True");
    EXPECT_EQ(Setting("Sound220", "TPQN"), "40");
    EXPECT_EQ(Setting("Sound220", "Key"), "-3");
    EXPECT_EQ(Setting(section, "ID"), "<none>");
}

TEST_F(GameSoundsTest, ExportAndImportInsideTheGame) {
    const uint8_t n = First();
    auto sound = sounds->Item(n);
    sound->Load();
    const std::string id = sound->ID();
    sound->Track(0)->Notes()->Add(100, 20, 3);
    sound->Export(temp.dir() + "tune.ass", sfScript, true);
    EXPECT_EQ(sound->ID(), id);
    EXPECT_TRUE(sound->IsDirty()) << "the VOL files do not hold the edit yet";
    sound->Export(temp.dir() + "tune.snd");
    EXPECT_TRUE(sound->IsDirty());
    // Captured for both imports below: the binary and the script export must lead back to the same
    // bytes.
    const Bytes edited = BytesOf(*sound);
    sound->Save();

    auto other = sounds->NewEnum().back();
    // If this were the edited sound itself, the comparisons below would prove nothing.
    ASSERT_NE(other->Number(), n);
    other->Load();
    other->Import(temp.dir() + "tune.snd");
    EXPECT_EQ(other->ID(), "Sound" + std::to_string(other->Number()));
    EXPECT_EQ(BytesOf(*other), edited);
    other->Import(temp.dir() + "tune.ass");
    EXPECT_EQ(BytesOf(*other), edited);
    EXPECT_EQ(other->ID(), "Sound" + std::to_string(other->Number()));
}

} // namespace
} // namespace halvex
