/*
 * Translates between a sorted word list and the bytes of WORDS.TOK. Both directions carry the
 * previous word along, because each record stores only what differs from it. The encoder relies on
 * CheckWordsTokWords having passed: it reads the first character of every word and uses bit 7 as
 * the end mark.
 */
#include "words/words_tok_codec.h"

#include <array>

#include "base/byte_reader.h"
#include "base/errors.h"
#include "base/text_codec.h"

namespace halvex {

namespace {

// 26 letters at two bytes each.
constexpr size_t kIndexSize = 52;

size_t SharedPrefix(const std::string &a, const std::string &b) {
    size_t n = 0;
    while (n < a.size() && n < b.size() && a[n] == b[n])
        ++n;
    return n;
}

} // namespace

std::optional<std::vector<AGIWord>> DecodeWordsTok(const std::vector<uint8_t> &data) {
    if (data.empty())
        return std::nullopt;
    ByteReader in(data);
    // The first index entry, the one for 'a', doubles as the start of the records.
    const auto start = in.U16BE();
    if (!start || !in.Seek(*start))
        return std::nullopt;
    auto prefix = in.U8();
    if (!prefix)
        return std::nullopt;

    std::vector<AGIWord> words;
    std::string previous;
    while (!in.AtEnd()) {
        std::string word = previous.substr(0, std::min<size_t>(*prefix, previous.size()));
        std::optional<uint8_t> byte;
        while ((byte = in.U8()) && *byte < 0x80)
            word += static_cast<char>(*byte ^ 0x7F);
        if (!byte)
            return std::nullopt;
        // The last byte has bit 7 set, so 0xFF undoes both the mask and the mark: 'k' (0x6B) is
        // stored as 0x94, and 0x94 ^ 0xFF is 0x6B again.
        word += static_cast<char>(*byte ^ 0xFF);
        word = LCase(word);
        const auto group = in.U16BE();
        if (!group)
            return std::nullopt;
        if (word != previous) {
            words.push_back({word, *group});
            previous = std::move(word);
        }
        // Reads ahead to the next record's count. After the last record this takes the closing 0
        // byte, and AtEnd then stops the loop.
        prefix = in.U8();
        if (!prefix)
            return std::nullopt;
    }
    return words;
}

void CheckWordsTokWords(const std::vector<AGIWord> &words, const std::string &source) {
    for (const auto &word : words) {
        if (word.WordText.empty())
            RaiseLib(err::WordsTokCompileError, source, "empty word");
        for (unsigned char c : word.WordText)
            if (c > 127)
                RaiseLib(err::WordsTokCompileError, source,
                         "word '" + word.WordText + "' holds a character above code 127");
    }
}

std::vector<uint8_t> EncodeWordsTok(const std::vector<AGIWord> &words, const std::string &source) {
    std::vector<uint8_t> out(kIndexSize, 0);
    std::array<uint16_t, 26> index{};
    // Set in advance, with lastLetter at 'a', so that the entry is valid even when no word starts
    // with 'a'. Other letters without words keep 0.
    index[0] = kIndexSize;
    char lastLetter = 'a';
    std::string previous;
    for (const auto &entry : words) {
        const std::string &word = entry.WordText;
        char first = word[0];
        if (first != lastLetter && first >= 'a' && first <= 'z') {
            if (out.size() > 32767)
                RaisePlain(err::plain::Overflow, source);
            lastLetter = first;
            index[first - 'a'] = static_cast<uint16_t>(out.size());
        }
        size_t shared = SharedPrefix(previous, word);
        if (shared > 255)
            RaisePlain(err::plain::Overflow, source);
        out.push_back(static_cast<uint8_t>(shared));
        // With "look" after "long", the count is 2 and the bytes are 0x10 and 0x94. In ascending
        // order without repeats a word is not a prefix of the one before, so at least one byte
        // follows and carries the end mark.
        for (size_t i = shared; i < word.size(); ++i) {
            uint8_t code = static_cast<uint8_t>(word[i]) ^ 0x7F;
            out.push_back(i + 1 == word.size() ? code | 0x80 : code);
        }
        // High byte first: group 9999 becomes 0x27, 0x0F.
        out.push_back(static_cast<uint8_t>(entry.Group >> 8));
        out.push_back(static_cast<uint8_t>(entry.Group & 0xFF));
        previous = word;
    }
    out.push_back(0);
    // Fills the space reserved at the front, now that the offsets are known.
    for (size_t k = 0; k < index.size(); ++k) {
        out[2 * k] = static_cast<uint8_t>(index[k] >> 8);
        out[2 * k + 1] = static_cast<uint8_t>(index[k] & 0xFF);
    }
    return out;
}

} // namespace halvex
