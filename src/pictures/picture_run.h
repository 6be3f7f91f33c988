#pragma once
// The working state of one drawing run: the read cursor over the stream, the pen and the two
// screens, with the command primitives that draw through them.

#include <cstdint>

#include "base/byte_reader.h"
#include "pictures/picture_engine.h"

namespace halvex {

class PictureRun {
public:
    PictureRun(std::span<const uint8_t> PicData, int32_t EndPos, PictureScreen &Vis,
               PictureScreen &Pri);

    // Runs the stream; StatusPos as DrawPictureStream takes it (already resolved from -1).
    PictureDrawing Run(int32_t StatusPos);

    // The primitives. Each returns false when the run must stop (a failure was recorded).
    void DrawPixel(int32_t X, int32_t Y);
    void DrawLine(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2);
    bool StartLine(int32_t &X, int32_t &Y);
    bool DrawCorner(bool YFirst);
    bool DrawAbsLine();
    bool DrawRelLine();
    bool FloodFill();
    bool PlotPen();

    const PenStatus &Pen() const { return pen_; }
    uint8_t CurByte() const { return cur_; }

private:
    enum class Failure { None, ReadPastEnd, Other };

    // The pen's target pixels and values, taken once per line or pen point: a screen that is
    // off has no pixels. Kept in locals, the values need not be read again after every store.
    struct Brush {
        uint8_t *vis = nullptr;
        uint8_t *pri = nullptr;
        uint8_t visValue = 0;
        uint8_t priValue = 0;
        void Plot(int32_t X, int32_t Y) const;
        // Plots the pixel at screen index `Index`, if the screen has one there.
        void PlotAt(int64_t Index) const;
        // Plots the pixels of the screen among the `Length` from index `Index` on.
        void PlotSpan(int64_t Index, int64_t Length) const;
        // Plots `Length` (one to eight) pixels from screen index `Index` (not negative) on.
        void PlotRun(int64_t Index, int32_t Length) const;
    };
    Brush CurrentBrush();

    // Reads the next byte into cur_; false (and a recorded failure) past the end of the data.
    // Defined here, as every primitive reads its arguments through it.
    bool Next() {
        const auto b = in_.U8();
        if (!b) {
            failure_ = Failure::ReadPastEnd;
            return false;
        }
        cur_ = *b;
        return true;
    }
    // The step stop of step drawing: true when the byte just read lies at EndPos or beyond.
    bool StepStop() const { return static_cast<int64_t>(in_.Pos()) > endPos_; }
    bool Fail() {
        failure_ = Failure::Other;
        return false;
    }
    bool SetColorCommand(bool Visual);
    bool ChangePen();
    bool Dispatch();
    void FillFrom(int32_t X, int32_t Y, bool &Failed);
    void PlotPenAt(int32_t X, int32_t Y, uint8_t Splatter);
    int32_t FailureBits() const;

    ByteReader in_;
    int32_t endPos_;
    uint8_t cur_ = 0;
    PenStatus pen_;
    PictureScreen &vis_;
    PictureScreen &pri_;
    Failure failure_ = Failure::None;
    int32_t bits_ = 0;
};

} // namespace halvex
