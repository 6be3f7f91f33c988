// The decoder's message section reader, message list and warning list.

#include <algorithm>
#include <string>

#include "base/text_codec.h"
#include "logic/decode_state.h"

namespace halvex {

namespace {

constexpr char kHex[] = "0123456789ABCDEF";

// The source form of every text byte: escapes for control codes, quote, backslash, 127 and 255,
// the Windows-1252 character for the rest.
std::array<std::string, 256> BuildByteForms() {
    std::array<std::string, 256> forms;
    for (int b = 1; b < 256; ++b) {
        if (b == 10) {
            forms[b] = "\\n";
        } else if (b < 32 || b == 127 || b == 255) {
            forms[b] = std::string("\\x") + kHex[b >> 4] + kHex[b & 15];
        } else if (b == '"') {
            forms[b] = "\\\"";
        } else if (b == '\\') {
            forms[b] = "\\\\";
        } else {
            forms[b] = Win1252ToUtf8(std::string(1, static_cast<char>(b)));
        }
    }
    return forms;
}

const std::array<std::string, 256> &ByteForms() {
    static const std::array<std::string, 256> forms = BuildByteForms();
    return forms;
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
    messages_.reserve(count);
    for (int i = 1; i <= count; ++i) {
        if (starts[i] < textStart) {
            messages_.emplace_back();
            continue;
        }
        // A text without a terminator runs to the end of the data and keeps its last byte.
        if (!reader_.Seek(static_cast<size_t>(starts[i])))
            return Fail("Invalid message section data");
        const auto rest = reader_.Bytes(reader_.Remaining());
        if (!rest)
            return Fail("Invalid message section data");
        std::string text;
        text.reserve(std::min<size_t>(rest->size(), 254) + 2);
        text += '"';
        size_t keyIndex = static_cast<size_t>(starts[i] - textStart) % 11;
        for (const uint8_t raw : *rest) {
            const uint8_t b = raw ^ in_.ScrambleKey[keyIndex];
            keyIndex = keyIndex == 10 ? 0 : keyIndex + 1;
            if (b == 0)
                break;
            if (b >= 32 && b < 127 && b != '"' && b != '\\')
                text += static_cast<char>(b);
            else
                text += forms[b];
        }
        text += '"';
        messages_.push_back(std::move(text));
        msgExists_[i] = true;
    }
    return true;
}

void LogicDecoder::DisplayMessages() {
    out_.push_back("[ Messages");
    for (size_t i = 1; i <= messages_.size(); ++i) {
        if (msgExists_[i] && (!msgUsed_[i] || msgAsMarker_[i] || in_.ShowAllMessages)) {
            std::string line = "#message ";
            line.reserve(16 + messages_[i - 1].size());
            line += std::to_string(i);
            line += ' ';
            line += messages_[i - 1];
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
