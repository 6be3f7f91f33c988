#pragma once
// VOL files held open from one resource load to the next, with the block of each read last, so
// that a load looks at the file's name once and mostly reads nothing more. A held file is used
// only while the name still leads to the same file (device and inode; the held descriptor keeps
// that inode from being reused); a file put in the name's place is opened anew. A block serves
// later loads only when the file's times were a clock tick older than the read (so that no later
// change, by the library or another program, can keep them) and while the file's length,
// modification and change times stay as they were. The files go when the game's collections are
// cleared (the game closes or another opens) and when the thread ends.

#include <cstdint>
#include <span>
#include <string>
#include <sys/stat.h>

namespace halvex {

struct HeldVolFile;

// The held file for reading the plain file `Path`, whose stat `Found` was just taken: the one
// held when it is that file, else one opened now in place of the old. `Length` receives the
// file's length. Null when the file cannot be opened or is no plain file.
HeldVolFile *HoldVolFile(const std::string &Path, const struct stat &Found, int64_t &Length);

// Reads `Out.size()` bytes at `Offset` (lying inside the file's length) of a held file; false
// when the file gives fewer.
bool ReadHeldVolFile(HeldVolFile &File, int64_t Offset, std::span<uint8_t> Out);

// Closes every held file.
void ReleaseHeldVolFiles();

} // namespace halvex
