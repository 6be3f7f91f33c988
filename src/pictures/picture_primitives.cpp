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

// Every mask row as the bytes it sets of the eight from the pen's left column on.
constexpr std::array<uint64_t, 64> BuildMaskWords() {
    std::array<uint64_t, 64> words{};
    for (size_t i = 0; i < words.size(); ++i)
        words[i] = (~uint64_t{0} >> (64 - 8 * kMaskRuns[i].Length)) << (8 * kMaskRuns[i].First);
    return words;
}
constexpr std::array<uint64_t, 64> kMaskWords = BuildMaskWords();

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

namespace {

// Sets `Length` (at least one) bytes from `At` on to `Value` with a few word stores; the stores
// of the last part overlap the ones before it and never reach past the run.
void FillBytes(uint8_t *At, int64_t Length, uint8_t Value) {
    if (Length >= 8) {
        const uint64_t word = kEveryByte * Value;
        std::memcpy(At, &word, sizeof word);
        std::memcpy(At + Length - 8, &word, sizeof word);
        for (int64_t i = 8; i < Length - 8; i += 8)
            std::memcpy(At + i, &word, sizeof word);
        return;
    }
    if (Length >= 4) {
        const uint32_t word = 0x01010101u * Value;
        std::memcpy(At, &word, sizeof word);
        std::memcpy(At + Length - 4, &word, sizeof word);
        return;
    }
    At[0] = Value;
    At[Length - 1] = Value;
    At[static_cast<uint64_t>(Length) / 2] = Value;
}

// Sets the bytes that `Mask` selects of the eight from `At` on to `Value`, with one read and one
// write of a word.
void FillWord(uint8_t *At, uint8_t Value, uint64_t Mask) {
    const uint64_t word = (words8::Load(At) & ~Mask) | (kEveryByte * Value & Mask);
    std::memcpy(At, &word, sizeof word);
}

} // namespace

void PictureRun::Brush::PlotAt(int64_t Index) const {
    if (static_cast<uint64_t>(Index) >= kPictureScreenSize)
        return;
    if (vis)
        vis[Index] = visValue;
    if (pri)
        pri[Index] = priValue;
}

void PictureRun::Brush::Plot(int32_t X, int32_t Y) const {
    // X is not clipped: a column past the right edge lands in a later row.
    PlotAt(static_cast<int64_t>(Y) * kPictureWidth + X);
}

void PictureRun::Brush::PlotSpan(int64_t Index, int64_t Length) const {
    const int64_t first = std::max<int64_t>(Index, 0);
    const int64_t end = std::min<int64_t>(Index + Length, kPictureScreenSize);
    if (first >= end)
        return;
    if (vis)
        FillBytes(vis + first, end - first, visValue);
    if (pri)
        FillBytes(pri + first, end - first, priValue);
}

void PictureRun::Brush::PlotRun(int64_t Index, int32_t Length) const {
    if (Index + 8 > kPictureScreenSize) {
        // The pixels past the end of the screen are left out.
        PlotSpan(Index, Length);
        return;
    }
    const uint64_t mask = ~uint64_t{0} >> (64 - 8 * Length);
    if (vis)
        FillWord(vis + Index, visValue, mask);
    if (pri)
        FillWord(pri + Index, priValue, mask);
}

void PictureRun::DrawPixel(int32_t X, int32_t Y) {
    CurrentBrush().Plot(X, Y);
}

