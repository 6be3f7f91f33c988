#pragma once
// While a session lives, the VOL files that game resources load from are found and read once and
// kept in memory, so that an operation loading many resources (opening a game, a rebuild) does
// not open a file per resource. Only for operations that do not change VOL files in place while
// they read them. Sessions nest; the files are let go when the outermost one ends.

#include <cstdint>
#include <string>
#include <vector>

namespace halvex {

class VolReadSession {
public:
    VolReadSession();
    ~VolReadSession();
    VolReadSession(const VolReadSession &) = delete;
    VolReadSession &operator=(const VolReadSession &) = delete;
};

// A VOL file as the running session keeps it.
struct SessionVolFile {
    std::string Path;
    bool Exists = false;
    bool Read = false;          // whether reading the bytes was tried
    bool Readable = false;      // whether that succeeded
    std::vector<uint8_t> Bytes; // the whole file
};

// The running session's copy of the open game's VOL file `Volume`, found on first use; null when
// no session is running (or it was started for another game).
SessionVolFile *SessionVolume(int32_t Volume, bool V3);

// Reads the bytes of a session's VOL file on first use; false when the file cannot be read.
bool ReadSessionVolume(SessionVolFile &File);

} // namespace halvex
