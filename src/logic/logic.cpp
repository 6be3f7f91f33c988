// The logic resource class: compiled bytes, identity and properties through its own AGIResource.
// Source text handling lives in logic_source.cpp.

#include "halvex/logic.h"

#include <iterator>

#include "base/crc32.h"
#include "base/errors.h"
#include "base/impl_access.h"
#include "base/library_state.h"
#include "base/numbers.h"
#include "base/property_file.h"
#include "base/text_codec.h"
#include "halvex/error_ids.h"
#include "logic/logic_impl.h"
#include "logic/logic_internal.h"
#include "logic/logic_state.h"
#include "storage/resource_impl.h"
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

// Source text is held as UTF-8, so a letter such as é enters the CRC as the single byte E9, not as
// C3 A9.
int32_t SourceCRC(std::string_view Text) {
    // ASCII text is its own Windows-1252 bytes.
    return IsAscii(Text) ? CRC32(Text) : CRC32(Utf8ToWin1252(Text));
}

std::string CRCText(int32_t Value) {
    // "&H" and the hexadecimal digits without leading zeros, written from the end.
    char text[10];
    // Ten characters hold the longest result: the prefix and eight digits, as in "&HFFFFFFFF" for
    // -1. There is no room for a terminator, so the string is built from the range.
    char *start = std::end(text);
    // Shifting the unsigned copy brings in zero bits, which ends the loop for negative values too.
    auto bits = static_cast<uint32_t>(Value);
    // The body runs at least once, so 0 gives "&H0". For 418 it writes 2, A, 1 from the end
    // backwards, giving "&H1A2".
    do {
        *--start = "0123456789ABCDEF"[bits & 0xF];
        bits >>= 4;
    } while (bits != 0);
    *--start = 'H';
    *--start = '&';
    return std::string(start, std::end(text));
}

// The change handler is installed last, so nothing done here to set up the resource can mark the
// new logic dirty.
AGILogic::Impl::Impl() : ResourceIdentity("NewLogic") {
    ImplOf(*res_).ResType(rtLogic);
    res_->NewResource();
    ImplOf(*res_).SetResourceData(kEmptyLogic);
    // A change through the resource interface leaves bytes to be saved.
    ImplOf(*res_).OwnerChangeHandler([this] { dirty_ = true; });
}

// Resource() hands out shared ownership, so the resource can outlive this object. The handler
// captures this and must be removed first.
AGILogic::Impl::~Impl() {
    ImplOf(*res_).OwnerChangeHandler(nullptr);
}

AGILogic::AGILogic() : impl_(std::make_unique<Impl>()) {}
AGILogic::~AGILogic() = default;

std::shared_ptr<AGIResource> AGILogic::Resource() const {
    return impl_->res_;
}
bool AGILogic::IsRoom() const {
    return impl_->IsRoom();
}
void AGILogic::IsRoom(bool NewValue) {
    impl_->IsRoom(NewValue);
}
bool AGILogic::Compiled() {
    return impl_->Compiled();
}
int32_t AGILogic::CompiledCRC() const {
    return impl_->CompiledCRC();
}
void AGILogic::Clear() {
    impl_->Clear();
}
const std::string &AGILogic::Description() const {
    return impl_->description_;
}
void AGILogic::Description(const std::string &NewDescription) {
    impl_->Description(NewDescription);
}
// Goes straight to the resource, without the in-game and loaded checks that the two-argument form
// makes first.
void AGILogic::Export(const std::string &ExportFile) {
    impl_->res_->Export(ExportFile);
}
void AGILogic::Export(const std::string &ExportFile, bool ResetDirty) {
    impl_->Export(ExportFile, ResetDirty);
}
void AGILogic::Import(const std::string &ImportFile, bool AsSource) {
    impl_->Import(ImportFile, AsSource);
}
const std::string &AGILogic::ID() const {
    return impl_->id_;
}
void AGILogic::ID(const std::string &NewID) {
    impl_->ID(NewID);
}
bool AGILogic::SourceDirty() const {
    return impl_->sourceDirty_;
}
std::string AGILogic::SourceFile() const {
    return impl_->SourceFile();
}
void AGILogic::SourceFile(const std::string &NewFile) {
    impl_->SourceFile(NewFile);
}
void AGILogic::SetLogic(AGILogic &CopyLogic) {
    impl_->SetLogic(CopyLogic);
}
int32_t AGILogic::CRC() const {
    return impl_->crc_;
}
const std::string &AGILogic::SourceText() const {
    return impl_->SourceText();
}
void AGILogic::SourceText(const std::string &NewText) {
    impl_->SourceText(NewText);
}
void AGILogic::SaveSource(const std::string &SaveFile, bool Exporting) {
    impl_->SaveSource(SaveFile, Exporting);
}
void AGILogic::Load() {
    impl_->Load();
}
void AGILogic::Save(const std::string &SaveFile) {
    impl_->Save(SaveFile);
}
bool AGILogic::IsDirty() const {
    return impl_->IsDirty();
}
void AGILogic::Unload() {
    impl_->Unload();
}

