// The Linux file layer: absolute host paths, lookup without regard to letter case, Windows
// wildcard listings, a rename that never replaces, whole-file reads and writes, and the calls
// that change files, each of which passes the fault point.
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <iterator>
#include <optional>
#include <random>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include "base/errors.h"
#include "base/fault_point.h"
#include "base/file_helpers.h"
#include "base/folder_listing.h"
#include "base/library_state.h"
#include "base/text_codec.h"

namespace halvex {

namespace fs = std::filesystem;

namespace {

bool HasWildcards(std::string_view name) {
    return name.find_first_of("*?") != std::string::npos;
}

bool MatchCodePoints(std::u32string_view pattern, std::u32string_view name) {
    size_t p = 0, n = 0, starP = std::u32string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == U'?' || pattern[p] == name[n])) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == U'*') {
            starP = p++;
            starN = n;
        } else if (starP != std::u32string_view::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == U'*')
        ++p;
    return p == pattern.size();
}

// Whether the entry passes the attribute filter: plain files always, folders with filter 16;
// names beginning with "." are hidden and never pass.
bool PassesFilter(std::string_view name, mode_t mode, int32_t attributes) {
    if (name.empty() || name[0] == '.')
        return false;
    return S_ISREG(mode) || (S_ISDIR(mode) && (attributes & faDirectory) != 0);
}

// The type of an entry met while listing a folder comes with the listing; only a link is looked
// at to find what it points to.
bool PassesFilter(const fs::directory_entry &entry, int32_t attributes) {
    std::error_code ec;
    const bool regular = entry.is_regular_file(ec);
    if (ec)
        return false;
    const bool folder = !regular && entry.is_directory(ec);
    if (ec)
        return false;
    const mode_t mode = regular ? S_IFREG : folder ? S_IFDIR : 0;
    return PassesFilter(entry.path().filename().string(), mode, attributes);
}

