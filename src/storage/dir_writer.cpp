// Updating one resource's entry in the game's DIR file.

#include "storage/dir_writer.h"

#include <algorithm>
#include <string_view>

#include "base/error_sources.h"
#include "base/errors.h"
#include "base/file_helpers.h"
#include "base/library_state.h"
#include "halvex/resource.h"
#include "storage/dir_layout.h"
#include "storage/game_index.h"

namespace halvex {

namespace {

// Puts one resource's place into the DIR file, or empties its entry. UpdateDirFile encodes the
// entry, finds the type's section (the whole file for version 2, a slice for version 3) and
// compares the resource's number with the last entry there. An entry already present is
// overwritten on its own, while a change in the number of entries goes through Relayout and a
// rewrite of the whole file.
constexpr const char *kSource = source::UpdateDirFile;

// Writes the three entry bytes at `Offset` of the DIR file `Old`, touching no other byte. When
// the entry cannot be made durable, the old entry is written back before the failure is raised.
void WriteEntryInPlace(const std::string &Path, const std::vector<uint8_t> &Old, int32_t Offset,
                       const DirEntryBytes &Entry) {
    auto view = [](const uint8_t *bytes) {
        return std::string_view(reinterpret_cast<const char *>(bytes), DirEntrySize);
    };
    WritableFile file;
    if (!file.Open(Path) || !file.WriteAt(Offset, view(Entry.data())))
        RaisePlain(err::plain::PathFileAccessError, kSource);
    // Until the sync succeeds the new bytes may not last, so a failure here restores the three old
    // bytes taken from the copy read earlier.
    if (!file.Sync()) {
        if (Offset + DirEntrySize <= static_cast<int32_t>(Old.size()))
            file.WriteAt(Offset, view(Old.data() + Offset));
        RaisePlain(err::plain::PathFileAccessError, kSource);
    }
    if (!file.Close())
        RaisePlain(err::plain::PathFileAccessError, kSource);
}

// The file with the section `Section` replaced by `NewSection`; for version 3 the offsets of the
// sections that follow it move by the change of length.
std::vector<uint8_t> Relayout(const std::vector<uint8_t> &File, const DirSection &Section,
                              const std::vector<uint8_t> &NewSection, bool V3, AGIResType Type) {
    // Bytes before the section, the version 3 header among them, are copied unmoved, so header
    // positions in the result match those in the old file.
    std::vector<uint8_t> out(File.begin(), File.begin() + Section.Start);
    out.insert(out.end(), NewSection.begin(), NewSection.end());
    out.insert(out.end(), File.begin() + Section.End, File.end());
    if (V3) {
        const int32_t change =
            static_cast<int32_t>(NewSection.size()) - (Section.End - Section.Start);
        // The section's own start stays put, so only later slots change: growing from 30 to 36
        // bytes adds 6 to each following offset, stored low byte first.
        for (int slot = V3HeaderSlot(Type) + 1; slot < 4; ++slot) {
            const int32_t offset = V3HeaderOffset(File, slot).value_or(0) + change;
            out[static_cast<size_t>(slot) * 2] = static_cast<uint8_t>(offset & 0xFF);
            out[static_cast<size_t>(slot) * 2 + 1] = static_cast<uint8_t>((offset >> 8) & 0xFF);
        }
    }
    return out;
}

} // namespace

void UpdateDirFile(const AGIResource &Resource, bool Remove) {
    const auto &state = State();
    const AGIResType type = Resource.ResType();
    if (type > rtView)
        return;
    // The narrowing of the volume to one byte below relies on this range check; a resource without
    // a usable place gets the empty entry.
    const bool hasPlace = Resource.Volume() >= 0 && Resource.Volume() <= 15 && Resource.Loc() >= 0;
    const DirEntryBytes entry =
        Remove || !hasPlace
            ? EmptyDirEntry
            : EncodeDirEntry(static_cast<uint8_t>(Resource.Volume()), Resource.Loc());
    const int32_t max = GameIndex().Max(type);
    const std::string path =
        FindInDir(state.GameDir, state.IsV3 ? V3DirFileName(state.GameID) : V2DirFileName(type));
    if (!FileExists(path))
        return;
    const auto file = ReadWholeFile(path, kSource);
    if (file.empty())
        return;

    DirSection section{0, static_cast<int32_t>(file.size())};
    if (state.IsV3) {
        section = V3DirSection(file, type);
        // The iterator arithmetic here and in Relayout needs the section to lie inside the file
        // and behind the header.
        if (file.size() < V3DirHeaderSize || section.Start < V3DirHeaderSize ||
            section.End < section.Start || section.End > static_cast<int32_t>(file.size()))
            RaiseLib(err::NotADirectoryFile, kSource, path);
    }
    // A section without entries gives -1, so every number then counts as lying past the end.
    const int32_t last = DirEntryCount(section.End - section.Start) - 1;
    const int32_t number = Resource.Number();
    const int32_t at = section.Start + DirEntrySize * number;

    if (Remove) {
        if (number > last)
            return;
        // The highest resource still reaches the section's end, so the length stays and only this
        // entry is emptied.
        if (max >= last)
            return WriteEntryInPlace(path, file, at, entry);
        // Trailing entries above the highest number are dropped, but one entry remains even for an
        // empty collection. With max 5 and last 9, six entries (18 bytes) are kept.
        const int32_t keep = std::max(max + 1, 1);
        std::vector<uint8_t> cut(file.begin() + section.Start,
                                 file.begin() + section.Start + DirEntrySize * keep);
        // A removed number beyond the cut has already gone with the tail.
        if (number < keep)
            std::copy(entry.begin(), entry.end(), cut.begin() + DirEntrySize * number);
        return WriteWholeFile(path, Relayout(file, section, cut, state.IsV3, type), kSource);
    }
    if (number <= last)
        return WriteEntryInPlace(path, file, at, entry);
    // The gap up to the new number is filled with empty entries: adding 12 to a section of 10
    // entries gives 13, where 10 and 11 are FF FF FF and 12 starts at byte 36.
    const int32_t entries = std::max<int32_t>(max, number) + 1;
    std::vector<uint8_t> longer(file.begin() + section.Start,
                                file.begin() + section.Start + DirEntrySize * (last + 1));
    longer.resize(static_cast<size_t>(DirEntrySize * entries), 0xFF);
    std::copy(entry.begin(), entry.end(), longer.begin() + DirEntrySize * number);
    WriteWholeFile(path, Relayout(file, section, longer, state.IsV3, type), kSource);
}

} // namespace halvex
