// Encoding loops, cels and the description text into view resource bytes.

#include "base/error_sources.h"
#include "base/errors.h"
#include "base/text_codec.h"
#include "views/view_codec.h"

namespace halvex {
namespace {

const char *const kCompressSource = source::CompressCelData;
const char *const kEncodeSource = source::View;
const char *const kBufferSource = source::Resource;
// A run's length shares one byte with its color, so 15 is the longest run that fits and a longer
// stretch of one color is split into several runs.
constexpr int kMaxRunLength = 15;
constexpr uint8_t kMirrorFlag = 0x80;

class ByteWriter {
public:
    size_t Length() const { return bytes_.size(); }
    void Byte(uint32_t value) { bytes_.push_back(static_cast<uint8_t>(value)); }
    void Word(uint32_t value) {
        Byte(value & 0xFF);
        Byte(value >> 8 & 0xFF);
    }
    // Fills in a word that Word(0) reserved earlier, once its value is known, low byte first. Both
    // bytes must already exist, because nothing is grown here.
    void WordAt(size_t pos, uint32_t value) {
        bytes_[pos] = static_cast<uint8_t>(value & 0xFF);
        bytes_[pos + 1] = static_cast<uint8_t>(value >> 8 & 0xFF);
    }
    void Append(const std::vector<uint8_t> &more) {
        bytes_.insert(bytes_.end(), more.begin(), more.end());
    }
    std::vector<uint8_t> Take() { return std::move(bytes_); }

private:
    std::vector<uint8_t> bytes_;
};

// Packs the color into the high four bits and the length into the low four: color 5 with length 3
// gives 0x53. Lengths start at 1, so no run byte is 0, the value that ends a row.
uint8_t RunByte(AGIColors color, int length) {
    if (color < 0 || color > 15)
        RaiseWrapped(err::CompressCelDataError, PlainError(err::plain::Overflow, kCompressSource));
    return static_cast<uint8_t>(color * 16 + length);
}

} // namespace

std::vector<uint8_t> CompressCelData(const AGICel &Cel, bool Mirrored) {
    const uint8_t width = Cel.Width();
    const uint8_t height = Cel.Height();
    const AGIColors trans = Cel.TransColor();
    const CelPixels pixels = Cel.AllCelData();
    std::vector<uint8_t> out;
    // At worst each pixel is a run of its own, and a closing 0 follows each row.
    out.reserve(static_cast<size_t>(height) * (width + 1) + 1);
    // The length this cel's rows could need once flipped left to right: a mirrored cel is padded
    // to it so that either orientation fits the same space.
    size_t mirrorSize = 0;
    for (uint8_t y = 0; y < height; ++y) {
        AGIColors color = pixels[0][y];
        int length = 1;
        bool first = true;
        for (uint8_t x = 1; x < width; ++x) {
            const AGIColors p = pixels[x][y];
            if (p != color || length == kMaxRunLength) {
                out.push_back(RunByte(color, length));
                // A transparent run at the left edge would come last after the flip and be dropped
                // there, so it is not counted.
                if (!(color == trans && first))
                    ++mirrorSize;
                first = false;
                color = p;
                length = 1;
            } else {
                ++length;
            }
        }
        // A transparent run that reaches the right edge is left out; the closing 0 alone ends the
        // row.
        if (color != trans)
            out.push_back(RunByte(color, length));
        // Flipped, the last run comes first and has to be stored even if transparent, so it is
        // counted here with the closing 0. With transparent color 0, the row 5 5 5 0 0 is stored
        // as 53 00, but its flip needs 02 53 00, three bytes.
        mirrorSize += 2;
        out.push_back(0);
    }
    if (Mirrored && out.size() < mirrorSize)
        out.resize(mirrorSize, 0);
    return out;
}

std::vector<uint8_t> EncodeView(AGILoops &Loops, const std::string &Description) {
    const int32_t loopCount = Loops.Count();
    if (loopCount == 0)
        RaisePlain(err::plain::SubscriptOutOfRange, kEncodeSource);
    ByteWriter w;
    w.Byte(1);
    w.Byte(1);
    w.Byte(static_cast<uint32_t>(loopCount));
    // Holds the place of the description's offset at byte 3, which stays 0 when there is no
    // description.
    w.Word(0);
    // The loop offset table starts at byte 5, so with two loops the first block begins at 5 + 2 *
    // 2 = 9.
    for (int32_t i = 0; i < loopCount; ++i)
        w.Word(0);

    std::vector<size_t> loopPos(static_cast<size_t>(loopCount), 0);
    for (int32_t i = 0; i < loopCount; ++i) {
        auto loop = Loops.Item(static_cast<uint8_t>(i));
        const bool mirrored = loop->Mirrored();
        if (mirrored) {
            const uint8_t partner = loop->MirrorLoop();
            // The earlier loop of the pair has already written the shared cels, so this loop only
            // repeats its offset. A later partner has no entry in loopPos yet, so then the block
            // is written here.
            if (partner < i) {
                loopPos[static_cast<size_t>(i)] = loopPos[partner];
                continue;
            }
        }
        const size_t block = w.Length();
        loopPos[static_cast<size_t>(i)] = block;
        auto cels = loop->Cels();
        const int32_t celCount = cels->Count();
        if (celCount == 0)
            RaisePlain(err::plain::SubscriptOutOfRange, kEncodeSource);
        w.Byte(static_cast<uint32_t>(celCount));
        for (int32_t j = 0; j < celCount; ++j)
            w.Word(0);
        // The flag and the number of the loop that writes the block sit above the transparent
        // color: loop 2 with color 5 gives 0x80 + 0x20 + 5 = 0xA5.
        const uint32_t mirrorBits = mirrored ? kMirrorFlag + 16 * static_cast<uint32_t>(i) : 0;
        for (int32_t j = 0; j < celCount; ++j) {
            auto cel = loop->Cels()->Item(static_cast<uint8_t>(j));
            // Cel offsets count from the loop's own block, loop offsets from the start of the
            // resource. With three cels the first cel offset is 1 + 2 * 3 = 7.
            const size_t celOffset = w.Length() - block;
            w.WordAt(block + 1 + 2 * static_cast<size_t>(j), static_cast<uint32_t>(celOffset));
            w.Byte(cel->Width());
            w.Byte(cel->Height());
            w.Byte(mirrorBits + cel->TransColor());
            w.Append(CompressCelData(*cel, mirrored));
        }
    }
    for (int32_t i = 0; i < loopCount; ++i) {
        w.WordAt(5 + 2 * static_cast<size_t>(i),
                 static_cast<uint32_t>(loopPos[static_cast<size_t>(i)]));
    }
    if (!Description.empty()) {
        w.WordAt(3, static_cast<uint32_t>(w.Length()));
        for (char c : Utf8ToWin1252(Description))
            w.Byte(static_cast<uint8_t>(c));
        w.Byte(0);
    }
    // Bytes past the largest resource could not be stored; offsets past 16 bits only occur then.
    if (w.Length() > static_cast<size_t>(MaxResourceSize))
        RaiseLib(err::ResourceTooBig, kBufferSource);
    return w.Take();
}

} // namespace halvex
