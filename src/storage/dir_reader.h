#pragma once
// The DIR file reader: fills the four resource collections from the DIR entries of the open
// game's directory.

#include <array>
#include <cstdint>
#include <functional>

#include "halvex/types.h"

namespace halvex {

// How the reader hands one type's entries to its collection.
struct DirEntryLoader {
    // Creates resource `ResNum` bound to its VOL place (raises the collection's load errors).
    std::function<void(uint8_t ResNum, uint8_t Volume, int32_t Loc)> Load;
    // Whether the collection now holds `ResNum`.
    std::function<bool(uint8_t ResNum)> Exists;
    // Clears both dirty flags of resource `ResNum`.
    std::function<void(uint8_t ResNum)> MarkClean;
};

// One loader per resource type, indexed by rtLogic, rtPicture, rtSound, rtView.
using DirEntryLoaders = std::array<DirEntryLoader, 4>;

// The caller's LoadStatus event: raised once before the first DIR file is read, then once per
// entry position.
using DirLoadStatus = std::function<void(ELStatus Status, AGIResType Type, uint8_t Number)>;

// Reads the DIR file(s) of GameDir into the loaders, raising `status` (when set) as it goes.
// Entries that cannot be loaded are logged as warnings and emptied (FF FF FF) in the DIR file,
// whose previous form is kept with ".OLD" appended. Returns true when a warning was logged.
// Raises 524, plain 511 or 542 for a missing or unusable DIR file, 545 for an unexpected load
// failure.
bool ExtractResources(const DirEntryLoaders &loaders, const DirLoadStatus &status = {});

} // namespace halvex
