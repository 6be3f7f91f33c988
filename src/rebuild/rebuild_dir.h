#pragma once
// The DIR entries a rebuild collects for its new VOL files, and the DIR files written from them
// from scratch (no gaps between version-3 sections, the logic section at offset 8).

#include <array>
#include <cstdint>
#include <vector>

#include "halvex/types.h"

namespace halvex {

// Entries per resource type: one per resource number.
inline constexpr int kDirEntriesPerType = 256;

// One 3-byte DIR entry.
using RebuildDirEntry = std::array<uint8_t, 3>;

// DIR entries of the four resource types (logic, picture, sound, view), all empty (FF FF FF) at
// the start.
class RebuildDirData {
public:
    RebuildDirData();

    void Set(AGIResType type, uint8_t number, const RebuildDirEntry &entry);
    RebuildDirEntry Entry(AGIResType type, uint8_t number) const;

    // The version-2 DIR file of one type: its first `count` entries.
    std::vector<uint8_t> V2File(AGIResType type, int count) const;

    // The version-3 DIR file: the header of four little-endian section offsets (logic, picture,
    // view, sound), then the first counts[type] entries of each section in that order.
    std::vector<uint8_t> V3File(const std::array<int, 4> &counts) const;

private:
    std::array<std::array<uint8_t, 3 * kDirEntriesPerType>, 4> entries_;
};

// Entries written for a type whose highest resource number is `max` (-1 when it has none): max
// + 1, never fewer than one and never more than 256.
int DirEntriesToWrite(int max);

} // namespace halvex
