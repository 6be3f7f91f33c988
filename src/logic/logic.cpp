// The logic resource class: compiled bytes, identity and properties through its own AGIResource,
// and the source text it keeps.

#include "halvex/logic.h"

#include "base/crc32.h"
#include "base/library_state.h"
#include "base/property_file.h"
#include "storage/resource_internal.h"
#include "storage/resource_pattern.h"
#include "base/text_codec.h"

namespace halvex {

namespace {

// An empty logic: a single return and a message section without messages.
const std::vector<uint8_t> kEmptyLogic = {0x01, 0x00, 0x00, 0x00, 0x02, 0x00};
// The source text of an empty logic: action command 0, then the messages heading.
const std::string kEmptySource = "return();\r\r[ messages";

void WriteDefaultLogic(AGIResource &Resource) {
    Resource.WriteByte(InternalKey(), kEmptyLogic[0], 0);
    for (size_t i = 1; i < kEmptyLogic.size(); ++i)
        Resource.WriteByte(InternalKey(), kEmptyLogic[i]);
}

// An ID that can name a file of the resource directory (no separator and no drive colon).
bool UsableAsFileName(const std::string &ID) {
    return ID.find_first_of("/\\:") == std::string::npos && ID != "." && ID != "..";
}

} // namespace

AGILogic::AGILogic() : res_(std::make_shared<AGIResource>(InternalKey())) {
    res_->ResType(InternalKey(), rtLogic);
    res_->NewResource();
    WriteDefaultLogic(*res_);
}

AGILogic::~AGILogic() = default;

void AGILogic::Clear() {
    RequireLoaded(*res_);
    res_->Clear(InternalKey());
    WriteDefaultLogic(*res_);
    sourceText_ = kEmptySource;
    if (res_->InGame()) {
        crc_ = CRC32(Utf8ToWin1252(sourceText_));
        compiledCRC_ = crc_;
    }
    dirty_ = true;
}

void AGILogic::Description(const std::string &NewDescription) {
    AssignDescription(*res_, description_, NewDescription);
}

void AGILogic::ID(const std::string &NewID) {
    AssignID(*res_, id_, NewID, [this](const std::string &id) {
        return OtherHasID(State().Logics.get(), id, Number());
    });
    SetID(InternalKey(), id_);
}

void AGILogic::SetID(LibKey, const std::string &NewID) {
    id_ = NewID;
    if (!res_->InGame())
        return;
    sourceFile_ = UsableAsFileName(id_) ? State().ResDir + id_ + State().SourceExt : std::string();
}

bool AGILogic::IsDirty() const {
    return res_->InGame() ? dirty_ || propsDirty_ : sourceDirty_;
}

void AGILogic::Load() {
    if (!res_->Loaded())
        res_->Load(InternalKey());
    dirty_ = false;
}

void AGILogic::Unload() {
    res_->Unload(InternalKey());
    dirty_ = false;
    sourceDirty_ = false;
    sourceText_.clear();
}

void AGILogic::Save(const std::string &SaveFile) {
    SaveResource(*res_, id_, description_, dirty_, propsDirty_, SaveFile);
}

void AGILogic::SetLogic(AGILogic &CopyLogic) {
    id_ = CopyLogic.id_;
    description_ = CopyLogic.description_;
    isRoom_ = CopyLogic.isRoom_;
    sourceText_ = CopyLogic.sourceText_;
    crc_ = CopyLogic.crc_;
    compiledCRC_ = CopyLogic.compiledCRC_;
    sourceDirty_ = CopyLogic.sourceDirty_;
    res_->CopyFrom(InternalKey(), *CopyLogic.res_);
    if (CopyLogic.res_->Loaded())
        res_->SetResourceData(InternalKey(), CopyLogic.AllData());
    CopyLogic.GetDirtyFlags(InternalKey(), dirty_, propsDirty_);
}

void AGILogic::SourceText(const std::string &NewText) {
    sourceText_ = NewText;
    sourceDirty_ = true;
}

void AGILogic::InitInGame(LibKey, uint8_t ResNum, uint8_t VOL, int32_t Loc) {
    auto *props = State().GamePropList.get();
    const std::string section = SectionName(rtLogic, ResNum);
    if (InitGameResource(*res_, ResNum, VOL, Loc, id_, description_)) {
        crc_ = ReadSettingLong(props, section, "CRC32", 0);
        compiledCRC_ = ReadSettingLong(props, section, "CompCRC32", 0);
        isRoom_ = ResNum != 0 && ReadSettingBool(props, section, "IsRoom", false);
    } else {
        WriteGameSetting(section, "CRC32", "0", TypeNames(rtLogic).Group);
        WriteGameSetting(section, "CompCRC32", "0");
    }
    SetID(InternalKey(), id_);
}

void AGILogic::GetDirtyFlags(LibKey, bool &IsDirty, bool &PropsDirty) const {
    IsDirty = dirty_;
    PropsDirty = propsDirty_;
}

} // namespace halvex
