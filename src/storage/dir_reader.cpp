#include "storage/dir_reader.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/error_sources.h"
#include "base/errors.h"
#include "base/file_helpers.h"
#include "base/library_state.h"
#include "base/warning_log.h"
#include "storage/dir_layout.h"
#include "storage/vol_read_session.h"
#include "storage/vol_reader.h"

namespace halvex {
namespace {

constexpr const char *kSource = source::ExtractResources;
constexpr int32_t kMinV3DirSize = 11;
constexpr int32_t kMaxSectionBytes = MaxDirEntries * DirEntrySize;
// The header slot of the section that runs to the end of a version-3 DIR file.
constexpr int kV3LastSlot = 3;

// What an entry's resource name and VOL file are called in the warnings.
struct EntryNames {
    std::string Resource; // "View12"
    std::string VolFile;  // "VOL.2"
    int32_t Loc = 0;
};

// The warning for a load failure that skips its entry; empty for a failure that is not skipped.
std::optional<std::string> SkipWarning(const AGIError &e, const EntryNames &n) {
    const uint32_t number = static_cast<uint32_t>(e.Number());
    if (number < static_cast<uint32_t>(LibErrorNumber(0)))
        return std::nullopt;
    const std::string &name = n.Resource;
    switch (number - static_cast<uint32_t>(LibErrorNumber(0))) {
    case err::FileAccessError:
        return name + " was skipped due to file access error (" + e.Description() + ")";
    case err::InvalidResourceLocation:
        return name + " was skipped because it's location (" + std::to_string(n.Loc) +
               ") in the VOL file(" + n.VolFile + ") is invalid.";
    case err::InvalidResourceDataAt:
        return name + " was skipped because it does not have a valid resource header";
    case err::ResourceReadError:
        return name + " was skipped due to resource data error (" + e.Description() + ")";
    case err::ResourceAlreadyLoaded:
        return name + " was skipped because it has already been loaded";
    case err::LoadFileNotFound:
        return name + " was skipped because it's VOL file (" + n.VolFile + ") is missing.";
    case err::LoadLogicError:
    case err::LoadPictureError:
    case err::LoadViewError:
    case err::LoadSoundError:
        return name + " was skipped due to an error while loading (" + e.Description() + ")";
    default:
        return std::nullopt;
    }
}

// A version-3 section with its header offsets taken as signed 16-bit values, so that an offset of
// 0x8000 or more is negative and the file is refused. The last section ends at the file's end.
DirSection SignedV3Section(const std::vector<uint8_t> &file, AGIResType type) {
    constexpr int32_t kSignBit = 0x8000;
    const auto toSigned = [](int32_t offset) {
        return offset >= kSignBit ? offset - 2 * kSignBit : offset;
    };
    DirSection section = V3DirSection(file, type);
    section.Start = toSigned(section.Start);
    if (V3HeaderSlot(type) != kV3LastSlot)
        section.End = toSigned(section.End);
    return section;
}

// Reads a whole DIR file; a missing file raises 524, an unreadable one plain 511.
std::vector<uint8_t> ReadDirFile(const std::string &path) {
    if (!FileExists(path))
        RaiseLib(err::FileNotFound, kSource, path);
    try {
        return ReadWholeFile(path, kSource);
    } catch (const AGIError &e) {
        throw AGIError(
            err::plain::InvalidDirFile, kSource,
            FormatMessage(LoadResString(err::FileAccessError), std::to_string(e.Number()), path));
    }
}

// Replaces a DIR file whose entries were emptied; its previous form is kept as ".OLD". An older
// ".OLD" copy is replaced only by a complete copy, and the DIR file only once that copy is there.
void RewriteDirFile(const std::string &path, const std::vector<uint8_t> &data) {
    IgnoreErrors([&] {
        WriteWholeFile(FindInDir(JustPath(path), JustFileName(path) + ".OLD"),
                       ReadWholeFile(path, kSource), kSource);
        WriteWholeFile(path, data, kSource);
    });
}

class DirReader {
public:
    DirReader(const DirEntryLoaders &loaders, const DirLoadStatus &status)
        : loaders_(loaders), status_(status) {}

