// The drawing warnings of a whole-game rebuild.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "halvex/events.h"
#include "halvex/game.h"
#include "halvex/picture.h"
#include "support/test_support.h"

namespace halvex {
namespace {

using Bytes = std::vector<uint8_t>;

// The rebuild's events.
struct StatusLog : AGIGameEventsListener {
    struct Event {
        ECStatus Status;
        AGIResType Type;
        uint8_t Number;
        std::string Text;
    };
    std::vector<Event> events;
    void CompileGameStatus(ECStatus &s, AGIResType &t, uint8_t &n, std::string &text) override {
        events.push_back({s, t, n, text});
    }
};

TEST(PictureRebuildTest, DrawingProblemsBecomeWarnings) {
    test::TempDir temp;
    HALVEX_COPY_GAME_OR_SKIP("demoquest", temp.path());
    AGIGame agi;
    auto log = std::make_shared<StatusLog>();
    agi.GameEvents()->AddListener(log);
    try {
        agi.OpenGameDIR(temp.dir());
    } catch (const AGIError &e) {
        ASSERT_EQ(e.Number(), LibErrorNumber(636)) << e.Description();
    }
    auto pictures = agi.Pictures();
    pictures->Item(1)->Load();
    pictures->Item(1)->SetPictureData(Bytes{0xF0, 0x35, 0xFF});
    pictures->Item(1)->Save();
    pictures->Item(2)->Load();
    pictures->Item(2)->SetPictureData(Bytes{0xF0, 0x01, 0xF8, 1, 0xA8, 0xFF});
    pictures->Item(2)->Save();
    pictures->Item(1)->Unload();
    pictures->Item(2)->Unload();
    agi.CompileGame(false);
    std::vector<std::pair<int, std::string>> warnings;
    for (const auto &e : log->events)
        if (e.Status == csWarning && e.Type == rtPicture)
            warnings.emplace_back(e.Number, e.Text);
    EXPECT_EQ(warnings,
              (std::vector<std::pair<int, std::string>>{
                  {1, "--|Data anomalies in picture data but picture should display|--|--"},
                  {2, "--|Unhandled error in picture data- picture may not display "
                      "correctly|--|--"}}));
    agi.CloseGame();
}

} // namespace
} // namespace halvex
