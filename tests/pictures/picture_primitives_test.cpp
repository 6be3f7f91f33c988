// The drawing primitives: exact pixels of lines, corners, pens and splatter, wrap and drop of
// pixels off the screen, and the flood fill's states.

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <random>

#include "pictures/picture_test_support.h"

namespace halvex {
namespace {

using test::Draw;
using test::Pixel;
using Pixels = std::vector<Pixel>;

// The pixels a stream draws in black on the visual screen, in index order.
Pixels Black(std::vector<uint8_t> body) {
    std::vector<uint8_t> stream = {0xF0, 0x00};
    stream.insert(stream.end(), body.begin(), body.end());
    stream.push_back(0xFF);
    return test::Changed(Draw(stream).Vis, 15);
}

Pixels Sorted(Pixels p) {
    std::sort(p.begin(), p.end(), [](const Pixel &a, const Pixel &b) {
        return a.second != b.second ? a.second < b.second : a.first < b.first;
    });
    p.erase(std::unique(p.begin(), p.end()), p.end());
    return p;
}

TEST(PicturePrimitivesTest, LinePixels) {
    const struct {
        std::vector<uint8_t> Line;
        Pixels Expected;
    } cases[] = {
        {{0xF6, 0, 0, 3, 1}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},
        {{0xF6, 0, 0, 2, 2}, {{0, 0}, {1, 1}, {2, 2}}},
        {{0xF6, 0, 0, 1, 2}, {{0, 0}, {1, 1}, {1, 2}}},
        {{0xF6, 5, 3, 2, 3}, {{2, 3}, {3, 3}, {4, 3}, {5, 3}}},
        {{0xF6, 3, 1, 0, 0}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},
        {{0xF6, 4, 0, 4, 3}, {{4, 0}, {4, 1}, {4, 2}, {4, 3}}},
        {{0xF6, 0, 0, 4, 1}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}}},
        {{0xF6, 7, 7}, {{7, 7}}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Black(c.Line), Sorted(c.Expected)) << testing::PrintToString(c.Line);
}

Pixels Box(int x1, int y1, int x2, int y2) {
    Pixels p;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x)
            p.emplace_back(x, y);
    return p;
}

Pixels Join(Pixels a, const Pixels &b) {
    a.insert(a.end(), b.begin(), b.end());
    return Sorted(a);
}

TEST(PicturePrimitivesTest, CornersAlternateTheirSegments) {
    EXPECT_EQ(Black({0xF5, 0x0A, 0x0A, 0x14, 0x1E, 0xF0, 0x00}),
              Join(Box(10, 10, 20, 10), Box(20, 10, 20, 30)));
    EXPECT_EQ(Black({0xF4, 0x0A, 0x0A, 0x14, 0x1E, 0xF0, 0x00}),
              Join(Box(10, 10, 10, 20), Box(10, 20, 30, 20)));
}

TEST(PicturePrimitivesTest, OnlyTestedArgumentBytesEndALine) {
    // F5 at the place of an X ends the line and runs as the next command.
    EXPECT_EQ(Black({0xF6, 0x0A, 0x0A, 0xF5, 0x0B, 0x0C}), (Pixels{{10, 10}, {11, 12}}));
    // F5 at the place of a Y is a coordinate: the line runs towards (20,245), and its pixels
    // below row 167 are dropped.
    const Pixels line = Black({0xF6, 0x0A, 0x0A, 0x14, 0xF5});
    ASSERT_EQ(line.size(), 158u);
    EXPECT_EQ(line.front(), (Pixel{10, 10}));
    EXPECT_EQ(line.back().second, 167);
}

TEST(PicturePrimitivesTest, PixelsOffTheScreenWrapOrDrop) {
    EXPECT_EQ(Black({0xF6, 0xC8, 0x0A}), (Pixels{{40, 11}}));
    EXPECT_EQ(Black({0xF6, 0x0A, 0xA8}), Pixels{});
    EXPECT_EQ(Black({0xF6, 0x9F, 0xA7}), (Pixels{{159, 167}}));
    EXPECT_EQ(Black({0xF6, 0xA0, 0xA7}), Pixels{});
}

