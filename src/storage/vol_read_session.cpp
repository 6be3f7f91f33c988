/*
 * Remembers, per thread, what has been learnt about VOL files while at least one VolReadSession
 * lives, so that reading many resources need not open the same file again for each. SessionVolume
 * finds or creates a volume's entry, which is then read whole by ReadSessionVolume or in small
 * ranges by ReadSessionPart. The outermost destructor closes the descriptors and drops the
 * entries, so a pointer to an entry must not outlive the session.
 */
#include "storage/vol_read_session.h"

#include <algorithm>
#include <deque>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/errors.h"
#include "base/file_helpers.h"
#include "base/library_state.h"
#include "storage/vol_reader.h"

namespace halvex {

namespace {

// How much of a VOL file ReadSessionPart reads at once.
constexpr int64_t kPartBlock = 64 * 1024;

struct Session {
    int depth = 0;
    bool v3 = false;
    std::string gameDir;
    // SessionVolume returns pointers into this container. Appending to a deque leaves existing
    // elements where they are, which a vector would not guarantee.
    std::deque<std::pair<int32_t, SessionVolFile>> files; // by volume, in order of first use
};

Session &CurrentSession() {
    thread_local Session session;
    return session;
}

} // namespace

VolReadSession::VolReadSession() {
    Session &session = CurrentSession();
    if (session.depth++ == 0) {
        session.v3 = State().IsV3;
        session.gameDir = State().GameDir;
        session.files.clear();
    }
}

VolReadSession::~VolReadSession() {
    Session &session = CurrentSession();
    if (--session.depth == 0) {
        for (auto &[volume, file] : session.files)
            if (file.PartFd >= 0)
                ::close(file.PartFd);
        session.files.clear();
    }
}

SessionVolFile *SessionVolume(int32_t Volume, bool V3) {
    Session &session = CurrentSession();
    // A session serves just the game folder and version it began with; after a change of either,
    // callers get null and must read without it.
    if (session.depth == 0 || session.v3 != V3 || session.gameDir != State().GameDir)
        return nullptr;
    for (auto &[volume, file] : session.files)
        if (volume == Volume)
            return &file;
    SessionVolFile file;
    file.Path = VolFilePath(Volume, V3);
    file.Exists = FileExists(file.Path);
    session.files.emplace_back(Volume, std::move(file));
    return &session.files.back().second;
}

bool ReadSessionVolume(SessionVolFile &File) {
    if (!File.Read) {
        // Set before the attempt, so a failed read is remembered and not tried again during the
        // session.
        File.Read = true;
        File.Readable = IgnoreErrors([&] { File.Bytes = ReadWholeFile(File.Path); });
    }
    return File.Readable;
}

bool ReadSessionPart(SessionVolFile &File, int64_t Offset, std::span<uint8_t> Out,
                     int64_t &Length) {
    if (File.Read) {
        if (!File.Readable)
            return false;
        Length = static_cast<int64_t>(File.Bytes.size());
        if (Offset < 0 || Offset + static_cast<int64_t>(Out.size()) > Length)
            return false;
        std::copy_n(File.Bytes.begin() + static_cast<std::ptrdiff_t>(Offset), Out.size(),
                    Out.begin());
        return true;
    }
    if (File.PartFd < 0) {
        if (!File.Exists)
            return false;
        const int fd = ::open(File.Path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return false;
        struct stat st {};
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            ::close(fd);
            return false;
        }
        File.PartFd = fd;
        File.PartLength = st.st_size;
    }
    Length = File.PartLength;
    const auto count = static_cast<int64_t>(Out.size());
    if (Offset < 0 || Offset + count > Length)
        return false;
    const int64_t partEnd = File.PartStart + static_cast<int64_t>(File.Part.size());
    // The window is refilled unless it covers the whole range. After a fill at offset 0 it holds
    // bytes 0 to 65535; a 7-byte header at 65530 would end at 65537, so a new window starts at
    // 65530.
    if (Offset < File.PartStart || Offset + count > partEnd) {
        const int64_t size = std::min<int64_t>(std::max(count, kPartBlock), Length - Offset);
        File.Part.resize(static_cast<size_t>(size));
        File.PartStart = Offset;
        const ssize_t got = ::pread(File.PartFd, File.Part.data(), File.Part.size(), Offset);
        File.Part.resize(got < 0 ? 0 : static_cast<size_t>(got));
        // A short read is accepted as long as it covers the requested bytes, since Part was cut to
        // what arrived.
        if (got < count)
            return false;
    }
    std::copy_n(File.Part.begin() + static_cast<std::ptrdiff_t>(Offset - File.PartStart),
                Out.size(), Out.begin());
    return true;
}

} // namespace halvex
