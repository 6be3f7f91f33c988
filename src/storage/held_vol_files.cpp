#include "storage/held_vol_files.h"

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <memory>
#include <unistd.h>
#include <vector>

namespace halvex {

// A VOL file held open and the block of it read last.
struct HeldVolFile {
    std::string path;
    dev_t device = 0;
    ino_t inode = 0;
    int fd = -1;
    // The file as a look at its name found it last.
    int64_t length = 0;
    timespec modified{};
    timespec changed{};
    uint64_t looks = 0; // how many times HoldVolFile gave this file
    // The block, valid for the look it was read in, and for later ones while the file is seen as
    // it was then, when a change after the read could not have kept the file's times.
    std::vector<uint8_t> block;
    int64_t blockAt = 0;
    bool blockValid = false;
    uint64_t blockLook = 0;
    bool blockLasts = false;
    int64_t blockLength = 0;
    timespec blockModified{};
    timespec blockChanged{};

    ~HeldVolFile() { ::close(fd); }
};

namespace {

// A game has at most 16 VOL files; more are held only after the game's folder changed.
constexpr size_t kMaxHeld = 16;
// How much of a VOL file is read at once: records mostly load in the order of the file.
constexpr int64_t kBlock = 64 * 1024;

std::vector<std::unique_ptr<HeldVolFile>> &Held() {
    thread_local std::vector<std::unique_ptr<HeldVolFile>> held; // the most recently opened last
    return held;
}

bool SameTime(const timespec &a, const timespec &b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

bool Earlier(const timespec &a, const timespec &b) {
    return a.tv_sec != b.tv_sec ? a.tv_sec < b.tv_sec : a.tv_nsec < b.tv_nsec;
}

void Look(HeldVolFile &file, const struct stat &st) {
    ++file.looks;
    file.length = static_cast<int64_t>(st.st_size);
    file.modified = st.st_mtim;
    file.changed = st.st_ctim;
}

bool BlockCurrent(const HeldVolFile &file) {
    if (!file.blockValid)
        return false;
    if (file.blockLook == file.looks)
        return true;
    return file.blockLasts && file.blockLength == file.length &&
           SameTime(file.blockModified, file.modified) && SameTime(file.blockChanged, file.changed);
}

// Whether a change made from now on gives the file other times than `file` shows. A file's times
// come from the system's coarse clock, and before Linux 6.13 a change within the clock tick of
// the last one may keep them; taken before the read, a tick later than both times rules that out.
bool TimesWillChange(const HeldVolFile &file) {
    timespec now{};
    if (::clock_gettime(CLOCK_REALTIME_COARSE, &now) != 0)
        return false;
    return Earlier(file.modified, now) && Earlier(file.changed, now);
}

} // namespace

HeldVolFile *HoldVolFile(const std::string &Path, const struct stat &Found, int64_t &Length) {
    auto &files = Held();
    const auto held = std::find_if(files.begin(), files.end(),
                                   [&](const auto &file) { return file->path == Path; });
    if (held != files.end()) {
        if ((*held)->device == Found.st_dev && (*held)->inode == Found.st_ino) {
            Look(**held, Found);
            Length = (*held)->length;
            return held->get();
        }
        files.erase(held);
    }
    const int fd = ::open(Path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    auto file = std::make_unique<HeldVolFile>();
    file->path = Path;
    file->fd = fd;
    // The file opened may already be another than the one looked at: it is measured itself.
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode))
        return nullptr;
    file->device = opened.st_dev;
    file->inode = opened.st_ino;
    Look(*file, opened);
    if (files.size() == kMaxHeld)
        files.erase(files.begin());
    files.push_back(std::move(file));
    Length = files.back()->length;
    return files.back().get();
}

bool ReadHeldVolFile(HeldVolFile &File, int64_t Offset, std::span<uint8_t> Out) {
    const auto count = static_cast<int64_t>(Out.size());
    const bool inBlock = Offset >= File.blockAt &&
                         Offset + count <= File.blockAt + static_cast<int64_t>(File.block.size());
    if (!inBlock || !BlockCurrent(File)) {
        File.blockValid = false;
        File.blockLasts = TimesWillChange(File);
        File.block.resize(
            static_cast<size_t>(std::min(std::max(count, kBlock), File.length - Offset)));
        File.blockAt = Offset;
        size_t have = 0;
        while (have < File.block.size()) {
            const ssize_t got = ::pread(File.fd, File.block.data() + have, File.block.size() - have,
                                        Offset + static_cast<int64_t>(have));
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                break;
            have += static_cast<size_t>(got);
        }
        File.block.resize(have);
        if (static_cast<int64_t>(have) < count)
            return false;
        File.blockValid = true;
        File.blockLook = File.looks;
        File.blockLength = File.length;
        File.blockModified = File.modified;
        File.blockChanged = File.changed;
    }
    std::copy_n(File.block.begin() + static_cast<std::ptrdiff_t>(Offset - File.blockAt), Out.size(),
                Out.begin());
    return true;
}

void ReleaseHeldVolFiles() {
    Held().clear();
}

} // namespace halvex
