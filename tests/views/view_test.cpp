// The view object outside a game: its identity, flags, lazy decoding, clearing, copying, and
// files of its own.

#include <gtest/gtest.h>

#include "base/library_state.h"
#include "support/test_support.h"
#include "views/view_impl.h"
#include "views/view_test_support.h"

namespace halvex {
namespace {

using test::BytesOf;
using test::Rows;
using test::RowsOf;
using test::ViewOf;
using Bytes = std::vector<uint8_t>;

// Tests a view used without an open game. Most cases build a view from bytes with ViewOf, often
// from those of MirroredView, act on it and then compare bytes, pixel rows or the dirty flag.
// Reading Loops decodes the resource bytes into loops and cels, and Save encodes edited loops back
// into bytes, so many cases call Loops first to reach the decoded state before the step under
// test. kDefault is what the resource of a cleared view must hold.
const Bytes kDefault = {1, 1, 1, 0, 0, 7, 0, 1, 3, 0, 1, 1, 0, 0};

// Two loops paired as a mirror, loop 0 holding cels "12" and "345", and a description.
Bytes MirroredView() {
    AGIView view;
    auto loops = view.Loops();
    // A new view already has loop 0, so this adds loop 1, which SetMirror below makes the mirror
    // of loop 0.
    loops->Add();
    auto cels = loops->Item(0)->Cels();
    // Cel 0 comes with the new loop and is one pixel wide, so it is widened to hold the two digits
    // of "12".
    cels->Item(0)->Width(2);
    cels->Item(0)->AllCelData(Rows({"12"}));
    cels->Add(1, 3, 1)->AllCelData(Rows({"345"}));
    view.SetMirror(1, 0);
    view.ViewDescription("about");
    // Encodes the edits into the resource, which is where BytesOf reads, so the returned bytes
    // carry the mirror pair and the description.
    view.Save();
    return BytesOf(view);
}

class ViewTest : public ::testing::Test {
protected:
    void SetUp() override { InitLibraryGlobals(); }
    test::TempDir temp;
};

TEST_F(ViewTest, NewViewHoldsTheDefaultViewAndIsDirtyUntilDecoded) {
    AGIView view;
    EXPECT_EQ(view.ID(), "NewView");
    EXPECT_EQ(view.Description(), "");
    EXPECT_EQ(view.ViewDescription(), "");
    EXPECT_TRUE(view.Loaded());
    EXPECT_FALSE(view.InGame());
    EXPECT_EQ(view.ResType(), rtView);
    EXPECT_TRUE(view.IsDirty());
    // A new view counts as dirty because its loops are not decoded yet; this first read of Loops
    // decodes them and clears the flag.
    EXPECT_EQ(view.Loops()->Count(), 1);
    EXPECT_FALSE(view.IsDirty());
}

TEST_F(ViewTest, ResourceIsTheViewsOwnBufferForItsWholeLife) {
    AGIView view;
    auto resource = view.Resource();
    view.Clear();
    view.Unload();
    // The file does not exist, so the import throws; even then the view must keep the same buffer
    // object, not just an equal one.
    EXPECT_THROW(view.Import(temp.dir() + "none.agv"), AGIError);
    EXPECT_EQ(view.Resource(), resource);
}

TEST_F(ViewTest, ClearWorksOnEveryLoadedView) {
    struct Case {
        const char *what;
        std::function<std::shared_ptr<AGIView>()> make;
    };
    // Each case brings the loop list into another state before Clear: not decoded, decoded with a
    // mirror pair, decoded but empty, a loop with no cels, and already cleared. The calls to Loops
    // in the lambdas matter, since without them the bytes would still be undecoded.
    const Case cases[] = {
        {"new", [] { return std::make_shared<AGIView>(); }},
        {"decoded with mirrors",
         [] {
             auto v = ViewOf(MirroredView());
             v->Loops();
             return v;
         }},
        {"without loops",
         [] {
             auto v = ViewOf({0});
             v->Loops();
             return v;
         }},
        {"loop 0 without cels",
         [] {
             auto v = ViewOf({1, 1, 1, 0, 0, 7, 0, 0});
             v->Loops();
             return v;
         }},
        {"cleared before",
         [] {
             auto v = std::make_shared<AGIView>();
             v->Clear();
             return v;
         }},
    };
    for (const auto &c : cases) {
        auto view = c.make();
        view->Clear();
        EXPECT_TRUE(view->IsDirty()) << c.what;
        EXPECT_EQ(BytesOf(*view), kDefault) << c.what;
        EXPECT_EQ(view->ViewDescription(), "") << c.what;
        auto loops = view->Loops();
        ASSERT_EQ(loops->Count(), 1) << c.what;
        EXPECT_EQ(loops->Item(0)->Cels()->Count(), 1) << c.what;
    }
    AGIView unloaded;
    unloaded.Unload();
    HALVEX_EXPECT_AGI_ERROR(unloaded.Clear(), LibErrorNumber(563));
}

TEST_F(ViewTest, ClearLeavesOnlyLoop0InTheLoopsReadBefore) {
    auto view = ViewOf(MirroredView());
    auto old = view->Loops();
    // The pair is split first, so loop 1 no longer depends on loop 0 when Clear drops it and the
    // old list falls from two loops to one.
    old->Item(1)->UnMirror();
    view->Clear();
    ASSERT_EQ(old->Count(), 1);
    auto cels = old->Item(0)->Cels();
    // Clear resets cel 0 in place to a single pixel of colour 0, but does not shorten the cel
    // list.
    EXPECT_EQ(RowsOf(*cels->Item(0)), (std::vector<std::string>{"0"}));
    EXPECT_EQ(RowsOf(*cels->Item(1)), (std::vector<std::string>{"345"})) << "left as it was";
    // After Clear the view hands out a new list, so a holder of the old one must call Loops again
    // to see the view's loops.
    EXPECT_NE(view->Loops(), old);
}

TEST_F(ViewTest, IDRules) {
    AGIView view;
    HALVEX_EXPECT_AGI_ERROR(view.ID(""), LibErrorNumber(667));
    std::string longID(70, 'a');
    State().ResourceIDsSet = true;
    // The 70 letters are cut to 64, and the cut text is written back into longID. A changed ID
    // also resets ResourceIDsSet.
    view.ID(longID);
    EXPECT_EQ(view.ID(), std::string(64, 'a'));
    EXPECT_EQ(longID, std::string(64, 'a')) << "the caller's variable gets the stored value";
    EXPECT_FALSE(State().ResourceIDsSet);
    // Set again by hand, because the rename above cleared it; the next call passes the 64 letters
    // already stored.
    State().ResourceIDsSet = true;
    view.ID(std::string(64, 'a'));
    EXPECT_TRUE(State().ResourceIDsSet) << "an unchanged ID leaves the compiler's tables alone";

    view.Description(std::string(2000, 'd'));
    EXPECT_EQ(view.Description().size(), 1024u);
}

TEST_F(ViewTest, ViewDescriptionNeedsTheBytesOnlyToBeRead) {
    AGIView view;
    view.Loops();
    view.Unload();
    // Setting the description works on an unloaded view and marks it dirty, while reading it back
    // or reading the loops fails with 563.
    view.ViewDescription("text");
    EXPECT_TRUE(view.IsDirty());
    HALVEX_EXPECT_AGI_ERROR(view.ViewDescription(), LibErrorNumber(563));
    HALVEX_EXPECT_AGI_ERROR(view.Loops(), LibErrorNumber(563));
}

TEST_F(ViewTest, LoadDecodesAgainAndDropsEdits) {
    auto view = ViewOf(MirroredView());
    // Row "12" becomes "F2" in the decoded cel only. Load then decodes the resource bytes again,
    // which still say "12" because nothing was saved.
    view->Loops()->Item(0)->Cels()->Item(0)->CelData(0, 0, agWhite);
    EXPECT_TRUE(view->IsDirty());
    view->Load();
    EXPECT_FALSE(view->IsDirty());
    EXPECT_EQ(RowsOf(*view->Loops()->Item(0)->Cels()->Item(0)), (std::vector<std::string>{"12"}));
    EXPECT_EQ(view->ViewDescription(), "about");
}

TEST_F(ViewTest, SaveOfAViewOfItsOwnEncodesWithoutWritingAFile) {
    auto view = std::make_shared<AGIView>();
    view->Loops()->Item(0)->Cels()->Item(0)->CelData(0, 0, agRed);
    view->Save();
    EXPECT_FALSE(view->IsDirty());
    EXPECT_EQ(view->ResFile(), "");
    // These are the bytes of kDefault with 0x41, the run for the red pixel, inserted at index 13
    // before the closing 0.
    EXPECT_EQ(BytesOf(*view), (Bytes{1, 1, 1, 0, 0, 7, 0, 1, 3, 0, 1, 1, 0, 0x41, 0}));
}

TEST_F(ViewTest, BytesChangedThroughTheResourceAreDecodedAndKept) {
    auto view = ViewOf(kDefault);
    view->Loops();
    EXPECT_FALSE(view->IsDirty());
    view->InsertData(Bytes{0x71}, 13); // the one row becomes a run of colour 7
    EXPECT_TRUE(view->IsDirty());
    // Now a byte edit and a description edit are both pending. Save has to decode the changed
    // bytes before it encodes; writing out the loops decoded earlier would lose colour 7.
    view->ViewDescription("kept");
    view->Save();
    EXPECT_EQ(RowsOf(*view->Loops()->Item(0)->Cels()->Item(0)), (std::vector<std::string>{"7"}));
    EXPECT_EQ(view->ViewDescription(), "kept");
    // Overwrites the 0x71 inserted above, so the pixel goes from colour 7 to 2. The next read of
    // Loops picks this up and leaves the view not dirty.
    view->Data(13, 0x21);
    EXPECT_EQ(RowsOf(*view->Loops()->Item(0)->Cels()->Item(0)), (std::vector<std::string>{"2"}));
    EXPECT_FALSE(view->IsDirty());
}

TEST_F(ViewTest, BytesThatNoLongerDecodeCannotBeSaved) {
    auto view = ViewOf(kDefault);
    view->Loops();
    view->Data(2, 0); // no loops
    // The loops decoded earlier are still valid, but Save must not write them over the changed
    // bytes; it decodes those first and stops with 632.
    HALVEX_EXPECT_AGI_ERROR(view->Save(), LibErrorNumber(632));
    EXPECT_EQ(view->Data(2), 0) << "the bytes stay as they are";
}

TEST_F(ViewTest, ExportAndImportNameAViewOfItsOwnAfterItsFile) {
    const std::string file = temp.dir() + "walker.agv";
    auto view = ViewOf(MirroredView());
    view->Loops()->Item(0)->Cels()->Item(0)->CelData(0, 0, agWhite);
    view->Export(file, false);
    EXPECT_EQ(view->ID(), "walker.agv");
    EXPECT_EQ(view->ResFile(), file);
    EXPECT_TRUE(view->IsDirty()) << "ResetDirty False keeps the flag";
    // Through the interface, Export is called with the file name alone and clears the flag that
    // the call above kept.
    AGIResourceInterface &asResource = *view;
    asResource.Export(file);
    EXPECT_FALSE(view->IsDirty());

    AGIView imported;
    imported.ViewDescription("old text");
    // Import brings in the bytes without decoding them, so the description set before stays
    // visible until Loops is read.
    imported.Import(file);
    EXPECT_EQ(imported.ID(), "walker.agv");
    EXPECT_FALSE(imported.IsDirty());
    EXPECT_EQ(imported.ViewDescription(), "old text") << "until the loops are read";
    // Loop 1 mirrors loop 0, whose first cel was edited from "12" to "F2", so it reads "2F" here.
    EXPECT_EQ(RowsOf(*imported.Loops()->Item(1)->Cels()->Item(0)),
              (std::vector<std::string>{"2F"}));
    EXPECT_EQ(imported.ViewDescription(), "about");

    // A failed import leaves the view unloaded, which is why the Export that follows is refused
    // with 563.
    HALVEX_EXPECT_AGI_ERROR(imported.Import(temp.dir() + "missing.agv"), LibErrorNumber(524));
    EXPECT_FALSE(imported.Loaded());
    HALVEX_EXPECT_AGI_ERROR(imported.Export(file), LibErrorNumber(563));
}

TEST_F(ViewTest, ClearThroughTheResourceInterfaceClearsTheWholeView) {
    auto view = ViewOf(MirroredView());
    view->Loops();
    // Clear called through this base must still reach the view's own Clear; emptying the buffer
    // alone would leave two stale loops.
    AGIResourceForwarder<AGIView> &asResource = *view;
    asResource.Clear();
    EXPECT_EQ(BytesOf(*view), kDefault);
    EXPECT_EQ(view->Loops()->Count(), 1);
}

TEST_F(ViewTest, SetViewCopiesLoopsAndMirrors) {
    auto source = ViewOf(MirroredView());
    source->ID("walker");
    source->Description("walks");
    // Decodes the source, so that there are loops, a mirror pair and a description to copy.
    source->Loops();
    AGIView copy;
    copy.SetView(*source);
    EXPECT_EQ(copy.ID(), "walker");
    EXPECT_EQ(copy.Description(), "walks");
    EXPECT_EQ(BytesOf(copy), BytesOf(*source));
    EXPECT_EQ(copy.ViewDescription(), "about");
    EXPECT_FALSE(copy.IsDirty());
    auto loops = ImplOf(copy).GetLoops();
    ASSERT_EQ(loops->Count(), 2);
    EXPECT_EQ(loops->Item(1)->MirrorLoop(), 0);
    // Cel 1 of loop 0 is "345", so its mirror reads "543"; the copied loop 1 is still linked to
    // the copied loop 0.
    EXPECT_EQ(RowsOf(*loops->Item(1)->Cels()->Item(1)), (std::vector<std::string>{"543"}));
    EXPECT_NE(loops->Item(0)->Cels(), source->Loops()->Item(0)->Cels()) << "cels are copies";

    // From an unloaded view: identity and flags only; the loops stay.
    source->Unload();
    auto before = ImplOf(copy).GetLoops();
    copy.SetView(*source);
    EXPECT_EQ(ImplOf(copy).GetLoops(), before);
    EXPECT_FALSE(copy.IsDirty());
}

TEST_F(ViewTest, SetViewOntoItselfKeepsItsMirrors) {
    auto view = ViewOf(MirroredView());
    auto loops = view->Loops();
    // Source and target are the same object here. Emptying the target before reading the source
    // would lose the loops, so the list, the pair and the description must all survive.
    view->SetView(*view);
    EXPECT_EQ(view->Loops(), loops);
    EXPECT_EQ(loops->Item(1)->MirrorLoop(), 0);
    EXPECT_EQ(RowsOf(*loops->Item(1)->Cels()->Item(1)), (std::vector<std::string>{"543"}));
    EXPECT_EQ(view->ViewDescription(), "about");
    EXPECT_FALSE(view->IsDirty());
}

} // namespace
} // namespace halvex