// Creates a new, empty, uniquely named hidden file beside the target, with the permissions a new
// file gets (0666 less the file mode mask, applied by the system, so no process-wide state is
// changed); returns its descriptor and sets `path`, or -1.
int CreateSiblingTemp(const std::string &dir, std::string &path) {
    static constexpr char kChars[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    thread_local std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<size_t> pick(0, sizeof kChars - 2);
    for (int attempt = 0; attempt < 100; ++attempt) {
        path = CDir(dir) + ".AGI";
        for (int i = 0; i < 8; ++i)
            path += kChars[pick(random)];
        if (fault::FaultPointHit())
            return -1;
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

bool WriteAllAt(int fd, int64_t offset, std::string_view bytes) {
    if (fault::FaultPointHit())
        return false;
    while (!bytes.empty()) {
        const ssize_t written = ::pwrite(fd, bytes.data(), bytes.size(), offset);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes.remove_prefix(static_cast<size_t>(written));
        offset += written;
    }
    return true;
}

bool SyncFd(int fd) {
    return !fault::FaultPointHit() && ::fsync(fd) == 0;
}

// What a whole-file write needs before its file takes the target's place, and whether the folder
// needs a sync later to make the new name durable.
enum class FileSync { None, Now, StartBeforeRename };
struct SyncNeeds {
    FileSync file;
    bool folder;
};
constexpr SyncNeeds kSyncNow = {FileSync::Now, false};

// A Deferred write must never leave, after a power loss, a name whose data is missing. On most
// file systems only a sync of the file before the rename rules that out, so it is made there as
// for a Synced write, and only the folder's sync is deferred. Two kinds need no wait:
// - ext4 (and ext3) journal in ordered mode, their default: a file's data reaches the disk
//   before any journal entry that gives the file its blocks, and once the write-back has been
//   started (which allocates the blocks) the rename comes later in the journal. So the name
//   never outlives the data; one later sync of the folder commits the journal and makes every
//   such name durable at once. (Mounted with data=writeback that order is not kept.)
// - tmpfs holds nothing across a power loss.
struct FileSystemSyncNeeds {
    decltype(statfs::f_type) type;
    SyncNeeds needs;
};
constexpr FileSystemSyncNeeds kDeferredSyncNeeds[] = {
    {0xEF53, {FileSync::StartBeforeRename, true}}, // ext4 and ext3 (and ext2, now rare)
    {0x01021994, {FileSync::None, false}},         // tmpfs
};
constexpr SyncNeeds kOtherFileSystems = {FileSync::Now, true};

SyncNeeds DeferredSyncNeeds(int fd, FolderChange &change) {
    // The type is asked once for each listed folder.
    std::optional<int64_t> type = change.FileSystem();
    if (!type) {
        struct statfs info {};
        if (::fstatfs(fd, &info) != 0)
            return kOtherFileSystems;
        type = static_cast<int64_t>(info.f_type);
        change.FileSystem(*type);
    }
    for (const auto &entry : kDeferredSyncNeeds)
        if (static_cast<int64_t>(entry.type) == *type)
            return entry.needs;
    return kOtherFileSystems;
}

// Records that the folder holds a name a later SyncDeferredWrites must make durable.
void NoteUnsyncedFolder(const std::string &dir) {
    if (StateEnded())
        return;
    std::vector<std::string> &dirs = State().FileLayer.UnsyncedDirs;
    if (std::find(dirs.begin(), dirs.end(), dir) == dirs.end())
        dirs.push_back(dir);
}

} // namespace

std::string AbsolutePath(const std::string &Path) {
    if (Path.empty())
        return Path;
    std::error_code ec;
    fs::path absolute = fs::absolute(Path, ec);
    if (ec)
        return Path;
    std::string out = absolute.lexically_normal().string();
    // A folder path keeps its final "/" and a path without one does not gain one ("/a/b/.."
    // gives "/a").
    if (Path.back() == '/' && (out.empty() || out.back() != '/'))
        out += '/';
    else if (Path.back() != '/' && out.size() > 1 && out.back() == '/')
        out.pop_back();
    return out;
}

namespace {

// Whether an entry of the folder is there under exactly this name.
bool EntryExists(const std::string &Path) {
    struct stat st {};
    return ::lstat(Path.c_str(), &st) == 0;
}

} // namespace

std::vector<std::string> ExistingInDir(const std::string &Dir,
                                       const std::vector<std::string> &Names) {
    const std::string dir = CDir(Dir);
    const std::string listed = dir.empty() ? "./" : dir;
    std::vector<std::string> found(Names.size());
    // A folder whose listing is held answers every name at once.
    if (auto held = FindInHeldListing(listed, Names)) {
        for (size_t i = 0; i < Names.size(); ++i)
            if (!(*held)[i].empty())
                found[i] = dir + (*held)[i];
        return found;
    }
    bool missing = false;
    for (size_t i = 0; i < Names.size(); ++i) {
        if (!Names[i].empty() && EntryExists(dir + Names[i]))
            found[i] = dir + Names[i];
        else
            missing = missing || !Names[i].empty();
    }
    // Of several names that differ only in letter case the lowest by byte order is taken, so
    // the result does not depend on the file system's order.
    if (!missing)
        return found;
    const std::vector<std::string> matches = FindInListing(listed, Names);
    for (size_t i = 0; i < Names.size(); ++i)
        if (found[i].empty() && !Names[i].empty() && !matches[i].empty())
            found[i] = dir + matches[i];
    return found;
}

std::string FindInDir(const std::string &Dir, const std::string &Name) {
    if (Name.empty())
        return CDir(Dir);
    std::string found = std::move(ExistingInDir(Dir, {Name}).front());
    return found.empty() ? CDir(Dir) + Name : found;
}

bool WildcardMatch(std::string_view Pattern, std::string_view Name) {
    // The patterns of whole listings match every name without a look at it.
    if (Pattern == "*" || Pattern == "*.*")
        return true;
    const std::u32string pattern = Utf8ToCodePoints(FoldCase(Pattern));
    const std::u32string name = Utf8ToCodePoints(FoldCase(Name));
    if (MatchCodePoints(pattern, name))
        return true;
    // A trailing ".*" also matches a name without an extension ("*.*" matches every name).
    if (pattern.size() >= 2 && pattern.ends_with(U".*") && name.find(U'.') == std::u32string::npos)
        return MatchCodePoints(std::u32string_view(pattern).substr(0, pattern.size() - 2), name);
    return false;
}

std::vector<std::string> ListDir(const std::string &Pattern, int32_t Attributes) {
    std::vector<std::string> names;
    const std::string path = AbsolutePath(Pattern);
    const std::string dir = JustPath(path);
    const std::string last = JustFileName(path);
    if (last.empty())
        return names;
    std::error_code ec;
    if (!HasWildcards(last)) {
        // A plain name: the entry itself, or one that differs only in letter case.
        const std::string found = std::move(ExistingInDir(dir, {last}).front());
        struct stat st {};
        if (!found.empty() && ::stat(found.c_str(), &st) == 0 &&
            PassesFilter(JustFileName(found), st.st_mode, Attributes))
            names.push_back(JustFileName(found));
        return names;
    }
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (WildcardMatch(last, name) && PassesFilter(*it, Attributes))
            names.push_back(name);
    }
    std::sort(names.begin(), names.end(), [](const std::string &a, const std::string &b) {
        const int c = CompareNoCase(a, b);
        return c != 0 ? c < 0 : a < b;
    });
    return names;
}

namespace {

bool RenameNoReplaceAt(const std::string &From, const std::string &To) {
    if (fault::FaultPointHit())
        return false;
    if (::renameat2(AT_FDCWD, From.c_str(), AT_FDCWD, To.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // The file system cannot refuse by itself: check first.
    struct stat st {};
    if (::lstat(To.c_str(), &st) == 0)
        return false;
    return ::rename(From.c_str(), To.c_str()) == 0;
}

} // namespace

bool RenameNoReplace(const std::string &From, const std::string &To) {
    const std::string fromDir = JustPath(From);
    const std::string toDir = JustPath(To);
    FolderChange source(fromDir);
    std::optional<FolderChange> target;
    if (toDir != fromDir)
        target.emplace(toDir);
    if (!RenameNoReplaceAt(From, To))
        return false;
    if (target) {
        source.Done({}, JustFileName(From));
        target->Done(JustFileName(To));
    } else {
        source.Done(JustFileName(To), JustFileName(From));
    }
    return true;
}

std::vector<uint8_t> ReadWholeFile(const std::string &Path, const std::string &Source) {
    // Anything but a plain file is not found, and a plain file that cannot be opened cannot be
    // read. The file is opened first and then looked at; without waiting, so that opening a pipe
    // or a device does not block.
    std::error_code ec;
    const int fd = ::open(Path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        RaisePlain(fs::is_regular_file(Path, ec) ? err::plain::PathFileAccessError
                                                 : err::plain::FileNotFound,
                   Source);
    struct stat st {};
    const bool measured = ::fstat(fd, &st) == 0;
    if (measured ? !S_ISREG(st.st_mode) : !fs::is_regular_file(Path, ec)) {
        ::close(fd);
        RaisePlain(err::plain::FileNotFound, Source);
    }
    // The size the file system reports is only a hint: one byte more is asked for, so that the
    // end shows without a second buffer, and a file that grew is read in further blocks.
    constexpr size_t kBlock = size_t{1} << 16;
    std::vector<uint8_t> bytes(measured && st.st_size > 0 ? static_cast<size_t>(st.st_size) + 1
                                                          : kBlock);
    size_t have = 0;
    bool failed = false;
    for (;;) {
        if (have == bytes.size())
            bytes.resize(have + kBlock);
        const ssize_t got = ::read(fd, bytes.data() + have, bytes.size() - have);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            failed = got < 0;
            break;
        }
        have += static_cast<size_t>(got);
    }
    bytes.resize(have);
    ::close(fd);
    if (failed)
        RaisePlain(err::plain::PathFileAccessError, Source);
    return bytes;
}

void WriteWholeFile(const std::string &Target, std::string_view Bytes, const std::string &Source,
                    Durability When) {
    std::string target = AbsolutePath(Target);
    std::optional<FolderChange> change;
    change.emplace(JustPath(target));
    // A name the folder's listing does not hold is no link and has no permissions to keep.
    const bool absent = change->Absent(JustFileName(target));
    // A link is kept: the file it points to is the one replaced.
    std::error_code ec;
    if (!absent && fs::is_symlink(fs::symlink_status(target, ec))) {
        const fs::path resolved = fs::weakly_canonical(target, ec);
        if (!ec && resolved.string() != target) {
            target = resolved.string();
            // Nothing changed in the link's folder; the change is made where the file is.
            change->Done({});
            change.reset();
            change.emplace(JustPath(target));
        }
    }
    const std::string dir = JustPath(target);
    std::string temp;
    const int fd = CreateSiblingTemp(dir, temp);
    if (fd < 0)
        RaisePlain(err::plain::PathFileAccessError, Source);
    bool ok = WriteAllAt(fd, 0, Bytes);
    // The new file keeps the old file's permissions; a new target keeps the ones the process's
    // file mode mask gave the temporary file.
    struct stat st {};
    if (ok && !absent && ::stat(target.c_str(), &st) == 0)
        ok = ::fchmod(fd, st.st_mode & 07777) == 0;
    const SyncNeeds needs =
        When == Durability::Deferred ? DeferredSyncNeeds(fd, *change) : kSyncNow;
    if (ok && needs.file == FileSync::Now)
        ok = SyncFd(fd);
    else if (ok && needs.file == FileSync::StartBeforeRename)
        ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
    ok = ::close(fd) == 0 && ok;
    if (ok)
        ok = !fault::FaultPointHit() && ::rename(temp.c_str(), target.c_str()) == 0;
    if (!ok) {
        RemoveFile(temp);
        RaisePlain(err::plain::PathFileAccessError, Source);
    }
    change->Done(JustFileName(target));
    if (needs.folder)
        NoteUnsyncedFolder(dir);
}

void WriteWholeFile(const std::string &Target, const std::vector<uint8_t> &Bytes,
                    const std::string &Source, Durability When) {
    WriteWholeFile(Target,
                   std::string_view(reinterpret_cast<const char *>(Bytes.data()), Bytes.size()),
                   Source, When);
}

bool SyncDeferredWrites() {
    if (StateEnded())
        return true;
    std::vector<std::string> &dirs = State().FileLayer.UnsyncedDirs;
    // A folder that is gone has nothing left to make durable.
    std::erase_if(dirs, [](const std::string &dir) {
        struct stat st {};
        return SyncDirectory(dir) || ::stat(dir.c_str(), &st) != 0;
    });
    return dirs.empty();
}

bool RemoveFile(const std::string &Path) {
    if (fault::FaultPointHit())
        return false;
    FolderChange change(JustPath(Path));
    if (::unlink(Path.c_str()) != 0 && errno != ENOENT)
        return false;
    change.Done({}, JustFileName(Path));
    return true;
}

bool CopyFileMode(const std::string &Source, const std::string &Target) {
    struct stat st {};
    if (::stat(Source.c_str(), &st) != 0)
        return errno == ENOENT;
    return ::chmod(Target.c_str(), st.st_mode & 07777) == 0;
}

bool SyncDirectory(const std::string &Dir) {
    if (fault::FaultPointHit())
        return false;
    const int fd = ::open(Dir.empty() ? "." : Dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

WritableFile::~WritableFile() {
    Close();
}

WritableFile::WritableFile(WritableFile &&other) noexcept : fd_(other.fd_) {
    other.fd_ = -1;
}

WritableFile &WritableFile::operator=(WritableFile &&other) noexcept {
    if (this != &other) {
        Close();
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

bool WritableFile::Open(const std::string &Path) {
    Close();
    if (fault::FaultPointHit())
        return false;
    FolderChange change(JustPath(Path));
    fd_ = ::open(Path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd_ < 0)
        return false;
    change.Done(JustFileName(Path));
    return true;
}

bool WritableFile::WriteAt(int64_t Offset, std::string_view Bytes) {
    return fd_ >= 0 && Offset >= 0 && WriteAllAt(fd_, Offset, Bytes);
}

bool WritableFile::WriteAt(int64_t Offset, const std::vector<uint8_t> &Bytes) {
    return WriteAt(Offset,
                   std::string_view(reinterpret_cast<const char *>(Bytes.data()), Bytes.size()));
}

int64_t WritableFile::Length() const {
    struct stat st {};
    if (fd_ < 0 || ::fstat(fd_, &st) != 0)
        return -1;
    return static_cast<int64_t>(st.st_size);
}

void WritableFile::StartWriteback() {
    if (fd_ >= 0)
        ::sync_file_range(fd_, 0, 0, SYNC_FILE_RANGE_WRITE);
}

bool WritableFile::Sync() {
    return fd_ >= 0 && SyncFd(fd_);
}

bool WritableFile::Close() {
    if (fd_ < 0)
        return true;
    const bool ok = ::close(fd_) == 0;
    fd_ = -1;
    return ok;
}

} // namespace halvex
