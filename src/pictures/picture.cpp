// The picture resource class: bytes, identity, background-image settings, step drawing, the
// drawn screens with their pixel queries, and the screen bitmaps.

#include "halvex/picture.h"

#include <algorithm>

#include "base/errors.h"
#include "base/file_helpers.h"
#include "base/library_state.h"
#include "base/numbers.h"
#include "base/property_file.h"
#include "halvex/error_ids.h"
#include "pictures/picture_engine.h"
#include "pictures/picture_impl.h"
#include "storage/resource_impl.h"
#include "storage/resource_pattern.h"

namespace halvex {

namespace {

// Keeps a picture's bytes, its settings and the two screens drawn from them, and answers pixel
// queries on those screens. Drawing is lazy: changes to the bytes, the draw position or step
// drawing only mark the screens as out of date, and the next query or bitmap request draws them
// again through BuildBMPs. Two flags separate changed bytes from changed settings, so Save can
// write either alone. The public class at the end forwards to Impl, reading some plain fields
// directly.
const char *const kPictureSource = "HALVEX.agiPicture";
constexpr uint8_t kEndOfPicture = 0xFF;
constexpr uint8_t kDefaultPriBase = 48;
constexpr uint8_t kMaxPriBase = 158;
// The first interpreter whose pictures may have a priority base other than 48.
constexpr double kPriBaseVersion = 2.936;
constexpr uint8_t kWaterPriority = 3;
// Water, at 3, lies above this limit, so PixelPriority accepts it as a priority.
constexpr uint8_t kLastControlPriority = 2;

} // namespace

// A new picture starts with an end marker at position 0, so there is something to draw from the
// outset.
AGIPicture::Impl::Impl() : ResourceIdentity("NewPicture") {
    ImplOf(*res_).ResType(rtPicture);
    // Through this handler, changes made directly on the shared resource also mark the picture as
    // changed and its screens as out of date.
    ImplOf(*res_).OwnerChangeHandler([this] {
        dirty_ = true;
        screensCurrent_ = false;
    });
    res_->NewResource();
    ImplOf(*res_).WriteByte(kEndOfPicture, 0);
}

AGIPicture::Impl::~Impl() {
    if (res_->Loaded())
        Unload();
    // The resource is shared through Resource() and may outlive the picture. The handler holds a
    // pointer to this object, so it must be detached before the object goes.
    ImplOf(*res_).OwnerChangeHandler(nullptr);
}

void AGIPicture::Impl::BkgdImgFile(const std::string &Value) {
    RequireLoaded(*res_);
    bkgdImgFile_ = Value;
    // Background settings mark only the properties as changed, so Save updates the property list
    // without storing the picture's bytes again.
    propsDirty_ = true;
}

void AGIPicture::Impl::BkgdPosition(const std::string &Value) {
    RequireLoaded(*res_);
    bkgdPosition_ = Value;
    propsDirty_ = true;
}

void AGIPicture::Impl::BkgdSize(const std::string &Value) {
    RequireLoaded(*res_);
    bkgdSize_ = Value;
    propsDirty_ = true;
}

void AGIPicture::Impl::BkgdTrans(int32_t Value) {
    RequireLoaded(*res_);
    bkgdTrans_ = Value;
    propsDirty_ = true;
}

void AGIPicture::Impl::BkgdShow(bool Value) {
    RequireLoaded(*res_);
    bkgdShow_ = Value;
    propsDirty_ = true;
}

// Reading can change the object: with no game loaded, or an interpreter below 2.936, a stored base
// of 60 is replaced by 48 and does not come back when a newer game is opened.
uint8_t AGIPicture::Impl::PriBase() {
    const auto &state = State();
    if (state.GameLoaded && Val(state.InterpreterVersion) >= kPriBaseVersion)
        return priBase_;
    priBase_ = kDefaultPriBase;
    return priBase_;
}

void AGIPicture::Impl::PriBase(uint8_t Value) {
    RequireLoaded(*res_);
    // Larger values are lowered to the limit without an error, so 200 becomes 158.
    priBase_ = std::min(Value, kMaxPriBase);
    propsDirty_ = true;
}

PictureScreens &AGIPicture::Impl::Screens() {
    // Allocated with the first drawing: a picture that is never drawn holds no screens.
    if (!screens_)
        screens_ = std::make_unique<PictureScreens>();
    return *screens_;
}

// A failed drawing is not reported here. The screens stay marked as out of date, because BuildBMPs
// sets the flag as its last step, so the next query tries again.
void AGIPicture::Impl::RefreshScreens() {
    if (!screensCurrent_)
        IgnoreErrors([&] { BuildBMPs(); });
}

std::vector<uint8_t> AGIPicture::Impl::VisData() {
    RequireLoaded(*res_);
    RefreshScreens();
    // If the drawing failed before it allocated screens, Screens() creates them now, so there is
    // still something to copy.
    return {Screens().Visual.begin(), Screens().Visual.end()};
}

std::vector<uint8_t> AGIPicture::Impl::PriData() {
    RequireLoaded(*res_);
    RefreshScreens();
    return {Screens().Priority.begin(), Screens().Priority.end()};
}

PenStatus AGIPicture::Impl::CurrentToolStatus() const {
    RequireLoaded(*res_);
    return toolStatus_;
}

int32_t AGIPicture::Impl::DrawPos() const {
    RequireLoaded(*res_);
    return drawPos_;
}

// The argument is also a result: it returns the position actually kept. With 10 bytes of data, 25
// becomes 9 and -7 becomes -1, the value BuildBMPs also passes when step drawing is off.
void AGIPicture::Impl::DrawPos(int32_t &NewPos) {
    RequireLoaded(*res_);
    if (NewPos != drawPos_) {
        const int32_t size = res_->Size();
        if (NewPos < 0)
            drawPos_ = -1;
        else if (NewPos >= size)
            drawPos_ = size - 1;
        else
            drawPos_ = NewPos;
        screensCurrent_ = false;
    }
    NewPos = drawPos_;
}

bool AGIPicture::Impl::StepDraw() const {
    RequireLoaded(*res_);
    return stepDraw_;
}

void AGIPicture::Impl::StepDraw(bool Value) {
    RequireLoaded(*res_);
    // Setting the same value again must not cost a new drawing.
    if (Value == stepDraw_)
        return;
    stepDraw_ = Value;
    screensCurrent_ = false;
}

// Run ahead of each pixel query, since the queries index the screens without a check of their own.
// The coordinates are unsigned, so only the upper limits need testing.
void AGIPicture::Impl::RequirePoint(uint8_t X, uint8_t Y) const {
    RequireLoaded(*res_);
    if (X >= kPictureWidth || Y >= kPictureHeight)
        RaiseLib(err::PicturePointOutOfBounds, kPictureSource);
}

AGIColors AGIPicture::Impl::VisPixel(uint8_t X, uint8_t Y) {
    RequirePoint(X, Y);
    RefreshScreens();
    // Screens are stored row by row: the point X 5, Y 2 is at 2 * kPictureWidth + 5.
    return static_cast<AGIColors>(Screens().Visual[Y * kPictureWidth + X]);
}

AGIColors AGIPicture::Impl::PriPixel(uint8_t X, uint8_t Y) {
    RequirePoint(X, Y);
    RefreshScreens();
    return static_cast<AGIColors>(Screens().Priority[Y * kPictureWidth + X]);
}

AGIColors AGIPicture::Impl::PixelPriority(uint8_t X, uint8_t Y) {
    RequirePoint(X, Y);
    RefreshScreens();
    // Control values (0-2) stand for the priority of the first pixel below them that has one.
    int32_t y = Y;
    uint8_t value = Screens().Priority[y * kPictureWidth + X];
    // Going down a column that holds 1, 0, 3, the result is 3. The search ends at the bottom row,
    // so a column with control values all the way down returns the last of them.
    while (value <= kLastControlPriority && y < kPictureHeight - 1) {
        ++y;
        value = Screens().Priority[y * kPictureWidth + X];
    }
    return static_cast<AGIColors>(value);
}

// Gives the lowest priority value along a horizontal run, so values 4, 2, 6 give 2. The result is
// capped at agWhite, which is also the answer for an empty run.
AGIColors AGIPicture::Impl::PixelControl(uint8_t X, uint8_t Y, uint8_t Length) {
    RequirePoint(X, Y);
    if (Length == 0)
        return agWhite;
    RefreshScreens();
    // The run is cut at the right edge; otherwise it would continue into the start of the next
    // row, or past the end of the screen on the last one.
    const int32_t span = std::min<int32_t>(Length, kPictureWidth - X);
    const auto row = Screens().Priority.begin() + Y * kPictureWidth + X;
    return static_cast<AGIColors>(std::min<uint8_t>(*std::min_element(row, row + span), agWhite));
}

// True only if the whole run is water: 3, 3, 3 passes and 3, 3, 4 does not. A length of 0 leaves
// no pixel to fail the test, so the result is true.
bool AGIPicture::Impl::ObjOnWater(uint8_t X, uint8_t Y, uint8_t Length) {
    RequirePoint(X, Y);
    RefreshScreens();
    const int32_t span = std::min<int32_t>(Length, kPictureWidth - X);
    const auto row = Screens().Priority.begin() + Y * kPictureWidth + X;
    return std::all_of(row, row + span, [](uint8_t p) { return p == kWaterPriority; });
}

void AGIPicture::Impl::SetPicture(AGIPicture &CopyPicture) {
    const Impl &copy = ImplOf(CopyPicture);
    id_ = copy.id_;
    description_ = copy.description_;
    bkgdImgFile_ = copy.bkgdImgFile_;
    bkgdShow_ = copy.bkgdShow_;
    bkgdTrans_ = copy.bkgdTrans_;
    bkgdPosition_ = copy.bkgdPosition_;
    bkgdSize_ = copy.bkgdSize_;
    // Read through the method, not the field, so the base is first brought in line with the
    // current interpreter version.
    priBase_ = CopyPicture.PriBase();
    IgnoreErrors([&] { ImplOf(*res_).CopyFrom(*copy.res_); });
    if (CopyPicture.Loaded())
        IgnoreErrors([&] {
            auto bytes = copy.res_->AllData();
            // The buffer may be longer than the resource, so only the part within its size is
            // copied.
            bytes.resize(std::min(bytes.size(), static_cast<size_t>(copy.res_->Size())));
            ImplOf(*res_).SetResourceData(bytes);
            BuildBMPs();
        });
    // Must come last: replacing the bytes can set dirty_ through the change handler, and the copy
    // is to end with the flags of its source.
    copy.GetDirtyFlags(dirty_, propsDirty_);
}

void AGIPicture::Impl::Export(const std::string &ExportFile, bool ResetDirty) {
    RequireLoaded(*res_);
    ExportResourceFile(*res_, id_, dirty_, ExportFile, ResetDirty);
}

void AGIPicture::Impl::ID(const std::string &NewID) {
    const uint8_t number = res_->Number();
    AssignID(*res_, id_, NewID, [number](const std::string &id) {
        return OtherHasID(State().Pictures.get(), id, number);
    });
}

void AGIPicture::Impl::Import(const std::string &ImportFile) {
    try {
        ImplOf(*res_).Import(ImportFile);
    } catch (...) {
        // The error is captured first, so that the clean-up below cannot disturb what is reported.
        const AGIError failure = CurrentAsAGIError(kPictureSource);
        // A failed read leaves the resource without bytes; the picture follows it.
        if (!res_->Loaded())
            Unload();
        throw failure;
    }
    // A game picture keeps its ID and has its new size recorded; a picture of its own is named
    // after its file, as Export names it.
    if (res_->InGame())
        WriteGameSetting(SectionName(rtPicture, res_->Number()), "Size",
                         std::to_string(res_->Size()), TypeNames(rtPicture).Group);
    else
        id_ = CutChars(JustFileName(ImportFile), MaxIDLength);
    dirty_ = false;
}

void AGIPicture::Impl::Clear() {
    RequireLoaded(*res_);
    IgnoreErrors([&] {
        ImplOf(*res_).Clear();
        ImplOf(*res_).WriteByte(kEndOfPicture);
    });
    drawPos_ = 1;
    IgnoreErrors([&] { BuildBMPs(); });
    // Set after the guarded steps, so the picture counts as changed even if one of them failed.
    dirty_ = true;
}

// Bytes are read only when the resource holds none, but settings are read and the screens drawn at
// each call.
void AGIPicture::Impl::Load() {
    if (!res_->Loaded())
        ImplOf(*res_).Load();
    if (res_->InGame()) {
        IgnoreErrors([&] {
            auto *props = State().GamePropList.get();
            const std::string section = SectionName(rtPicture, res_->Number());
            bkgdImgFile_ = ReadSettingString(props, section, "BkgdImg", "");
            // Without a background image the other four settings are not read and keep their
            // present values.
            if (!bkgdImgFile_.empty()) {
                bkgdShow_ = ReadSettingBool(props, section, "BkgdShow", false);
                bkgdTrans_ = ReadSettingLong(props, section, "BkgdTrans", 0);
                bkgdPosition_ = ReadSettingString(props, section, "BkgdPosn", "");
                bkgdSize_ = ReadSettingString(props, section, "BkgdSize", "");
            }
            // Save keeps the key only for a base other than 48, so the default is not left in
            // the list.
            priBase_ =
                std::min(ReadSettingByte(props, section, "PriBase", kDefaultPriBase), kMaxPriBase);
            if (priBase_ == kDefaultPriBase)
                DeleteSettingKey(props, section, "PriBase");
        });
    }
    // Not guarded: a drawing error reaches the caller, and the flag below is then left as it was.
    BuildBMPs();
    dirty_ = false;
}

// An error from the resource is ignored so that the bitmaps and screens are released in any case.
void AGIPicture::Impl::Unload() {
    IgnoreErrors([&] { ImplOf(*res_).Unload(); });
    dirty_ = false;
    bitmaps_.Release();
    // Every later use of the screens draws them anew, so an unloaded picture gives their memory
    // back; the next picture drawn takes it over instead of touching fresh pages.
    screens_.reset();
    // Needed with the reset above: if the flag stayed true, a query would take newly allocated,
    // undrawn screens for the picture.
    screensCurrent_ = false;
}

void AGIPicture::Impl::WriteProperties() {
    auto *props = State().GamePropList.get();
    const std::string section = SectionName(rtPicture, res_->Number());
    WriteResourceProperties(*res_, id_, description_);
    if (priBase_ == kDefaultPriBase)
        DeleteSettingKey(props, section, "PriBase");
    else
        WriteGameSetting(section, "PriBase", std::to_string(priBase_));
    static constexpr const char *kBackgroundKeys[] = {"BkgdImg", "BkgdShow", "BkgdTrans",
                                                      "BkgdPosn", "BkgdSize"};
    // With no image the other background settings mean nothing, so all five keys are removed.
    if (bkgdImgFile_.empty()) {
        for (const char *key : kBackgroundKeys)
            DeleteSettingKey(props, section, key);
        return;
    }
    WriteGameSetting(section, "BkgdImg", bkgdImgFile_);
    WriteBackgroundKeys(section);
}

// Writes the four keys that accompany an image; both callers write BkgdImg themselves beforehand.
void AGIPicture::Impl::WriteBackgroundKeys(const std::string &section) {
    WriteGameSetting(section, "BkgdShow", bkgdShow_ ? "True" : "False");
    WriteGameSetting(section, "BkgdTrans", std::to_string(bkgdTrans_));
    WriteGameSetting(section, "BkgdPosn", bkgdPosition_);
    WriteGameSetting(section, "BkgdSize", bkgdSize_);
}

// Settings and bytes are saved in separate steps. A game picture with only changed settings stops
// at the test of dirty_, and so need not be loaded.
void AGIPicture::Impl::Save() {
    if (res_->InGame() && propsDirty_) {
        IgnoreErrors([&] { WriteProperties(); });
        propsDirty_ = false;
    }
    if (!dirty_)
        return;
    RequireLoaded(*res_);
    if (res_->InGame()) {
        ImplOf(*res_).Save();
        WriteGameSetting(SectionName(rtPicture, res_->Number()), "Size",
                         std::to_string(res_->Size()), TypeNames(rtPicture).Group);
        dirty_ = false;
        return;
    }
    // A picture of its own is written to its file; without one nothing is saved and it stays
    // changed.
    if (res_->ResFile().empty())
        return;
    res_->Export(res_->ResFile());
    dirty_ = false;
}

// Errors are swallowed, so the caller is not told when the data was refused or could not be drawn.
void AGIPicture::Impl::SetPictureData(std::vector<uint8_t> &PicData) {
    IgnoreErrors([&] {
        ImplOf(*res_).SetResourceData(PicData);
        if (res_->Loaded())
            BuildBMPs();
    });
}

int32_t AGIPicture::Impl::VisualBMP() {
    RequireLoaded(*res_);
    // Unlike the pixel queries, a failed drawing is passed on to the caller here and in
    // PriorityBMP.
    if (!screensCurrent_)
        BuildBMPs();
    return bitmaps_.VisualDC();
}

int32_t AGIPicture::Impl::PriorityBMP() {
    RequireLoaded(*res_);
    if (!screensCurrent_)
        BuildBMPs();
    return bitmaps_.PriorityDC();
}

// Draws both screens from the bytes and makes new bitmaps of them. The old bitmaps are released
// first, so a failure part way leaves none of the old ones in use.
void AGIPicture::Impl::BuildBMPs() {
    bitmaps_.Release();
    const auto palette = State().EGARevColor;
    auto bytes = res_->AllData();
    // A negative size counts as 0. With 100 bytes in the buffer and a size of 40, only the first
    // 40 are drawn.
    bytes.resize(std::min(bytes.size(), static_cast<size_t>(std::max(res_->Size(), 0))));
    // The drawing sets every pixel, so new screens need no clearing first.
    if (!screens_)
        screens_ = std::make_unique_for_overwrite<PictureScreens>();
    // The result is kept for BMPErrLevel. The fourth argument limits the drawing only in step
    // mode; otherwise it is -1.
    errLevel_ = halvex::BuildPictures(screens_->Visual, screens_->Priority, bytes,
                                      stepDraw_ ? drawPos_ : -1, drawPos_);
    // The call names no picture, so it has to follow this drawing directly, before another picture
    // is drawn.
    GetToolStatus(toolStatus_);
    bitmaps_.Create(palette, *screens_);
    // Set last, so an exception in an earlier step leaves the screens marked as out of date.
    screensCurrent_ = true;
}

// Writes to the section of the number the resource has now, so the new number must already be set.
// Unlike WriteProperties, it records BkgdImg even when it is empty.
void AGIPicture::Impl::WriteRenumberedKeys() {
    auto *props = State().GamePropList.get();
    const std::string section = SectionName(rtPicture, res_->Number());
    WriteGameSetting(section, "BkgdImg", bkgdImgFile_);
    if (!bkgdImgFile_.empty())
        WriteBackgroundKeys(section);
    if (priBase_ != kDefaultPriBase)
        WriteGameSetting(section, "PriBase", std::to_string(priBase_));
    else
        DeleteSettingKey(props, section, "PriBase");
}

void AGIPicture::Impl::InitInGame(uint8_t ResNum, uint8_t VOL, int32_t Loc) {
    InitGameResource(*res_, ResNum, VOL, Loc, id_, description_);
}

AGIPicture::AGIPicture() : impl_(std::make_unique<Impl>()) {}

AGIPicture::~AGIPicture() = default;

// Hands out shared ownership, not a copy, so changes made through it act on this picture.
std::shared_ptr<AGIResource> AGIPicture::Resource() const {
    return impl_->res_;
}

// The background getters read the fields directly and, unlike the setters, do not require a loaded
// picture.
const std::string &AGIPicture::BkgdImgFile() const {
    return impl_->bkgdImgFile_;
}

void AGIPicture::BkgdImgFile(const std::string &Value) {
    impl_->BkgdImgFile(Value);
}

const std::string &AGIPicture::BkgdPosition() const {
    return impl_->bkgdPosition_;
}

void AGIPicture::BkgdPosition(const std::string &Value) {
    impl_->BkgdPosition(Value);
}

const std::string &AGIPicture::BkgdSize() const {
    return impl_->bkgdSize_;
}

void AGIPicture::BkgdSize(const std::string &Value) {
    impl_->BkgdSize(Value);
}

int32_t AGIPicture::BkgdTrans() const {
    return impl_->bkgdTrans_;
}

void AGIPicture::BkgdTrans(int32_t Value) {
    impl_->BkgdTrans(Value);
}

bool AGIPicture::BkgdShow() const {
    return impl_->bkgdShow_;
}

void AGIPicture::BkgdShow(bool Value) {
    impl_->BkgdShow(Value);
}

// Reports on the latest completed drawing and does not start one, even if the screens are out of
// date.
int32_t AGIPicture::BMPErrLevel() const {
    return impl_->errLevel_;
}

uint8_t AGIPicture::PriBase() {
    return impl_->PriBase();
}

void AGIPicture::PriBase(uint8_t Value) {
    impl_->PriBase(Value);
}

std::vector<uint8_t> AGIPicture::VisData() {
    return impl_->VisData();
}

std::vector<uint8_t> AGIPicture::PriData() {
    return impl_->PriData();
}

PenStatus AGIPicture::CurrentToolStatus() const {
    return impl_->CurrentToolStatus();
}

int32_t AGIPicture::DrawPos() const {
    return impl_->DrawPos();
}

void AGIPicture::DrawPos(int32_t &NewPos) {
    impl_->DrawPos(NewPos);
}

// For callers with a constant or temporary; the adjusted position goes into the local copy and is
// dropped.
void AGIPicture::DrawPos(const int32_t &NewPos) {
    int32_t value = NewPos;
    DrawPos(value);
}

bool AGIPicture::StepDraw() const {
    return impl_->StepDraw();
}

void AGIPicture::StepDraw(bool Value) {
    impl_->StepDraw(Value);
}

bool AGIPicture::ObjOnWater(uint8_t X, uint8_t Y, uint8_t Length) {
    return impl_->ObjOnWater(X, Y, Length);
}

AGIColors AGIPicture::PixelControl(uint8_t X, uint8_t Y, uint8_t Length) {
    return impl_->PixelControl(X, Y, Length);
}

AGIColors AGIPicture::VisPixel(uint8_t X, uint8_t Y) {
    return impl_->VisPixel(X, Y);
}

AGIColors AGIPicture::PriPixel(uint8_t X, uint8_t Y) {
    return impl_->PriPixel(X, Y);
}

AGIColors AGIPicture::PixelPriority(uint8_t X, uint8_t Y) {
    return impl_->PixelPriority(X, Y);
}

void AGIPicture::SetPicture(AGIPicture &CopyPicture) {
    impl_->SetPicture(CopyPicture);
}

const std::string &AGIPicture::Description() const {
    return impl_->description_;
}

void AGIPicture::Description(const std::string &NewDescription) {
    impl_->Description(NewDescription);
}

void AGIPicture::Export(const std::string &ExportFile, bool ResetDirty) {
    impl_->Export(ExportFile, ResetDirty);
}

const std::string &AGIPicture::ID() const {
    return impl_->id_;
}

void AGIPicture::ID(const std::string &NewID) {
    impl_->ID(NewID);
}

void AGIPicture::Import(const std::string &ImportFile) {
    impl_->Import(ImportFile);
}

bool AGIPicture::IsDirty() const {
    return impl_->IsDirty();
}

void AGIPicture::Clear() {
    impl_->Clear();
}

void AGIPicture::Load() {
    impl_->Load();
}

void AGIPicture::Unload() {
    impl_->Unload();
}

void AGIPicture::Save() {
    impl_->Save();
}

void AGIPicture::SetPictureData(std::vector<uint8_t> &PicData) {
    impl_->SetPictureData(PicData);
}

// The other overload takes a reference it may modify, so it gets a copy and the caller's bytes
// stay as they are.
void AGIPicture::SetPictureData(const std::vector<uint8_t> &PicData) {
    std::vector<uint8_t> bytes = PicData;
    SetPictureData(bytes);
}

int32_t AGIPicture::VisualBMP() {
    return impl_->VisualBMP();
}

int32_t AGIPicture::PriorityBMP() {
    return impl_->PriorityBMP();
}

} // namespace halvex
