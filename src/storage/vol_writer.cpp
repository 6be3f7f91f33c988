// Writing resources into VOL files.

#include "storage/vol_writer.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <optional>
#include <utility>

#include "base/error_sources.h"
#include "base/errors.h"
#include "base/file_helpers.h"
#include "base/library_state.h"
#include "halvex/resource.h"
#include "storage/dir_writer.h"
#include "storage/game_index.h"
#include "storage/resource_impl.h"
#include "storage/vol_reader.h"

namespace halvex {

namespace {

const std::string kWriterSource = source::AddToVol;
constexpr AGIResType kSearchOrder[] = {rtLogic, rtPicture, rtSound, rtView};

// The record: header and the first Size bytes of the resource.
std::vector<uint8_t> Record(AGIResource &Resource, uint8_t Volume, bool V3) {
    const int32_t size = Resource.Size();
    auto record = RecordHeader(Volume, size, V3);
    auto data = Resource.AllData();
    // The data must be exactly as long as the header says, so whatever AllData holds beyond Size
    // is cut off.
    data.resize(static_cast<size_t>(size));
    record.insert(record.end(), data.begin(), data.end());
    return record;
}

// The volume and block of the current record of the game's copy of the resource, when it has one.
std::optional<std::pair<int32_t, UsedBlock>> OwnRecord(const AGIResource &Resource,
                                                       int32_t header) {
    // The game's copy is asked, not the resource being saved, because it is the game's record on
    // disk that has to survive the save.
    const auto own = GameIndex().Resource(Resource.ResType(), Resource.Number());
    if (!own)
        return std::nullopt;
    const int32_t volume = own->Volume();
    const int32_t loc = own->Loc();
    const int32_t stored = own->SizeInVol();
    // The volume is used as an index into the 16 block lists, so a value outside 0..15 must not
    // get through.
    if (volume < 0 || volume > 15 || loc < 0 || stored < 0)
        return std::nullopt;
    // SizeInVol leaves the header out, while a used block covers it: a version-3 record at 100
    // with 50 stored bytes becomes a block of 57.
    return std::make_pair(volume, UsedBlock{loc, stored + header});
}

using VolumeBlocks = std::array<std::vector<UsedBlock>, 16>;

// The lowest volume and, in it, the lowest offset of a gap of `needed` bytes between the blocks.
std::optional<std::pair<int32_t, int64_t>> FirstFit(const VolumeBlocks &blocks, int32_t lastVolume,
                                                    int64_t needed, int64_t maxVolSize) {
    for (int32_t volume = 0; volume <= lastVolume; ++volume) {
        int64_t gapStart = 0;
        auto fits = [&](int64_t gapEnd) { return gapEnd - gapStart >= needed; };
        for (const auto &block : blocks[static_cast<size_t>(volume)]) {
            if (fits(block.Start))
                return std::make_pair(volume, gapStart);
            // Blocks may overlap: the gap never starts before the end of any block passed.
            gapStart = std::max<int64_t>(gapStart, static_cast<int64_t>(block.Start) + block.Size);
        }
        // Behind the last block the gap runs up to the size limit, not to the present end of the
        // file. A volume without blocks offers offset 0.
        if (fits(maxVolSize))
            return std::make_pair(volume, gapStart);
    }
    return std::nullopt;
}

// Both ranges exclude their end, so touching is not overlapping: against a block at 100, 20 bytes
// at 80 pass and 20 bytes at 81 overlap. The caller has already made sure that both lie in the
// same volume.
bool Overlaps(const std::pair<int32_t, int64_t> &place, int64_t needed, const UsedBlock &block) {
    return place.second < static_cast<int64_t>(block.Start) + block.Size &&
           block.Start < place.second + needed;
}

void WriteSingleSave(AGIResource &Resource, bool V3) {
    // FindFreeVOLSpace overwrites Volume and Loc, so the old values are kept for the case that
    // writing fails afterwards.
    const int32_t oldVolume = Resource.Volume();
    const int32_t oldLoc = Resource.Loc();
    try {
        // A lack of room is passed on under its own error code, outside the block below that wraps
        // failures as AddToVolError. Nothing needs restoring, since Volume and Loc are set only
        // once a place is found.
        FindFreeVOLSpace(Resource);
    } catch (const AGIError &e) {
        RecordLastError(e);
        throw;
    }
    try {
        const auto volume = static_cast<uint8_t>(Resource.Volume());
        auto record = Record(Resource, volume, V3);
        // The record goes into space no resource uses and reaches the disk before the DIR entry
        // points at it, so the old record stays valid whenever the save stops.
        WritableFile file;
        if (!file.Open(VolFilePath(volume, V3)) || !file.WriteAt(Resource.Loc(), record) ||
            !file.Sync() || !file.Close())
            throw PlainError(err::plain::PathFileAccessError, kWriterSource);
        // This is the step that makes the new record the current one, so it must stay behind Sync
        // and Close.
        UpdateDirFile(Resource, false);
    } catch (...) {
        // The failure is captured first, before the setters run. Putting Volume and Loc back makes
        // the resource point at its old record again, also when it was the DIR update that failed.
        AGIError failure = CurrentAsAGIError(kWriterSource);
        ImplOf(Resource).Volume(oldVolume);
        ImplOf(Resource).Loc(oldLoc);
        AGIError wrapped = WrapError(err::AddToVolError, failure);
        RecordLastError(wrapped);
        throw wrapped;
    }
    // The save is complete by now, so an error here, such as the game having no copy of this
    // resource, must not make it look failed.
    IgnoreErrors([&] { SetInGameSizeInVol(Resource, Resource.Size()); });
}

// Unlike a single save, this neither looks for space nor touches the DIR file or the resource's
// own Volume and Loc.
void WriteInRebuild(AGIResource &Resource, bool V3, int32_t Volume, int32_t Loc) {
    auto &writer = VolWriter();
    int32_t size = 0;
    try {
        size = Resource.Size();
        auto record = Record(Resource, static_cast<uint8_t>(Volume), V3);
        // Having no open VOL file is reported in the same way as a failed write.
        if (!writer.VolFileNum || !writer.VolFileNum->WriteAt(Loc, record))
            throw PlainError(err::plain::PathFileAccessError, kWriterSource);
    } catch (...) {
        AGIError wrapped = WrapError(err::AddToVolError, CurrentAsAGIError(kWriterSource));
        RecordLastError(wrapped);
        throw wrapped;
    }
    if (writer.RebuildIntoGameDir)
        IgnoreErrors([&] { SetInGameSizeInVol(Resource, size); });
    // Reached only after a successful write, so a failed record does not move the position. 100
    // bytes of data advance it by 107 in version 3 and by 105 in version 2.
    writer.CurrentVolPos += size + RecordHeaderSize(V3);
}

} // namespace

// Each thread has its own state: what a rebuild sets on one thread is not seen by AddToVol on
// another.
VolWriterState &VolWriter() {
    thread_local VolWriterState state;
    return state;
}

// The size goes low byte first: 300 gives 44 and 1 (1 * 256 + 44). Two bytes hold 0..65535, and
// higher bits are dropped.
std::vector<uint8_t> RecordHeader(uint8_t Volume, int32_t Size, bool V3) {
    std::vector<uint8_t> header = {RecordSignature0, RecordSignature1, Volume,
                                   static_cast<uint8_t>(Size % 256),
                                   static_cast<uint8_t>((Size / 256) % 256)};
    // Version 3 has a second size field for the stored length. It repeats the first, as the data
    // is written unpacked.
    if (V3) {
        header.push_back(header[3]);
        header.push_back(header[4]);
    }
    return header;
}

// A single save ignores Volume and Loc; a rebuild needs both from the caller.
void AddToVol(AGIResource &Resource, bool V3, bool InRebuild, int32_t Volume, int32_t Loc) {
    if (InRebuild)
        WriteInRebuild(Resource, V3, Volume, Loc);
    else
        WriteSingleSave(Resource, V3);
}

// FirstFit depends on this order. Inserting start 50 into starts 0, 50, 90 puts it between 50 and
// 90.
void InsertUsedBlock(std::vector<UsedBlock> &Blocks, int32_t Start, int32_t Size) {
    auto at = std::upper_bound(Blocks.begin(), Blocks.end(), Start,
                               [](int32_t s, const UsedBlock &b) { return s < b.Start; });
    Blocks.insert(at, UsedBlock{Start, Size});
}

void FindFreeVOLSpace(AGIResource &Resource) {
    const auto &state = State();
    const int32_t header = RecordHeaderSize(state.IsV3);
    const int32_t lastVolume = state.IsV3 ? 15 : 4;
    const int64_t needed = static_cast<int64_t>(Resource.Size()) + header;

    // There is a list for each volume number a record may name, even in version 2, where only
    // volumes 0 to 4 are searched.
    std::array<std::vector<UsedBlock>, 16> blocks;
    std::optional<std::pair<int32_t, UsedBlock>> own;
    // If the own record cannot be determined, own stays empty and the overlap check below is
    // skipped.
    IgnoreErrors([&] { own = OwnRecord(Resource, header); });
    for (AGIResType type : kSearchOrder) {
        for (const auto &other : GameIndex().Resources(type)) {
            // The resource's own record is left out at first, so that the first search treats its
            // space as free; it is put back below if the place found touches it.
            if (type == Resource.ResType() && other->Number() == Resource.Number())
                continue;
            // Errors are caught per resource, so one that cannot give its position drops out alone
            // and the rest are still counted.
            IgnoreErrors([&] {
                const int32_t volume = other->Volume();
                const int32_t loc = other->Loc();
                const int32_t stored = other->SizeInVol();
                if (volume >= 0 && volume <= 15 && loc >= 0)
                    InsertUsedBlock(blocks[static_cast<size_t>(volume)], loc, stored + header);
            });
        }
    }

    auto place = FirstFit(blocks, lastVolume, needed, state.MaxVolSize);
    // The first fit may be the resource's own record or overlap it; then the record goes where it
    // overlaps nothing, its old space being free only once the DIR entry has moved.
    if (place && own && place->first == own->first && Overlaps(*place, needed, own->second)) {
        InsertUsedBlock(blocks[static_cast<size_t>(own->first)], own->second.Start,
                        own->second.Size);
        // With the own record now counted as used, this second search can only return a place
        // clear of it.
        place = FirstFit(blocks, lastVolume, needed, state.MaxVolSize);
    }
    if (!place)
        RaiseLib(err::TooManyVolFiles, source::FindFreeVOLSpace);
    // Nothing on the resource changes before this point, so a search that raises leaves Volume and
    // Loc as they were, which WriteSingleSave relies on.
    ImplOf(Resource).Volume(place->first);
    ImplOf(Resource).Loc(static_cast<int32_t>(place->second));
}

int32_t GetSizeInVOL(uint8_t Volume, int32_t Loc) {
    const bool v3 = State().IsV3;
    const std::string path = VolFilePath(Volume, v3);
    if (Loc < 0 || !FileExists(path))
        return -1;
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return -1;
    file.seekg(0, std::ios::end);
    const int64_t length = file.tellg();
    const int32_t header = RecordHeaderSize(v3);
    // The whole header has to lie inside the file: at Loc 100 in version 3 the file needs at least
    // 107 bytes. Whether the data behind the header is complete is not checked.
    if (length < static_cast<int64_t>(Loc) + header)
        return -1;
    std::vector<uint8_t> bytes(static_cast<size_t>(header));
    file.seekg(Loc);
    if (!file.read(reinterpret_cast<char *>(bytes.data()), header))
        return -1;
    const auto record = DecodeRecordHeader(bytes, v3);
    // In version 2 Stored is the expanded size, so one field serves both versions. The volume byte
    // in the record is not compared with Volume.
    return record ? record->Stored : -1;
}

// Changes only the size held in memory by the game's copy, not the file. Types beyond rtView are
// passed over without an error, while a number the game does not have raises.
void SetInGameSizeInVol(const AGIResource &Resource, int32_t Size) {
    if (Resource.ResType() > rtView)
        return;
    auto own = GameIndex().Resource(Resource.ResType(), Resource.Number());
    if (!own)
        RaiseLib(err::InvalidResourceNumber, kWriterSource);
    ImplOf(*own).SizeInVol(Size);
}

} // namespace halvex
