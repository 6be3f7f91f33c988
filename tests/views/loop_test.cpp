// Loops and loop lists: mirrored pairs sharing one cel list, unpairing, copying, inserting and
// removing loops, and the pairing rules.

#include <gtest/gtest.h>

#include "base/library_state.h"
#include "support/test_support.h"
#include "views/loop_impl.h"
#include "views/view_test_support.h"

namespace halvex {
namespace {

using test::Rows;
using test::RowsOf;

// Exercises loops through a view that is built afresh for each test, after the library globals are
// initialised. Loops are filled with rows that read differently when flipped, so the text a loop
// shows tells whether it is seen straight or mirrored. The tests then pair loops and check what
// unpairing, copying, inserting, removing and reloading do to the cel list the pair shares. The
// loops member keeps the list fetched in SetUp, even after the view has loaded a new one.
class LoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        InitLibraryGlobals();
        view = std::make_shared<AGIView>();
        loops = view->Loops();
    }

    // Gives the view `count` loops; loop i holds one 3 x 1 cel showing "i0F".
    void MakeLoops(int count) {
        // A new view already has one loop, so only the missing ones are added. A later call can
        // grow the list, but it also rewrites the first cel of every loop below count.
        while (loops->Count() < count)
            loops->Add();
        for (int i = 0; i < count; ++i) {
            auto cels = loops->Item(static_cast<uint8_t>(i))->Cels();
            if (cels->Count() == 0)
                cels->Add();
            auto cel = cels->Item(0);
            cel->Width(3);
            // The digit comes from a 16-character string, so count must not go above 16. Loop 3
            // gets "30F", which reads "F03" when flipped.
            cel->AllCelData(Rows({std::string(1, "0123456789ABCDEF"[i]) + "0F"}));
        }
    }

    std::vector<std::string> Shown(int loop, int cel = 0) {
        // Cels is asked for on every call, because that read sets the flip of a shared list for
        // this loop. A list kept from an earlier read could show the partner's view.
        return RowsOf(
            *loops->Item(static_cast<uint8_t>(loop))->Cels()->Item(static_cast<uint8_t>(cel)));
    }

    std::shared_ptr<AGIView> view;
    std::shared_ptr<AGILoops> loops;
};

TEST_F(LoopTest, PairedLoopsShareOneFlippedCelList) {
    MakeLoops(2);
    // The mirror comes first and the source second: loop 0 keeps "00F" and loop 1 shows it
    // flipped.
    view->SetMirror(1, 0);
    auto source = loops->Item(0);
    auto mirror = loops->Item(1);
    EXPECT_TRUE(source->Mirrored());
    EXPECT_TRUE(mirror->Mirrored());
    EXPECT_EQ(source->MirrorLoop(), 1);
    EXPECT_EQ(mirror->MirrorLoop(), 0);
    EXPECT_EQ(Shown(1), (std::vector<std::string>{"F00"}));

    // Column 0 of the mirror is column 2 of the stored row, so "00F" becomes "002" and reads "200"
    // from the mirror's side.
    mirror->Cels()->Item(0)->CelData(0, 0, agGreen);
    EXPECT_EQ(Shown(0), (std::vector<std::string>{"002"})) << "written through the mirror";
    EXPECT_EQ(Shown(1), (std::vector<std::string>{"200"}));

    // The flag lives on the shared list: the last loop whose Cels was read decides.
    auto fromSource = source->Cels();
    mirror->Cels();
    EXPECT_EQ(RowsOf(*fromSource->Item(0)), (std::vector<std::string>{"200"}));
}

TEST_F(LoopTest, UnMirrorFromEitherSideGivesTheSameResult) {
    for (int side : {0, 1}) {
        // The first pass leaves its pair broken up, so the second side needs a new view.
        SetUp();
        MakeLoops(2);
        view->SetMirror(1, 0);
        auto shared = loops->Item(0)->Cels();
        loops->Item(static_cast<uint8_t>(side))->UnMirror();
        EXPECT_FALSE(loops->Item(0)->Mirrored());
        EXPECT_FALSE(loops->Item(1)->Mirrored());
        EXPECT_EQ(loops->Item(0)->Cels(), shared) << "the source keeps the list";
        EXPECT_NE(loops->Item(1)->Cels(), shared);
        EXPECT_EQ(Shown(0), (std::vector<std::string>{"00F"}));
        EXPECT_EQ(Shown(1), (std::vector<std::string>{"F00"}));
        loops->Item(1)->Cels()->Item(0)->CelData(0, 0, agRed);
        EXPECT_EQ(Shown(0), (std::vector<std::string>{"00F"})) << "no longer shared";
        // An unpaired loop has no partner to name and raises 611, so Mirrored has to be tested
        // before MirrorLoop is called.
        HALVEX_EXPECT_AGI_ERROR(loops->Item(0)->MirrorLoop(), LibErrorNumber(611));
    }
}

