// The message section: count, end offset, pointer table and the scrambled texts, each text with
// its escape sequences turned into bytes.

#include "compiler/logic_compiler.h"
#include "compiler/source_text.h"

namespace halvex {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The bytes of one message text into `Out`; `Terminated` is cleared by a backslash-0 escape.
void MessageBytes(const std::string &Text, std::vector<uint8_t> &Out, bool &Terminated) {
    Out.clear();
    Terminated = true;
    if (IsPlainText(Text)) {
        Out.assign(Text.begin(), Text.end());
        return;
    }
    for (size_t i = 0; i < Text.size(); ++i) {
        const auto c = static_cast<uint8_t>(Text[i]);
        if (c == 0 || c == 8 || c == 9 || c == 10 || c == 13) {
            Out.push_back(' ');
            continue;
        }
        if (c != '\\') {
            Out.push_back(c);
            continue;
        }
        if (i + 1 >= Text.size())
            break;
        const char next = Text[i + 1];
        switch (next) {
        case '"':
            Out.push_back('"');
            ++i;
            break;
        case 'n':
        case 'N':
            Out.push_back(10);
            ++i;
            break;
        case '\\':
            Out.push_back('\\');
            ++i;
            break;
        case '0':
            Terminated = false;
            ++i;
            break;
        case 'x': {
            // Up to two hex digits follow; only the digits themselves are consumed.
            int value = 0;
            size_t digits = 0;
            if (i + 3 < Text.size()) {
                while (digits < 2 && HexDigit(Text[i + 2 + digits]) >= 0)
                    value = value * 16 + HexDigit(Text[i + 2 + digits++]);
            }
            if (digits > 0 && value >= 1 && value <= 255) {
                Out.push_back(static_cast<uint8_t>(value));
                i += 1 + digits;
            } else {
                Out.push_back('\\');
            }
            break;
        }
        default:
            // An unknown escape gives no byte; its character is read as an ordinary one.
            break;
        }
    }
}

} // namespace

void LogicCompiler::WriteMsgs() {
    const size_t s = Pos();
    int32_t n = 0;
    for (int32_t i = 255; i >= 1; --i)
        if (msgUsed_[i]) {
            n = i;
            break;
        }
    WriteByte(static_cast<uint8_t>(n));
    WriteWord(0);
    for (int32_t i = 0; i < n; ++i)
        WriteWord(0);
    const size_t t = Pos();
    const auto &key = in_.ScrambleKey;
    std::vector<uint16_t> pointers(n + 1, 0);
    std::vector<uint8_t> bytes;
    for (int32_t i = 1; i <= n; ++i) {
        if (!msgUsed_[i])
            continue;
        pointers[i] = static_cast<uint16_t>(Pos() - (s + 1));
        bool terminated = true;
        MessageBytes(msgText_[i], bytes, terminated);
        if (terminated)
            bytes.push_back(0);
        size_t k = (Pos() - t) % key.size();
        for (uint8_t &b : bytes) {
            b ^= key[k];
            k = k + 1 == key.size() ? 0 : k + 1;
        }
        WriteBytes(bytes);
    }
    WriteWordAt(static_cast<uint16_t>(Pos() - (s + 1)), s + 1);
    WriteWordAt(static_cast<uint16_t>(s - 2), 0);
    for (int32_t i = 1; i <= n; ++i)
        WriteWordAt(pointers[i], s + 1 + 2 * i);
}

} // namespace halvex
