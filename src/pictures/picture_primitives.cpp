// The drawing primitives: pixels, lines, corner, absolute and relative lines, pen plots with
// the circle masks and splatter, and the flood fill.

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>

#include "base/byte_words.h"
#include "pictures/picture_run.h"

namespace halvex {

namespace {

constexpr uint8_t kFirstCommand = 0xF0;
constexpr uint8_t kFillVisualTest = agWhite;
constexpr uint8_t kFillPriorityTest = 4;
constexpr uint8_t kSplatterTaps = 0xB8;

constexpr std::array<uint8_t, 64> kCircleTable = {
    0x80,                                                                         // size 0
    0xC0, 0xC0, 0xC0,                                                             // size 1
    0x40, 0xE0, 0xE0, 0xE0, 0x40,                                                 // size 2
    0x60, 0x60, 0xF0, 0xF0, 0xF0, 0x60, 0x60,                                     // size 3
    0x20, 0x70, 0xF8, 0xF8, 0xF8, 0xF8, 0xF8, 0x70, 0x20,                         // size 4
    0x30, 0x78, 0x78, 0x78, 0xFC, 0xFC, 0xFC, 0x78, 0x78, 0x78, 0x30,             // size 5
    0x38, 0x7C, 0x7C, 0x7C, 0xFE, 0xFE, 0xFE, 0xFE, 0xFE, 0x7C, 0x7C, 0x7C, 0x38, // size 6
    0x18, 0x3C, 0x7E, 0x7E, 0x7E, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7E, 0x7E, 0x7E, 0x3C, 0x18, // 7
};

// Every row of the mask of size n is one run of set bits within the pen's n + 1 columns, so a
// solid pen plots a row as one run.
constexpr bool RowsAreRuns(const std::array<uint8_t, 64> &Table) {
    for (int n = 0; n < 8; ++n)
        for (int r = 0; r <= 2 * n; ++r) {
            const uint8_t row = Table[static_cast<size_t>(n * n + r)];
            const int low = row >> std::countr_zero(row);
            if (row == 0 || (low & (low + 1)) != 0 || (row & (0xFF >> (n + 1))) != 0)
                return false;
        }
    return true;
}
static_assert(RowsAreRuns(kCircleTable));

// The first column and the length of the run of every mask row.
struct MaskRun {
    uint8_t First;
    uint8_t Length;
};
constexpr std::array<MaskRun, 64> BuildMaskRuns() {
    std::array<MaskRun, 64> runs{};
    for (size_t i = 0; i < runs.size(); ++i) {
        const uint8_t row = kCircleTable[i];
        const auto first = static_cast<uint8_t>(std::countl_zero(row));
        runs[i] = {first, static_cast<uint8_t>(8 - first - std::countr_zero(row))};
    }
    return runs;
}
constexpr std::array<MaskRun, 64> kMaskRuns = BuildMaskRuns();

using words8::kEveryByte;
using words8::kHighBits;

int32_t Sign(int32_t v) {
    return (v > 0) - (v < 0);
}

bool IsColour(AGIColors c) {
    return c >= 0 && c < agNone;
}

} // namespace

const std::array<uint8_t, 64> &PenCircleTable() {
    return kCircleTable;
}

PictureRun::Brush PictureRun::CurrentBrush() {
    Brush brush;
    if (IsColour(pen_.VisColor)) {
        brush.vis = vis_.data();
        brush.visValue = static_cast<uint8_t>(pen_.VisColor);
    }
    if (IsColour(pen_.PriColor)) {
        brush.pri = pri_.data();
        brush.priValue = static_cast<uint8_t>(pen_.PriColor);
    }
    return brush;
}

void PictureRun::Brush::Plot(int32_t X, int32_t Y) const {
    // X is not clipped: a column past the right edge lands in a later row.
    const int64_t index = static_cast<int64_t>(Y) * kPictureWidth + X;
    if (static_cast<uint64_t>(index) >= kPictureScreenSize)
        return;
    if (vis)
        vis[index] = visValue;
    if (pri)
        pri[index] = priValue;
}

namespace {

// Sets the bytes that `Mask` selects of the eight from `At` on to `Value`, with one read and one
// write of a word.
void FillWord(uint8_t *At, uint8_t Value, uint64_t Mask) {
    uint64_t word;
    std::memcpy(&word, At, sizeof word);
    word = (word & ~Mask) | (kEveryByte * Value & Mask);
    std::memcpy(At, &word, sizeof word);
}

} // namespace

void PictureRun::Brush::PlotRun(int64_t Index, int32_t Length) const {
    if (Index + 8 <= kPictureScreenSize) {
        const uint64_t mask = ~uint64_t{0} >> (64 - 8 * Length);
        if (vis)
            FillWord(vis + Index, visValue, mask);
        if (pri)
            FillWord(pri + Index, priValue, mask);
        return;
    }
    // As many single plots: the pixels past the end of the screen are left out.
    const int64_t end = std::min<int64_t>(Index + Length, kPictureScreenSize);
    for (int64_t i = Index; i < end; ++i) {
        if (vis)
            vis[i] = visValue;
        if (pri)
            pri[i] = priValue;
    }
}

void PictureRun::DrawPixel(int32_t X, int32_t Y) {
    CurrentBrush().Plot(X, Y);
}

void PictureRun::DrawLine(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) {
    const Brush brush = CurrentBrush();
    if (X1 == X2 && Y1 == Y2) {
        brush.Plot(X1, Y1);
        return;
    }
    if (Y1 == Y2) {
        const int32_t step = Sign(X2 - X1);
        for (int32_t x = X1;; x += step) {
            brush.Plot(x, Y1);
            if (x == X2)
                return;
        }
    }
    if (X1 == X2) {
        const int32_t step = Sign(Y2 - Y1);
        for (int32_t y = Y1;; y += step) {
            brush.Plot(X1, y);
            if (y == Y2)
                return;
        }
    }
    brush.Plot(X1, Y1);
    const int32_t dX = std::abs(X2 - X1);
    const int32_t dY = std::abs(Y2 - Y1);
    const int32_t sX = Sign(X2 - X1);
    const int32_t sY = Sign(Y2 - Y1);
    const int32_t steps = dX >= dY ? dX : dY;
    int32_t accX = dX >= dY ? 0 : steps / 2;
    int32_t accY = dX >= dY ? steps / 2 : 0;
    int32_t x = X1;
    int32_t y = Y1;
    for (int32_t i = 0; i < steps; ++i) {
        accY += dY;
        if (accY >= steps) {
            accY -= steps;
            y += sY;
        }
        accX += dX;
        if (accX >= steps) {
            accX -= steps;
            x += sX;
        }
        brush.Plot(x, y);
    }
}

// Reads a line's start point, plots it and moves to the byte after it.
bool PictureRun::StartLine(int32_t &X, int32_t &Y) {
    if (!Next())
        return false;
    X = cur_;
    if (!Next())
        return false;
    Y = cur_;
    DrawPixel(X, Y);
    return Next();
}

bool PictureRun::DrawCorner(bool YFirst) {
    int32_t x = 0, y = 0;
    if (!StartLine(x, y))
        return false;
    while (cur_ < kFirstCommand) {
        if (StepStop())
            return true;
        if (YFirst) {
            DrawLine(x, y, x, cur_);
            y = cur_;
        } else {
            DrawLine(x, y, cur_, y);
            x = cur_;
        }
        YFirst = !YFirst;
        if (!Next())
            return false;
    }
    return true;
}

bool PictureRun::DrawAbsLine() {
    int32_t x = 0, y = 0;
    if (!StartLine(x, y))
        return false;
    while (cur_ < kFirstCommand) {
        if (StepStop())
            return true;
        const int32_t newX = cur_;
        if (!Next())
            return false;
        const int32_t newY = cur_;
        DrawLine(x, y, newX, newY);
        x = newX;
        y = newY;
        if (!Next())
            return false;
    }
    return true;
}

bool PictureRun::DrawRelLine() {
    int32_t x = 0, y = 0;
    if (!StartLine(x, y))
        return false;
    while (cur_ < kFirstCommand) {
        if (StepStop())
            return true;
        const int32_t dX = ((cur_ & 0x70) >> 4) * ((cur_ & 0x80) ? -1 : 1);
        const int32_t dY = (cur_ & 7) * ((cur_ & 0x08) ? -1 : 1);
        DrawLine(x, y, x + dX, y + dY);
        x += dX;
        y += dY;
        // Coordinates are bytes: a step that leaves 0-255 ends the run once it is drawn.
        if (x < 0 || x > 255 || y < 0 || y > 255)
            return Fail();
        if (!Next())
            return false;
    }
    return true;
}

void PictureRun::PlotPenAt(int32_t X, int32_t Y, uint8_t Splatter) {
    const int32_t size = pen_.PlotSize;
    int32_t px = X - (size + 1) / 2;
    if (px < 0)
        px = 0;
    else if (px > kPictureWidth - size)
        px = kPictureWidth - size;
    int32_t py = Y - size;
    if (py < 0)
        py = 0;
    else if (py > kPictureHeight - 1 - size)
        py = kPictureHeight - 1 - size;
    const Brush brush = CurrentBrush();
    const bool circle = pen_.PlotShape == psCircle;
    const bool splatter = pen_.PlotStyle == psSplatter;
    if (!splatter) {
        // Each row is one run: the mask's set columns, or all of them for a rectangle. The
        // pen lies right of column 0 and below row 0, so no index is negative.
        for (int32_t r = 0; r <= 2 * size; ++r) {
            const MaskRun run = kMaskRuns[static_cast<size_t>(size * size + r)];
            const int32_t first = circle ? run.First : 0;
            const int32_t length = circle ? run.Length : size + 1;
            brush.PlotRun(static_cast<int64_t>(py + r) * kPictureWidth + px + first, length);
        }
        return;
    }
    uint8_t reg = Splatter;
    for (int32_t r = 0; r <= 2 * size; ++r) {
        const uint8_t mask = kCircleTable[static_cast<size_t>(size * size + r)];
        for (int32_t c = 0; c <= size; ++c) {
            if (circle && !(mask & (0x80 >> c)))
                continue;
            if (splatter) {
                reg = (reg & 1) ? static_cast<uint8_t>((reg >> 1) ^ kSplatterTaps)
                                : static_cast<uint8_t>(reg >> 1);
                if ((reg & 3) != 2)
                    continue;
            }
            brush.Plot(px + c, py + r);
        }
    }
}

bool PictureRun::PlotPen() {
    if (!Next())
        return false;
    while (cur_ < kFirstCommand) {
        if (StepStop())
            return true;
        uint8_t splatter = 0;
        if (pen_.PlotStyle == psSplatter) {
            splatter = static_cast<uint8_t>(cur_ | 1);
            if (!Next())
                return false;
            if (cur_ >= kFirstCommand)
                return true;
        }
        const int32_t x = cur_;
        if (!Next())
            return false;
        if (cur_ >= kFirstCommand)
            return true;
        PlotPenAt(x, cur_, splatter);
        if (!Next())
            return false;
    }
    return true;
}

void PictureRun::FillFrom(int32_t X, int32_t Y, bool &Failed) {
    const bool visOn = IsColour(pen_.VisColor);
    const bool priOn = IsColour(pen_.PriColor);
    if (!visOn && !priOn)
        return;
    const int32_t start = Y * kPictureWidth + X;
    if (start >= kPictureScreenSize) {
        Failed = true;
        return;
    }
    // With the visual pen on the fill follows white visual pixels, otherwise priority 4.
    const PictureScreen &test = visOn ? vis_ : pri_;
    const uint8_t testValue = visOn ? kFillVisualTest : kFillPriorityTest;
    const uint8_t penValue = static_cast<uint8_t>(visOn ? pen_.VisColor : pen_.PriColor);
    if (test[static_cast<size_t>(start)] != testValue || penValue == testValue)
        return;
    // The fill paints the four-connected area of test-value pixels around the start, one row
    // span at a time. A painted pixel never matches the test value again, so each span is
    // painted once, after one pop, and pushes at most one seed per run of matching pixels in
    // the rows above and below: at most its length plus one. The seeds waiting at any time are
    // therefore at most one more than the pixels painted so far.
    if (fillSeeds_.empty())
        fillSeeds_.resize(kFillSeedLimit);
    // Plain locals: the stores into the screens and the seed list cannot change them.
    const uint8_t *const testPixels = test.data();
    uint16_t *const seeds = fillSeeds_.data();
    uint8_t *const vis = visOn ? vis_.data() : nullptr;
    uint8_t *const pri = priOn ? pri_.data() : nullptr;
    const auto visValue = static_cast<uint8_t>(pen_.VisColor);
    const auto priValue = static_cast<uint8_t>(pen_.PriColor);
    size_t top = 0;
    // Pushes the first pixel of each run of matching pixels, eight pixels at a time: a word of
    // eight pixels gives a mask with bit 7 of each byte set where the pixel matches, and a run
    // starts where a byte's bit is set and the byte before it had none.
    const uint64_t pattern = kEveryByte * testValue;
    const auto seedRow = [&](int32_t rowStart, int32_t left, int32_t right) {
        uint64_t inRun = 0;
        int32_t p = rowStart + left;
        const int32_t end = rowStart + right + 1;
        for (; p + 8 <= end; p += 8) {
            uint64_t word;
            std::memcpy(&word, testPixels + p, sizeof word);
            const uint64_t matches = words8::ZeroBytes(word ^ pattern);
            uint64_t starts = matches & ~((matches << 8) | inRun);
            inRun = matches >> 56;
            while (starts != 0) {
                seeds[top++] = static_cast<uint16_t>(p + std::countr_zero(starts) / 8);
                starts &= starts - 1;
            }
        }
        // The last pixels: one more word when it stays inside the screen, the pixels past the
        // run masked off.
        if (p < end && p + 8 <= kPictureScreenSize) {
            uint64_t word;
            std::memcpy(&word, testPixels + p, sizeof word);
            const uint64_t inside = ~uint64_t{0} >> (64 - 8 * (end - p));
            const uint64_t matches = words8::ZeroBytes(word ^ pattern) & inside;
            uint64_t starts = matches & ~((matches << 8) | inRun);
            while (starts != 0) {
                seeds[top++] = static_cast<uint16_t>(p + std::countr_zero(starts) / 8);
                starts &= starts - 1;
            }
            return;
        }
        for (; p < end; ++p) {
            const uint64_t match = testPixels[p] == testValue ? 0x80 : 0;
            if (match & ~inRun)
                seeds[top++] = static_cast<uint16_t>(p);
            inRun = match;
        }
    };
    seeds[top++] = static_cast<uint16_t>(start);
    while (top > 0) {
        const int32_t p = seeds[--top];
        if (testPixels[p] != testValue)
            continue;
        const int32_t row = p / kPictureWidth;
        const int32_t rowStart = row * kPictureWidth;
        int32_t left = p - rowStart;
        int32_t right = left;
        // Leftwards eight pixels at a time while a whole word matches.
        while (left >= 8) {
            uint64_t word;
            std::memcpy(&word, testPixels + rowStart + left - 8, sizeof word);
            const uint64_t others = ~words8::ZeroBytes(word ^ pattern) & kHighBits;
            if (others != 0) {
                left -= std::countl_zero(others) / 8;
                break;
            }
            left -= 8;
        }
        while (left > 0 && testPixels[rowStart + left - 1] == testValue)
            --left;
        // Seeds lie at the left of their runs, so the run mostly extends to the right: eight
        // pixels at a time while a whole word matches.
        while (right + 8 < kPictureWidth) {
            uint64_t word;
            std::memcpy(&word, testPixels + rowStart + right + 1, sizeof word);
            const uint64_t others = ~words8::ZeroBytes(word ^ pattern) & kHighBits;
            if (others != 0) {
                right += std::countr_zero(others) / 8;
                break;
            }
            right += 8;
        }
        while (right < kPictureWidth - 1 && testPixels[rowStart + right + 1] == testValue)
            ++right;
        const int32_t length = right - left + 1;
        if (vis)
            std::fill_n(vis + rowStart + left, length, visValue);
        if (pri)
            std::fill_n(pri + rowStart + left, length, priValue);
        if (row > 0)
            seedRow(rowStart - kPictureWidth, left, right);
        if (row < kPictureHeight - 1)
            seedRow(rowStart + kPictureWidth, left, right);
    }
}

bool PictureRun::FloodFill() {
    // Inside a fill, running out of data is a failure of the run, not an early end.
    auto next = [this] {
        if (Next())
            return true;
        failure_ = Failure::Other;
        return false;
    };
    if (!next())
        return false;
    while (cur_ < kFirstCommand) {
        if (StepStop())
            return true;
        const int32_t x = cur_;
        if (!next())
            return false;
        bool failed = false;
        FillFrom(x, cur_, failed);
        if (failed)
            return Fail();
        if (!next())
            return false;
    }
    return true;
}

} // namespace halvex