void PictureRun::DrawLine(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) {
    const Brush brush = CurrentBrush();
    int64_t index = static_cast<int64_t>(Y1) * kPictureWidth + X1;
    if (Y1 == Y2) {
        // The pixels of one row lie at consecutive indices, also past the right edge.
        brush.PlotSpan(index - std::max(X1 - X2, 0), std::abs(X2 - X1) + 1);
        return;
    }
    brush.PlotAt(index);
    const int32_t dX = std::abs(X2 - X1);
    const int32_t dY = std::abs(Y2 - Y1);
    const int32_t xStep = Sign(X2 - X1);
    const int32_t yStep = Sign(Y2 - Y1) * kPictureWidth;
    // Every step moves along the longer axis, and along the shorter one whenever the sum of its
    // distance, started at half the steps, reaches the number of steps.
    const bool xMajor = dX >= dY;
    const int32_t steps = xMajor ? dX : dY;
    const int32_t minorDistance = xMajor ? dY : dX;
    const int32_t majorStep = xMajor ? xStep : yStep;
    const int32_t minorStep = xMajor ? yStep : xStep;
    const auto stepAlong = [&](auto plot) {
        if (minorDistance == 0 || minorDistance == steps) {
            // A column, or a diagonal that steps along both axes every time: one step each.
            const int32_t step = majorStep + (minorDistance == 0 ? 0 : minorStep);
            for (int32_t i = 0; i < steps; ++i) {
                index += step;
                plot(index);
            }
            return;
        }
        int32_t sum = steps / 2;
        for (int32_t i = 0; i < steps; ++i) {
            sum += minorDistance;
            if (sum >= steps) {
                sum -= steps;
                index += minorStep;
            }
            index += majorStep;
            plot(index);
        }
    };
    // When both ends of the line lie on the screen, so does every pixel of the box between them:
    // the pixels need no test, and a screen that is off is left out of the loop.
    const int64_t lowest =
        static_cast<int64_t>(std::min(Y1, Y2)) * kPictureWidth + std::min(X1, X2);
    const int64_t highest =
        static_cast<int64_t>(std::max(Y1, Y2)) * kPictureWidth + std::max(X1, X2);
    if (!brush.vis && !brush.pri)
        return;
    if (lowest < 0 || highest >= kPictureScreenSize)
        stepAlong([&brush](int64_t At) { brush.PlotAt(At); });
    else if (!brush.pri)
        stepAlong([&brush](int64_t At) { brush.vis[At] = brush.visValue; });
    else if (!brush.vis)
        stepAlong([&brush](int64_t At) { brush.pri[At] = brush.priValue; });
    else
        stepAlong([&brush](int64_t At) {
            brush.vis[At] = brush.visValue;
            brush.pri[At] = brush.priValue;
        });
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
        const int64_t top = static_cast<int64_t>(py) * kPictureWidth + px;
        if (top + 2 * size * kPictureWidth + 8 <= kPictureScreenSize) {
            // Every row's word lies inside the screen: one masked store per row and screen, in a
            // loop chosen once for the shape and the screens that are on.
            if (!brush.vis && !brush.pri)
                return;
            const auto plotRows = [&](auto maskOf) {
                const auto rows = [&](uint8_t *Screen, uint8_t Value) {
                    for (int32_t r = 0; r <= 2 * size; ++r)
                        FillWord(Screen + top + r * kPictureWidth, Value, maskOf(r));
                };
                if (brush.vis)
                    rows(brush.vis, brush.visValue);
                if (brush.pri)
                    rows(brush.pri, brush.priValue);
            };
            if (circle) {
                const uint64_t *const masks = &kMaskWords[static_cast<size_t>(size * size)];
                plotRows([masks](int32_t Row) { return masks[Row]; });
            } else {
                const uint64_t rectangle = ~uint64_t{0} >> (56 - 8 * size);
                plotRows([rectangle](int32_t) { return rectangle; });
            }
            return;
        }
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

namespace {

// Bit 7 of each byte set where that byte of `x` is not 0.
constexpr uint64_t NonZeroBytes(uint64_t x) {
    return (((x & words8::kLowSevenBits) + words8::kLowSevenBits) | x) & kHighBits;
}

// The value the fill follows, alone and in every byte of a word.
struct FillTest {
    uint8_t Value;
    uint64_t Pattern;
};

// The pixels of one row of the fill's test screen, eight at a time. A word never reaches past the
// row: the last pixels of a row come from its last eight, shifted. Each search looks at its first
// pixel alone before it takes words, as that pixel mostly decides it.
class FillRow {
public:
    FillRow(const uint8_t *Row, const FillTest &Test) : row_(Row), test_(Test) {}

    // The first matching pixel from X to Last (below the row's width), or a position past Last
    // when there is none.
    int32_t FirstMatch(int32_t X, int32_t Last) const {
        if (X > Last || row_[X] == test_.Value)
            return X;
        for (; X + 8 <= kPictureWidth; X += 8) {
            if (X > Last)
                return X;
            const uint64_t found = words8::ZeroBytes(Word(X));
            if (found != 0)
                return std::min(X + std::countr_zero(found) / 8, Last + 1);
        }
        if (X > Last)
            return X;
        const uint64_t found = words8::ZeroBytes(LastWord()) >> (8 * (X - kLastWord));
        return found != 0 ? std::min(X + std::countr_zero(found) / 8, Last + 1) : Last + 1;
    }

    // The first pixel after matching pixel X that does not match, or the row's width when all do.
    int32_t RunEnd(int32_t X) const {
        for (++X; X + 8 <= kPictureWidth; X += 8) {
            const uint64_t others = NonZeroBytes(Word(X));
            if (others != 0)
                return X + std::countr_zero(others) / 8;
        }
        if (X == kPictureWidth)
            return X;
        const uint64_t others = NonZeroBytes(LastWord()) >> (8 * (X - kLastWord));
        return others != 0 ? X + std::countr_zero(others) / 8 : kPictureWidth;
    }

    // The left end of the run of matching pixels that ends at matching pixel X.
    int32_t RunStart(int32_t X) const {
        if (X == 0 || row_[X - 1] != test_.Value)
            return X;
        while (X > 0) {
            const int32_t base = std::max(X - 8, 0);
            const uint64_t before = ~uint64_t{0} >> (64 - 8 * (X - base));
            const uint64_t others = NonZeroBytes(Word(base)) & before;
            if (others != 0)
                return base + (63 - std::countl_zero(others)) / 8 + 1;
            X = base;
        }
        return 0;
    }

private:
    static constexpr int32_t kLastWord = kPictureWidth - 8;

    // The eight pixels from X on, each 0 where it matches.
    uint64_t Word(int32_t X) const { return words8::Load(row_ + X) ^ test_.Pattern; }
    uint64_t LastWord() const { return Word(kLastWord); }

    const uint8_t *row_;
    FillTest test_;
};

// A waiting stretch of the fill: the pixels First to Last of Row, lying next to painted pixels
// of the row Row - Step, are still to be looked at.
struct FillStretch {
    uint8_t Row;
    uint8_t First;
    uint8_t Last;
    int8_t Step; // 1 or -1
};

// The waiting stretches of one fill. Each painted run of pixels pushes at most as many stretches
// as it has pixels (one onward, and one back past each end of the stretch it was found in, when
// it reaches past that end), and the first run one more: the stack never holds more than one
// more than the pixels of the screen. It is kept per thread, so no fill allocates.
FillStretch *FillStack() {
    thread_local std::vector<FillStretch> stack(kPictureScreenSize + 1);
    return stack.data();
}

} // namespace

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
    // The fill paints the four-connected area of test-value pixels around the start, one run of a
    // row at a time. A painted pixel never matches the test value again, so every run is painted
    // once. Plain locals: the stores into the screens and the stack cannot change them.
    const uint8_t *const testPixels = test.data();
    uint8_t *const vis = visOn ? vis_.data() : nullptr;
    uint8_t *const pri = priOn ? pri_.data() : nullptr;
    const auto visValue = static_cast<uint8_t>(pen_.VisColor);
    const auto priValue = static_cast<uint8_t>(pen_.PriColor);
    const FillTest fillTest{testValue, kEveryByte * testValue};
    FillStretch *const stack = FillStack();
    size_t top = 0;
    const auto paint = [&](int32_t Row, int32_t First, int32_t Last) {
        const int32_t at = Row * kPictureWidth + First;
        if (vis)
            FillBytes(vis + at, Last - First + 1, visValue);
        if (pri)
            FillBytes(pri + at, Last - First + 1, priValue);
    };
    const auto push = [&](int32_t Row, int32_t First, int32_t Last, int32_t Step) {
        if (Row >= 0 && Row < kPictureHeight)
            stack[top++] = {static_cast<uint8_t>(Row), static_cast<uint8_t>(First),
                            static_cast<uint8_t>(Last), static_cast<int8_t>(Step)};
    };
    {
        // A start column past the right edge lies in a later row.
        const int32_t startRow = start / kPictureWidth;
        const int32_t startColumn = start % kPictureWidth;
        const FillRow row(testPixels + startRow * kPictureWidth, fillTest);
        const int32_t first = row.RunStart(startColumn);
        const int32_t last = row.RunEnd(startColumn) - 1;
        paint(startRow, first, last);
        push(startRow + 1, first, last, 1);
        push(startRow - 1, first, last, -1);
    }
    while (top > 0) {
        FillStretch s = stack[--top];
        // The stretch onward from the last run of a stretch is taken next without a trip through
        // the stack.
        for (bool more = true; more;) {
            const FillRow row(testPixels + s.Row * kPictureWidth, fillTest);
            int32_t x = row.FirstMatch(s.First, s.Last);
            if (x > s.Last)
                break;
            // A run through the stretch's first pixel may start further left.
            int32_t first = x == s.First ? row.RunStart(x) : x;
            for (;;) {
                const int32_t last = row.RunEnd(x) - 1;
                paint(s.Row, first, last);
                // The pixels of the row behind that lie beyond the stretch were not painted with
                // it.
                if (first < s.First)
                    push(s.Row - s.Step, first, s.First - 1, -s.Step);
                if (last > s.Last)
                    push(s.Row - s.Step, s.Last + 1, last, -s.Step);
                else
                    x = row.FirstMatch(last + 2, s.Last);
                if (last > s.Last || x > s.Last) {
                    const int32_t onward = s.Row + s.Step;
                    more = onward >= 0 && onward < kPictureHeight;
                    s = {static_cast<uint8_t>(onward), static_cast<uint8_t>(first),
                         static_cast<uint8_t>(last), s.Step};
                    break;
                }
                push(s.Row + s.Step, first, last, s.Step);
                first = x;
            }
        }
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
