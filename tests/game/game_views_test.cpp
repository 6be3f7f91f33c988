// Views of an open game: loading from the DIR entries, the collection's members, saving into the
// VOL files and the property file, import, and the ID rules inside a game.

#include <gtest/gtest.h>

#include "base/library_state.h"
#include "base/property_file.h"
#include "halvex/game.h"
#include "halvex/stringlist.h"
#include "support/test_support.h"
#include "views/view_impl.h"
#include "views/view_test_support.h"

namespace halvex {
namespace {

using test::BytesOf;
using test::RowsOf;

// Tests run on a copy of the sample game in temp. Some of them also change State(), which is
// shared by the whole process, and must put it back before TearDown() closes the game. temp is
// declared first so that it is destroyed last, after the game that uses its files.
class GameViewsTest : public ::testing::Test {
protected:
    void SetUp() override {
        HALVEX_COPY_GAME_OR_SKIP("demoquest", temp.path());
        game = std::make_unique<AGIGame>();
        Open();
    }
    void TearDown() override {
        // game is still null when SetUp() ends before creating it, and TearDown() runs even then.
        if (game && game->GameLoaded())
            game->CloseGame();
    }

    // Error 636 does not stop a test, because the game can still be used after it; a different
    // number does. After such a failure the ASSERT leaves the function before views is set.
    void Open() {
        try {
            game->OpenGameDIR(temp.dir());
        } catch (const AGIError &e) {
            ASSERT_EQ(e.Number(), LibErrorNumber(636)) << e.Description();
        }
        views = game->Views();
    }
    // Opens the game again through the property file it has now.
    void Reopen() {
        // The path has to be read while the game is open. View handles fetched earlier belong to
        // the closed game, so tests take new ones from views afterwards.
        const std::string file = game->GameFile();
        game->CloseGame();
        try {
            game->OpenGameMOX(file);
        } catch (const AGIError &e) {
            ASSERT_EQ(e.Number(), LibErrorNumber(636)) << e.Description();
        }
        views = game->Views();
    }

    static std::string Setting(const std::string &section, const std::string &key) {
        return ReadSettingString(State().GamePropList.get(), section, key, "<none>");
    }

