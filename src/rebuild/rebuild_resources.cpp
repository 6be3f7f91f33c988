// Adding the resources of the four collections to the new VOL files of a rebuild.

#include <algorithm>
#include <array>
#include <type_traits>

#include "base/error_sources.h"
#include "base/errors.h"
#include "base/library_state.h"
#include "compiler/compiler.h"
#include "game/game_internal.h"
#include "halvex/error_ids.h"
#include "halvex/logic.h"
#include "halvex/picture.h"
#include "halvex/sound.h"
#include "halvex/view.h"
#include "rebuild/rebuild_run.h"
#include "storage/dir_layout.h"
#include "storage/resource_impl.h"
#include "storage/vol_read_session.h"
#include "storage/vol_writer.h"

namespace halvex {

namespace {

constexpr int kV2HeaderSize = 5;
constexpr int kV3HeaderSize = 7;

// Load errors of a view that leave its data usable for a rebuild, reported as warnings.
constexpr std::array<int, 10> kViewWarningIds = {err::ReadPastEnd,         err::TooManyLoops,
                                                 err::InvalidMirrorLoop,   err::LoopMirrorsItself,
                                                 err::InvalidResourceData, err::LoopAlreadyMirror,
                                                 err::LoopAlreadyMirrored, err::TooManyCels,
                                                 err::CelStartPastEnd,     err::NotLoaded};
constexpr int kSoundWarningId = err::InvalidSoundData;
constexpr int kPictureBitmapId = err::PictureBitmapError;
constexpr int kPictureSevereErrLevel = 8;
constexpr int32_t kLeftOutVolume = 15;
constexpr int32_t kLeftOutLoc = 0xFFFFF;

int MessageId(const AGIError &e) {
    return e.Number() - LibErrorNumber(0);
}

std::string WarningText(const std::string &text) {
    return "--|" + text + "|--|--";
}

// The warning a resource's failed load gives, or "" when the failure leaves it out.
std::string LoadWarning(AGIResType type, const AGIError &e) {
    const int id = MessageId(e);
    if (type == rtSound && id == kSoundWarningId)
        return WarningText("Invalid sound data (" + e.Description() + ")");
    if (type == rtView &&
        std::find(kViewWarningIds.begin(), kViewWarningIds.end(), id) != kViewWarningIds.end())
        return WarningText("Invalid view data (" + e.Description() + ")");
    return {};
}

// The drawing warning of a loaded picture; a picture drawn cleanly gives "".
std::string DrawingWarning(AGIPicture &picture) {
    const int32_t level = picture.BMPErrLevel();
    if (level >= kPictureSevereErrLevel)
        return WarningText("Unhandled error in picture data- picture may not display correctly");
    if (level != 0)
        return WarningText("Data anomalies in picture data but picture should display");
    return {};
}

// Logics, sounds and views have no drawing to check.
template <class Item> std::string DrawingWarning(Item &) {
    return {};
}

// Unloads on the way out what a step loaded: the resource object, then its raw bytes.
template <class Item> class LoadGuard {
public:
    LoadGuard(Item &item, AGIResource &res)
        : item_(item), res_(res), itemLoaded_(item.Loaded()), resLoaded_(res.Loaded()) {}
    ~LoadGuard() {
        IgnoreErrors([&] {
            if (!itemLoaded_ && item_.Loaded())
                item_.Unload();
            if (!resLoaded_ && res_.Loaded())
                ImplOf(res_).Unload();
        });
    }
    LoadGuard(const LoadGuard &) = delete;
    LoadGuard &operator=(const LoadGuard &) = delete;

private:
    Item &item_;
    AGIResource &res_;
    bool itemLoaded_;
    bool resLoaded_;
};

} // namespace

void RebuildRun::CompileForRebuild(AGILogic &Logic) {
    try {
        CompileLogic(Logic);
    } catch (const AGIError &e) {
        // The logic keeps its current bytecode in the new files, so no logic is lost.
        if (e.Number() == LibErrorNumber(err::CompileFailed))
            ReportAndCheck(csLogicError, rtLogic, Logic.Number(), e.Description());
        else
            ReportAndCheck(csResError, rtLogic, Logic.Number(),
                           "Unable to compile Logic (" + e.Description() + ")");
    }
}

template <class Item> void RebuildRun::AddOne(Item &item, AGIResType type) {
    const uint8_t number = item.Number();
    ReportAndCheck(csAddResource, type, number);

    auto res = item.Resource();
    LoadGuard<Item> guard(item, *res);
    auto unableToLoad = [&](const AGIError &e) {
        ReportAndCheck(csResError, type, number,
                       "Unable to load " + item.ID() + " (" + e.Description() + ")");
    };

    if (!options_.rebuildOnly && !item.Loaded()) {
        std::string warning;
        try {
            item.Load();
            warning = DrawingWarning(item);
        } catch (const AGIError &e) {
            if (MessageId(e) != kPictureBitmapId) {
                warning = LoadWarning(type, e);
                if (warning.empty())
                    return unableToLoad(e);
            }
        }
        if (!warning.empty())
            ReportAndCheck(csWarning, type, number, warning);
    }
    if constexpr (std::is_same_v<Item, AGILogic>) {
        if (!options_.rebuildOnly)
            CompileForRebuild(item);
    }
    // A resource whose decoding failed with a warning is still added, from its raw bytes.
    if (!res->Loaded()) {
        try {
            ImplOf(*res).Load();
        } catch (const AGIError &e) {
            return unableToLoad(e);
        }
    }

    vols_.ValidateVolAndLoc(res->Size());
    const int32_t start = vols_.CurrentVolPos();
    WriteRecord(*res, type);
    dirData_.Set(type, number, EncodeDirEntry(vols_.CurrentVol(), start));
    newSizes_[type][number] = res->Size();
    vols_.RecordWritten(res->Size() + (options_.targetV3 ? kV3HeaderSize : kV2HeaderSize));
}

template <class Collection> void RebuildRun::CompResCol(Collection &collection, AGIResType type) {
    for (const auto &item : collection.NewEnum()) {
        try {
            AddOne(*item, type);
        } catch (const AGIError &e) {
            // Only the volume handling and the writing stop the rebuild; CompileGame raises them
            // again.
            if (MessageId(e) == err::TooManyVolFiles)
                throw LibError(err::TooManyVolFiles, source::CompResCol);
            if (MessageId(e) == err::AddToVolError)
                throw;
            throw WrapError(err::AddToVolError, e);
        }
    }
}

void RebuildRun::AddResources() {
    auto &st = State();
    // The game's VOL files are only read here; the new records go to work files.
    const VolReadSession reading;
    CompResCol(*st.Logics, rtLogic);
    CompResCol(*st.Pictures, rtPicture);
    CompResCol(*st.Views, rtView);
    CompResCol(*st.Sounds, rtSound);
    vols_.Close();
}

void RebuildRun::WriteRecord(AGIResource &res, AGIResType type) {
    auto &writer = VolWriter();
    writer.VolFileNum = &vols_.Stream();
    writer.CurrentVol = vols_.CurrentVol();
    writer.CurrentVolPos = vols_.CurrentVolPos();
    // The game's copies take their new stored sizes with their new places, once the new files
    // are in place (UpdateResourcePlaces).
    writer.RebuildIntoGameDir = false;
    try {
        AddToVol(res, options_.targetV3, true, vols_.CurrentVol(), vols_.CurrentVolPos());
        writer.VolFileNum = nullptr;
    } catch (const AGIError &e) {
        // The new files would lack the resource: the host hears which one, and the rebuild ends.
        writer.VolFileNum = nullptr;
        RaiseCompileGameStatus(csResError, type, res.Number(),
                               "Unable to add Logic resource to VOL file (" + e.Description() +
                                   ")");
        throw;
    }
}

namespace {

template <class Collection>
void SetPlaces(Collection &collection, AGIResType type, const RebuildDirData &dirData,
               const std::array<int32_t, kDirEntriesPerType> &sizes) {
    for (const auto &item : collection.NewEnum()) {
        auto res = item->Resource();
        const auto bytes = dirData.Entry(type, res->Number());
        const auto entry = DecodeDirEntry(bytes[0], bytes[1], bytes[2]);
        // A resource left out keeps the empty entry's place: volume 15, location 0xFFFFF.
        ImplOf(*res).Volume(entry ? entry->Volume : kLeftOutVolume);
        ImplOf(*res).Loc(entry ? entry->Loc : kLeftOutLoc);
        if (entry)
            ImplOf(*res).SizeInVol(sizes[res->Number()]);
    }
}

} // namespace

void RebuildRun::UpdateResourcePlaces() {
    auto &st = State();
    SetPlaces(*st.Logics, rtLogic, dirData_, newSizes_[rtLogic]);
    SetPlaces(*st.Pictures, rtPicture, dirData_, newSizes_[rtPicture]);
    SetPlaces(*st.Sounds, rtSound, dirData_, newSizes_[rtSound]);
    SetPlaces(*st.Views, rtView, dirData_, newSizes_[rtView]);
}

} // namespace halvex