TEST(PicturePrimitivesTest, RelativeLines) {
    // A step of 0 in both directions plots the one pixel again.
    EXPECT_EQ(Black({0xF7, 0x32, 0x32, 0x88}), (Pixels{{50, 50}}));
    // Right 7 and down 7, then left 6 and up 7.
    EXPECT_EQ(Black({0xF7, 0x10, 0x10, 0x77, 0xEF}),
              Sorted(Join(
                  {{16, 16}, {17, 17}, {18, 18}, {19, 19}, {20, 20}, {21, 21}, {22, 22}, {23, 23}},
                  {{22, 22}, {21, 21}, {20, 20}, {20, 19}, {19, 18}, {18, 17}, {17, 16}})));
    // Left of column 0 the pixels land at the end of the row above, then the run fails.
    const auto d = Draw({0xF0, 0x00, 0xF7, 0x02, 0x32, 0xE0, 0xFF});
    EXPECT_EQ(d.Result.ErrLevel, pebFailed);
    EXPECT_EQ(test::Changed(d.Vis, 15),
              (Pixels{{156, 49}, {157, 49}, {158, 49}, {159, 49}, {0, 50}, {1, 50}, {2, 50}}));
}

TEST(PicturePrimitivesTest, PenPlacements) {
    // Size-0 circle: one pixel.
    EXPECT_EQ(Black({0xFA, 0x0A, 0x0B}), (Pixels{{10, 11}}));
    // Size-1 rectangle at (0,0): columns 0-1, rows 0-2.
    EXPECT_EQ(Black({0xF9, 0x11, 0xFA, 0x00, 0x00}), Box(0, 0, 1, 2));
    // Size-1 circle: 2 x 3.
    EXPECT_EQ(Black({0xF9, 0x01, 0xFA, 0x0A, 0x0A}), Box(9, 9, 10, 11));
    // Size-2 circle: the mask 40 E0 E0 E0 40.
    EXPECT_EQ(Black({0xF9, 0x02, 0xFA, 0x0A, 0x0A}),
              Join(Join({{10, 8}, {10, 12}}, Box(9, 9, 11, 11)), {}));
    // Size-7 rectangle at X 159 sits at PX 153; its column at X 160 is column 0 of the next row.
    const Pixels wide = Black({0xF9, 0x17, 0xFA, 0x9F, 0x14});
    EXPECT_EQ(wide.size(), 8u * 15u);
    EXPECT_TRUE(std::count(wide.begin(), wide.end(), Pixel{153, 13}));
    EXPECT_FALSE(std::count(wide.begin(), wide.end(), Pixel{152, 13}));
    EXPECT_FALSE(std::count(wide.begin(), wide.end(), Pixel{0, 13}));
    EXPECT_TRUE(std::count(wide.begin(), wide.end(), Pixel{0, 14}));
    EXPECT_TRUE(std::count(wide.begin(), wide.end(), Pixel{0, 28}));
    // Near the top and the left the pen is kept on the screen.
    EXPECT_EQ(Black({0xF9, 0x12, 0xFA, 0x00, 0x00}), Box(0, 0, 2, 4));
    // Near the bottom it is not moved up: rows below 167 are dropped.
    EXPECT_EQ(Black({0xF9, 0x12, 0xFA, 0x0A, 0xA7}), Box(9, 165, 11, 167));
    // A byte of F0 or more at a point's Y ends the command; the point is not drawn.
    EXPECT_EQ(Black({0xFA, 0x0A, 0xF1}), Pixels{});
}

TEST(PicturePrimitivesTest, SplatterWithPattern00) {
    // The register starts at 1 and steps once per candidate: B8 5C 2E 17 B3 E1 C8 64 32 19 B4
    // 5A ...; a candidate is drawn when the register's low two bits are 2.
    EXPECT_EQ(Black({0xF9, 0x20, 0xFA, 0x00, 0x0A, 0x0A}), Pixels{});
    EXPECT_EQ(Black({0xF9, 0x31, 0xFA, 0x00, 0x0A, 0x0A}), (Pixels{{9, 10}}));
    EXPECT_EQ(Black({0xF9, 0x32, 0xFA, 0x00, 0x0A, 0x0A}),
              (Pixels{{11, 8}, {11, 10}, {11, 11}, {10, 12}}));
    // Pattern 01 gives the same start as 00.
    EXPECT_EQ(Black({0xF9, 0x32, 0xFA, 0x01, 0x0A, 0x0A}),
              (Pixels{{11, 8}, {11, 10}, {11, 11}, {10, 12}}));
    // A circle's masked-out pixels do not step the register: fewer candidates, other pixels.
    EXPECT_NE(Black({0xF9, 0x22, 0xFA, 0x00, 0x0A, 0x0A}),
              (Pixels{{11, 8}, {11, 10}, {11, 11}, {10, 12}}));
}

