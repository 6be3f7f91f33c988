// Decoding view resource bytes into loops, cels and the description text, and building a view's
// loop list from the result.

#include <array>
#include <cstring>

#include "base/byte_reader.h"
#include "base/errors.h"
#include "base/text_codec.h"
#include "halvex/error_ids.h"
#include "views/cel_impl.h"
#include "views/cels_impl.h"
#include "views/mirror_pairing.h"
#include "views/view_codec.h"

namespace halvex {
namespace {

constexpr size_t kMaxDescriptionChars = 255;

// A run of one colour is at most 15 pixels, so one block of 16 covers it.
constexpr size_t kBlock = 16;
using Block = std::array<uint8_t, kBlock>;

constexpr Block FilledBlock(uint8_t value) {
    Block block{};
    block.fill(value);
    return block;
}

// The block of each run byte, filled with its colour (the byte's high four bits).
constexpr std::array<Block, 256> kRunBlocks = [] {
    std::array<Block, 256> blocks{};
    for (size_t run = 0; run < blocks.size(); ++run)
        blocks[run] = FilledBlock(static_cast<uint8_t>(run >> 4));
    return blocks;
}();

// Reads of the view header and cel headers. A read whose value does not lie wholly inside the
// bytes leaves the reader where it was and the value as it was: damaged data yields damaged cels
// rather than a stop.
void ReadU8At(ByteReader &in, size_t pos, uint8_t &value) {
    if (pos < in.Size() && in.Seek(pos))
        value = in.U8().value_or(value);
}
void ReadU16At(ByteReader &in, size_t pos, int32_t &value) {
    if (pos + 2 <= in.Size() && in.Seek(pos))
        value = in.U16LE().value_or(static_cast<uint16_t>(value));
}
void ReadU8(ByteReader &in, uint8_t &value) {
    value = in.U8().value_or(value);
}
void ReadU16(ByteReader &in, int32_t &value) {
    if (const auto word = in.U16LE())
        value = *word;
}

// The cel header values; they live across loops, so a failed read keeps the value of the cel
// read before.
struct CelHeaderValues {
    uint8_t count = 0;
    int32_t offset = 0;
    uint8_t width = 0;
    uint8_t height = 0;
    uint8_t flags = 0;
};

class ViewDecoder {
public:
    ViewDecoder(std::span<const uint8_t> bytes, const ViewColourMap &colours)
        : bytes_(bytes), in_(bytes), colours_(colours) {}

    ViewDecodeResult Run() {
        uint8_t loopCount = 0;
        int32_t descPos = 0;
        ReadU8At(in_, 2, loopCount);
        ReadU16(in_, descPos);
        if (loopCount == 0)
            return Failure(err::ExtractResourceError);

        std::array<int32_t, 256> loopPos{};
        for (size_t i = 0; i < loopCount; ++i) {
            ReadU16(in_, loopPos[i]);
            if (static_cast<size_t>(loopPos[i]) > bytes_.size())
                return Failure(err::InvalidResourceData);
        }

        DecodedView view;
        view.Loops.resize(loopCount);
        std::array<bool, 256> paired{};
        for (size_t i = 0; i < loopCount; ++i) {
            for (size_t j = 0; j < i; ++j) {
                if (loopPos[j] != loopPos[i])
                    continue;
                if (i >= kPairableLoops)
                    return Failure(err::InvalidMirrorLoop);
                // A block whose first loop is already part of a pair is read again.
                if (!paired[j]) {
                    view.Loops[i].MirrorOf = static_cast<int>(j);
                    paired[i] = paired[j] = true;
                }
                break;
            }
            if (view.Loops[i].MirrorOf < 0 && !DecodeLoopCels(loopPos[i], view.Loops[i]))
                return Failure(failure_);
        }

        if (descPos == 0)
            return {std::move(view), 0};
        if (static_cast<int64_t>(descPos) >= static_cast<int64_t>(bytes_.size()) - 1)
            return Failure(err::ReadPastEnd);
        std::string text;
        (void)in_.Seek(static_cast<size_t>(descPos));
        for (auto b = in_.U8(); b && *b != 0 && text.size() < kMaxDescriptionChars; b = in_.U8())
            text.push_back(static_cast<char>(*b));
        view.Description = Win1252ToUtf8(text);
        return {std::move(view), 0};
    }

private:
    static ViewDecodeResult Failure(int id) { return {std::nullopt, id}; }

