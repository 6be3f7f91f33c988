#pragma once
// While a session lives, the VOL files that game resources load from are found and read once and
// kept in memory, so that an operation loading many resources (opening a game, a rebuild) does
// not open a file per resource, and the folders it looks names up in are checked for changes by
// other programs once (base/folder_listing.h). Only for operations that do not change VOL files
// in place while they read them. Sessions nest; the files are let go when the outermost one ends.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "base/folder_listing.h"

namespace halvex {

class VolReadSession {
public:
    VolReadSession();
    ~VolReadSession();
    VolReadSession(const VolReadSession &) = delete;
    VolReadSession &operator=(const VolReadSession &) = delete;

private:
    FolderCheckOnce folders_;
};

// A VOL file as the running session keeps it.
struct SessionVolFile {
    std::string Path;
    bool Exists = false;
    bool Read = false;          // whether reading the bytes was tried
    bool Readable = false;      // whether that succeeded
    std::vector<uint8_t> Bytes; // the whole file
    int PartFd = -1;            // open for ReadSessionPart; closed when the session ends
    int64_t PartLength = -1;    // the file's length as that descriptor found it
    int64_t PartStart = 0;      // where the bytes of `Part` begin in the file
    std::vector<uint8_t> Part;  // the bytes ReadSessionPart read last
};

// The running session's copy of the open game's VOL file `Volume`, found on first use; null when
// no session is running (or it was started for another game).
SessionVolFile *SessionVolume(int32_t Volume, bool V3);

// Reads the bytes of a session's VOL file on first use; false when the file cannot be read.
bool ReadSessionVolume(SessionVolFile &File);

// Reads `Out.size()` bytes at `Offset` of a session's VOL file, from its bytes when they were
// read and otherwise from the file without reading all of it (a block at a time, as records
// are mostly asked for in the order of the file); `Length` receives the file's length. False when
// the file cannot be opened or the bytes lie (partly) past its end.
bool ReadSessionPart(SessionVolFile &File, int64_t Offset, std::span<uint8_t> Out, int64_t &Length);

} // namespace halvex
