// The logic resource class: compiled bytes, identity and properties through its own AGIResource.
// Source text handling lives in logic_source.cpp.

#include "halvex/logic.h"

#include <cstdio>

#include "base/crc32.h"
#include "base/errors.h"
#include "base/library_state.h"
#include "base/numbers.h"
#include "base/property_file.h"
#include "base/text_codec.h"
#include "halvex/error_ids.h"
#include "logic/logic_internal.h"
#include "logic/logic_state.h"
#include "storage/resource_impl.h"
#include "storage/resource_internal.h"
#include "storage/resource_pattern.h"

namespace halvex {

namespace {

// An empty logic: a single return and a message section without messages.
const std::vector<uint8_t> kEmptyLogic = {0x01, 0x00, 0x00, 0x00, 0x02, 0x00};
constexpr int kReadOnlyProperty = 450;

const char *Group() {
    return TypeNames(rtLogic).Group;
}

} // namespace

int32_t SourceCRC(std::string_view Text) {
    return CRC32(Utf8ToWin1252(Text));
}

std::string CRCText(int32_t Value) {
    char digits[12];
    std::snprintf(digits, sizeof digits, "%X", static_cast<uint32_t>(Value));
    return std::string("&H") + digits;
}

AGILogic::AGILogic() : res_(ImplAccess::Make<AGIResource>()) {
    ImplOf(*res_).ResType(rtLogic);
    res_->NewResource();
    ImplOf(*res_).SetResourceData(kEmptyLogic);
    // A change through the resource interface leaves bytes to be saved.
    ImplOf(*res_).OwnerChangeHandler([this] { dirty_ = true; });
}

AGILogic::~AGILogic() {
    ImplOf(*res_).OwnerChangeHandler(nullptr);
}

bool AGILogic::IsGameLogic0() const {
    return res_->InGame() && res_->Number() == 0;
}

bool AGILogic::IsRoom() const {
    return !IsGameLogic0() && isRoom_;
}

void AGILogic::IsRoom(bool NewValue) {
    if (IsGameLogic0())
        RaisePlain(kReadOnlyProperty, kLogicSource);
    if (NewValue == isRoom_)
        return;
    isRoom_ = NewValue;
    if (res_->InGame())
        WriteGameSetting(SectionName(rtLogic, Number()), "IsRoom", BoolText(isRoom_), Group());
}

int32_t AGILogic::CompiledCRC() const {
    return res_->InGame() ? compiledCRC_ : 0;
}

bool AGILogic::Compiled() {
    try {
        if (crc_ == 0 && !res_->Loaded()) {
            ImplOf(*res_).Load();
            LoadSourceText(false);
            ImplOf(*res_).Unload();
            sourceText_.clear();
        }
        return crc_ == compiledCRC_;
    } catch (...) {
        IgnoreErrors([&] { ImplOf(*res_).Unload(); });
        return false;
    }
}

void AGILogic::Clear() {
    const bool inGame = res_->InGame();
    if (inGame)
        RequireLoaded(*res_);
    IgnoreErrors([&] {
        sourceText_ = LogicState().ActionCmdTable[0].Name + "();\r\r[ messages";
        if (inGame) {
            crc_ = SourceCRC(sourceText_);
            compiledCRC_ = crc_;
            ImplOf(*res_).Clear();
            ImplOf(*res_).SetResourceData(kEmptyLogic);
        }
    });
    dirty_ = true;
    sourceDirty_ = true;
}

void AGILogic::Description(const std::string &NewDescription) {
    AssignDescription(*res_, description_, NewDescription);
}

void AGILogic::Export(const std::string &ExportFile, bool /*ResetDirty*/) {
    if (!res_->InGame())
        RaiseLib(err::ExportNotInGame, kLogicSource);
    RequireLoaded(*res_);
    res_->Export(ExportFile);
}

void AGILogic::ID(const std::string &NewID) {
    AssignID(*res_, id_, NewID, [this](const std::string &id) {
        const auto *logics = State().Logics.get();
        if (!logics)
            return false;
        for (const auto &logic : logics->NewEnum())
            if (logic->Number() != Number() && EqualNoCase(logic->ID(), id))
                return true;
        return false;
    });
    SetID(InternalKey(), id_);
}

bool AGILogic::IsDirty() const {
    return res_->InGame() ? dirty_ || propsDirty_ : sourceDirty_;
}

void AGILogic::Load() {
    if (!res_->Loaded())
        ImplOf(*res_).Load();
    IgnoreErrors([&] { LoadSourceText(false); });
    dirty_ = false;
    sourceDirty_ = false;
}

void AGILogic::Unload() {
    IgnoreErrors([&] { ImplOf(*res_).Unload(); });
    dirty_ = false;
    sourceDirty_ = false;
    sourceText_.clear();
}

void AGILogic::Save(const std::string &SaveFile) {
    const bool inGame = res_->InGame();
    if (inGame && propsDirty_)
        SaveProps(InternalKey());
    RequireLoaded(*res_);
    if (inGame) {
        if (dirty_)
            ImplOf(*res_).Save();
        WriteGameSetting(SectionName(rtLogic, Number()), "Size", std::to_string(res_->Size()),
                         Group());
    } else if (sourceDirty_) {
        IgnoreErrors([&] { SaveSource(SaveFile); });
    }
    dirty_ = false;
}

void AGILogic::SaveProps(LibKey) {
    const std::string section = SectionName(rtLogic, Number());
    WriteGameSetting(section, "ID", id_, Group());
    WriteGameSetting(section, "Description", description_);
    WriteGameSetting(section, "CRC32", CRCText(crc_));
    WriteGameSetting(section, "CompCRC32", CRCText(compiledCRC_));
    WriteGameSetting(section, "IsRoom", BoolText(IsRoom()));
    propsDirty_ = false;
}

void AGILogic::SetLogic(AGILogic &CopyLogic) {
    IgnoreErrors([&] {
        id_ = CopyLogic.ID();
        description_ = CopyLogic.Description();
        isRoom_ = CopyLogic.IsRoom();
        const bool loadedHere = !CopyLogic.Loaded();
        if (loadedHere)
            CopyLogic.Load();
        compiledCRC_ = CopyLogic.CompiledCRC();
        crc_ = CopyLogic.crc_;
        sourceText_ = CopyLogic.sourceText_;
        sourceDirty_ = CopyLogic.sourceDirty_;
        sourceFile_ = CopyLogic.SourceFile();
        ImplOf(*res_).CopyFrom(*CopyLogic.res_);
        if (CopyLogic.res_->Loaded())
            ImplOf(*res_).SetResourceData(CopyLogic.res_->AllData());
        CopyLogic.GetDirtyFlags(InternalKey(), dirty_, propsDirty_);
        if (loadedHere)
            CopyLogic.Unload();
    });
}

void AGILogic::InitInGame(LibKey, uint8_t ResNum, uint8_t VOL, int32_t Loc) {
    auto *props = State().GamePropList.get();
    const std::string section = SectionName(rtLogic, ResNum);
    if (InitGameResource(*res_, ResNum, VOL, Loc, id_, description_)) {
        crc_ = ReadSettingLong(props, section, "CRC32", 0);
        compiledCRC_ = ReadSettingLong(props, section, "CompCRC32", 0);
        isRoom_ = ReadSettingBool(props, section, "IsRoom", false);
    } else {
        WriteGameSetting(section, "CRC32", "0", Group());
        WriteGameSetting(section, "CompCRC32", "0");
    }
    if (ResNum == 0)
        isRoom_ = false;
    SetID(InternalKey(), id_);
}

void AGILogic::GetDirtyFlags(LibKey, bool &IsDirty, bool &PropsDirty) const {
    IsDirty = dirty_;
    PropsDirty = propsDirty_;
}

} // namespace halvex
