// Every picture of the sample games, drawn by the library, against the screens that an
// independent interpreter drew for it (games/README-screens.md). That interpreter differs from
// this library in three pen rules; each difference is listed with the region it touches and the
// exact number of pixels, so any other difference fails.

#include <gtest/gtest.h>

#include <algorithm>

#include "halvex/game.h"
#include "halvex/picture.h"
#include "pictures/picture_test_support.h"
#include "support/test_support.h"

namespace halvex {
namespace {

enum class Screen { Visual, Priority };

// Why a pixel of the reference differs from ours.
enum class Reason {
    // A pen's right column at X 160 goes on in column 0 of the next row here; the reference
    // drops it. Fills and plots that follow then meet different pixels in column 0.
    WrapAtRightEdge,
    // Near the bottom we keep the pen at its place and drop its rows below 167; the reference
    // moves the pen up until all 2n + 1 rows fit, so the pen covers other rows.
    PenMovedUp,
    // The reference's size-1 circle covers 2 x 1 pixels, ours 2 x 3; a splatter pen's register
    // then also steps fewer times, so later points of that pen choose other pixels.
    SmallCircle,
};

struct KnownDifference {
    const char *Game;
    int Picture;
    Screen On;
    Reason Why;
    int Left, Top, Right, Bottom; // the region, inclusive
    int Pixels;                   // how many pixels of the region differ
};

constexpr KnownDifference kKnown[] = {
    {"demoquest", 3, Screen::Visual, Reason::WrapAtRightEdge, 0, 39, 0, 70, 14},
    {"demoquest", 3, Screen::Priority, Reason::WrapAtRightEdge, 0, 39, 0, 70, 17},
    {"demoquest", 3, Screen::Visual, Reason::PenMovedUp, 57, 157, 154, 164, 22},
    {"demoquest", 3, Screen::Priority, Reason::PenMovedUp, 57, 157, 154, 164, 22},
    {"demoquest", 4, Screen::Visual, Reason::WrapAtRightEdge, 0, 68, 0, 94, 12},
    {"demoquest", 4, Screen::Priority, Reason::WrapAtRightEdge, 0, 80, 0, 94, 9},
    {"demoquest", 5, Screen::Visual, Reason::SmallCircle, 45, 91, 50, 94, 7},
    {"demoquest", 5, Screen::Priority, Reason::SmallCircle, 45, 91, 50, 94, 7},
    {"demoquest", 6, Screen::Visual, Reason::WrapAtRightEdge, 0, 41, 0, 56, 10},
    {"demoquest", 6, Screen::Priority, Reason::WrapAtRightEdge, 0, 41, 0, 56, 10},
    {"demoquest", 6, Screen::Visual, Reason::PenMovedUp, 16, 155, 29, 166, 3},
    {"demoquest", 6, Screen::Priority, Reason::PenMovedUp, 16, 155, 16, 155, 1},
    {"demoquest", 9, Screen::Visual, Reason::WrapAtRightEdge, 0, 5, 0, 167, 162},
    {"demoquest", 11, Screen::Visual, Reason::WrapAtRightEdge, 0, 19, 0, 137, 22},
    {"demoquest", 11, Screen::Visual, Reason::PenMovedUp, 39, 157, 41, 159, 8},
    {"demoquest", 13, Screen::Visual, Reason::WrapAtRightEdge, 0, 115, 0, 134, 20},
    {"demoquest", 22, Screen::Visual, Reason::WrapAtRightEdge, 0, 24, 0, 92, 14},
    {"demoquest", 22, Screen::Visual, Reason::SmallCircle, 34, 37, 120, 118, 193},
    {"demoquest", 205, Screen::Visual, Reason::SmallCircle, 114, 97, 115, 100, 3},
};

// Compares one screen: every differing pixel must lie in a known region of this picture and
// screen, and each region must hold exactly its number of differences.
void ExpectMatches(const std::string &game, int picture, Screen on,
                   const std::vector<uint8_t> &ours, const PictureScreen &reference) {
    std::vector<const KnownDifference *> known;
    for (const auto &k : kKnown)
        if (game == k.Game && k.Picture == picture && k.On == on)
            known.push_back(&k);
    std::vector<int> counts(known.size(), 0);
    int unexplained = 0;
    for (int i = 0; i < kPictureScreenSize; ++i) {
        if (ours[static_cast<size_t>(i)] == reference[static_cast<size_t>(i)])
            continue;
        const int x = i % kPictureWidth;
        const int y = i / kPictureWidth;
        auto in = std::find_if(known.begin(), known.end(), [&](const KnownDifference *k) {
            return x >= k->Left && x <= k->Right && y >= k->Top && y <= k->Bottom;
        });
        if (in == known.end()) {
            if (++unexplained <= 5)
                ADD_FAILURE() << game << " picture " << picture << " screen "
                              << static_cast<int>(on) << ": pixel (" << x << "," << y << ") is "
                              << int(ours[static_cast<size_t>(i)]) << ", reference "
                              << int(reference[static_cast<size_t>(i)]);
            continue;
        }
        ++counts[static_cast<size_t>(in - known.begin())];
    }
    EXPECT_EQ(unexplained, 0) << game << " picture " << picture;
    for (size_t k = 0; k < known.size(); ++k)
        EXPECT_EQ(counts[k], known[k]->Pixels)
            << game << " picture " << picture << " region " << known[k]->Left << ","
            << known[k]->Top << "-" << known[k]->Right << "," << known[k]->Bottom;
}

void CheckGame(const std::string &game, size_t pictureCount) {
    test::TempDir temp;
    HALVEX_COPY_GAME_OR_SKIP(game, temp.path());
    if (!test::ReadScreenFile(game, "pic1.visual.idx"))
        GTEST_SKIP() << "reference screens of " << game << " not available";
    AGIGame agi;
    struct Closer {
        AGIGame &game;
        ~Closer() {
            try {
                game.CloseGame();
            } catch (const AGIError &) {
            }
        }
    } closer{agi};
    try {
        agi.OpenGameDIR(temp.dir());
    } catch (const AGIError &e) {
        ASSERT_EQ(e.Number(), LibErrorNumber(636)) << e.Description();
    }
    auto pictures = agi.Pictures()->NewEnum();
    ASSERT_EQ(pictures.size(), pictureCount);
    for (const auto &picture : pictures) {
        const int n = picture->Number();
        const auto visual = test::ReadScreenFile(game, "pic" + std::to_string(n) + ".visual.idx");
        const auto priority =
            test::ReadScreenFile(game, "pic" + std::to_string(n) + ".priority.idx");
        ASSERT_TRUE(visual && priority) << "reference screens of picture " << n;
        picture->Load();
        EXPECT_EQ(picture->BMPErrLevel(), 0) << "picture " << n;
        ExpectMatches(game, n, Screen::Visual, picture->VisData(), *visual);
        ExpectMatches(game, n, Screen::Priority, picture->PriData(), *priority);
        picture->Unload();
    }
}

TEST(ReferenceScreensTest, EveryDemoquestPictureMatchesTheReferenceInterpreter) {
    CheckGame("demoquest", 19);
}

TEST(ReferenceScreensTest, TheOcanadaPictureMatchesTheReferenceInterpreter) {
    CheckGame("ocanada", 1);
}

} // namespace
} // namespace halvex
