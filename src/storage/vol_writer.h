#pragma once
// Writing resources into VOL files: the record header, first-fit placement for a single save, the
// rebuild's fixed placement, and the stored-length probe.

#include <cstdint>
#include <vector>

namespace halvex {

class AGIResource;
class WritableFile;

// Writer state shared with the rebuild.
struct VolWriterState {
    WritableFile *VolFileNum = nullptr; // the open new VOL file during a rebuild
    int32_t CurrentVol = 0;             // rebuild: the new VOL file being filled
    int32_t CurrentVolPos = 0;          // rebuild: where its next record goes
    bool RebuildIntoGameDir = true;     // rebuild: the game's copies take the new stored sizes
};
VolWriterState &VolWriter();

// The record header: 12 34 vv LL HH (and LL HH again for version 3).
std::vector<uint8_t> RecordHeader(uint8_t Volume, int32_t Size, bool V3);

// Writes the resource's record. A single save (`InRebuild` false) chooses the place with
// FindFreeVOLSpace, writes, sets the stored size and updates the DIR entry; raises 593 when no
// room and 638 when writing fails (Volume and Loc then keep their old values). A rebuild writes
// at `Volume`/`Loc` into VolWriter().VolFileNum and advances CurrentVolPos.
void AddToVol(AGIResource &Resource, bool V3, bool InRebuild, int32_t Volume = -1,
              int32_t Loc = -1);

// Sets the resource's Volume and Loc to the first gap of the game's VOL files that holds it. A gap
// that would overlap the resource's own current record is passed over, so that the record stays
// intact until the DIR file points at the new one.
void FindFreeVOLSpace(AGIResource &Resource);

// Used blocks of one volume, sorted by start.
struct UsedBlock {
    int32_t Start = 0;
    int32_t Size = 0;
};
// Inserts a block after every block with the same or a lower start.
void InsertUsedBlock(std::vector<UsedBlock> &Blocks, int32_t Start, int32_t Size);

// The stored length of the record at `Loc` of `Volume`, or -1. Never creates a file.
int32_t GetSizeInVOL(uint8_t Volume, int32_t Loc);

// Sets the stored size of the game's copy of the resource.
void SetInGameSizeInVol(const AGIResource &Resource, int32_t Size);

} // namespace halvex
