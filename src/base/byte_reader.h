#pragma once
// A bounded reader over outside bytes: every read checks the bounds and reports failure through
// its result, which the caller cannot silently drop. Decoders of game files read only through it.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace halvex {

class ByteReader {
public:
    ByteReader() = default;
    explicit ByteReader(std::span<const std::uint8_t> data, std::size_t pos = 0)
        : data_(data), pos_(pos <= data.size() ? pos : data.size()) {}

    std::size_t Pos() const { return pos_; }
    std::size_t Size() const { return data_.size(); }
    std::size_t Remaining() const { return data_.size() - pos_; }
    bool AtEnd() const { return pos_ >= data_.size(); }
    std::span<const std::uint8_t> Data() const { return data_; }

    // Moves to an absolute position; a position past the end fails and leaves the reader as it was.
    [[nodiscard]] bool Seek(std::size_t pos) {
        if (pos > data_.size()) return false;
        pos_ = pos;
        return true;
    }
    [[nodiscard]] bool Skip(std::size_t count) {
        if (count > Remaining()) return false;
        pos_ += count;
        return true;
    }

    [[nodiscard]] std::optional<std::uint8_t> Peek8() const {
        if (AtEnd()) return std::nullopt;
        return data_[pos_];
    }
    [[nodiscard]] std::optional<std::uint8_t> U8() {
        if (AtEnd()) return std::nullopt;
        return data_[pos_++];
    }
    [[nodiscard]] std::optional<std::uint16_t> U16LE() {
        if (Remaining() < 2) return std::nullopt;
        std::uint16_t v = static_cast<std::uint16_t>(data_[pos_] | (data_[pos_ + 1] << 8));
        pos_ += 2;
        return v;
    }
    [[nodiscard]] std::optional<std::uint16_t> U16BE() {
        if (Remaining() < 2) return std::nullopt;
        std::uint16_t v = static_cast<std::uint16_t>((data_[pos_] << 8) | data_[pos_ + 1]);
        pos_ += 2;
        return v;
    }
    [[nodiscard]] std::optional<std::uint32_t> U32LE() {
        if (Remaining() < 4) return std::nullopt;
        std::uint32_t v = static_cast<std::uint32_t>(data_[pos_]) |
                          (static_cast<std::uint32_t>(data_[pos_ + 1]) << 8) |
                          (static_cast<std::uint32_t>(data_[pos_ + 2]) << 16) |
                          (static_cast<std::uint32_t>(data_[pos_ + 3]) << 24);
        pos_ += 4;
        return v;
    }
    // The next `count` bytes, consumed.
    [[nodiscard]] std::optional<std::span<const std::uint8_t>> Bytes(std::size_t count) {
        if (count > Remaining()) return std::nullopt;
        auto out = data_.subspan(pos_, count);
        pos_ += count;
        return out;
    }
    // A reader over [offset, offset + length) of the whole data, positioned at its start.
    [[nodiscard]] std::optional<ByteReader> Sub(std::size_t offset, std::size_t length) const {
        if (offset > data_.size() || length > data_.size() - offset) return std::nullopt;
        return ByteReader(data_.subspan(offset, length));
    }
    // A reader over [offset, end) of the whole data.
    [[nodiscard]] std::optional<ByteReader> From(std::size_t offset) const {
        if (offset > data_.size()) return std::nullopt;
        return ByteReader(data_.subspan(offset));
    }

private:
    std::span<const std::uint8_t> data_;
    std::size_t pos_ = 0;
};

} // namespace halvex