bool AGILogic::Impl::IsGameLogic0() const {
    return res_->InGame() && res_->Number() == 0;
}

bool AGILogic::Impl::IsRoom() const {
    return !IsGameLogic0() && isRoom_;
}

// The check for logic 0 comes before the comparison, so assigning it even its current value
// raises. In a game a change is written to the property list at once, without setting propsDirty_.
void AGILogic::Impl::IsRoom(bool NewValue) {
    if (IsGameLogic0())
        RaisePlain(kReadOnlyProperty, kLogicSource);
    if (NewValue == isRoom_)
        return;
    isRoom_ = NewValue;
    if (res_->InGame())
        WriteGameSetting(SectionName(rtLogic, res_->Number()), "IsRoom", BoolText(isRoom_),
                         Group());
}

int32_t AGILogic::Impl::CompiledCRC() const {
    return res_->InGame() ? compiledCRC_ : 0;
}

// Compares the stored CRCs without loading where possible. A crc_ of 0 counts as not known yet:
// LoadSourceText then computes it, and for a game logic without a source file it decodes the bytes
// and sets both CRCs alike, so the result is true. A failure on the way counts as not compiled.
bool AGILogic::Impl::Compiled() {
    try {
        if (crc_ == 0 && !res_->Loaded()) {
            ImplOf(*res_).Load();
            LoadSourceText(false);
            ImplOf(*res_).Unload();
            // LoadSourceText left the text behind; it goes again because the resource is no longer
            // loaded.
            sourceText_.clear();
        }
        return crc_ == compiledCRC_;
    } catch (...) {
        IgnoreErrors([&] { ImplOf(*res_).Unload(); });
        return false;
    }
}

// In a game the logic must be loaded, and text, CRCs and bytes are all reset. Outside one only the
// source text is replaced and the bytes stay.
void AGILogic::Impl::Clear() {
    const bool inGame = res_->InGame();
    if (inGame)
        RequireLoaded(*res_);
    IgnoreErrors([&] {
        // Lines end in a bare carriage return, as in the text DecodedSource produces.
        sourceText_ = LogicState().ActionCmdTable[0].Name + "();\r\r[ messages";
        if (inGame) {
            crc_ = SourceCRC(sourceText_);
            // Equal CRCs make Compiled() report true, since the text and the empty bytes belong
            // together.
            compiledCRC_ = crc_;
            ImplOf(*res_).Clear();
            ImplOf(*res_).SetResourceData(kEmptyLogic);
        }
    });
    dirty_ = true;
    sourceDirty_ = true;
}

void AGILogic::Impl::Export(const std::string &ExportFile, bool /*ResetDirty*/) {
    if (!res_->InGame())
        RaiseLib(err::ExportNotInGame, kLogicSource);
    RequireLoaded(*res_);
    res_->Export(ExportFile);
}

void AGILogic::Impl::ID(const std::string &NewID) {
    AssignID(*res_, id_, NewID, [this](const std::string &id) {
        return OtherHasID(State().Logics.get(), id, res_->Number(), EqualNoCase);
    });
    // id_ is already assigned; this call is needed to point sourceFile_ at the new name in a game.
    SetID(id_);
}

bool AGILogic::Impl::IsDirty() const {
    return res_->InGame() ? dirty_ || propsDirty_ : sourceDirty_;
}

