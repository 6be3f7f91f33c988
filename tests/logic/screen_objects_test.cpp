// The screen object keeps exactly what it is given; its methods change nothing.

#include <gtest/gtest.h>

#include "halvex/screen_objects.h"
#include "halvex/view.h"

namespace halvex {
namespace {

// Every property, read back as one comparable record.
auto Snapshot(const AGIScreenObjects &o) {
    // make_tuple copies the values, so a snapshot does not follow later changes to the object. The
    // view is compared by pointer, not by content. A property left out here would go unchecked in
    // both tests.
    return std::make_tuple(o.Restriction(), o.IgnoreBlocks(), o.IgnoreHorizon(), o.IgnoreObjects(),
                           o.StepTime(), o.StepSize(), o.CycleTime(), o.Y(), o.X(), o.Direction(),
                           o.CurCel(), o.CurLoop(), o.View(), o.Priority());
}

TEST(ScreenObjectsTest, ANewObjectHoldsZerosAndNoView) {
    const AGIScreenObjects o;
    EXPECT_EQ(Snapshot(o),
              std::make_tuple(uint8_t{0}, false, false, false, uint8_t{0}, uint8_t{0}, uint8_t{0},
                              uint8_t{0}, uint8_t{0}, uint8_t{0}, uint8_t{0}, uint8_t{0},
                              std::shared_ptr<AGIView>(), agBlack));
}

TEST(ScreenObjectsTest, ValuesAreKeptAsGivenAndMethodsChangeNothing) {
    AGIScreenObjects o;
    auto view = std::make_shared<AGIView>();
    // The numbers all differ, so a setter that wrote to the wrong numeric property would show up.
    // Several are out of range on purpose, such as X 250 on a screen 160 wide and priority 200
    // among 16 colours: nothing may be clamped or rejected.
    o.Restriction(3);
    o.IgnoreBlocks(true);
    o.IgnoreHorizon(true);
    o.IgnoreObjects(true);
    o.StepTime(4);
    o.StepSize(5);
    o.CycleTime(6);
    o.Y(170);
    o.X(250);
    o.Direction(9);
    o.CurCel(11);
    o.CurLoop(12);
    o.View(view);
    o.Priority(static_cast<AGIColors>(200));
    const auto before = Snapshot(o);
    EXPECT_EQ(before, std::make_tuple(uint8_t{3}, true, true, true, uint8_t{4}, uint8_t{5},
                                      uint8_t{6}, uint8_t{170}, uint8_t{250}, uint8_t{9},
                                      uint8_t{11}, uint8_t{12}, view, static_cast<AGIColors>(200)));
    o.Wander();
    o.FollowEgo();
    o.MoveObject();
    o.ReverseCycle();
    o.NormalCycle();
    o.StopCycle();
    o.StartCycle();
    o.ReleasePriority();
    o.ReleaseLoop();
    o.FixLoop();
    o.ReverseLoop();
    o.EndOfLoop();
    o.NormalMotion();
    o.StartMotion();
    o.StopMotion();
    // One comparison covers all the calls above, so a failure does not tell which of them changed
    // the object.
    EXPECT_EQ(Snapshot(o), before);
    // This comes after the comparison because the snapshot still holds the view.
    o.View(nullptr);
    EXPECT_EQ(o.View(), nullptr);
}

} // namespace
} // namespace halvex
