#include "support/lzw_encoder.h"

#include <map>
#include <string>

namespace halvex::test {

namespace {

constexpr int32_t kReset = 256;
constexpr int32_t kEnd = 257;
constexpr int32_t kFirstEntry = 258;

class BitWriter {
public:
    void Put(int32_t Code, int32_t Width) {
        acc_ |= static_cast<uint64_t>(Code) << bits_;
        bits_ += Width;
        while (bits_ >= 8) {
            out_.push_back(static_cast<uint8_t>(acc_ & 0xFF));
            acc_ >>= 8;
            bits_ -= 8;
        }
    }
    std::vector<uint8_t> Finish() {
        if (bits_ > 0)
            out_.push_back(static_cast<uint8_t>(acc_ & 0xFF));
        acc_ = 0;
        bits_ = 0;
        return out_;
    }

private:
    std::vector<uint8_t> out_;
    uint64_t acc_ = 0;
    int32_t bits_ = 0;
};

// Follows the decoder's code width: it grows when the decoder's next table entry passes the
// limit of the current width, up to 11 bits.
class DecoderWidth {
public:
    int32_t Width() const { return width_; }
    // The decoder stored a table entry for the code just sent.
    void EntryStored() {
        if (next_ > (1 << width_) - 2 && width_ < 11)
            ++width_;
        ++next_;
    }
    void Reset(int32_t Next) {
        width_ = 9;
        next_ = Next;
    }

private:
    int32_t width_ = 9;
    int32_t next_ = 257;
};

} // namespace

std::vector<uint8_t> LzwEncode(const std::vector<uint8_t> &Data, const LzwOptions &Options) {
    BitWriter bits;
    DecoderWidth width;
    std::map<std::string, int32_t> table;
    int32_t next = kFirstEntry;
    bits.Put(kReset, 9);
    bool afterReset = false; // the decoder stores no entry for the literal after a reset
    auto emit = [&](int32_t code) {
        bits.Put(code, width.Width());
        if (afterReset)
            afterReset = false;
        else
            width.EntryStored();
    };
    std::string w;
    for (uint8_t byte : Data) {
        std::string wk = w + static_cast<char>(byte);
        if (wk.size() == 1 || table.count(wk)) {
            w = wk;
            continue;
        }
        emit(w.size() == 1 ? static_cast<uint8_t>(w[0]) : table.at(w));
        if (next > Options.MaxCode) {
            bits.Put(kReset, width.Width());
            table.clear();
            next = kFirstEntry;
            width.Reset(kFirstEntry);
            afterReset = true;
        } else {
            table[wk] = next++;
        }
        w = std::string(1, static_cast<char>(byte));
    }
    if (!w.empty())
        emit(w.size() == 1 ? static_cast<uint8_t>(w[0]) : table.at(w));
    if (Options.EndCode)
        bits.Put(kEnd, width.Width());
    return bits.Finish();
}

std::vector<uint8_t> PackCodes(const std::vector<int32_t> &Codes, int32_t Width) {
    BitWriter bits;
    for (int32_t code : Codes)
        bits.Put(code, Width);
    return bits.Finish();
}

std::vector<uint8_t> PackPicture(const std::vector<uint8_t> &Picture) {
    std::vector<uint8_t> nibbles;
    for (size_t i = 0; i < Picture.size(); ++i) {
        uint8_t byte = Picture[i];
        nibbles.push_back(byte >> 4);
        nibbles.push_back(byte & 0x0F);
        if (byte != 0xF0 && byte != 0xF2)
            continue;
        // On a byte boundary the last few bytes stay plain: an argument followed by fewer than
        // two bytes is stored whole.
        const bool aligned = nibbles.size() % 2 == 0;
        if (i + 1 < Picture.size() && (!aligned || i + 3 < Picture.size()))
            nibbles.push_back(Picture[++i] & 0x0F);
    }
    if (nibbles.size() % 2)
        nibbles.push_back(0);
    std::vector<uint8_t> packed;
    for (size_t i = 0; i < nibbles.size(); i += 2)
        packed.push_back(static_cast<uint8_t>((nibbles[i] << 4) | nibbles[i + 1]));
    return packed;
}

} // namespace halvex::test
