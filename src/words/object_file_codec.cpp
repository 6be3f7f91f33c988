/*
 * Converts the binary inventory file to and from ObjectFileData. Reading settles the scrambling
 * first, then derives the record size from where the names area starts, and only then walks the
 * records, each step relying on the one before. Writing lays out header, records and names in
 * plain form and scrambles the whole at the end. Malformed input gives an empty result, while
 * content that cannot be encoded raises an error.
 */
#include "words/object_file_codec.h"

#include <algorithm>

#include "base/byte_reader.h"
#include "base/errors.h"
#include "base/text_codec.h"

namespace halvex {

namespace {

// The record size whose names area starts with "?" (3 before 4), or 0.
size_t FindRecordSize(const ByteReader &file, size_t recordArea) {
    // The header fills one record slot, so the names start one record size after `recordArea`. Two
    // items give 6 + 3 = 9 in the small layout and 8 + 4 = 12 in the Amiga one.
    for (size_t size : {3u, 4u}) {
        const auto names = file.From(recordArea + size);
        if (names && names->Peek8() == '?')
            return size;
    }
    return 0;
}

} // namespace

int CheckEncryption(uint8_t lastByte, int32_t offset, std::span<const uint8_t> key) {
    // A plain file ends with the 0 that closes its last name, and XOR turns that 0 into the key
    // byte itself. The key must not be empty, because the offset is reduced modulo its length.
    if (lastByte == 0)
        return 0;
    return lastByte == key[static_cast<size_t>(offset) % key.size()] ? 1 : 2;
}

void DecryptObjectData(std::vector<uint8_t> &data, std::span<const uint8_t> key) {
    // XOR is its own inverse, so the encoder calls this same function to scramble.
    for (size_t p = 0; p < data.size(); ++p)
        data[p] ^= key[p % key.size()];
}

std::optional<ObjectFileData> DecodeObjectFile(std::vector<uint8_t> data,
                                               std::span<const uint8_t> key) {
    // Three bytes are the smallest header; the test also keeps `data.size() - 1` from wrapping on
    // empty input.
    if (data.size() < 3 || key.empty())
        return std::nullopt;
    ObjectFileData content;
    const size_t last = data.size() - 1;
    switch (CheckEncryption(data[last], static_cast<int32_t>(last), key)) {
    case 0:
        break;
    case 1:
        DecryptObjectData(data, key);
        content.Encrypted = true;
        break;
    default:
        return std::nullopt;
    }
    ByteReader file(data);
    const auto recordArea = file.U16LE();
    const auto maxScreenObjects = file.U8();
    if (!recordArea || !maxScreenObjects)
        return std::nullopt;
    const size_t recordSize = FindRecordSize(file, *recordArea);
    if (recordSize == 0)
        return std::nullopt;
    content.Amiga = recordSize == 4;
    content.MaxScreenObjects = *maxScreenObjects;

    const size_t namesStart = *recordArea + recordSize;
    for (size_t k = 0; k < kMaxInventoryItems; ++k) {
        // Slot 0 is the header, so item k sits one slot further on. With a record area of 6 and
        // 3-byte records, items are read at 3 and 6, and position 9 ends the loop.
        const size_t pos = recordSize * (k + 1);
        if (pos >= namesStart)
            break;
        // A record cut off by the end of the file, or a name offset beyond it, is not an OBJECT
        // file.
        if (!file.Seek(pos))
            return std::nullopt;
        const auto nameOffset = file.U16LE();
        const auto room = file.U8();
        if (!nameOffset || !room)
            return std::nullopt;
        // Stored offsets count from the first record, which lies one record size into the file.
        const auto name = file.From(*nameOffset + recordSize);
        if (!name || name->AtEnd())
            return std::nullopt;
        const auto bytes = name->Data();
        // When no 0 byte follows, the name runs to the end of the file.
        const auto nameEnd = std::find(bytes.begin(), bytes.end(), uint8_t{0});
        const std::string_view text(reinterpret_cast<const char *>(bytes.data()),
                                    static_cast<size_t>(nameEnd - bytes.begin()));
        content.Items.push_back({Win1252ToUtf8(text), *room});
    }
    return content;
}

std::vector<uint8_t> EncodeObjectFile(const ObjectFileData &content, const std::string &source) {
    const size_t recordSize = content.Amiga ? 4 : 3;
    const size_t count = content.Items.size();
    const size_t namesStart = (count + 1) * recordSize;
    // Zero filling also settles the fourth byte of Amiga records, which is not written later.
    std::vector<uint8_t> out(namesStart, 0);
    const size_t recordArea = count * recordSize;
    out[0] = static_cast<uint8_t>(recordArea & 0xFF);
    out[1] = static_cast<uint8_t>(recordArea >> 8);
    out[2] = content.MaxScreenObjects;
    out.push_back('?');
    out.push_back(0);

    for (size_t k = 0; k < count; ++k) {
        const auto &item = content.Items[k];
        // This is the shared "?" at the start of the names area. It equals `recordArea`, for
        // example 6 for two 3-byte records.
        size_t offset = namesStart - recordSize;
        if (item.Name != "?") {
            offset = out.size() - recordSize;
            std::string bytes = Utf8ToWin1252(item.Name);
            if (Win1252ToUtf8(bytes) != item.Name || bytes.find('\0') != std::string::npos)
                RaisePlain(err::plain::Overflow, source);
            out.insert(out.end(), bytes.begin(), bytes.end());
            out.push_back(0);
        }
        // No offset is smaller than `recordArea`, so this test also catches a record area too
        // large for the 16-bit header field.
        if (offset > 0xFFFF)
            RaisePlain(err::plain::Overflow, source);
        size_t pos = recordSize * (k + 1);
        out[pos] = static_cast<uint8_t>(offset & 0xFF);
        out[pos + 1] = static_cast<uint8_t>(offset >> 8);
        out[pos + 2] = item.Room;
    }
    // Scrambling has to come last, since it covers the header and depends on each byte's final
    // position.
    if (content.Encrypted)
        DecryptObjectData(out, kScrambleKey);
    return out;
}

} // namespace halvex
