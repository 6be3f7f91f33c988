/*
 * Translates between the bytes of an inventory text file and its values in memory. Decoding
 * depends on line position: the signature, then the screen object limit, then items until the
 * marker line or the end of the text. Encoding writes the same order back, and names and
 * description change code page on the way in and out.
 */
#include "words/inventory_text.h"

#include "base/numbers.h"
#include "base/text_codec.h"
#include "words/text_lines.h"

namespace halvex {

namespace {

// The leading number of `text` limited to `low`..255 and rounded half to even.
uint8_t ClampedByte(const std::string &text, double low) {
    double value = Val(text);
    if (value > 255)
        return 255;
    if (value < low)
        return static_cast<uint8_t>(low);
    // Both limits are handled first, so the cast gets a value that fits a byte: 2.5 gives 2 and
    // 3.5 gives 4.
    return static_cast<uint8_t>(RoundHalfEven(value));
}

} // namespace

std::optional<InventoryText> DecodeInventoryText(const std::vector<uint8_t> &data) {
    auto lines = SplitTextLines({reinterpret_cast<const char *>(data.data()), data.size()});
    if (lines.size() < 2 || !IsAcceptedSignature(lines[0]))
        return std::nullopt;

    InventoryText text;
    text.MaxScreenObjects = ClampedByte(lines[1], 1);
    size_t i = 2;
    for (; i < lines.size() && lines[i] != kDescriptionMarker; ++i) {
        const std::string &line = lines[i];
        // The first TAB alone splits the line. Without one, `substr(0, npos)` below takes the
        // whole line as the name.
        size_t tab = line.find('\t');
        std::string room = tab == std::string::npos ? std::string() : line.substr(tab + 1);
        text.Items.push_back({Win1252ToUtf8(line.substr(0, tab)), ClampedByte(room, 0)});
    }
    text.Description = DescriptionAfter(lines, i);
    return text;
}

std::string EncodeInventoryText(uint8_t maxScreenObjects, const std::vector<InventoryRecord> &items,
                                const std::string &description, const std::string &source) {
    std::string out(kTextSignature);
    out += "\r\n " + std::to_string(maxScreenObjects) + " \r\n";
    for (const auto &item : items)
        out += ToFileText(item.Name, true, source) + '\t' + std::to_string(item.Room) + "\r\n";
    return out + DescriptionBlock(description, source);
}

} // namespace halvex
