// LZW expansion of version-3 resources.

#include "storage/lzw.h"

#include <algorithm>

#include "base/errors.h"

namespace halvex {

namespace {

constexpr int32_t kResetCode = 256;
constexpr int32_t kEndCode = 257;
constexpr int32_t kFirstFree = 257;
constexpr int32_t kTableSize = 18042;
constexpr int32_t kMaxWidth = 11;

[[noreturn]] void Fail() {
    throw AGIError(559, "ExpandV3Resource", LoadResString(559));
}

class Expander {
public:
    Expander(const std::vector<uint8_t> &Input, int32_t ExpandedLength)
        : in_(Input), out_(static_cast<size_t>(ExpandedLength), 0), prefix_(kTableSize, 0),
          append_(kTableSize, 0) {}

    std::vector<uint8_t> Run() {
        SetCodeWidth(9);
        next_ = kFirstFree;
        int32_t old = 0;
        if (!InputCode(old) || old != kResetCode)
            Fail();
        uint8_t c = 0;
        int32_t code = 0;
        if (!InputCode(code))
            return std::move(out_);
        while (code != kEndCode) {
            if (code == kResetCode) {
                next_ = kFirstFree + 1;
                SetCodeWidth(9);
                if (!InputCode(old) || old >= 256)
                    Fail();
                c = static_cast<uint8_t>(old);
                Write({c});
            } else {
                std::vector<uint8_t> text;
                if (code >= next_) {
                    text = DecodeString(old);
                    text.push_back(c);
                } else {
                    text = DecodeString(code);
                }
                c = text.front();
                Write(text);
                if (next_ > limit_)
                    SetCodeWidth(width_ + 1);
                int32_t slot = next_ - kFirstFree;
                if (slot >= kTableSize)
                    Fail();
                prefix_[static_cast<size_t>(slot)] = old;
                append_[static_cast<size_t>(slot)] = c;
                ++next_;
                old = code;
            }
            if (!InputCode(code))
                break;
        }
        return std::move(out_);
    }

private:
    // The next code of the current width; false when the input holds no whole code any more.
    bool InputCode(int32_t &Code) {
        while (inPos_ < in_.size() && bits_ <= 24) {
            acc_ |= static_cast<uint32_t>(in_[inPos_++]) << bits_;
            bits_ += 8;
        }
        if (bits_ < width_)
            return false;
        Code = static_cast<int32_t>(acc_ & ((1u << width_) - 1));
        acc_ >>= width_;
        bits_ -= width_;
        return true;
    }

    void SetCodeWidth(int32_t Width) {
        if (Width > kMaxWidth)
            return;
        width_ = Width;
        limit_ = (1 << Width) - 2;
    }

    // The bytes that `Code` stands for, in output order.
    std::vector<uint8_t> DecodeString(int32_t Code) const {
        std::vector<uint8_t> text;
        while (Code >= 256) {
            int32_t slot = Code - kFirstFree;
            if (slot < 0 || slot >= kTableSize || text.size() > out_.size())
                Fail();
            text.push_back(append_[static_cast<size_t>(slot)]);
            Code = prefix_[static_cast<size_t>(slot)];
        }
        text.push_back(static_cast<uint8_t>(Code));
        std::reverse(text.begin(), text.end());
        return text;
    }

    void Write(const std::vector<uint8_t> &Text) {
        if (Text.size() > out_.size() - outPos_)
            Fail();
        std::copy(Text.begin(), Text.end(), out_.begin() + static_cast<std::ptrdiff_t>(outPos_));
        outPos_ += Text.size();
    }

    const std::vector<uint8_t> &in_;
    std::vector<uint8_t> out_;
    std::vector<int32_t> prefix_;
    std::vector<uint8_t> append_;
    size_t inPos_ = 0;
    size_t outPos_ = 0;
    uint32_t acc_ = 0;
    int32_t bits_ = 0;
    int32_t width_ = 9;
    int32_t limit_ = 510;
    int32_t next_ = kFirstFree;
};

} // namespace

void ExpandV3Resource(std::vector<uint8_t> &Data, int32_t ExpandedLength) {
    if (ExpandedLength < 0)
        Fail();
    Data = Expander(Data, ExpandedLength).Run();
}

} // namespace halvex