size_t Count(const PictureScreen &s, uint8_t v) {
    return static_cast<size_t>(std::count(s.begin(), s.end(), v));
}

TEST(PicturePrimitivesTest, FillStates) {
    const struct {
        std::vector<uint8_t> Stream;
        size_t Visual2, Priority5; // pixels of colour 2 / priority 5 afterwards
    } cases[] = {
        {{0xF0, 0x02, 0xF2, 0x05, 0xF8, 0x50, 0x50, 0xFF}, 26880, 26880},
        {{0xF0, 0x02, 0xF8, 0x50, 0x50, 0xFF}, 26880, 0},
        {{0xF2, 0x05, 0xF8, 0x50, 0x50, 0xFF}, 0, 26880},
        // Both screens off: the coordinates are read and nothing is drawn.
        {{0xF8, 0x50, 0x50, 0x10, 0x10, 0xFF}, 0, 0},
        // Both on with colour 15, or priority 4 alone: no fill.
        {{0xF0, 0x0F, 0xF2, 0x05, 0xF8, 0x50, 0x50, 0xFF}, 0, 0},
        {{0xF2, 0x04, 0xF8, 0x50, 0x50, 0xFF}, 0, 0},
        // A start pixel that is not white (or not 4 for a priority fill) fills nothing.
        {{0xF0, 0x02, 0xF6, 0x50, 0x50, 0xF0, 0x03, 0xF8, 0x50, 0x50, 0xFF}, 1, 0},
        {{0xF2, 0x07, 0xF6, 0x50, 0x50, 0xF2, 0x05, 0xF8, 0x50, 0x50, 0xFF}, 0, 0},
    };
    for (const auto &c : cases) {
        const auto d = Draw(c.Stream);
        EXPECT_EQ(d.Result.ErrLevel, 0) << testing::PrintToString(c.Stream);
        EXPECT_EQ(Count(d.Vis, 2), c.Visual2) << testing::PrintToString(c.Stream);
        EXPECT_EQ(Count(d.Pri, 5), c.Priority5) << testing::PrintToString(c.Stream);
    }
}

TEST(PicturePrimitivesTest, FillStopsAtItsBorderAndFollowsFourNeighbours) {
    // A box from (10,10) to (20,20) in black; the fill inside covers its 9 x 9 interior.
    const auto d = Draw(
        {0xF0, 0x00, 0xF6, 10, 10, 20, 10, 20, 20, 10, 20, 10, 10, 0xF0, 0x02, 0xF8, 15, 15, 0xFF});
    EXPECT_EQ(Count(d.Vis, 2), 81u);
    EXPECT_EQ(d.Vis[15 * 160 + 15], 2);
    EXPECT_EQ(d.Vis[5 * 160 + 5], 15);
    // A diagonal line is a border: its pixels touch by corners only, and a fill moves only up,
    // down, left and right.
    const auto diag = Draw({0xF0, 0x00, 0xF6, 0, 0, 167, 167, 0xF0, 0x02, 0xF8, 100, 10, 0xFF});
    EXPECT_EQ(Count(diag.Vis, 2) + Count(diag.Vis, 0) + Count(diag.Vis, 15), 26880u);
    EXPECT_EQ(diag.Vis[0 * 160 + 159], 2);
    EXPECT_EQ(diag.Vis[167 * 160 + 0], 15);
}

TEST(PicturePrimitivesTest, FillStartOffTheScreen) {
    // Rows 10 and 12 in black make row 11 a strip of its own; X 200 on row 10 starts in it at
    // column 40.
    const auto d = Draw(
        {0xF0, 0x00, 0xF6, 0, 10, 159, 10, 0xF6, 0, 12, 159, 12, 0xF0, 0x02, 0xF8, 200, 10, 0xFF});
    EXPECT_EQ(d.Result.ErrLevel, 0);
    EXPECT_EQ(Count(d.Vis, 2), 160u);
    EXPECT_EQ(d.Vis[11 * 160 + 0], 2);
    // Y 168 is outside: the run fails and draws nothing more.
    const auto out = Draw({0xF0, 0x02, 0xF8, 10, 168, 0xFF});
    EXPECT_EQ(out.Result.ErrLevel, pebFailed);
    EXPECT_EQ(Count(out.Vis, 2), 0u);
}