    bool Run() {
        LibraryState &state = State();
        const VolReadSession reading;
        Report(rtNone, 0);
        std::string v3Path;
        std::vector<uint8_t> v3Data;
        if (state.IsV3) {
            v3Path = FindInDir(state.GameDir, V3DirFileName(state.GameID));
            v3Data = ReadDirFile(v3Path);
            if (v3Data.empty())
                throw AGIError(err::plain::InvalidDirFile, kSource,
                               FormatMessage(LoadResString(err::FileAccessError), "0", v3Path));
            if (static_cast<int32_t>(v3Data.size()) < kMinV3DirSize)
                RaiseLib(err::NotADirectoryFile, kSource, v3Path);
        }
        bool v3Changed = false;
        std::vector<std::pair<std::string, std::vector<uint8_t>>> rewrites;
        for (AGIResType type : {rtLogic, rtPicture, rtSound, rtView}) {
            if (state.IsV3) {
                const DirSection section = SignedV3Section(v3Data, type);
                v3Changed |= ReadSection(type, v3Path, v3Data, section.Start, section.End);
                continue;
            }
            const std::string path = FindInDir(state.GameDir, V2DirFileName(type));
            std::vector<uint8_t> data = ReadDirFile(path);
            if (data.empty())
                throw AGIError(err::plain::InvalidDirFile, kSource,
                               JustFileName(path) + " file is invalid");
            if (ReadSection(type, path, data, 0, static_cast<int32_t>(data.size())))
                rewrites.emplace_back(path, std::move(data));
        }
        if (v3Changed)
            rewrites.emplace_back(v3Path, std::move(v3Data));
        // Files are rewritten only once every DIR file has been read, so that a reader that fails
        // writes nothing.
        for (const auto &[path, data] : rewrites)
            RewriteDirFile(path, data);
        return warned_;
    }

private:
    // Reads one type's entries; empties (in `data`) the entries whose resources were skipped and
    // returns whether any was.
    bool ReadSection(AGIResType type, const std::string &path, std::vector<uint8_t> &data,
                     int32_t start, int32_t end) {
        const int32_t length = end - start;
        if (start < 0 || length < 0 ||
            (length >= DirEntrySize && end > static_cast<int32_t>(data.size())))
            RaiseLib(err::NotADirectoryFile, kSource, path);
        int32_t count = DirEntryCount(length);
        if (length > kMaxSectionBytes) {
            count = MaxDirEntries;
            const std::string &abbrv = State().ResTypeAbbrv[type];
            Warn(State().IsV3
                     ? abbrv + " portion of DIR file is larger than expected; it may be corrupted"
                     : abbrv + "DIR file is larger than expected; it may be corrupted");
        }
        bool changed = false;
        for (int32_t n = 0; n < count; ++n) {
            const uint8_t num = static_cast<uint8_t>(n);
            Report(type, num);
            uint8_t *entry = data.data() + start + DirEntrySize * n;
            const std::optional<DirEntry> place = DecodeDirEntry(entry[0], entry[1], entry[2]);
            if (!place)
                continue;
            LoadEntry(type, num, *place);
            const DirEntryLoader &loader = loaders_[type];
            if (loader.Exists(num)) {
                loader.MarkClean(num);
            } else {
                std::copy(EmptyDirEntry.begin(), EmptyDirEntry.end(), entry);
                changed = true;
            }
        }
        return changed;
    }

    // Hands one entry to its collection; a failure of the skip table becomes a warning, any other
    // ends the reader with 545.
    void LoadEntry(AGIResType type, uint8_t num, const DirEntry &place) {
        try {
            try {
                loaders_[type].Load(num, place.Volume, place.Loc);
            } catch (const AGIError &) {
                throw;
            } catch (...) {
                throw CurrentAsAGIError(kSource);
            }
        } catch (const AGIError &e) {
            const EntryNames names{State().ResTypeName[type] + std::to_string(num),
                                   VolFileBaseName(place.Volume, State().IsV3), place.Loc};
            const std::optional<std::string> warning = SkipWarning(e, names);
            if (!warning)
                throw AGIError(LibErrorNumber(err::LoadResourcesError), e.Source(),
                               FormatMessage(LoadResString(err::LoadResourcesError), ErrorTag(e)));
            Warn(*warning);
        }
    }

    void Report(AGIResType type, uint8_t num) const {
        if (status_)
            status_(lsResources, type, num);
    }

    void Warn(const std::string &text) {
        RecordLogEvent(0, text);
        warned_ = true;
    }

    const DirEntryLoaders &loaders_;
    const DirLoadStatus &status_;
    bool warned_ = false;
};

} // namespace

bool ExtractResources(const DirEntryLoaders &loaders, const DirLoadStatus &status) {
    return DirReader(loaders, status).Run();
}

} // namespace halvex
