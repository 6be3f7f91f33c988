/*
 * Answers questions about temporary paths and file times through POSIX calls, and reports a failed
 * call as an empty string or an empty optional.
 */
#include "platform/kernel.h"

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace halvex::platform {

namespace {
bool IsDirectory(const std::string &path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}
} // namespace

std::string GetTempPath() {
    const char *env = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset, but one naming something other than a directory gives ""
    // rather than falling back to /tmp.
    std::string dir = env && *env ? env : "/tmp";
    if (!IsDirectory(dir))
        return {};
    if (dir.back() != '/')
        dir += '/';
    return dir;
}

std::string GetTempFileName(const std::string &Dir, const std::string &Prefix) {
    if (Dir.empty())
        return {};
    std::string base = Dir;
    if (base.back() != '/')
        base += '/';
    std::string pattern = base + Prefix + "XXXXXX";
    // mkstemp overwrites the six X's in place, so it needs a writable, null-terminated copy.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    const int fd = ::mkstemp(buffer.data());
    if (fd < 0)
        return {};
    ::close(fd);
    // The file stays on disk, which keeps its name taken; removing it is left to the caller.
    return std::string(buffer.data());
}

std::optional<SystemTime> GetFileLastWriteTime(const std::string &Path) {
    struct stat st {};
    if (::stat(Path.c_str(), &st) != 0)
        return std::nullopt;
    std::tm tm{};
    const std::time_t t = st.st_mtime;
    if (!::gmtime_r(&t, &tm))
        return std::nullopt;
    // tm counts years from 1900 and months from 0: 124 and 0 become 2024 and 1.
    return SystemTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                      tm.tm_hour,        tm.tm_min,     tm.tm_sec};
}

std::string GetShortPathName(const std::string &Path) {
    return Path;
}

} // namespace halvex::platform