    test::TempDir temp;
    std::unique_ptr<AGIGame> game;
    std::shared_ptr<AGIViews> views;
};

TEST_F(GameViewsTest, EveryViewOfTheGameIsThereAndDecodes) {
    // The count, the highest number and the gap at 4 are facts of the sample game; other tests
    // here rely on them too.
    EXPECT_EQ(views->Count(), 27);
    EXPECT_EQ(views->Max(), 224);
    EXPECT_TRUE(views->Exists(187));
    EXPECT_FALSE(views->Exists(4));
    HALVEX_EXPECT_AGI_ERROR(views->Item(4), LibErrorNumber(617));
    for (const auto &view : views->NewEnum()) {
        EXPECT_FALSE(view->Loaded());
        EXPECT_FALSE(view->IsDirty());
        EXPECT_TRUE(view->InGame());
        // A new property file has no IDs yet: each view got its default one and its size.
        const std::string section = "View" + std::to_string(view->Number());
        EXPECT_EQ(view->ID(), section);
        // The size is compared before Load(), so it must be known without the view's bytes being
        // in memory.
        EXPECT_EQ(Setting(section, "Size"), std::to_string(view->Size()));
        view->Load();
        EXPECT_GT(view->Loops()->Count(), 0) << section;
        EXPECT_FALSE(view->IsDirty());
        view->Unload();
    }
}

TEST_F(GameViewsTest, AddPicksAFreeIDAndStoresTheViewAtOnce) {
    HALVEX_EXPECT_AGI_ERROR(views->Add(0), LibErrorNumber(602));
    EXPECT_EQ(views->Count(), 27);

    // Views 0 and 1 occupy "View13" and "View13_1", so the view added at 13 has to try two taken
    // names before it gets "View13_2".
    views->Item(0)->ID("View13");
    views->Item(1)->ID("View13_1");
    HALVEX_EXPECT_AGI_ERROR(views->Item(2)->ID("View13"), LibErrorNumber(623));
    // View IDs are compared with regard to case, unlike sound IDs, where "BELL" clashes with
    // "Bell".
    views->Item(2)->ID("VIEW13"); // differs only in case
    EXPECT_EQ(views->Item(2)->ID(), "VIEW13");

    auto added = views->Add(13);
    EXPECT_EQ(added->ID(), "View13_2");
    auto source = std::make_shared<AGIView>();
    source->ID("View13");
    source->Loops()->Item(0)->Cels()->Item(0)->CelData(0, 0, agYellow);
    auto copy = views->Add(14, source);
    // Plain "View14" is free at this point, yet the copy gets a suffix: once the source's ID is
    // found taken, numbering starts at _1.
    EXPECT_EQ(copy->ID(), "View14_1")
        << "a taken ID of the copied view is numbered by the new number";
    EXPECT_FALSE(copy->IsDirty());
    EXPECT_GE(copy->Volume(), 0);
    EXPECT_EQ(Setting("View14", "ID"), "View14_1");
    // 13 and 14 lie below the highest number, so Max() stays; 250 raises it.
    EXPECT_EQ(views->Max(), 224);
    views->Add(250);
    EXPECT_EQ(views->Max(), 250);

    Reopen();
    auto reread = views->Item(14);
    reread->Load();
    // RowsOf() gives one string for each pixel row with a hex digit for each pixel. The new view's
    // cel is a single pixel, so yellow, colour 14, reads as one row "E".
    EXPECT_EQ(RowsOf(*reread->Loops()->Item(0)->Cels()->Item(0)), (std::vector<std::string>{"E"}));
    EXPECT_EQ(reread->ID(), "View14_1");
}

TEST_F(GameViewsTest, SaveStoresEditedLoopsAndTheirSize) {
    auto view = views->Item(11);
    view->Load();
    auto cel = view->Loops()->Item(0)->Cels()->Item(0);
    cel->CelData(0, 0, agLtMagenta);
    const auto rows = RowsOf(*cel);
    view->Description("a walker");
    // The description reaches the property list without Save(), while the changed pixel is stored
    // by the Save() that follows.
    EXPECT_EQ(Setting("View11", "Description"), "a walker") << "written at once";
    view->Save();
    EXPECT_FALSE(view->IsDirty());
    EXPECT_EQ(Setting("View11", "Size"), std::to_string(view->Size()));
    // Taken after Save() and compared after the reopen, so the match covers the write to the files
    // and the read back.
    const auto bytes = BytesOf(*view);

    Reopen();
    auto reread = views->Item(11);
    reread->Load();
    EXPECT_EQ(BytesOf(*reread), bytes);
    EXPECT_EQ(RowsOf(*reread->Loops()->Item(0)->Cels()->Item(0)), rows);
}

TEST_F(GameViewsTest, PropertiesOfAnUnloadedViewAreSavedBeforeItNeedsTheBytes) {
    auto view = views->Item(3);
    // The implementation is set directly, so nothing is written to the property list yet and the
    // "Quiet" found below can only come from Save().
    ImplOf(*view).SetPropsDirty(true);
    EXPECT_TRUE(view->IsDirty()) << "dirty properties count inside a game";
    ImplOf(*view).SetID("Quiet");
    // Save() writes the properties first and then fails with 563 because the view's bytes are not
    // loaded. The error does not undo the first part: the ID is stored and the dirty mark is gone.
    HALVEX_EXPECT_AGI_ERROR(view->Save(), LibErrorNumber(563));
    EXPECT_EQ(Setting("View3", "ID"), "Quiet");
    EXPECT_FALSE(view->IsDirty());
}

TEST_F(GameViewsTest, ImportKeepsTheIDOfAGameViewAndStoresItsBytes) {
    AGIView own;
    own.Loops()->Item(0)->Cels()->Item(0)->CelData(0, 0, agGreen);
    const std::string file = temp.dir() + "green.agv";
    own.Export(file);

    auto view = views->Item(6);
    view->ID("Door");
    // Importing into a view of a game stores the bytes at once, so no Save() follows and the view
    // is clean. The ID stays "Door" and is not taken from the file name.
    view->Import(file);
    EXPECT_EQ(view->ID(), "Door");
    EXPECT_FALSE(view->IsDirty());
    EXPECT_EQ(Setting("View6", "Size"), "15");
    Reopen();
    auto reread = views->Item(6);
    EXPECT_EQ(reread->ID(), "Door");
    EXPECT_EQ(reread->Size(), 15) << "the stored size is known before the bytes are loaded";
    reread->Load();
    EXPECT_EQ(RowsOf(*reread->Loops()->Item(0)->Cels()->Item(0)), (std::vector<std::string>{"2"}));
}

TEST_F(GameViewsTest, ExportOfAGameViewKeepsItsIDAndFlags) {
    auto view = views->Item(20);
    // Export needs the bytes in memory; an unloaded view is refused with 563 and not loaded on
    // demand.
    HALVEX_EXPECT_AGI_ERROR(view->Export(temp.dir() + "v20.agv"), LibErrorNumber(563));
    view->Load();
    view->Loops()->Item(0)->Cels()->Item(0)->CelData(0, 0, agWhite);
    view->Export(temp.dir() + "v20.agv");
    EXPECT_EQ(view->ID(), "View20");
    // Exporting is not saving: the changed pixel is in the exported file but not yet in the VOL
    // files, so the view stays dirty.
    EXPECT_TRUE(view->IsDirty());
    EXPECT_EQ(test::ReadFileBytes(temp.path() / "v20.agv"), BytesOf(*view));
}

TEST_F(GameViewsTest, AFailedStoreOfImportedBytesIsRaised) {
    AGIView own;
    const std::string file = temp.dir() + "plain.agv";
    own.Export(file);
    auto view = views->Item(6);
    const std::string gameDir = State().GameDir;
    // Pointing the shared directory at a folder that does not exist makes the store fail while the
    // import file itself remains readable. It is restored before TearDown() closes the game.
    State().GameDir = temp.dir() + "missing/";
    EXPECT_THROW(view->Import(file), AGIError);
    State().GameDir = gameDir;
    // After the failed store the view must not go on showing imported bytes that the game does not
    // hold.
    EXPECT_FALSE(view->Loaded());
}

TEST_F(GameViewsTest, AFailedReadLeavesTheViewUnloadedAndRaisesTheReadError) {
    auto view = views->Item(11);
    const std::string gameDir = State().GameDir;
    State().GameDir = temp.dir() + "missing/";
    try {
        view->Load();
        ADD_FAILURE() << "no error";
    } catch (const AGIError &e) {
        // The error has to pass through Load() unchanged, so its source is not the view's own
        // name, and the library's last error number must agree with it.
        EXPECT_NE(e.Source(), "Halvex.agiView") << "the reader's own error: " << e.Description();
        EXPECT_EQ(State().LastErrNumber, e.Number());
    }
    State().GameDir = gameDir;
    EXPECT_FALSE(view->Loaded());
    EXPECT_FALSE(view->IsDirty());
    HALVEX_EXPECT_AGI_ERROR(view->Loops(), LibErrorNumber(563));
    // A failed read leaves nothing behind that blocks a second try: with the directory restored,
    // the same view object loads.
    view->Load();
    EXPECT_GT(view->Loops()->Count(), 0);
}

TEST_F(GameViewsTest, AFailedAddIsReportedAs649) {
    const std::string gameDir = State().GameDir;
    State().GameDir = temp.dir() + "missing/";
    try {
        views->Add(30);
        ADD_FAILURE() << "no error";
    } catch (const AGIError &e) {
        EXPECT_EQ(e.Number(), LibErrorNumber(649));
        // rfind() with position 0 matches at the start only, so this is a prefix test; the rest of
        // the text depends on the inner error.
        EXPECT_EQ(e.Description().rfind("Unhandled error in Views.Add method(", 0), 0u)
            << e.Description();
    }
    State().GameDir = gameDir;
}

TEST_F(GameViewsTest, RemoveAndRenumber) {
    HALVEX_EXPECT_AGI_ERROR(views->Remove(4), LibErrorNumber(617));
    auto removed = views->Item(224);
    views->Remove(224);
    EXPECT_FALSE(views->Exists(224));
    // The handle was taken before the removal, so the caller still owns the view object, which
    // Remove() must have unloaded.
    EXPECT_FALSE(removed->Loaded());
    EXPECT_EQ(views->Max(), 223);

    // View 5 is not in the game, as the renumber failure test below also finds, so equal numbers
    // are accepted without the view having to exist.
    views->Renumber(5, 5);
    HALVEX_EXPECT_AGI_ERROR(views->Renumber(0, 1), LibErrorNumber(669));
    views->Renumber(1, 9);
    EXPECT_EQ(views->Item(9)->ID(), "View9");
    // The enumeration is not sorted by number: the renumbered view 9 comes last although higher
    // numbers, such as 223, are in use.
    EXPECT_EQ(views->NewEnum().back(), views->Item(9));
    views->Item(2)->ID("Hero");
    // An ID that is not the default stays with the view, whereas "View1" became "View9" above.
    views->Renumber(2, 10);
    EXPECT_EQ(views->Item(10)->ID(), "Hero");
    EXPECT_EQ(Setting("View10", "ID"), "Hero");

    Reopen();
    EXPECT_FALSE(views->Exists(1));
    EXPECT_FALSE(views->Exists(224));
    EXPECT_EQ(views->Item(10)->ID(), "Hero");
    // Loading after the reopen checks that the directory entry moved to 10 still leads to the
    // view's data.
    views->Item(10)->Load();
    EXPECT_GT(views->Item(10)->Loops()->Count(), 0);
}

TEST_F(GameViewsTest, IDsAreCutBeforeTheyAreCompared) {
    const std::string stored(64, 'a');
    views->Item(0)->ID(stored);
    // IDs are cut to 64 characters. The 70 letters become the same 64 that view 0 already has, so
    // the clash shows only if the cut comes before the comparison.
    std::string tooLong(70, 'a');
    HALVEX_EXPECT_AGI_ERROR(views->Item(2)->ID(tooLong), LibErrorNumber(623));
    EXPECT_EQ(tooLong, stored) << "the caller's variable holds the value that was compared";
    EXPECT_EQ(views->Item(2)->ID(), "View2");
}

TEST_F(GameViewsTest, RenumberNumbersATakenDefaultIDAndWrapsItsFailures) {
    views->Item(3)->ID("View30");
    // The default ID for number 30 is held by view 3, so the renumbered view gets the suffix _1
    // and the renumbering itself still succeeds.
    views->Renumber(0, 30);
    EXPECT_EQ(views->Item(30)->ID(), "View30_1");
    EXPECT_EQ(Setting("View30", "ID"), "View30_1");
    EXPECT_EQ(Setting("View0", "ID"), "<none>");

    try {
        // View 4 does not exist. The inner 617 is wrapped as 670, and its number and text are kept
        // inside the description.
        views->Renumber(4, 5);
        ADD_FAILURE() << "no error";
    } catch (const AGIError &e) {
        EXPECT_EQ(e.Number(), LibErrorNumber(670));
        EXPECT_EQ(e.Description(), "Unhandled error in Renumber method(" +
                                       std::to_string(LibErrorNumber(617)) +
                                       ":Invalid resource number)");
        EXPECT_EQ(e.Source(), "agiViews");
    }
    EXPECT_FALSE(views->Exists(5));
}

TEST(GameViewsV3Test, CompressedViewsDecodeLikeTheirVersion2Originals) {
    test::TempDir temp;
    HALVEX_COPY_GAME_OR_SKIP("demoquest-v3", temp.path());
    // The version 2 game supplies the expected bytes by view number. The version 3 views must
    // match them exactly once loaded, so unpacking is checked against independent data.
    const auto originals = test::SampleRecords("demoquest", "VIEWDIR");
    AGIGame game;
    try {
        game.OpenGameDIR(temp.dir());
    } catch (const AGIError &e) {
        ASSERT_EQ(e.Number(), LibErrorNumber(636)) << e.Description();
    }
    auto views = game.Views();
    EXPECT_EQ(views->Count(), static_cast<int32_t>(originals.size()));
    for (const auto &[number, bytes] : originals) {
        auto view = views->Item(static_cast<uint8_t>(number));
        view->Load();
        EXPECT_EQ(BytesOf(*view), bytes) << "view " << number;
        EXPECT_GT(view->Loops()->Count(), 0);
    }
    // Closed while temp still exists; the directory is removed when the test's locals are
    // destroyed.
    game.CloseGame();
}

} // namespace
} // namespace halvex
