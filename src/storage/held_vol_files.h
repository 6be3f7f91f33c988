#pragma once
// Descriptors of VOL files held open from one resource load to the next, so that a load looks at
// the file's name once and reads, instead of opening the file again. A held descriptor is used
// only while the name still leads to the same file (device and inode; the held descriptor keeps
// that inode from being reused): a change made in place, by the library or another program, shows
// through it as the file is now, and a file put in the name's place is opened anew. The
// descriptors go when the game's collections are cleared (the game closes or another opens) and
// when the thread ends.

#include <cstdint>
#include <string>
#include <sys/stat.h>

namespace halvex {

// A descriptor for reading the plain file `Path`, whose stat `Found` was just taken: the held one
// when it is of that file, else one opened now and held in place of the old. `Length` receives
// the file's length. -1 when the file cannot be opened or is no plain file.
int HeldVolDescriptor(const std::string &Path, const struct stat &Found, int64_t &Length);

// Closes every held descriptor.
void ReleaseHeldVolFiles();

} // namespace halvex
