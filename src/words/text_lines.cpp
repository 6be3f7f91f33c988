/*
 * Splits text files into lines, recognises their signature and carries descriptions and fields
 * between UTF-8 and Windows-1252. When reading, the lines from SplitTextLines feed the signature
 * test and DescriptionAfter; when writing, DescriptionBlock relies on ToFileText to refuse
 * characters the code page would lose.
 */
#include "words/text_lines.h"

#include <array>

#include "base/errors.h"
#include "base/text_codec.h"

namespace halvex {

std::vector<std::string> SplitTextLines(std::string_view bytes) {
    std::vector<std::string> lines;
    std::string current;
    bool pending = false; // `current` holds a line that has not been ended yet
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r') {
            lines.push_back(std::move(current));
            // A moved-from string has unspecified content, so it is cleared before the next line
            // is gathered.
            current.clear();
            pending = false;
            if (i + 1 < bytes.size() && bytes[i + 1] == '\n')
                ++i;
        } else {
            current += bytes[i];
            pending = true;
        }
    }
    // Text after the last line end still counts as a line: "a\r\nb" gives two lines, while "a\r\n"
    // gives one.
    if (pending)
        lines.push_back(std::move(current));
    return lines;
}

bool IsAcceptedSignature(std::string_view line) {
    static constexpr std::array<std::string_view, 4> kSignatures = {
        kTextSignature, "HALVEX v1.2     ", "HALVEX v1.0     ", "1.0 BETA        "};
    for (auto signature : kSignatures)
        if (line == signature)
            return true;
    return line.substr(0, 4) == "1.2.";
}

std::optional<std::string> DescriptionAfter(const std::vector<std::string> &lines,
                                            std::size_t marker) {
    // `marker` may equal the number of lines when the caller found no marker; that case ends here
    // too.
    if (marker + 1 >= lines.size())
        return std::nullopt;
    std::string text;
    for (size_t i = marker + 1; i < lines.size(); ++i) {
        // CR goes between lines only, so "a" and "b" become "a\rb", whichever line end the file
        // used.
        if (i > marker + 1)
            text += '\r';
        text += lines[i];
    }
    return Win1252ToUtf8(text);
}

std::string ToFileText(const std::string &text, bool field, const std::string &source) {
    std::string bytes = Utf8ToWin1252(text);
    // These limits apply to fields alone; a description may be empty or span several lines.
    const bool splits = field && (text.empty() || text.find_first_of("\t\r") != std::string::npos);
    if (splits || Win1252ToUtf8(bytes) != text)
        RaisePlain(err::plain::InvalidCallOrArgument, source);
    return bytes;
}

std::string DescriptionBlock(const std::string &description, const std::string &source) {
    if (description.empty())
        return {};
    std::string out(kDescriptionMarker);
    out += "\r\n";
    out += ToFileText(description, false, source);
    out += "\r\n";
    return out;
}

} // namespace halvex
