// What the four resource classes and their collections share.

#include "storage/resource_pattern.h"

#include <array>
#include <optional>
#include <span>

#include "base/errors.h"
#include "base/file_helpers.h"
#include "base/library_state.h"
#include "base/property_file.h"
#include "base/text_codec.h"
#include "storage/resource_impl.h"
#include "storage/vol_read_session.h"
#include "storage/vol_reader.h"

namespace halvex {

namespace {

const ResourceTypeNames kNames[4] = {
    {"Logic", "Logics", "Logic", "Halvex.Logic", "agiLogics", err::LogicsAddError,
     err::LoadLogicError},
    {"Picture", "Pictures", "Picture", "HALVEX.agiPicture", "agiPictures", err::PicturesAddError,
     err::LoadPictureError},
    {"Sound", "Sounds", "Sound", "HALVEX.agiSound", "agiSounds", err::SoundsAddError,
     err::LoadSoundError},
    {"View", "Views", "View", "Halvex.agiView", "agiViews", err::ViewsAddError, err::LoadViewError},
};

// The size that Load gives a resource of the open game, read from the header of its record in the
// running read session without reading the record; nullopt when Load has more to do than copy
// the record (a version-3 record to expand) or would fail, which is then left to Load.
std::optional<int32_t> RecordSizeInSession(const AGIResource &Resource) {
    // A loaded resource needs no look at its record, and one outside a game loads from its own
    // file rather than from a VOL record.
    if (Resource.Loaded() || !Resource.InGame())
        return std::nullopt;
    const bool v3 = State().IsV3;
    SessionVolFile *kept = SessionVolume(Resource.Volume(), v3);
    if (!kept || !kept->Exists)
        return std::nullopt;
    std::array<uint8_t, 7> bytes{};
    const std::span<uint8_t> header = std::span(bytes).first(RecordHeaderSize(v3));
    int64_t length = -1;
    if (!ReadSessionPart(*kept, Resource.Loc(), header, length))
        return std::nullopt;
    const auto record = DecodeRecordHeader(header, v3);
    // Load fails on a record whose data runs past the end of the file, so that error is left for
    // it to raise. With a header that ends at offset 105 and 200 stored bytes, the file must be at
    // least 305 bytes long.
    if (!record || Resource.Loc() + static_cast<int64_t>(header.size()) + record->Stored > length)
        return std::nullopt;
    // Expansion changes the size. A version-3 record with 300 stored and 500 expanded bytes goes
    // to Load, while one with 300 and 300 is copied as it stands and has size 300. A packed
    // picture goes to Load whatever its two sizes are.
    if (v3 && (record->PackedPicture || record->Stored != record->Expanded))
        return std::nullopt;
    return record->Stored;
}

} // namespace

const ResourceTypeNames &TypeNames(AGIResType Type) {
    // The type is the index into the table, so its rows must stay in the order of the AGIResType
    // values. A value past rtView gets the Logic row instead of reading beyond the end.
    return kNames[Type <= rtView ? Type : 0];
}

std::string SectionName(AGIResType Type, uint8_t Number) {
    return TypeNames(Type).Section + std::to_string(Number);
}

void AssignID(AGIResource &Resource, std::string &ID, const std::string &NewID,
              const std::function<bool(const std::string &)> &IDTaken) {
    const auto &names = TypeNames(Resource.ResType());
    // Raised before the try block, so this error reaches the caller under its own number and is
    // not wrapped in 686.
    if (NewID.empty())
        RaiseLib(err::NullResourceID, names.ItemSource);
    try {
        // Cutting comes before the comparison, so the check is against the form that gets stored.
        // A 70-character value whose first 64 characters equal the current ID counts as unchanged.
        std::string id = CutChars(NewID, MaxIDLength);
        if (id == ID)
            return;
        // The callback is given the cut ID, and two long values that differ just after character
        // 64 therefore count as duplicates.
        if (Resource.InGame() && IDTaken(id))
            RaiseLib(err::DuplicateResourceID, names.ItemSource);
        ID = id;
        // The compiler's tables of resource IDs no longer match.
        State().ResourceIDsSet = false;
        if (Resource.InGame())
            WriteGameSetting(SectionName(Resource.ResType(), Resource.Number()), "ID", ID,
                             names.Group);
    } catch (...) {
        // The duplicate error raised inside the try block also lands here and is passed on with
        // its number intact, so callers can tell it apart. Other failures become 686, with the
        // class name and the first failure's description in the text.
        AGIError failure = CurrentAsAGIError(names.ItemSource);
        if (failure.Number() == LibErrorNumber(err::DuplicateResourceID))
            throw failure;
        throw AGIError(LibErrorNumber(err::IDMethodError), failure.Source(),
                       FormatMessage(LoadResString(err::IDMethodError), names.ClassName,
                                     failure.Description()));
    }
}

void AssignDescription(AGIResource &Resource, std::string &Description,
                       const std::string &NewDescription) {
    std::string text = CutChars(NewDescription, MaxDescriptionLength);
    if (text == Description)
        return;
    Description = text;
    if (Resource.InGame())
        WriteGameSetting(SectionName(Resource.ResType(), Resource.Number()), "Description",
                         Description, TypeNames(Resource.ResType()).Group);
}

void SetDefaultBytes(AGIResource &Resource, const std::vector<uint8_t> &Bytes) {
    auto &res = ImplOf(Resource);
    res.SetResourceData(Bytes);
    // The position ends one past the last byte: ten default bytes have indexes 0 to 9 and leave it
    // at 10.
    res.SetPos(static_cast<int32_t>(Bytes.size()));
}

bool ReadGameResourceProperties(AGIResource &Resource, std::string &ID, std::string &Description) {
    auto *props = State().GamePropList.get();
    const AGIResType type = Resource.ResType();
    const std::string section = SectionName(type, Resource.Number());
    ID = ReadSettingString(props, section, "ID", "");
    // An empty "ID" entry is treated like a missing one. On that path Description is not touched,
    // so the caller's value stays.
    if (!ID.empty()) {
        Description = ReadSettingString(props, section, "Description", "");
        // A missing "Size" entry gives the resource the size -1, and the VOL file is not consulted
        // for it.
        ImplOf(Resource).Size(ReadSettingLong(props, section, "Size", -1));
        return true;
    }
    ID = section;
    // The size is learnt from the record's header when that is all loading would tell.
    const std::optional<int32_t> size = RecordSizeInSession(Resource);
    if (size)
        ImplOf(Resource).Size(*size);
    else
        ImplOf(Resource).Load();
    // Once the ID is recorded, the next reading of these properties takes the short path above and
    // needs neither the header nor a load.
    WriteGameSetting(section, "ID", ID, TypeNames(type).Group);
    WriteGameSetting(section, "Size", std::to_string(Resource.Size()));
    // Load ran just to learn the size, so the resource goes back to being unloaded. When the
    // header gave the size, nothing was loaded.
    if (!size)
        ImplOf(Resource).Unload();
    return false;
}

void WriteResourceProperties(const AGIResource &Resource, const std::string &ID,
                             const std::string &Description) {
    const std::string section = SectionName(Resource.ResType(), Resource.Number());
    WriteGameSetting(section, "ID", ID, TypeNames(Resource.ResType()).Group);
    WriteGameSetting(section, "Description", Description);
}

void RequireLoaded(const AGIResource &Resource) {
    if (!Resource.Loaded())
        RaiseLib(err::NotLoaded, TypeNames(Resource.ResType()).ItemSource);
}

bool InitGameResource(AGIResource &Resource, uint8_t ResNum, uint8_t VOL, int32_t Loc,
                      std::string &ID, std::string &Description) {
    // Binding has to come first: the resource's number selects the property section, and its
    // volume and location lead to the record when the size must be learnt.
    ImplOf(Resource).InitInGame(ResNum, VOL, Loc);
    return ReadGameResourceProperties(Resource, ID, Description);
}

void SaveResource(AGIResource &Resource, const std::string &ID, const std::string &Description,
                  bool &Dirty, bool &PropsDirty, const std::string &SaveFile) {
    // This precedes the loaded check, so an unloaded game resource still gets its changed ID and
    // description written before the error is raised.
    if (Resource.InGame() && PropsDirty) {
        WriteResourceProperties(Resource, ID, Description);
        PropsDirty = false;
    }
    RequireLoaded(Resource);
    if (!Dirty)
        return;
    ImplOf(Resource).Save(SaveFile);
    if (Resource.InGame())
        WriteGameSetting(SectionName(Resource.ResType(), Resource.Number()), "Size",
                         std::to_string(Resource.Size()), TypeNames(Resource.ResType()).Group);
    // Reached after the bytes and the size were written without an exception. If either write
    // throws, the flag stays set and a later Save writes again.
    Dirty = false;
}

void ExportResourceFile(AGIResource &Resource, std::string &ID, bool &Dirty,
                        const std::string &ExportFile, bool ResetDirty) {
    Resource.Export(ExportFile);
    // A game resource keeps its ID and its dirty flag, because an exported copy does not replace
    // saving to the VOL file.
    if (Resource.InGame())
        return;
    ID = CutChars(JustFileName(ExportFile), MaxIDLength);
    if (ResetDirty)
        Dirty = false;
}

} // namespace halvex
