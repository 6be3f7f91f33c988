#pragma once
// Our stand-ins for the kernel calls the library uses: the temporary directory, unique temporary
// file names, a file's last-write time and short path names.

#include <optional>
#include <string>

namespace halvex::platform {

// The system temporary directory ending in "/" ($TMPDIR, else /tmp); "" when none exists.
std::string GetTempPath();

// Creates a new empty file in `Dir` whose name begins with `Prefix` and returns its full path;
// "" when no file can be made.
std::string GetTempFileName(const std::string &Dir, const std::string &Prefix);

struct SystemTime {
    int Year = 0;
    int Month = 0;
    int Day = 0;
    int Hour = 0;
    int Minute = 0;
    int Second = 0;
};

// The last-write time of `Path` in UTC; empty when it cannot be read.
std::optional<SystemTime> GetFileLastWriteTime(const std::string &Path);

// The short form of a path: on this platform the path itself.
std::string GetShortPathName(const std::string &Path);

} // namespace halvex::platform
