// The decoder's message section reader, message list and warning list.

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <string>

#include "base/byte_words.h"
#include "base/text_codec.h"
#include "logic/decode_state.h"

namespace halvex {

namespace {

constexpr char kHex[] = "0123456789ABCDEF";

// The source form of a text byte: one to four characters.
struct ByteForm {
    std::array<char, 4> Text{};
    uint8_t Size = 0;
};

// The source form of every text byte: escapes for control codes, quote, backslash, 127 and 255,
// the Windows-1252 character for the rest (the byte itself below 127).
std::array<ByteForm, 256> BuildByteForms() {
    std::array<ByteForm, 256> forms;
    for (int b = 1; b < 256; ++b) {
        std::string text;
        if (b == 10) {
            text = "\\n";
        } else if (b < 32 || b == 127 || b == 255) {
            text = std::string("\\x") + kHex[b >> 4] + kHex[b & 15];
        } else if (b == '"') {
            text = "\\\"";
        } else if (b == '\\') {
            text = "\\\\";
        } else {
            text = Win1252ToUtf8(std::string(1, static_cast<char>(b)));
        }
        std::copy(text.begin(), text.end(), forms[b].Text.begin());
        forms[b].Size = static_cast<uint8_t>(text.size());
    }
    return forms;
}

const std::array<ByteForm, 256> &ByteForms() {
    static const std::array<ByteForm, 256> forms = BuildByteForms();
    return forms;
}

// Whether all eight bytes of a word stand for themselves in a quoted text: printable ASCII other
// than the quote and the backslash (so none is the terminating 0).
bool IsPlainWord(uint64_t text) {
    return (words8::BytesBelow(text, 32) | (text & words8::kHighBits) |
            words8::BytesEqual(text, 127) | words8::BytesEqual(text, '"') |
            words8::BytesEqual(text, '\\')) == 0;
}

std::string MessageReadError(int64_t pos) {
    return "Unhandled error while decoding messages (9: Subscript out of range) at position " +
           std::to_string(pos);
}

} // namespace

bool LogicDecoder::ReadMessages() {
    const int64_t s = msgStart_;
    messages_.clear();
    msgExists_.fill(false);
    msgUsed_.fill(false);
    msgAsMarker_.fill(false);

    uint8_t count = 0;
    if (!reader_.Seek(static_cast<size_t>(s)) || !Read8(count))
        return Fail(MessageReadError(s));
    if (count == 0)
        return true;
    uint16_t endField = 0;
    if (!Read16(endField))
        return Fail(MessageReadError(Pos()));

    std::array<int64_t, 256> starts{};
    for (int i = 1; i <= count; ++i) {
        uint16_t pointer = 0;
        if (!Read16(pointer))
            return Fail(MessageReadError(Pos()));
        starts[i] = pointer + s + 1;
        if (starts[i] > Size() - 1)
            return Fail("Invalid message section data");
    }

    const int64_t textStart = Pos();
    const auto &forms = ByteForms();
    // The key twice over, so that the key bytes of any eight text bytes follow one another.
    std::array<uint8_t, 22> keys;
    std::copy(in_.ScrambleKey.begin(), in_.ScrambleKey.end(), keys.begin());
    std::copy(in_.ScrambleKey.begin(), in_.ScrambleKey.end(), keys.begin() + 11);
    // The quoted texts follow one another in one buffer, about as long as the section.
    std::array<std::pair<size_t, size_t>, 256> spans{};
    messageText_.clear();
    messageText_.reserve(static_cast<size_t>(Size() - textStart) + 2 * count + 16);
    for (int i = 1; i <= count; ++i) {
        if (starts[i] < textStart)
            continue;
        // A text without a terminator runs to the end of the data and keeps its last byte.
        if (!reader_.Seek(static_cast<size_t>(starts[i])))
            return Fail("Invalid message section data");
        const auto rest = reader_.Bytes(reader_.Remaining());
        if (!rest)
            return Fail("Invalid message section data");
        // Eight bytes at a time: a block of plain characters is copied as it is, any other block
        // a byte at a time (each form copied as four characters, of which the next form
        // overwrites the ones it does not use). The text gathers in a local buffer that goes to
        // the message buffer whenever it holds more than kFlushAt characters, and at the end.
        const std::span<const uint8_t> data = *rest;
        size_t keyIndex = static_cast<size_t>(starts[i] - textStart) % 11;
        const size_t at = messageText_.size();
        constexpr size_t kFlushAt = 256;
        std::array<char, kFlushAt + 4 * 8 + 1> buffer;
        buffer[0] = '"';
        char *out = buffer.data() + 1;
        bool ended = false;
        for (size_t k = 0; !ended && k < data.size();) {
            if (out - buffer.data() > static_cast<std::ptrdiff_t>(kFlushAt)) {
                messageText_.append(buffer.data(), out);
                out = buffer.data();
            }
            if (k + 8 <= data.size()) {
                const uint64_t text = words8::Load(&data[k]) ^ words8::Load(&keys[keyIndex]);
                if (IsPlainWord(text)) {
                    std::memcpy(out, &text, sizeof text);
                    out += sizeof text;
                    k += 8;
                    keyIndex = keyIndex + 8 >= 11 ? keyIndex + 8 - 11 : keyIndex + 8;
                    continue;
                }
            }
            for (const size_t stop = std::min(data.size(), k + 8); k < stop; ++k) {
                const uint8_t b = data[k] ^ keys[keyIndex];
                keyIndex = keyIndex == 10 ? 0 : keyIndex + 1;
                if (b == 0) {
                    ended = true;
                    break;
                }
                std::memcpy(out, forms[b].Text.data(), forms[b].Text.size());
                out += forms[b].Size;
            }
        }
        *out++ = '"';
        messageText_.append(buffer.data(), out);
        spans[i] = {at, messageText_.size() - at};
        msgExists_[i] = true;
    }
    messages_.reserve(count);
    for (int i = 1; i <= count; ++i)
        messages_.push_back(std::string_view(messageText_).substr(spans[i].first, spans[i].second));
    return true;
}

void LogicDecoder::DisplayMessages() {
    out_.push_back("[ Messages");
    for (size_t i = 1; i <= messages_.size(); ++i) {
        if (msgExists_[i] && (!msgUsed_[i] || msgAsMarker_[i] || in_.ShowAllMessages)) {
            // "#message ", the number, a blank and the quoted text, written at their final size.
            constexpr std::string_view kKeyword = "#message ";
            char number[4];
            const auto digits =
                static_cast<size_t>(std::to_chars(number, number + sizeof number, i).ptr - number);
            const std::string_view text = messages_[i - 1];
            std::string line(kKeyword.size() + digits + 1 + text.size(), ' ');
            char *out = std::copy(kKeyword.begin(), kKeyword.end(), line.data());
            out = std::copy(number, number + digits, out) + 1;
            std::copy(text.begin(), text.end(), out);
            out_.push_back(std::move(line));
        }
    }
}

void LogicDecoder::AddWarning(std::string text) {
    warnings_.push_back(std::move(text));
}

void LogicDecoder::WriteWarnings(int depth) {
    for (const auto &w : warnings_)
        out_.push_back(Indent(depth) + "[ WARNING: " + w);
    warnings_.clear();
}

} // namespace halvex