TEST_F(LoopTest, RemovingOneLoopOfAPairKeepsTheOtherLooking) {
    for (int removed : {0, 1}) {
        SetUp();
        MakeLoops(3);
        view->SetMirror(1, 0);
        // Read before the removal. Whichever loop of the pair survives ends up at position 0: loop
        // 1 moves down with "F00", or loop 0 stays with "00F".
        const auto kept = removed == 0 ? Shown(1) : Shown(0);
        loops->Remove(static_cast<uint8_t>(removed));
        ASSERT_EQ(loops->Count(), 2);
        EXPECT_FALSE(loops->Item(0)->Mirrored());
        EXPECT_EQ(Shown(0), kept);
        EXPECT_EQ(loops->Item(0)->Index(), 0);
        EXPECT_EQ(loops->Item(1)->Index(), 1);
    }
}

TEST_F(LoopTest, InsertingPushesALoopPastPosition7OnlyAfterUnpairingIt) {
    MakeLoops(9);
    view->SetMirror(7, 2);
    const auto shown7 = Shown(7);
    const auto shown2 = Shown(2);
    uint8_t pos = 3;
    // The new loop at 3 moves loop 7 to 8, where no loop can be paired. The pair is split, and
    // loop 8 keeps the flipped look "F02" in cels of its own.
    loops->Add(pos);
    EXPECT_EQ(loops->Count(), 10);
    EXPECT_FALSE(loops->Item(8)->Mirrored());
    EXPECT_FALSE(loops->Item(2)->Mirrored());
    EXPECT_EQ(Shown(8), shown7);
    EXPECT_EQ(Shown(2), shown2);
    EXPECT_EQ(loops->Item(3)->Cels()->Count(), 0) << "a new loop has no cels";
    for (int i = 0; i < loops->Count(); ++i)
        EXPECT_EQ(loops->Item(static_cast<uint8_t>(i))->Index(), i);
}

TEST_F(LoopTest, CopyLoopTakesWhatTheSourceShowsAndLeavesThePair) {
    MakeLoops(4);
    view->SetMirror(1, 0);
    // Loop 1 stores nothing of its own; the copy takes loop 0's row as the mirror shows it, "F00".
    loops->Item(2)->CopyLoop(*loops->Item(1));
    EXPECT_EQ(Shown(2), (std::vector<std::string>{"F00"}));
    EXPECT_FALSE(loops->Item(2)->Mirrored());
    EXPECT_TRUE(loops->Item(1)->Mirrored()) << "the source loop's pairing is untouched";

    // Copying into the mirror of a pair: the source keeps the shared list.
    loops->Item(1)->CopyLoop(*loops->Item(3));
    EXPECT_FALSE(loops->Item(0)->Mirrored());
    EXPECT_EQ(Shown(0), (std::vector<std::string>{"00F"}));
    EXPECT_EQ(Shown(1), (std::vector<std::string>{"30F"}));

    // Copying into the source of a pair: the mirror gets its own flipped cels first.
    view->SetMirror(3, 2);
    // Loop 2 holds "F00" here, so its mirror shows "00F". Afterwards both loops read "00F", loop 2
    // from loop 0 and loop 3 from the old flipped pixels.
    loops->Item(2)->CopyLoop(*loops->Item(0));
    EXPECT_EQ(Shown(2), (std::vector<std::string>{"00F"}));
    EXPECT_EQ(Shown(3), (std::vector<std::string>{"00F"}));
    EXPECT_FALSE(loops->Item(3)->Mirrored());

    AGILoop empty;
    loops->Item(0)->CopyLoop(empty);
    EXPECT_EQ(loops->Item(0)->Cels()->Count(), 0);
}

TEST_F(LoopTest, PairingRulesInTheirOrder) {
    MakeLoops(3);
    view->SetMirror(1, 0);
    struct Case {
        uint8_t target, source;
        int id;
        const char *text;
    };
    // Loops 0 and 1 are paired, loop 2 is free and loop 5 does not exist. The self test comes
    // first: 0 with 0 gives 540 although loop 0 is already paired.
    const Case cases[] = {
        {0, 0, 540, nullptr}, // a loop can't mirror itself, whether or not it is paired
        {5, 2, 539, nullptr},
        {2, 5, 539, nullptr},
        {2, 2, 540, nullptr},
        {1, 2, 550, "Loop 1 is already a mirror."},
        {2, 0, 551, "Loop 0 already has a mirror."},
    };
    for (const auto &c : cases) {
        try {
            view->SetMirror(c.target, c.source);
            ADD_FAILURE() << "no error for " << int(c.target) << "," << int(c.source);
        } catch (const AGIError &e) {
            EXPECT_EQ(e.Number(), LibErrorNumber(c.id)) << int(c.target) << "," << int(c.source);
            if (c.text) {
                EXPECT_EQ(e.Description(), c.text);
            }
        }
    }
    MakeLoops(10);
    // Loop 8 exists now and is still refused in either role, since only loops 0 to 7 can be
    // paired.
    HALVEX_EXPECT_AGI_ERROR(view->SetMirror(8, 3), LibErrorNumber(539));
    HALVEX_EXPECT_AGI_ERROR(view->SetMirror(3, 8), LibErrorNumber(539));
    view->Unload();
    HALVEX_EXPECT_AGI_ERROR(view->SetMirror(1, 0), LibErrorNumber(563));
}