TEST(PicturePrimitivesTest, ManyFillsNeedNoDeepStack) {
    // A checkerboard of single white pixels, each filled on its own: tens of thousands of fills
    // and one big fill over a screen with no borders.
    std::vector<uint8_t> stream = {0xF0, 0x01, 0xF8};
    for (int y = 0; y < 168; ++y)
        for (int x = 0; x < 160; x += 2) {
            stream.push_back(static_cast<uint8_t>(x));
            stream.push_back(static_cast<uint8_t>(y));
        }
    stream.push_back(0xFF);
    const auto d = Draw(stream);
    EXPECT_EQ(d.Result.ErrLevel, 0);
    EXPECT_EQ(Count(d.Vis, 1), 26880u);
}

// The four-connected area of `value` pixels around `start`, one pixel at a time.
std::vector<bool> AreaAround(const PictureScreen &screen, int32_t start, uint8_t value) {
    std::vector<bool> in(screen.size());
    std::deque<int32_t> waiting{start};
    in[static_cast<size_t>(start)] = true;
    while (!waiting.empty()) {
        const int32_t p = waiting.front();
        waiting.pop_front();
        const int32_t x = p % 160;
        const int32_t y = p / 160;
        const Pixel around[] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
        for (const auto &[nx, ny] : around) {
            const int32_t q = ny * 160 + nx;
            if (nx < 0 || nx >= 160 || ny < 0 || ny >= 168 || in[static_cast<size_t>(q)] ||
                screen[static_cast<size_t>(q)] != value)
                continue;
            in[static_cast<size_t>(q)] = true;
            waiting.push_back(q);
        }
    }
    return in;
}

TEST(PicturePrimitivesTest, FillPaintsExactlyTheAreaAPixelByPixelSearchFinds) {
    // Random walls of long lines and scattered points make areas that wind back up and down
    // and around, on the visual screen, the priority screen alone, or both.
    const struct {
        uint8_t TestOn, TestColour; // the screen whose walls the fill follows
        std::vector<uint8_t> Pen;   // the fill's pen
        uint8_t Blank;
    } kinds[] = {
        {0xF0, 0x00, {0xF0, 0x02, 0xF3}, 15},
        {0xF2, 0x00, {0xF1, 0xF2, 0x09}, 4},
        {0xF0, 0x00, {0xF0, 0x02, 0xF2, 0x09}, 15},
    };
    std::mt19937 rng(7);
    for (int round = 0; round < 60; ++round) {
        const auto &kind = kinds[round % 3];
        std::vector<uint8_t> walls = {kind.TestOn, kind.TestColour, 0xF9, 0x00};
        for (int line = 0; line < 12; ++line) {
            walls.push_back(0xF6);
            for (int end = 0; end < 4; ++end) {
                walls.push_back(static_cast<uint8_t>(rng() % 160));
                walls.push_back(static_cast<uint8_t>(rng() % 168));
            }
        }
        walls.push_back(0xFA);
        for (int point = 0; point < 3000 + round * 100; ++point) {
            walls.push_back(static_cast<uint8_t>(rng() % 160));
            walls.push_back(static_cast<uint8_t>(rng() % 168));
        }
        std::vector<uint8_t> stream = walls;
        stream.push_back(0xFF);
        const auto before = Draw(stream);
        const PictureScreen &test = kind.TestOn == 0xF0 ? before.Vis : before.Pri;
        int32_t start = static_cast<int32_t>(rng() % 26880);
        while (test[static_cast<size_t>(start)] != kind.Blank)
            start = (start + 1) % 26880;
        stream = walls;
        stream.insert(stream.end(), kind.Pen.begin(), kind.Pen.end());
        stream.insert(stream.end(), {0xF8, static_cast<uint8_t>(start % 160),
                                     static_cast<uint8_t>(start / 160), 0xFF});
        const auto after = Draw(stream);
        const auto area = AreaAround(test, start, kind.Blank);
        const bool visOn = kind.Pen[0] == 0xF0;
        const bool priOn = kind.Pen.back() == 0x09;
        for (size_t p = 0; p < area.size(); ++p) {
            ASSERT_EQ(after.Vis[p], area[p] && visOn ? 2 : before.Vis[p])
                << "round " << round << " pixel " << p;
            ASSERT_EQ(after.Pri[p], area[p] && priOn ? 9 : before.Pri[p])
                << "round " << round << " pixel " << p;
        }
    }
}

} // namespace
} // namespace halvex
