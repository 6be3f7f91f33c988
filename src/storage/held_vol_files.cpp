#include "storage/held_vol_files.h"

#include <algorithm>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace halvex {

namespace {

// A game has at most 16 VOL files; more are held only after the game's folder changed.
constexpr size_t kMaxHeld = 16;

struct HeldFile {
    std::string path;
    dev_t device;
    ino_t inode;
    int fd;
};

struct HeldFiles {
    std::vector<HeldFile> files; // the most recently opened last
    ~HeldFiles() { Release(); }
    void Release() {
        for (const HeldFile &file : files)
            ::close(file.fd);
        files.clear();
    }
};

HeldFiles &Held() {
    thread_local HeldFiles held;
    return held;
}

} // namespace

int HeldVolDescriptor(const std::string &Path, const struct stat &Found, int64_t &Length) {
    std::vector<HeldFile> &files = Held().files;
    const auto held = std::find_if(files.begin(), files.end(),
                                   [&](const HeldFile &file) { return file.path == Path; });
    if (held != files.end()) {
        if (held->device == Found.st_dev && held->inode == Found.st_ino) {
            Length = static_cast<int64_t>(Found.st_size);
            return held->fd;
        }
        ::close(held->fd);
        files.erase(held);
    }
    const int fd = ::open(Path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    // The file opened may already be another than the one looked at: it is measured itself.
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        ::close(fd);
        return -1;
    }
    if (files.size() == kMaxHeld) {
        ::close(files.front().fd);
        files.erase(files.begin());
    }
    files.push_back({Path, opened.st_dev, opened.st_ino, fd});
    Length = static_cast<int64_t>(opened.st_size);
    return fd;
}

void ReleaseHeldVolFiles() {
    Held().Release();
}

} // namespace halvex
