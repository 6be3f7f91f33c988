#pragma once
// The byte layout of DIR files: the 3-byte entry, the version-2 file names, the version-3 header of
// four section offsets (logic, picture, view, sound) and the empty DIR files of a new game.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "halvex/types.h"

namespace halvex {

using DirEntryBytes = std::array<uint8_t, 3>;

inline constexpr DirEntryBytes EmptyDirEntry = {0xFF, 0xFF, 0xFF};
inline constexpr int32_t DirEntrySize = 3;
inline constexpr int32_t MaxDirEntries = 256;
inline constexpr int32_t V3DirHeaderSize = 8;

struct DirEntry {
    uint8_t Volume = 0;
    int32_t Loc = 0;
};

// The entry of volume `Volume` (0-15) and location `Loc` (0 to 0xFFFFF).
DirEntryBytes EncodeDirEntry(uint8_t Volume, int32_t Loc);
// The place an entry names; empty when the entry is empty (its first byte is 0xFF).
std::optional<DirEntry> DecodeDirEntry(uint8_t B0, uint8_t B1, uint8_t B2);

// Number of whole entries in a section of `Length` bytes (a trailing 1 or 2 bytes hold none).
inline int32_t DirEntryCount(int32_t Length) {
    return Length < 0 ? 0 : Length / DirEntrySize;
}

// Position of a type's offset in the version-3 header: logic 0, picture 1, view 2, sound 3.
int V3HeaderSlot(AGIResType Type);
// The resource type of version-3 header slot `Slot`.
AGIResType V3SlotType(int Slot);

// A section of a DIR file: bytes Start to End (exclusive).
struct DirSection {
    int32_t Start = 0;
    int32_t End = 0;
};

// The 16-bit little-endian header offset of `Slot` in a version-3 DIR file; empty when the header
// is too short to hold it.
std::optional<uint16_t> V3HeaderOffset(std::span<const uint8_t> File, int Slot);
// The section of `Type` in a version-3 DIR file as its header gives it (the sound section runs to
// the end of the file).
DirSection V3DirSection(std::span<const uint8_t> File, AGIResType Type);

// "LOGDIR", "PICDIR", "SNDDIR", "VIEWDIR".
std::string V2DirFileName(AGIResType Type);
// The game ID followed by "DIR".
std::string V3DirFileName(const std::string &GameID);

// The empty DIR file of a new game: one type's 768 bytes of 0xFF for version 2; for version 3
// the header 08 00 08 03 08 06 08 09 and four such sections.
std::vector<uint8_t> EmptyV2DirFile();
std::vector<uint8_t> EmptyV3DirFile();

} // namespace halvex
