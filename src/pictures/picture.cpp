// The picture resource class: bytes, identity and properties through its own AGIResource.

#include "halvex/picture.h"

#include "base/library_state.h"
#include "storage/resource_internal.h"
#include "storage/resource_pattern.h"

namespace halvex {

namespace {

constexpr uint8_t kEndOfPicture = 0xFF;

} // namespace

AGIPicture::AGIPicture() : res_(std::make_shared<AGIResource>(InternalKey())) {
    res_->ResType(InternalKey(), rtPicture);
    res_->OwnerChangeHandler(InternalKey(), [this] { dirty_ = true; });
    res_->NewResource();
    res_->WriteByte(InternalKey(), kEndOfPicture, 0);
}

AGIPicture::~AGIPicture() {
    res_->OwnerChangeHandler(InternalKey(), nullptr);
}

void AGIPicture::Clear() {
    RequireLoaded(*res_);
    res_->Clear(InternalKey());
    res_->WriteByte(InternalKey(), kEndOfPicture);
    dirty_ = true;
}

void AGIPicture::Description(const std::string &NewDescription) {
    AssignDescription(*res_, description_, NewDescription);
}

void AGIPicture::Export(const std::string &ExportFile, bool ResetDirty) {
    RequireLoaded(*res_);
    ExportResourceFile(*res_, id_, dirty_, ExportFile, ResetDirty);
}

void AGIPicture::ID(const std::string &NewID) {
    AssignID(*res_, id_, NewID, [this](const std::string &id) {
        return OtherHasID(State().Pictures.get(), id, Number());
    });
}

bool AGIPicture::IsDirty() const {
    return dirty_ || (res_->InGame() && propsDirty_);
}

void AGIPicture::Load() {
    if (!res_->Loaded())
        res_->Load(InternalKey());
    dirty_ = false;
}

void AGIPicture::Unload() {
    res_->Unload(InternalKey());
    dirty_ = false;
}

void AGIPicture::Save() {
    SaveResource(*res_, id_, description_, dirty_, propsDirty_);
}

void AGIPicture::SetPicture(AGIPicture &CopyPicture) {
    id_ = CopyPicture.id_;
    description_ = CopyPicture.description_;
    res_->CopyFrom(InternalKey(), *CopyPicture.res_);
    if (CopyPicture.res_->Loaded())
        res_->SetResourceData(InternalKey(), CopyPicture.AllData());
    CopyPicture.GetDirtyFlags(InternalKey(), dirty_, propsDirty_);
}

void AGIPicture::InitInGame(LibKey, uint8_t ResNum, uint8_t VOL, int32_t Loc) {
    InitGameResource(*res_, ResNum, VOL, Loc, id_, description_);
}

void AGIPicture::GetDirtyFlags(LibKey, bool &IsDirty, bool &PropsDirty) const {
    IsDirty = dirty_;
    PropsDirty = propsDirty_;
}

} // namespace halvex
