// Failures inside a cel list's Add, a loop list's Remove and a view's SetView reach the caller
// wrapped in the member's own message, keeping the inner error's source and passing through the
// saved-error triple.

#include <gtest/gtest.h>

#include <functional>

#include "base/library_state.h"
#include "halvex/error.h"
#include "views/cels_impl.h"
#include "views/loop_impl.h"
#include "views/loops_impl.h"

namespace halvex {
namespace {

// A stand-in owner whose dirty mark fails once `failing` is set.
struct FailingOwner {
    bool failing = false;
    std::shared_ptr<ViewLink> link = std::make_shared<ViewLink>(
        [this] {
            if (failing)
                throw AGIError(5, "TestOwner", "Invalid procedure call or argument");
        },
        [] { return nullptr; });
};

TEST(WrappedViewErrors, InnerFailuresKeepTheirNumberTextAndSource) {
    InitLibraryGlobals();
    FailingOwner owner;
    AGICels cels(*ImplAccess::Make<AGICels>());
    ImplOf(cels).SetParent(owner.link);
    AGILoops loops;
    ImplOf(loops).SetParent(owner.link);
    loops.Add();
    loops.Add();
    owner.failing = true;

    // A view whose loop 0 claims to be the source of a pair that has no mirror.
    AGIView broken;
    broken.Loops()->Add();
    ImplOf(*broken.Loops()->Item(0)).MirrorPair(3);
    AGIView copy;

    const std::string inner = "5:Invalid procedure call or argument";
    struct Case {
        const char *what;
        std::function<void()> call;
        int id;
        std::string description;
        std::string source;
    };
    const Case cases[] = {
        {"Cels.Add", [&] { cels.Add(); }, 653, "Unhandled error in Cels.Add method(" + inner + ")",
         "TestOwner"},
        {"Loops.Remove", [&] { loops.Remove(0); }, 661,
         "Unhandled error in Loops.Remove method(" + inner + ")", "TestOwner"},
        {"SetView", [&] { copy.SetView(broken); }, 643,
         "Unhandled error in SetView(" + std::to_string(LibErrorNumber(540)) +
             ":A loop can't mirror itself.)",
         "Halvex.agiView"},
    };
    for (const auto &c : cases) {
        State().LastErrNumber = 0;
        try {
            c.call();
            ADD_FAILURE() << c.what << ": no error";
        } catch (const AGIError &e) {
            EXPECT_EQ(e.Number(), LibErrorNumber(c.id)) << c.what;
            EXPECT_EQ(e.Description(), c.description) << c.what;
            EXPECT_EQ(e.Source(), c.source) << c.what;
            EXPECT_EQ(State().LastErrNumber, e.Number()) << c.what;
            EXPECT_EQ(State().LastErrDesc, e.Description()) << c.what;
            EXPECT_EQ(State().LastErrSource, e.Source()) << c.what;
        }
    }
}

} // namespace
} // namespace halvex
