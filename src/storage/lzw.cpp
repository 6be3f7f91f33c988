// LZW expansion of version-3 resources.

#include "storage/lzw.h"

#include <algorithm>
#include <exception>

#include "base/byte_reader.h"
#include "base/error_sources.h"
#include "base/errors.h"
#include "halvex/error_ids.h"

namespace halvex {

namespace {

// Expands LZW data with codes of 9 to 11 bits into a buffer of a length fixed beforehand. Run
// pulls codes through InputCode, turns each into bytes with DecodeString, appends them with Write
// and adds a table entry made of the previous code and one byte. Invalid data throws LzwFailure,
// which ExpandLzw turns into an empty result and ExpandV3Resource into a library error.
constexpr int32_t kResetCode = 256;
constexpr int32_t kEndCode = 257;
constexpr int32_t kFirstFree = 257;
constexpr int32_t kTableSize = 18042;
constexpr int32_t kMaxWidth = 11;

// Invalid data; ends the expansion.
struct LzwFailure : std::exception {
    const char *what() const noexcept override { return "invalid LZW data"; }
};

[[noreturn]] void Fail() {
    throw LzwFailure{};
}

// Serves one expansion only, since Run moves the output away. An entry is a prefix code plus a
// last byte, stored at the code minus 257.
class Expander {
public:
    Expander(std::span<const uint8_t> Input, size_t ExpandedLength)
        : in_(Input), out_(ExpandedLength, 0), prefix_(kTableSize, 0), append_(kTableSize, 0) {}

    std::vector<uint8_t> Run() {
        SetCodeWidth(9);
        // The first code after the opening reset takes the ordinary path and fills slot 0 with a
        // throwaway entry; its code, 257, means end and is never looked up. Later resets read
        // their literal directly and so start at 258.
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
                // The code may name the entry about to be stored: the previous string plus its own
                // first byte. After a literal 65, code 258 gives 65 65.
                if (code >= next_) {
                    text = DecodeString(old);
                    text.push_back(c);
                } else {
                    text = DecodeString(code);
                }
                c = text.front();
                Write(text);
                // Tested before next_ advances: at nine bits the limit is 510, so storing code 511
                // switches the next read to ten bits.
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
        // Input that ends early is accepted too; the unwritten rest of the output stays zero.
        return std::move(out_);
    }

private:
    // The next code of the current width; false when the input holds no whole code any more.
    bool InputCode(int32_t &Code) {
        // Codes are packed lowest bit first, and a byte is added only while it fits into 32 bits.
        // Bytes 00 83 00 give 256, then 65. Bits read ahead stay in the accumulator, so the width
        // can change between codes.
        while (bits_ <= 24) {
            const auto byte = in_.U8();
            if (!byte)
                break;
            acc_ |= static_cast<uint32_t>(*byte) << bits_;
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
        // At 11 bits the width stays put, though entries go on being added until the table is
        // full.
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
            // The size test stops a prefix chain that loops; a negative slot arises when the code
            // after the opening reset is above 257, as the previous code is then 256.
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
        // outPos_ never passes the output's size, so this subtraction cannot wrap.
        if (Text.size() > out_.size() - outPos_)
            Fail();
        std::copy(Text.begin(), Text.end(), out_.begin() + static_cast<std::ptrdiff_t>(outPos_));
        outPos_ += Text.size();
    }

    ByteReader in_;
    std::vector<uint8_t> out_;
    std::vector<int32_t> prefix_;
    std::vector<uint8_t> append_;
    size_t outPos_ = 0;
    uint32_t acc_ = 0;
    int32_t bits_ = 0;
    int32_t width_ = 9;
    int32_t limit_ = 510;
    int32_t next_ = kFirstFree;
};

} // namespace

std::optional<std::vector<uint8_t>> ExpandLzw(std::span<const uint8_t> Input,
                                              size_t ExpandedLength) {
    try {
        return Expander(Input, ExpandedLength).Run();
    } catch (const LzwFailure &) {
        return std::nullopt;
    }
}

void ExpandV3Resource(std::vector<uint8_t> &Data, int32_t ExpandedLength) {
    auto expanded =
        ExpandedLength >= 0 ? ExpandLzw(Data, static_cast<size_t>(ExpandedLength)) : std::nullopt;
    // The resource load reports this failure with its number, which stays the plain 559.
    if (!expanded)
        throw AGIError(err::ExpandResourceError, source::ExpandV3Resource,
                       LoadResString(err::ExpandResourceError));
    // Data is replaced only on success; after a failure it still holds the packed bytes.
    Data = std::move(*expanded);
}

} // namespace halvex
