#include "words/object_file_codec.h"

#include "base/errors.h"
#include "base/library_state.h"
#include "base/text_codec.h"

namespace halvex {

namespace {

uint8_t KeyByte(size_t offset) {
    const auto &key = State().ScrambleKey;
    return key[offset % key.size()];
}

uint16_t Little16(const std::vector<uint8_t> &data, size_t pos) {
    return static_cast<uint16_t>(data[pos] | data[pos + 1] << 8);
}

// The record size whose names area starts with "?" (3 before 4), or 0.
size_t FindRecordSize(const std::vector<uint8_t> &data) {
    size_t recordArea = Little16(data, 0);
    for (size_t size : {3u, 4u})
        if (recordArea + size < data.size() && data[recordArea + size] == '?')
            return size;
    return 0;
}

} // namespace

int CheckEncryption(uint8_t lastByte, int32_t offset) {
    if (lastByte == 0)
        return 0;
    return lastByte == KeyByte(static_cast<size_t>(offset)) ? 1 : 2;
}

void DecryptObjectData(std::vector<uint8_t> &data) {
    for (size_t p = 0; p < data.size(); ++p)
        data[p] ^= KeyByte(p);
}

std::optional<ObjectFileData> DecodeObjectFile(std::vector<uint8_t> data) {
    if (data.size() < 3)
        return std::nullopt;
    ObjectFileData content;
    const size_t last = data.size() - 1;
    switch (CheckEncryption(data[last], static_cast<int32_t>(last))) {
    case 0:
        break;
    case 1:
        DecryptObjectData(data);
        content.Encrypted = true;
        break;
    default:
        return std::nullopt;
    }
    const size_t recordSize = FindRecordSize(data);
    if (recordSize == 0)
        return std::nullopt;
    content.Amiga = recordSize == 4;
    content.MaxScreenObjects = data[2];

    const size_t namesStart = Little16(data, 0) + recordSize;
    for (size_t k = 0; k < kMaxInventoryItems; ++k) {
        size_t pos = recordSize * (k + 1);
        if (pos >= namesStart)
            break;
        if (pos + 2 > last)
            return std::nullopt; // a record cut off by the end of the file
        size_t nameAt = Little16(data, pos) + recordSize;
        if (nameAt > last)
            return std::nullopt;
        size_t nameEnd = nameAt;
        while (nameEnd < data.size() && data[nameEnd] != 0)
            ++nameEnd;
        std::string_view bytes(reinterpret_cast<const char *>(data.data()) + nameAt,
                               nameEnd - nameAt);
        content.Items.push_back({Win1252ToUtf8(bytes), data[pos + 2]});
    }
    return content;
}

std::vector<uint8_t> EncodeObjectFile(const ObjectFileData &content, const std::string &source) {
    const size_t recordSize = content.Amiga ? 4 : 3;
    const size_t count = content.Items.size();
    const size_t namesStart = (count + 1) * recordSize;
    std::vector<uint8_t> out(namesStart, 0);
    const size_t recordArea = count * recordSize;
    out[0] = static_cast<uint8_t>(recordArea & 0xFF);
    out[1] = static_cast<uint8_t>(recordArea >> 8);
    out[2] = content.MaxScreenObjects;
    out.push_back('?');
    out.push_back(0);

    for (size_t k = 0; k < count; ++k) {
        const auto &item = content.Items[k];
        size_t offset = namesStart - recordSize;
        if (item.Name != "?") {
            offset = out.size() - recordSize;
            std::string bytes = Utf8ToWin1252(item.Name);
            if (Win1252ToUtf8(bytes) != item.Name || bytes.find('\0') != std::string::npos)
                RaisePlain(6, source);
            out.insert(out.end(), bytes.begin(), bytes.end());
            out.push_back(0);
        }
        if (offset > 0xFFFF)
            RaisePlain(6, source);
        size_t pos = recordSize * (k + 1);
        out[pos] = static_cast<uint8_t>(offset & 0xFF);
        out[pos + 1] = static_cast<uint8_t>(offset >> 8);
        out[pos + 2] = item.Room;
    }
    if (content.Encrypted)
        DecryptObjectData(out);
    return out;
}

} // namespace halvex
