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

struct Session {
    int depth = 0;
    bool v3 = false;
    std::string gameDir;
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
    if (Offset < 0 || Offset + static_cast<int64_t>(Out.size()) > Length)
        return false;
    return ::pread(File.PartFd, Out.data(), Out.size(), Offset) == static_cast<ssize_t>(Out.size());
}

} // namespace halvex
