#include "storage/vol_read_session.h"

#include <deque>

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
    if (--session.depth == 0)
        session.files.clear();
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

} // namespace halvex