TEST_F(LoopTest, PairNumbersAreReusedOnceFree) {
    MakeLoops(6);
    view->SetMirror(1, 0);
    view->SetMirror(3, 2);
    // Both loops of a pair carry the same number, positive on the source and negative on the
    // mirror.
    EXPECT_EQ(ImplOf(*loops->Item(0)).MirrorPair(), 1);
    EXPECT_EQ(ImplOf(*loops->Item(1)).MirrorPair(), -1);
    EXPECT_EQ(ImplOf(*loops->Item(2)).MirrorPair(), 2);
    // This frees number 1 while 2 stays in use, so the next pair gets 1 and not 3.
    loops->Item(1)->UnMirror();
    view->SetMirror(5, 4);
    EXPECT_EQ(ImplOf(*loops->Item(4)).MirrorPair(), 1);
    EXPECT_EQ(ImplOf(*loops->Item(5)).MirrorPair(), -1);
}

TEST_F(LoopTest, LoopListErrors) {
    // A new view has a single loop, and the last loop can't be removed.
    HALVEX_EXPECT_AGI_ERROR(loops->Remove(0), LibErrorNumber(613));
    HALVEX_EXPECT_AGI_ERROR(loops->Item(1), 9);
    loops->Add();
    HALVEX_EXPECT_AGI_ERROR(loops->Remove(2), 9);
    while (loops->Count() < 255)
        loops->Add();
    HALVEX_EXPECT_AGI_ERROR(loops->Add(), LibErrorNumber(537));
    uint8_t pos = 200;
    // Removing the last of 255 loops makes room for one more. Position 200 lies inside the list,
    // so it comes back unchanged.
    loops->Remove(254);
    loops->Add(pos);
    EXPECT_EQ(pos, 200);
}

TEST_F(LoopTest, LoopsOfAReplacedListLeaveTheNewPairsAlone) {
    MakeLoops(2);
    view->SetMirror(1, 0);
    // Saving puts the pair into the view's bytes, which is where Load finds it again.
    view->Save();
    auto oldMirror = loops->Item(1);
    view->Load(); // decodes a new loop list with the same pair
    auto fresh = view->Loops();
    ASSERT_NE(fresh, loops);
    // This loop belongs to the replaced list but has the same number as a loop in the new one, so
    // unpairing it must not reach the view's current pair.
    oldMirror->UnMirror();
    EXPECT_TRUE(fresh->Item(0)->Mirrored());
    EXPECT_EQ(fresh->Item(1)->MirrorLoop(), 0);
}

TEST_F(LoopTest, CopiesShareTheItemsButKeepTheirOwnOrder) {
    MakeLoops(2);
    view->SetMirror(1, 0);

    // A copied loop list holds the same loops; adding to the copy leaves the view's list alone.
    AGILoops listCopy = *loops;
    listCopy.Add();
    EXPECT_EQ(loops->Count(), 2);
    EXPECT_EQ(listCopy.Count(), 3);
    EXPECT_EQ(listCopy.Item(1), loops->Item(1));
    // Assignment replaces what the copy held, so the extra loop is gone.
    listCopy = *loops;
    EXPECT_EQ(listCopy.Count(), 2);

    // A copied loop keeps its position and pairing and shares the cel list.
    AGILoop loopCopy = *loops->Item(1);
    EXPECT_EQ(loopCopy.Index(), 1);
    EXPECT_TRUE(loopCopy.Mirrored());
    EXPECT_EQ(loopCopy.Cels(), loops->Item(0)->Cels());

    // A copied cel list holds the same cels; changing the copy's order leaves the loop's alone.
    auto cels = loops->Item(0)->Cels();
    AGICels celsCopy = *cels;
    celsCopy.Add();
    // The copy now holds only the cel just added. The original cel, shared until this point, must
    // keep index 0 in the loop's list.
    celsCopy.Remove(0);
    EXPECT_EQ(cels->Count(), 1);
    EXPECT_EQ(cels->Item(0)->Index(), 0);
    EXPECT_NE(celsCopy.Item(0), cels->Item(0));
    celsCopy = *cels;
    EXPECT_EQ(celsCopy.Item(0), cels->Item(0));
}

TEST_F(LoopTest, TooManyCelsNameTheLoop) {
    MakeLoops(4);
    auto cels = loops->Item(3)->Cels();
    // Stops at the limit of 255, so the next Add is the one that fails.
    while (cels->Count() < 255)
        cels->Add();
    try {
        cels->Add();
        ADD_FAILURE() << "no error";
    } catch (const AGIError &e) {
        EXPECT_EQ(e.Number(), LibErrorNumber(552));
        EXPECT_EQ(e.Description(), "Maximum number of cels exceeded in loop 3.");
    }
}

} // namespace
} // namespace halvex
