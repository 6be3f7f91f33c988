// The game events: the LoadStatus sequence of both openings, and how listeners are called.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "base/library_state.h"
#include "game/game_fixture.h"
#include "game/game_internal.h"
#include "halvex/halvex.h"
#include "support/test_support.h"

namespace halvex {
namespace {

namespace fs = std::filesystem;
using test::TempDir;
using test::WriteFileBytes;
using test::WriteNewWordsAndObjects;
using LoadEvent = std::tuple<ELStatus, AGIResType, int>;

// Keeps a copy of what it is told and then overwrites its reference arguments. If a later listener
// shared those variables, the altered values would show up in its recorded lists.
class Recorder : public AGIGameEventsListener {
public:
    void LoadStatus(ELStatus &status, AGIResType &type, uint8_t &num, std::string &text) override {
        load.emplace_back(status, type, num);
        EXPECT_EQ(text, "");
        status = lsInitialize; // a handler's changes never reach the library
        num = 99;
        text = "changed";
    }
    void CompileGameStatus(ECStatus &status, AGIResType &type, uint8_t &num,
                           std::string &text) override {
        compile.emplace_back(status, type, num, text);
        text = "changed";
    }
    void LogCompWarning(std::string &warning, uint8_t &num) override {
        warnings.emplace_back(warning, num);
        warning = "changed";
    }
    std::vector<LoadEvent> load;
    std::vector<std::tuple<ECStatus, AGIResType, int, std::string>> compile;
    std::vector<std::pair<std::string, int>> warnings;
};

// A version-2 game with `entries` entry positions in every DIR file, all empty.
void MakeEmptyGame(const fs::path &dir, int entries) {
    // An empty entry is three 0xFF bytes, so three entries make nine bytes per file.
    for (const char *name : {"LOGDIR", "PICDIR", "SNDDIR", "VIEWDIR"})
        WriteFileBytes(dir / name, std::vector<uint8_t>(static_cast<size_t>(entries) * 3, 0xFF));
    WriteNewWordsAndObjects(dir);
}

// The two openings differ only in the first event. For three entries the list has 2 + 4 * 3 + 3 =
// 17 events: an empty entry position is reported too, and the types come in the order logic,
// picture, sound, view.
std::vector<LoadEvent> ExpectedLoadEvents(ELStatus first, int entries) {
    std::vector<LoadEvent> events = {{first, rtNone, 0}, {lsResources, rtNone, 0}};
    for (AGIResType type : {rtLogic, rtPicture, rtSound, rtView})
        for (int n = 0; n < entries; ++n)
            events.emplace_back(lsResources, type, n);
    events.emplace_back(lsResources, rtWords, 0);
    events.emplace_back(lsResources, rtObjects, 0);
    events.emplace_back(lsFinalizing, rtNone, 0);
    return events;
}

TEST(GameEventsTest, LoadStatusSequenceOfBothOpenings) {
    AGIGame game;
    State().DefResDir.clear();
    auto recorder = std::make_shared<Recorder>();
    game.GameEvents()->AddListener(recorder);
    TempDir dir;
    MakeEmptyGame(dir.path(), 3);

    game.OpenGameDIR(dir.dir());
    EXPECT_EQ(recorder->load, ExpectedLoadEvents(lsDecompiling, 3));
    // Read before CloseGame; opening from the directory left this property file behind, and the
    // second opening starts from it.
    const std::string mox = game.GameFile();
    game.CloseGame();

    // Cleared so that the second sequence is compared on its own.
    recorder->load.clear();
    game.OpenGameMOX(mox);
    EXPECT_EQ(recorder->load, ExpectedLoadEvents(lsPropertyFile, 3));
    game.CloseGame();
}

TEST(GameEventsTest, EveryListenerGetsItsOwnCopies) {
    AGIGameEvents events;
    auto first = std::make_shared<Recorder>();
    auto second = std::make_shared<Recorder>();
    events.AddListener(first);
    events.AddListener(second);
    events.AddListener(first); // connected once only

    GameEventsAccess::RaiseLoadStatus(events, lsResources, rtView, 12, "");
    GameEventsAccess::RaiseCompileGameStatus(events, csWarning, rtPicture, 3, "--|text|--|--");
    GameEventsAccess::RaiseLogCompWarning(events, "5001|text|4|", 7);

    for (const auto &r : {first, second}) {
        EXPECT_EQ(r->load, (std::vector<LoadEvent>{{lsResources, rtView, 12}}));
        // A size of one also shows that the repeated AddListener did not connect the first
        // recorder twice.
        ASSERT_EQ(r->compile.size(), 1u);
        EXPECT_EQ(r->compile[0], std::make_tuple(csWarning, rtPicture, 3, "--|text|--|--"));
        ASSERT_EQ(r->warnings.size(), 1u);
        EXPECT_EQ(r->warnings[0], std::make_pair(std::string("5001|text|4|"), 7));
    }
}

// Disconnects another listener from inside its handler.
class Disconnector : public AGIGameEventsListener {
public:
    // Holds the events object by reference, so that object must outlive any call to the handler;
    // the other listener is held by shared_ptr and stays alive after its removal.
    Disconnector(AGIGameEvents &events, std::shared_ptr<AGIGameEventsListener> other)
        : events_(events), other_(std::move(other)) {}
    void LogCompWarning(std::string &, uint8_t &) override { events_.RemoveListener(other_); }

private:
    AGIGameEvents &events_;
    std::shared_ptr<AGIGameEventsListener> other_;
};

TEST(GameEventsTest, ListenerRemovedDuringAnEventStillHearsThatEventOnly) {
    AGIGameEvents events;
    auto recorder = std::make_shared<Recorder>();
    // Connected first, so that it runs before the recorder and removes it while the event is still
    // under way. The recorder must still get "first", which needs the listeners of an event to be
    // settled before the first handler is called. On "second" the recorder is no longer connected,
    // and removing it again must do no harm.
    events.AddListener(std::make_shared<Disconnector>(events, recorder));
    events.AddListener(recorder);
    GameEventsAccess::RaiseLogCompWarning(events, "first", 1);
    GameEventsAccess::RaiseLogCompWarning(events, "second", 1);
    ASSERT_EQ(recorder->warnings.size(), 1u);
    EXPECT_EQ(recorder->warnings[0].first, "first");
}

} // namespace
} // namespace halvex
