/*
 * Converts between the bytes of a word list text file and group lines with a description. Decoding
 * checks the signature, splits each line at its tabs up to the description marker and converts the
 * words to UTF-8; encoding builds the same layout in the same order.
 */
#include "words/word_list_text.h"

#include <string_view>

#include "base/numbers.h"
#include "base/text_codec.h"
#include "words/text_lines.h"

namespace halvex {

namespace {

std::vector<std::string> SplitAtTabs(const std::string &line) {
    std::vector<std::string> fields;
    size_t start = 0;
    for (;;) {
        size_t tab = line.find('\t', start);
        // Without a further tab, `tab` is npos and substr takes the rest of the line.
        // "3\tlook\tsee" gives "3", "look" and "see".
        fields.push_back(line.substr(start, tab - start));
        if (tab == std::string::npos)
            return fields;
        start = tab + 1;
    }
}

std::optional<int32_t> WholeNumber(const std::string &field) {
    auto value = ParseNumber(field);
    if (!value)
        return std::nullopt;
    return ToLong(*value);
}

} // namespace

std::optional<WordListText> DecodeWordListText(const std::vector<uint8_t> &data) {
    auto lines = SplitTextLines({reinterpret_cast<const char *>(data.data()), data.size()});
    if (lines.empty() || !IsAcceptedSignature(lines[0]))
        return std::nullopt;

    WordListText text;
    // Lives outside the loop so that a line whose first field does not parse takes over the
    // previous number.
    int32_t group = 0;
    size_t i = 1;
    for (; i < lines.size() && lines[i] != kDescriptionMarker; ++i) {
        auto fields = SplitAtTabs(lines[i]);
        if (fields.size() < 2)
            continue;
        if (auto number = WholeNumber(fields[0]))
            group = *number;
        WordListTextLine line{group, {}};
        // "5\tlook\t\tsee" gives group 5 with "look" and "see"; "5\t" gives group 5 with no words.
        for (size_t f = 1; f < fields.size(); ++f)
            if (!fields[f].empty())
                line.Words.push_back(Win1252ToUtf8(fields[f]));
        text.Lines.push_back(std::move(line));
    }
    // Here `i` is at the marker line, or at lines.size() when there is none.
    text.Description = DescriptionAfter(lines, i);
    return text;
}

std::string EncodeWordListText(const std::vector<WordListTextLine> &lines,
                               const std::string &description, const std::string &source) {
    std::string out(kTextSignature);
    out += "\r\n";
    for (const auto &line : lines) {
        out += std::to_string(line.Group);
        for (const auto &word : line.Words)
            out += '\t' + ToFileText(word, true, source);
        out += "\r\n";
    }
    return out + DescriptionBlock(description, source);
}

} // namespace halvex
