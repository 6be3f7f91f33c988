// The drawing run: blank screens, the command codes and their arguments, error bits, step
// drawing and the captured pen.

#include <gtest/gtest.h>

#include <algorithm>

#include "pictures/picture_test_support.h"

namespace halvex {
namespace {

using test::Draw;
using test::Pixel;
using Pixels = std::vector<Pixel>;

bool AllEqual(const PictureScreen &screen, uint8_t value) {
    return std::all_of(screen.begin(), screen.end(), [value](uint8_t v) { return v == value; });
}

PenStatus CapturedPen(const test::Drawn &d) {
    EXPECT_TRUE(d.Result.CapturedPen.has_value());
    return d.Result.CapturedPen.value_or(PenStatus{});
}

TEST(PictureEngineTest, EndCodeAloneGivesBlankScreens) {
    const auto d = Draw({0xFF});
    EXPECT_EQ(d.Result.ErrLevel, 0);
    EXPECT_TRUE(AllEqual(d.Vis, 15));
    EXPECT_TRUE(AllEqual(d.Pri, 4));
    EXPECT_EQ(CapturedPen(d), (PenStatus{agNone, agNone, psCircle, psSolid, 0}));
}

TEST(PictureEngineTest, BytesAfterTheEndCodeAreNeverRead) {
    const auto d = Draw({0xFF, 0xF0, 0x01, 0xF8, 0x10, 0x10, 0x20});
    EXPECT_EQ(d.Result.ErrLevel, 0);
    EXPECT_TRUE(AllEqual(d.Vis, 15));
}

TEST(PictureEngineTest, EmptyDataDrawsBlankScreensWithTheDataEndedBit) {
    const auto d = Draw({});
    EXPECT_EQ(d.Result.ErrLevel, pebDataEnded);
    EXPECT_TRUE(AllEqual(d.Vis, 15));
    EXPECT_TRUE(AllEqual(d.Pri, 4));
    EXPECT_FALSE(d.Result.CapturedPen.has_value());
}

// The pen after a stream, captured at its end code.
struct PenCase {
    std::vector<uint8_t> Stream;
    PenStatus Pen;
    int32_t Bits;
};

TEST(PictureEngineTest, ColourAndPenCommandsSetThePen) {
    const PenCase cases[] = {
        // A high nibble of F0 reaches the priority pen: off (16) becomes 19 and stays off.
        {{0xF0, 0x35, 0xFF}, {agMagenta, static_cast<AGIColors>(19), psCircle, psSolid, 0}, 2},
        {{0xF2, 0x04, 0xF0, 0x35, 0xFF}, {agMagenta, agLtGray, psCircle, psSolid, 0}, 2},
        // F5 is taken as the argument; the byte after it is the next command.
        {{0xF0, 0xF5, 0xFF}, {agMagenta, static_cast<AGIColors>(31), psCircle, psSolid, 0}, 2},
        {{0xF2, 0x1C, 0xFF}, {agNone, agLtRed, psCircle, psSolid, 0}, 0},
        {{0xF0, 0x03, 0xF2, 0x05, 0xF1, 0xF3, 0xFF}, {agNone, agNone, psCircle, psSolid, 0}, 0},
        // F9 FF is a pen byte, not the end of the picture.
        {{0xF9, 0xFF, 0xFF}, {agNone, agNone, psRectangle, psSplatter, 7}, 0},
        {{0xF9, 0x23, 0xFF}, {agNone, agNone, psCircle, psSplatter, 3}, 0},
        {{0xF9, 0xCD, 0xFF}, {agNone, agNone, psCircle, psSolid, 5}, 0},
        // Stray bytes at a command position are skipped.
        {{0x20, 0xF0, 0x01, 0xFB, 0xFF}, {agBlue, agNone, psCircle, psSolid, 0}, 4},
        {{0xF0, 0x35, 0xFE, 0xFF},
         {agMagenta, static_cast<AGIColors>(19), psCircle, psSolid, 0},
         6},
    };
    for (const auto &c : cases) {
        const auto d = Draw(c.Stream);
        EXPECT_EQ(CapturedPen(d), c.Pen) << testing::PrintToString(c.Stream);
        EXPECT_EQ(d.Result.ErrLevel, c.Bits) << testing::PrintToString(c.Stream);
    }
}

TEST(PictureEngineTest, ErrorBits) {
    const struct {
        std::vector<uint8_t> Stream;
        int32_t Bits;
    } cases[] = {
        {{0xF0, 0x01, 0xFF}, 0},
        // The command in the last byte never runs; the data ended without FF.
        {{0xF1, 0xF3}, pebDataEnded},
        // A line's first point is drawn, then reading the next byte fails.
        {{0xF0, 0x00, 0xF6, 0x0A, 0x0B}, pebDataEnded},
        {{0xF0}, pebDataEnded},
        {{0xF9}, pebDataEnded},
        {{0xFA, 0x10}, pebDataEnded},
        // Running out of data inside a fill is a failure, not an early end.
        {{0xF0, 0x01, 0xF8, 0x0A, 0x0B}, pebFailed},
        // A point whose first byte is the last byte lies at the stop position: never run.
        {{0xF0, 0x01, 0xF8, 0x0A}, pebDataEnded},
        {{0xF0, 0x01, 0xF8, 0x0A, 0xA8, 0xFF}, pebFailed},       // fill at Y 168
        {{0xF0, 0x01, 0xF8, 0x0A, 0xCD, 0xFF}, pebFailed},       // Y 205 overflows 16 bits
        {{0xF0, 0x00, 0xF7, 0x02, 0x32, 0xE0, 0xFF}, pebFailed}, // relative line left of 0
        {{0xF0, 0x35, 0x20, 0xFF}, pebBadColor | pebBadCommand},
        {{0xF0, 0x35, 0x20, 0xF0, 0x01, 0xF8, 0x0A, 0xA8, 0xFF},
         pebBadColor | pebBadCommand | pebFailed},
        {{0x20, 0xF6, 0x01}, pebBadCommand | pebDataEnded},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Draw(c.Stream).Result.ErrLevel, c.Bits) << testing::PrintToString(c.Stream);
}

TEST(PictureEngineTest, TheLastByteIsReadButNeverRun) {
    // F3 would switch the priority pen off; it is read as the next command and the run ends.
    const auto d = Draw({0xF2, 0x05, 0xF1, 0xF3});
    EXPECT_EQ(d.Result.ErrLevel, pebDataEnded);
    EXPECT_EQ(CapturedPen(d).PriColor, agMagenta);
}

TEST(PictureEngineTest, AFailedRunKeepsWhatItDrew) {
    const auto d = Draw({0xF0, 0x00, 0xF6, 0x00, 0x00, 0x03, 0x00, 0xF8, 0x50, 0xA8, 0xFF});
    EXPECT_EQ(d.Result.ErrLevel, pebFailed);
    EXPECT_EQ(test::Changed(d.Vis, 15), (Pixels{{0, 0}, {1, 0}, {2, 0}, {3, 0}}));
}

// Step drawing: F0 01 F6 (10,10) (20,10) (30,10) FF, stopped at each position.
TEST(PictureEngineTest, StepDrawingStopsBeforeTheByteAtEndPos) {
    const std::vector<uint8_t> stream = {0xF0, 0x01, 0xF6, 0x0A, 0x0A,
                                         0x14, 0x0A, 0x1E, 0x0A, 0xFF};
    const struct {
        int32_t EndPos;
        size_t Pixels;
    } cases[] = {
        {0, 0},  // the colour command runs; nothing is drawn with it
        {2, 0},  // the line command's byte is at EndPos
        {3, 1},  // the line runs and draws its first point only
        {5, 1},  // the second point's first byte is at EndPos
        {6, 11}, // the second point is drawn
        {7, 11}, {8, 21}, {9, 21}, {-1, 21},
    };
    for (const auto &c : cases) {
        const auto d = Draw(stream, c.EndPos);
        EXPECT_EQ(test::Changed(d.Vis, 15).size(), c.Pixels) << "EndPos " << c.EndPos;
        EXPECT_EQ(d.Result.ErrLevel, 0) << "EndPos " << c.EndPos;
    }
}

TEST(PictureEngineTest, StepDrawingAtZeroStillRunsTheFirstCommand) {
    EXPECT_EQ(CapturedPen(Draw({0xF0, 0x03, 0xF0, 0x04, 0xFF}, 0)).VisColor, agCyan);
    EXPECT_EQ(CapturedPen(Draw({0xF9, 0x13, 0xFF}, 0)).PlotSize, 3);
}

TEST(PictureEngineTest, ThePenIsCapturedBeforeTheCommandAtStatusPos) {
    const std::vector<uint8_t> stream = {0xF0, 0x01, 0xF0, 0x02, 0xF0, 0x03, 0xFF};
    const struct {
        int32_t StatusPos;
        AGIColors Vis;
    } cases[] = {{0, agBlue},  {1, agBlue}, {2, agBlue}, {3, agGreen},
                 {4, agGreen}, {5, agCyan}, {6, agCyan}, {-1, agCyan}};
    for (const auto &c : cases)
        EXPECT_EQ(CapturedPen(Draw(stream, -1, c.StatusPos)).VisColor, c.Vis)
            << "StatusPos " << c.StatusPos;
    // With step drawing the pen is captured where drawing stops.
    EXPECT_EQ(CapturedPen(Draw(stream, 4, 4)).VisColor, agGreen);
}

TEST(PictureEngineTest, ACaptureBeyondTheEndCodeKeepsTheEarlierPen) {
    PictureScreen vis;
    PictureScreen pri;
    const std::vector<uint8_t> first = {0xF0, 0x09, 0xF9, 0x12, 0xFF};
    EXPECT_EQ(BuildPictures(vis, pri, first, -1, -1), 0);
    const std::vector<uint8_t> second = {0xF0, 0x01, 0xFF, 0xF0, 0x05, 0xFF};
    EXPECT_EQ(BuildPictures(vis, pri, second, -1, 4), 0);
    EXPECT_FALSE(Draw(second, -1, 4).Result.CapturedPen.has_value());
    PenStatus pen;
    GetToolStatus(pen);
    EXPECT_EQ(pen, (PenStatus{agLtBlue, agNone, psRectangle, psSolid, 2}));
    // A run that fails before its capture point captures nothing either.
    const std::vector<uint8_t> failing = {0xF0, 0x02, 0xF8, 0x01, 0xA8, 0xF0, 0x03, 0xFF};
    EXPECT_EQ(BuildPictures(vis, pri, failing, -1, 5), pebFailed);
    GetToolStatus(pen);
    EXPECT_EQ(pen.VisColor, agLtBlue);
}

} // namespace
} // namespace halvex
