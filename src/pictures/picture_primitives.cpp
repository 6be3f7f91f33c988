// The drawing primitives: pixels, lines, corner, absolute and relative lines, pen plots with
// the circle masks and splatter, and the flood fill.

#include <cstdlib>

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

void PictureRun::DrawPixel(int32_t X, int32_t Y) {
    // X is not clipped: a column past the right edge lands in a later row.
    const int64_t index = static_cast<int64_t>(Y) * kPictureWidth + X;
    if (index < 0 || index >= kPictureScreenSize)
        return;
    if (IsColour(pen_.VisColor))
        vis_[static_cast<size_t>(index)] = static_cast<uint8_t>(pen_.VisColor);
    if (IsColour(pen_.PriColor))
        pri_[static_cast<size_t>(index)] = static_cast<uint8_t>(pen_.PriColor);
}

void PictureRun::DrawLine(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) {
    if (X1 == X2 && Y1 == Y2) {
        DrawPixel(X1, Y1);
        return;
    }
    if (Y1 == Y2) {
        const int32_t step = Sign(X2 - X1);
        for (int32_t x = X1;; x += step) {
            DrawPixel(x, Y1);
            if (x == X2)
                return;
        }
    }
    if (X1 == X2) {
        const int32_t step = Sign(Y2 - Y1);
        for (int32_t y = Y1;; y += step) {
            DrawPixel(X1, y);
            if (y == Y2)
                return;
        }
    }
    DrawPixel(X1, Y1);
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
        DrawPixel(x, y);
    }
}

bool PictureRun::DrawCorner(bool YFirst) {
    if (!Next())
        return false;
    int32_t x = cur_;
    if (!Next())
        return false;
    int32_t y = cur_;
    DrawPixel(x, y);
    if (!Next())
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
    if (!Next())
        return false;
    int32_t x = cur_;
    if (!Next())
        return false;
    int32_t y = cur_;
    DrawPixel(x, y);
    if (!Next())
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
    if (!Next())
        return false;
    int32_t x = cur_;
    if (!Next())
        return false;
    int32_t y = cur_;
    DrawPixel(x, y);
    if (!Next())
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
    const bool circle = pen_.PlotShape == psCircle;
    const bool splatter = pen_.PlotStyle == psSplatter;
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
            DrawPixel(px + c, py + r);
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
    PictureScreen &test = visOn ? vis_ : pri_;
    const uint8_t testValue = visOn ? kFillVisualTest : kFillPriorityTest;
    const uint8_t penValue = static_cast<uint8_t>(visOn ? pen_.VisColor : pen_.PriColor);
    if (test[static_cast<size_t>(start)] != testValue || penValue == testValue)
        return;
    if (fillQueue_.empty())
        fillQueue_.resize(kPictureScreenSize);
    const uint8_t vis = static_cast<uint8_t>(pen_.VisColor);
    const uint8_t pri = static_cast<uint8_t>(pen_.PriColor);
    auto paint = [&](int32_t p) {
        if (visOn)
            vis_[static_cast<size_t>(p)] = vis;
        if (priOn)
            pri_[static_cast<size_t>(p)] = pri;
    };
    // Breadth first: a pixel is painted as it is queued, so it never matches the test again and
    // the queue holds each pixel at most once.
    size_t head = 0;
    size_t tail = 0;
    paint(start);
    fillQueue_[tail++] = static_cast<uint16_t>(start);
    auto visit = [&](int32_t p) {
        if (test[static_cast<size_t>(p)] != testValue)
            return;
        paint(p);
        fillQueue_[tail++] = static_cast<uint16_t>(p);
    };
    while (head != tail) {
        const int32_t p = fillQueue_[head++];
        const int32_t px = p % kPictureWidth;
        const int32_t py = p / kPictureWidth;
        if (py > 0)
            visit(p - kPictureWidth);
        if (px > 0)
            visit(p - 1);
        if (px < kPictureWidth - 1)
            visit(p + 1);
        if (py < kPictureHeight - 1)
            visit(p + kPictureWidth);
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
