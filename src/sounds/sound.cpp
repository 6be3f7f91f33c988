// The sound resource class: bytes, identity and properties through its own AGIResource.

#include "halvex/sound.h"

#include "base/errors.h"
#include "base/library_state.h"
#include "storage/resource_internal.h"
#include "storage/resource_pattern.h"

namespace halvex {

namespace {

const std::string kSource = "HALVEX.agiSound";

// A PC/PCjr sound with four empty voices.
const std::vector<uint8_t> kEmptySound = {0x08, 0x00, 0x08, 0x00, 0x08,
                                          0x00, 0x08, 0x00, 0xFF, 0xFF};

// The sound format named by the first word of the bytes: PC/PCjr (8), sampled (1), MIDI (2).
struct FormatWord {
    int32_t Word;
    int32_t Format;
    bool TracksBuilt;
};
constexpr FormatWord kFormats[] = {{8, 1, false}, {1, 2, true}, {2, 3, true}};

void WriteDefaultSound(AGIResource &Resource) {
    Resource.WriteByte(InternalKey(), kEmptySound[0], 0);
    for (size_t i = 1; i < kEmptySound.size(); ++i)
        Resource.WriteByte(InternalKey(), kEmptySound[i]);
}

} // namespace

AGISound::AGISound() : res_(std::make_shared<AGIResource>(InternalKey())) {
    res_->ResType(InternalKey(), rtSound);
    res_->OwnerChangeHandler(InternalKey(), [this] {
        dirty_ = true;
        tracksBuilt_ = false;
    });
    res_->NewResource();
    WriteDefaultSound(*res_);
}

AGISound::~AGISound() {
    res_->OwnerChangeHandler(InternalKey(), nullptr);
}

void AGISound::Clear() {
    RequireLoaded(*res_);
    res_->Clear(InternalKey());
    WriteDefaultSound(*res_);
    dirty_ = true;
}

void AGISound::Description(const std::string &NewDescription) {
    AssignDescription(*res_, description_, NewDescription);
}

void AGISound::Export(const std::string &ExportFile, int32_t FileFormat, bool ResetDirty) {
    RequireLoaded(*res_);
    if (FileFormat != 1)
        RaisePlain(5, kSource);
    ExportResourceFile(*res_, id_, dirty_, ExportFile, ResetDirty);
}

void AGISound::ID(const std::string &NewID) {
    AssignID(*res_, id_, NewID, [this](const std::string &id) {
        return OtherHasID(State().Sounds.get(), id, Number());
    });
}

bool AGISound::IsDirty() const {
    return dirty_ || propsDirty_;
}

void AGISound::Load() {
    try {
        if (!res_->Loaded())
            res_->Load(InternalKey());
        // Fewer than two bytes hold no format word: an unknown format like any other.
        const int32_t word = res_->Size() >= 2 ? res_->ReadWord(0) : -1;
        const FormatWord *format = nullptr;
        for (const auto &known : kFormats)
            if (known.Word == word)
                format = &known;
        if (!format)
            RaiseLib(598, kSource);
        sndFormat_ = format->Format;
        tracksBuilt_ = format->TracksBuilt;
        dirty_ = false;
        propsDirty_ = false;
    } catch (const AGIError &) {
        Unload();
        throw;
    }
}

void AGISound::Unload() {
    res_->Unload(InternalKey());
    dirty_ = false;
    tracksBuilt_ = false;
}

void AGISound::Save() {
    SaveResource(*res_, id_, description_, dirty_, propsDirty_);
}

void AGISound::SetSound(AGISound &CopySound) {
    id_ = CopySound.id_;
    description_ = CopySound.description_;
    sndFormat_ = CopySound.sndFormat_;
    res_->CopyFrom(InternalKey(), *CopySound.res_);
    if (CopySound.res_->Loaded())
        res_->SetResourceData(InternalKey(), CopySound.AllData());
    CopySound.GetDirtyFlags(InternalKey(), dirty_, tracksBuilt_, propsDirty_);
}

void AGISound::InitInGame(LibKey, uint8_t ResNum, uint8_t VOL, int32_t Loc) {
    InitGameResource(*res_, ResNum, VOL, Loc, id_, description_);
}

void AGISound::GetDirtyFlags(LibKey, bool &IsDirty, bool &TracksBuilt, bool &PropsDirty) const {
    IsDirty = dirty_;
    TracksBuilt = tracksBuilt_;
    PropsDirty = propsDirty_;
}

} // namespace halvex
