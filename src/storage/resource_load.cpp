// Loading an AGIResource: its bytes from its VOL record or its own file, with version-3
// expansion.

#include <cerrno>
#include <exception>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/error_sources.h"
#include "base/errors.h"
#include "base/file_helpers.h"
#include "base/library_state.h"
#include "halvex/resource.h"
#include "storage/held_vol_files.h"
#include "storage/lzw.h"
#include "storage/picture_unpack.h"
#include "storage/resource_impl.h"
#include "storage/vol_read_session.h"
#include "storage/vol_reader.h"

namespace halvex {

namespace {

constexpr const char *kSource = source::Resource;

// A failure while reading after the file was opened; its number becomes "%1" of error 507.
struct ReadFailure : std::exception {
    explicit ReadFailure(int32_t number) : Number(number) {}
    const char *what() const noexcept override { return "resource read failure"; }
    int32_t Number;
};
// A record that is not where the DIR entry says (505, 506).
struct RecordFailure : std::exception {
    explicit RecordFailure(int id) : Id(id) {}
    const char *what() const noexcept override { return "invalid VOL record"; }
    int Id;
};

// Where a resource's bytes are read from: a held VOL file, a descriptor of its own file, or the
// whole file held in memory.
struct RecordSource {
    HeldVolFile *held = nullptr;
    int fd = -1;
    const std::vector<uint8_t> *bytes = nullptr;
    int64_t length = -1;

    // Reads `Count` bytes at `Offset`; a file that ends earlier is a failure, not zero bytes.
    std::vector<uint8_t> ReadAt(int64_t Offset, int64_t Count) const {
        if (Offset < 0 || Count < 0 || Offset + Count > length)
            throw ReadFailure{err::plain::InputPastEndOfFile};
        if (bytes) {
            const auto from = bytes->begin() + static_cast<std::ptrdiff_t>(Offset);
            return std::vector<uint8_t>(from, from + static_cast<std::ptrdiff_t>(Count));
        }
        std::vector<uint8_t> out(static_cast<size_t>(Count));
        if (held ? !ReadHeldVolFile(*held, Offset, out) : !ReadFully(Offset, out))
            throw ReadFailure{err::plain::PathFileAccessError};
        return out;
    }

private:
    bool ReadFully(int64_t Offset, std::vector<uint8_t> &Out) const {
        size_t have = 0;
        while (have < Out.size()) {
            const ssize_t got = ::pread(fd, Out.data() + have, Out.size() - have,
                                        Offset + static_cast<int64_t>(have));
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                return false;
            have += static_cast<size_t>(got);
        }
        return true;
    }
};

// A descriptor closed when the load ends.
struct OwnDescriptor {
    int fd = -1;
    ~OwnDescriptor() {
        if (fd >= 0)
            ::close(fd);
    }
};

// Opens the plain file `Path` and measures it; -1 when it cannot be read.
int OpenForReading(const std::string &Path, int64_t &Length) {
    const int fd = ::open(Path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    Length = static_cast<int64_t>(st.st_size);
    return fd;
}

// The VOL file `Base` of the game's folder when it is there under exactly that name as a plain
// file (the usual case, seen with one look at the name); `Found` receives its stat.
bool PlainVolFile(const std::string &Path, const std::string &Base, struct stat &Found) {
    return !Base.empty() && Base.front() != '.' && ::stat(Path.c_str(), &Found) == 0 &&
           S_ISREG(Found.st_mode);
}

} // namespace

void AGIResource::Impl::Load() {
    if (loaded_)
        RaiseLib(err::ResourceAlreadyLoaded, kSource);
    const bool v3 = State().IsV3;
    SessionVolFile *kept = inGame_ ? SessionVolume(volume_, v3) : nullptr;
    std::string path;
    struct stat found {};
    bool plain = false;
    if (kept) {
        path = kept->Path;
    } else if (inGame_) {
        // A name found under another letter case, or anything but a plain file, takes the
        // folder's listing.
        const std::string base = VolFileBaseName(volume_, v3);
        path = CDir(State().GameDir) + base;
        plain = PlainVolFile(path, base, found);
        if (!plain)
            path = VolFilePath(volume_, v3);
    } else {
        if (resFile_.empty())
            RaiseLib(err::LoadNoFile, kSource);
        path = resFile_;
    }
    const std::string name = JustFileName(path);
    if (kept ? !kept->Exists : !plain && !FileExists(path))
        RaiseLib(err::LoadFileNotFound, kSource, name);

    auto fail = [&](int id, const std::string &a1) {
        pos_ = 0;
        eoRes_ = false;
        loaded_ = false;
        data_.assign(1, 0);
        AGIError error = LibError(id, kSource, a1, name);
        RecordLastError(error);
        throw error;
    };

    OwnDescriptor own;
    RecordSource source;
    if (kept) {
        if (!ReadSessionVolume(*kept))
            fail(err::FileAccessError, "75");
        source.bytes = &kept->Bytes;
        source.length = static_cast<int64_t>(kept->Bytes.size());
    } else if (inGame_) {
        if (!plain && ::stat(path.c_str(), &found) != 0)
            fail(err::FileAccessError, "75");
        source.held = HoldVolFile(path, found, source.length);
        if (!source.held)
            fail(err::FileAccessError, "75");
    } else {
        own.fd = OpenForReading(path, source.length);
        if (own.fd < 0)
            fail(err::FileAccessError, "75");
        source.fd = own.fd;
    }
    const int64_t length = source.length;

    try {
        std::vector<uint8_t> bytes;
        bool packedPicture = false;
        int64_t expanded = 0;
        if (!inGame_) {
            if (length > MaxResourceSize)
                throw ReadFailure{LibErrorNumber(err::ResourceTooBig)};
            bytes = source.ReadAt(0, length);
            expanded = length;
        } else {
            if (loc_ < 0 || loc_ > length)
                throw RecordFailure{err::InvalidResourceLocation};
            if (loc_ + 2 > length)
                throw RecordFailure{err::InvalidResourceDataAt};
            auto signature = source.ReadAt(loc_, 2);
            if (signature[0] != RecordSignature0 || signature[1] != RecordSignature1)
                throw RecordFailure{err::InvalidResourceDataAt};
            const auto header = DecodeRecordHeader(source.ReadAt(loc_, RecordHeaderSize(v3)), v3);
            if (!header)
                throw RecordFailure{err::InvalidResourceDataAt};
            packedPicture = header->PackedPicture;
            expanded = header->Expanded;
            bytes = source.ReadAt(loc_ + RecordHeaderSize(v3), header->Stored);
        }
        if (v3 && inGame_) {
            if (packedPicture) {
                DecompressPicture(bytes);
            } else if (static_cast<int64_t>(bytes.size()) != expanded) {
                ExpandV3Resource(bytes, static_cast<int32_t>(expanded));
                if (resType_ == rtLogic)
                    ScrambleLogicMessages(bytes, State().ScrambleKey);
            }
        }
        size_ = static_cast<int32_t>(bytes.size());
        if (bytes.empty())
            data_.assign(1, 0);
        else
            data_ = std::move(bytes);
    } catch (const RecordFailure &failure) {
        fail(failure.Id, std::to_string(loc_));
    } catch (const ReadFailure &failure) {
        fail(err::ResourceReadError, std::to_string(failure.Number));
    } catch (const AGIError &error) {
        fail(err::ResourceReadError, std::to_string(error.Number()));
    } catch (...) {
        fail(err::ResourceReadError, std::to_string(CurrentAsAGIError(kSource).Number()));
    }
    pos_ = 0;
    eoRes_ = false;
    loaded_ = true;
}

} // namespace halvex