// The source text is read again even when the resource is already loaded, which replaces an edited
// text. A failure to read it is ignored, and the bytes stay loaded.
void AGILogic::Impl::Load() {
    if (!res_->Loaded())
        ImplOf(*res_).Load();
    IgnoreErrors([&] { LoadSourceText(false); });
    dirty_ = false;
    sourceDirty_ = false;
}

// Unsaved text is dropped, but the CRCs, the ID and propsDirty_ stay, so Compiled() can still
// answer from the stored values.
void AGILogic::Impl::Unload() {
    IgnoreErrors([&] { ImplOf(*res_).Unload(); });
    dirty_ = false;
    sourceDirty_ = false;
    sourceText_.clear();
}

void AGILogic::Impl::Save(const std::string &SaveFile) {
    const bool inGame = res_->InGame();
    // Comes before the loaded check, so changed properties of an unloaded logic are written even
    // though the call then raises.
    if (inGame && propsDirty_)
        SaveProps();
    RequireLoaded(*res_);
    if (inGame) {
        if (dirty_)
            ImplOf(*res_).Save();
        WriteGameSetting(SectionName(rtLogic, res_->Number()), "Size", std::to_string(res_->Size()),
                         Group());
    } else if (sourceDirty_) {
        // StoreSource clears sourceDirty_ only after the write, so when an ignored failure occurs
        // there, IsDirty() still reports true.
        IgnoreErrors([&] { SaveSource(SaveFile); });
    }
    dirty_ = false;
}

void AGILogic::Impl::SaveProps() {
    const std::string section = SectionName(rtLogic, res_->Number());
    WriteGameSetting(section, "ID", id_, Group());
    WriteGameSetting(section, "Description", description_);
    WriteGameSetting(section, "CRC32", CRCText(crc_));
    WriteGameSetting(section, "CompCRC32", CRCText(compiledCRC_));
    // Goes through the getter, so logic 0 is stored as no room whatever isRoom_ holds.
    WriteGameSetting(section, "IsRoom", BoolText(IsRoom()));
    propsDirty_ = false;
}

// An error midway is ignored and leaves the fields copied up to then in place.
void AGILogic::Impl::SetLogic(AGILogic &CopyLogic) {
    Impl &copy = ImplOf(CopyLogic);
    IgnoreErrors([&] {
        id_ = CopyLogic.ID();
        description_ = CopyLogic.Description();
        isRoom_ = CopyLogic.IsRoom();
        // Must be noted before loading, so that a logic which was already loaded is not unloaded
        // at the end.
        const bool loadedHere = !CopyLogic.Loaded();
        if (loadedHere)
            CopyLogic.Load();
        // The getter gives 0 for a logic outside a game, so its stored value is not carried over.
        compiledCRC_ = CopyLogic.CompiledCRC();
        crc_ = copy.crc_;
        sourceText_ = copy.sourceText_;
        sourceDirty_ = copy.sourceDirty_;
        sourceFile_ = CopyLogic.SourceFile();
        ImplOf(*res_).CopyFrom(*copy.res_);
        if (copy.res_->Loaded())
            ImplOf(*res_).SetResourceData(copy.res_->AllData());
        copy.GetDirtyFlags(dirty_, propsDirty_);
        if (loadedHere)
            CopyLogic.Unload();
    });
}

void AGILogic::Impl::InitInGame(uint8_t ResNum, uint8_t VOL, int32_t Loc) {
    auto *props = State().GamePropList.get();
    const std::string section = SectionName(rtLogic, ResNum);
    if (InitGameResource(*res_, ResNum, VOL, Loc, id_, description_)) {
        // A missing key reads as 0, which makes Compiled() work out the CRC on first use.
        crc_ = ReadSettingLong(props, section, "CRC32", 0);
        compiledCRC_ = ReadSettingLong(props, section, "CompCRC32", 0);
        isRoom_ = ReadSettingBool(props, section, "IsRoom", false);
    } else {
        WriteGameSetting(section, "CRC32", "0", Group());
        WriteGameSetting(section, "CompCRC32", "0");
    }
    // Overrides a stored "IsRoom" value, because logic 0 is never a room.
    if (ResNum == 0)
        isRoom_ = false;
    SetID(id_);
}

} // namespace halvex
