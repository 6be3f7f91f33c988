#pragma once
// The new VOL files of a rebuild: the work files NEW_VOL.0, NEW_VOL.1, ... in the target
// directory, filled record after record. When the current file has no room for a resource, the
// first file from NEW_VOL.0 on that still has room takes it, so an earlier file can receive
// resources again.

#include <cstdint>
#include <string>

#include "base/file_helpers.h"

namespace halvex {

class NewVolFiles {
public:
    // `dir` ends in "/"; `volumeCount` files are allowed (numbered 0 to volumeCount - 1).
    NewVolFiles(std::string dir, int volumeCount, int32_t maxVol0Size, int32_t maxVolSize);

    // Deletes every work file in the directory; failures are ignored.
    void DeleteWorkFiles() const;

    // Opens NEW_VOL.0 (created when missing) as the current file at position 0. Raises the
    // failure (plain 75) when it cannot be opened.
    void OpenFirst();

    // Makes sure the current file can take `size` more bytes (the record header not counted),
    // switching files when needed. Raises 640 when a work file cannot be opened and 593 when no
    // file has room, both with the source "VolManager.ValidateVolAndLoc".
    void ValidateVolAndLoc(int32_t size);

    // The open current file, its number and the offset at which the next record goes.
    WritableFile &Stream() { return file_; }
    int CurrentVol() const { return currentVol_; }
    int32_t CurrentVolPos() const { return currentPos_; }

    // Moves the next record's offset on after a record of `length` bytes was written, and notes
    // the current file as written.
    void RecordWritten(int32_t length);

    // The highest volume number written to (0 when nothing was written).
    int HighestVol() const { return highestVol_; }

    // Writes every work file up to the highest volume through to the disk. Raises plain 75 when
    // one cannot be synced.
    void SyncAll();

    void Close();

    std::string WorkFile(int volume) const;
    std::string WorkFileName(int volume) const;

private:
    int32_t Limit(int volume) const;
    bool Open(int volume);

    std::string dir_;
    int volumeCount_;
    int32_t maxVol0Size_;
    int32_t maxVolSize_;
    WritableFile file_;
    int currentVol_ = 0;
    int32_t currentPos_ = 0;
    int highestVol_ = 0;
};

} // namespace halvex