    // Reads the cels of the loop whose block starts at `blockPos`; false (with failure_ set) when
    // a cel starts past the end or the cels pass the pixel bound.
    bool DecodeLoopCels(int32_t blockPos, DecodedLoop &loop) {
        (void)in_.Seek(static_cast<size_t>(blockPos));
        ReadU8(in_, v_.count);
        for (size_t j = 0; j < v_.count; ++j) {
            ReadU16At(in_, static_cast<size_t>(blockPos) + 1 + 2 * j, v_.offset);
            const size_t celPos = static_cast<size_t>(blockPos) + static_cast<size_t>(v_.offset);
            if (celPos > bytes_.size()) {
                failure_ = err::CelStartPastEnd;
                return false;
            }
            ReadU8At(in_, celPos, v_.width);
            ReadU8(in_, v_.height);
            ReadU8(in_, v_.flags);
            DecodedCel cel;
            cel.Width = UsableCelSize(v_.width, kMaxCelWidth);
            cel.Height = UsableCelSize(v_.height, kMaxCelHeight);
            cel.TransColor = UsableCelColour(colours_[v_.flags & 0x0F]);
            pixels_ += static_cast<size_t>(cel.Width) * cel.Height;
            if (pixels_ > kMaxViewPixels) {
                failure_ = err::InvalidResourceData;
                return false;
            }
            if (auto rows =
                    DecodeCelRows(bytes_, celPos + 3, cel.Width, cel.Height, cel.TransColor))
                cel.Pixels = std::move(*rows);
            loop.Cels.push_back(std::move(cel));
        }
        return true;
    }

    std::span<const uint8_t> bytes_;
    ByteReader in_;
    const ViewColourMap &colours_;
    CelHeaderValues v_;
    size_t pixels_ = 0;
    int failure_ = 0;
};

} // namespace

const std::vector<uint8_t> &DefaultViewBytes() {
    static const std::vector<uint8_t> bytes = {0x01, 0x01, 0x01, 0x00, 0x00, 0x07, 0x00,
                                               0x01, 0x03, 0x00, 0x01, 0x01, 0x00, 0x00};
    return bytes;
}

std::optional<std::vector<uint8_t>> DecodeCelRows(std::span<const uint8_t> Bytes, size_t StartPos,
                                                  uint8_t Width, uint8_t Height,
                                                  AGIColors TransColor) {
    if (StartPos > Bytes.size())
        return std::nullopt;
    // Every run and every row's transparent rest is written as whole blocks. A block that passes
    // the end of its row lands on rows not decoded yet, which are written in full after it; the
    // spare block past the last row takes what passes the end.
    const size_t size = static_cast<size_t>(Width) * Height;
    std::vector<uint8_t> pixels(size + kBlock);
    const Block trans = FilledBlock(static_cast<uint8_t>(TransColor));
    const std::span<const uint8_t> rows = Bytes.subspan(StartPos);
    size_t pos = 0;
    for (uint8_t *row = pixels.data(); row != pixels.data() + size; row += Width) {
        size_t x = 0;
        for (;;) {
            if (pos == rows.size())
                return std::nullopt;
            const uint8_t run = rows[pos++];
            if (run == 0)
                break;
            const size_t count = run & 0x0F;
            if (x + count > Width)
                return std::nullopt;
            std::memcpy(row + x, kRunBlocks[run].data(), kBlock);
            x += count;
        }
        for (; x < Width; x += kBlock)
            std::memcpy(row + x, trans.data(), kBlock);
    }
    pixels.resize(size);
    return pixels;
}

void ExpandCelData(const std::vector<uint8_t> &Bytes, int32_t StartPos, AGICel &Cel,
                   const std::string &ErrSource) {
    auto rows = StartPos < 0 ? std::nullopt
                             : DecodeCelRows(Bytes, static_cast<size_t>(StartPos), Cel.Width(),
                                             Cel.Height(), Cel.TransColor());
    if (!rows)
        RaiseLib(err::InvalidCelData, ErrSource);
    ImplOf(Cel).TakePixels(std::move(*rows));
}

ViewDecodeResult DecodeView(std::span<const uint8_t> Bytes, const ViewColourMap &Colours) {
    return ViewDecoder(Bytes, Colours).Run();
}

void BuildViewLoops(DecodedView &View, AGILoops &Loops, const std::string &ErrSource) {
    for (size_t i = 0; i < View.Loops.size(); ++i) {
        DecodedLoop &decoded = View.Loops[i];
        auto loop = Loops.Add(static_cast<uint8_t>(i));
        if (decoded.MirrorOf >= 0) {
            PairLoops(Loops, static_cast<uint8_t>(i), static_cast<uint8_t>(decoded.MirrorOf),
                      ErrSource);
            continue;
        }
        auto &cels = ImplOf(*loop->Cels());
        for (size_t j = 0; j < decoded.Cels.size(); ++j) {
            DecodedCel &cel = decoded.Cels[j];
            auto pos = static_cast<uint8_t>(j);
            cels.Add(pos, cel.Width, cel.Height, cel.TransColor, std::move(cel.Pixels));
        }
    }
}

} // namespace halvex
