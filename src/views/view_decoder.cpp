// Decoding view resource bytes into loops, cels and the description text.

#include <array>

#include "base/errors.h"
#include "base/library_state.h"
#include "base/text_codec.h"
#include "storage/resource_internal.h"
#include "views/mirror_pairing.h"
#include "views/view_codec.h"

namespace halvex {
namespace {

constexpr size_t kMaxDescriptionChars = 255;

// A read cursor with the resource buffer's rules: reads at or past the end fail (513), and a
// position may be set to the end itself, which sets the end flag.
class Cursor {
public:
    explicit Cursor(const std::vector<uint8_t> &bytes)
        : bytes_(bytes), size_(static_cast<int32_t>(bytes.size())) {}

    int32_t Size() const { return size_; }
    bool AtEnd() const { return pos_ == size_; }

    bool SetPos(int32_t pos) {
        if (pos < 0 || pos > size_)
            return false;
        pos_ = pos;
        return true;
    }
    bool ReadByte(uint8_t &value) {
        if (pos_ >= size_)
            return false;
        value = bytes_[static_cast<size_t>(pos_++)];
        return true;
    }
    bool ReadByteAt(int32_t pos, uint8_t &value) {
        return SetPosBelowEnd(pos, 1) && ReadByte(value);
    }
    bool ReadWord(int32_t &value) {
        if (pos_ + 1 >= size_)
            return false;
        value = bytes_[static_cast<size_t>(pos_)] | bytes_[static_cast<size_t>(pos_) + 1] << 8;
        pos_ += 2;
        return true;
    }
    bool ReadWordAt(int32_t pos, int32_t &value) {
        return SetPosBelowEnd(pos, 2) && ReadWord(value);
    }

private:
    bool SetPosBelowEnd(int32_t pos, int32_t length) {
        if (pos < 0 || pos + length > size_)
            return false;
        pos_ = pos;
        return true;
    }

    const std::vector<uint8_t> &bytes_;
    int32_t size_;
    int32_t pos_ = 0;
};

AGIColors ColorOfIndex(uint8_t index) {
    return static_cast<AGIColors>(State().ColorByIndex[index & 0x0F]);
}

// Decodes the cels of loop `loop`, whose block starts at `blockPos`. Values whose reading fails
// keep what they held before (the caller's variables live across loops), so damaged data yields
// damaged cels rather than a stop.
struct CelHeaderValues {
    uint8_t count = 0;
    int32_t offset = 0;
    uint8_t width = 0;
    uint8_t height = 0;
    uint8_t flags = 0;
};

void DecodeLoopCels(Cursor &cursor, const std::vector<uint8_t> &bytes, AGILoop &loop,
                    int32_t blockPos, CelHeaderValues &v, const std::string &errSource) {
    cursor.SetPos(blockPos);
    cursor.ReadByte(v.count);
    auto cels = loop.Cels();
    for (int32_t j = 0; j < v.count; ++j) {
        cursor.ReadWordAt(blockPos + 1 + 2 * j, v.offset);
        const int32_t celPos = blockPos + v.offset;
        if (celPos > cursor.Size())
            RaiseLib(553, errSource);
        cursor.ReadByteAt(celPos, v.width);
        cursor.ReadByte(v.height);
        cursor.ReadByte(v.flags);
        cels->Add(static_cast<uint8_t>(j), v.width, v.height, ColorOfIndex(v.flags));
        IgnoreErrors([&] {
            ExpandCelData(bytes, celPos + 3, *cels->Item(static_cast<uint8_t>(j)), errSource);
        });
    }
}

} // namespace

const std::vector<uint8_t> &DefaultViewBytes() {
    static const std::vector<uint8_t> bytes = {0x01, 0x01, 0x01, 0x00, 0x00, 0x07, 0x00,
                                               0x01, 0x03, 0x00, 0x01, 0x01, 0x00, 0x00};
    return bytes;
}

void ExpandCelData(const std::vector<uint8_t> &Bytes, int32_t StartPos, AGICel &Cel,
                   const std::string &ErrSource) {
    const uint8_t width = Cel.Width();
    const uint8_t height = Cel.Height();
    const AGIColors trans = Cel.TransColor();
    CelPixels pixels(width, std::vector<AGIColors>(height, trans));
    Cursor cursor(Bytes);
    if (!cursor.SetPos(StartPos))
        RaiseLib(555, ErrSource);
    for (uint8_t y = 0; y < height; ++y) {
        int32_t x = 0;
        uint8_t run = 0;
        for (;;) {
            if (!cursor.ReadByte(run))
                RaiseLib(555, ErrSource);
            if (run == 0)
                break;
            const int32_t count = run & 0x0F;
            if (x + count > width)
                RaiseLib(555, ErrSource);
            for (int32_t i = 0; i < count; ++i)
                pixels[static_cast<size_t>(x + i)][y] = static_cast<AGIColors>(run >> 4);
            x += count;
        }
    }
    Cel.AllCelData(pixels);
}

std::string DecodeView(const std::vector<uint8_t> &Bytes, AGILoops &Loops,
                       const std::string &ErrSource) {
    Cursor cursor(Bytes);
    uint8_t loopCount = 0;
    int32_t descPos = 0;
    cursor.ReadByteAt(2, loopCount);
    cursor.ReadWord(descPos);
    if (loopCount == 0)
        RaiseLib(595, ErrSource);

    std::array<int32_t, 256> loopPos{};
    for (int32_t i = 0; i < loopCount; ++i) {
        cursor.ReadWord(loopPos[static_cast<size_t>(i)]);
        if (loopPos[static_cast<size_t>(i)] > cursor.Size())
            RaiseLib(548, ErrSource);
    }

    CelHeaderValues values;
    for (int32_t i = 0; i < loopCount; ++i) {
        auto loop = Loops.Add(static_cast<uint8_t>(i));
        for (int32_t j = 0; j < i; ++j) {
            if (loopPos[static_cast<size_t>(j)] != loopPos[static_cast<size_t>(i)])
                continue;
            try {
                PairLoops(Loops, static_cast<uint8_t>(i), static_cast<uint8_t>(j), ErrSource);
            } catch (const AGIError &e) {
                if (e.Number() != LibErrorNumber(551))
                    throw AGIError(e.Number(), ErrSource, e.Description());
            }
            break;
        }
        if (!loop->Mirrored())
            DecodeLoopCels(cursor, Bytes, *loop, loopPos[static_cast<size_t>(i)], values,
                           ErrSource);
    }

    if (descPos == 0)
        return {};
    if (descPos >= cursor.Size() - 1)
        RaiseLib(513, ErrSource);
    std::string text;
    cursor.SetPos(descPos);
    uint8_t b = 0;
    while (text.size() < kMaxDescriptionChars && cursor.ReadByte(b) && b != 0)
        text.push_back(static_cast<char>(b));
    return Win1252ToUtf8(text);
}

} // namespace halvex
