// The drawing run: resets the screens and the pen, dispatches each command of the stream, stops
// at the end code, at the step-drawing position or at a failure, and captures the pen.

#include "pictures/picture_engine.h"

#include <algorithm>
#include <limits>

#include "pictures/picture_run.h"

namespace halvex {

namespace {

constexpr uint8_t kBlankVisual = agWhite;
constexpr uint8_t kBlankPriority = 4;
constexpr uint8_t kEndCode = 0xFF;

// Each drawing command's byte; every other byte at a command position is skipped.
enum DrawCommand : uint8_t {
    kEnableVis = 0xF0,
    kDisableVis = 0xF1,
    kEnablePri = 0xF2,
    kDisablePri = 0xF3,
    kYCorner = 0xF4,
    kXCorner = 0xF5,
    kAbsLine = 0xF6,
    kRelLine = 0xF7,
    kFill = 0xF8,
    kChangePen = 0xF9,
    kPlotPen = 0xFA,
};

// The pen of a new run: both screens off, a solid size-0 circle.
constexpr PenStatus kStartPen{agNone, agNone, psCircle, psSolid, 0};

// The pen that the last capturing run captured; it outlives the runs.
thread_local PenStatus savedPen = kStartPen;

} // namespace

PictureRun::PictureRun(std::span<const uint8_t> PicData, int32_t EndPos, PictureScreen &Vis,
                       PictureScreen &Pri)
    : in_(PicData), endPos_(EndPos), pen_(kStartPen), vis_(Vis), pri_(Pri) {
    vis_.fill(kBlankVisual);
    pri_.fill(kBlankPriority);
}

int32_t PictureRun::FailureBits() const {
    // A read past the end of the data is the data ending early, unless step drawing had not
    // reached the end yet.
    if (failure_ == Failure::ReadPastEnd && static_cast<int64_t>(in_.Pos()) > endPos_)
        return pebDataEnded;
    return pebFailed;
}

bool PictureRun::SetColorCommand(bool Visual) {
    if (!Next())
        return false;
    const uint8_t c = cur_;
    if (Visual) {
        pen_.VisColor = static_cast<AGIColors>(c & 15);
        // A high nibble reaches the priority pen; a screen that is off stays off (16-31).
        if (c > 15) {
            pen_.PriColor = static_cast<AGIColors>(pen_.PriColor | (c >> 4));
            bits_ |= pebBadColor;
        }
    } else {
        pen_.PriColor = static_cast<AGIColors>(c & 15);
    }
    return Next();
}

bool PictureRun::ChangePen() {
    if (!Next())
        return false;
    pen_.PlotStyle = (cur_ & 0x20) ? psSplatter : psSolid;
    pen_.PlotShape = (cur_ & 0x10) ? psRectangle : psCircle;
    pen_.PlotSize = cur_ & 7;
    return Next();
}

bool PictureRun::Dispatch() {
    switch (cur_) {
    case kEnableVis:
        return SetColorCommand(true);
    case kDisableVis:
        pen_.VisColor = agNone;
        return Next();
    case kEnablePri:
        return SetColorCommand(false);
    case kDisablePri:
        pen_.PriColor = agNone;
        return Next();
    case kYCorner:
        return DrawCorner(true);
    case kXCorner:
        return DrawCorner(false);
    case kAbsLine:
        return DrawAbsLine();
    case kRelLine:
        return DrawRelLine();
    case kFill:
        return FloodFill();
    case kChangePen:
        return ChangePen();
    case kPlotPen:
        return PlotPen();
    default:
        bits_ |= pebBadCommand;
        return Next();
    }
}

PictureDrawing PictureRun::Run(int32_t StatusPos) {
    PictureDrawing out;
    if (!Next()) {
        out.ErrLevel = pebDataEnded;
        return out;
    }
    int64_t status = StatusPos;
    for (;;) {
        if (cur_ == kEndCode) {
            if (status == endPos_)
                out.CapturedPen = pen_;
            break;
        }
        if (!Dispatch()) {
            out.ErrLevel = bits_ | FailureBits();
            return out;
        }
        const auto pos = static_cast<int64_t>(in_.Pos());
        if (pos > status) {
            out.CapturedPen = pen_;
            status = std::numeric_limits<int64_t>::max();
        }
        if (pos > endPos_)
            break;
    }
    if (in_.AtEnd() && in_.Data().back() != kEndCode)
        bits_ |= pebDataEnded;
    out.ErrLevel = bits_;
    return out;
}

PictureDrawing DrawPictureStream(std::span<const uint8_t> PicData, int32_t EndPos,
                                 int32_t StatusPos, PictureScreen &Vis, PictureScreen &Pri) {
    const int32_t last = static_cast<int32_t>(std::min<size_t>(
                             PicData.size(), std::numeric_limits<int32_t>::max())) -
                         1;
    const int32_t end = EndPos < 0 ? last : EndPos;
    const int32_t status = StatusPos < 0 ? end : StatusPos;
    PictureRun run(PicData, end, Vis, Pri);
    return run.Run(status);
}

int32_t BuildPictures(PictureScreen &VisData, PictureScreen &PriData,
                      std::span<const uint8_t> PicData, int32_t EndPos, int32_t StatusPos) {
    const PictureDrawing drawing = DrawPictureStream(PicData, EndPos, StatusPos, VisData, PriData);
    if (drawing.CapturedPen)
        savedPen = *drawing.CapturedPen;
    return drawing.ErrLevel;
}

void GetToolStatus(PenStatus &Status) {
    Status = savedPen;
}

} // namespace halvex
