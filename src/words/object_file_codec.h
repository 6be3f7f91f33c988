#pragma once
// The interpreter's inventory file OBJECT: a header (the size of the record area, unsigned
// 16-bit, and MaxScreenObjects), one record per item (a name offset counted from the first
// record, unsigned 16-bit, and the room; 3 bytes, or 4 in the Amiga layout), then the names, each
// ended by a 0 byte, with one "?" shared by every item of that name. A scrambled file has every
// byte XORed with the scrambling key.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/scramble_key.h"

namespace halvex {

// The most items an inventory list holds, and the most records the reader takes from a file.
inline constexpr size_t kMaxInventoryItems = 256;

struct InventoryRecord {
    std::string Name; // UTF-8
    uint8_t Room = 0;
};

struct ObjectFileData {
    std::vector<InventoryRecord> Items; // item 0 first; at most 256 records
    uint8_t MaxScreenObjects = 16;
    bool Encrypted = false;
    bool Amiga = false;
};

// Scrambling test of a file whose last byte `lastByte` stands at file offset `offset`: 0 plain
// (the byte is 0), 1 scrambled (the byte is the key byte of its offset), 2 invalid.
int CheckEncryption(uint8_t lastByte, int32_t offset, std::span<const uint8_t> key = kScrambleKey);

// XORs byte p of `data` with key byte p mod the key's length, for every p from 0.
void DecryptObjectData(std::vector<uint8_t> &data, std::span<const uint8_t> key = kScrambleKey);

// The content of an OBJECT file; empty when it is not one (empty, failing the scrambling test,
// a layout whose names area does not start with "?", or a name offset beyond the end). Records
// beyond the 256th are not read.
std::optional<ObjectFileData> DecodeObjectFile(std::vector<uint8_t> data,
                                               std::span<const uint8_t> key = kScrambleKey);

// The file bytes of `content`. Raises plain error 6 (Overflow, with `source`) when a name offset
// exceeds 65535 or a name holds a character that Windows-1252 lacks or a 0 byte, which would end
// it early.
std::vector<uint8_t> EncodeObjectFile(const ObjectFileData &content, const std::string &source);

} // namespace halvex
