// The resource buffer: the AGIResource object and its copies, bytes, cursor and Change event.

#include <algorithm>
#include <cmath>

#include "base/error_sources.h"
#include "base/errors.h"
#include "base/numbers.h"
#include "halvex/resource.h"
#include "storage/resource_impl.h"
#include "storage/vol_writer.h"

namespace halvex {

namespace {

// Errors raised from this unit carry this source name.
constexpr const char *kSource = source::Resource;

// Position that stands for "the cursor" in ReadByte.
constexpr int32_t kCursorPos = MaxResourceSize + 1;

// The bytes of an InsertData value; plain 13 for anything but a byte array or a whole number
// 0-255 (as a number or a numeric text).
std::vector<uint8_t> InsertBytes(const ResourceValue &Value) {
    if (const auto *bytes = std::get_if<std::vector<uint8_t>>(&Value))
        return *bytes;
    // Stays without a value when the variant holds none of the accepted kinds, and the test below
    // then raises.
    std::optional<double> number;
    if (const auto *whole = std::get_if<int64_t>(&Value))
        number = static_cast<double>(*whole);
    if (const auto *real = std::get_if<double>(&Value))
        number = *real;
    if (const auto *text = std::get_if<std::string>(&Value))
        number = ParseNumber(*text);
    // NaN fails the comparison with its own floor, and infinity fails the upper bound, so neither
    // reaches the cast. 65.0 passes; 65.5 and 256 do not.
    if (!number || *number != std::floor(*number) || *number < 0 || *number > 255)
        RaisePlain(err::plain::TypeMismatch, kSource);
    // The braces build a vector of one byte with this value, not a vector of that length.
    return {static_cast<uint8_t>(*number)};
}

} // namespace

AGIResource::AGIResource() : impl_(std::make_unique<Impl>(*this)) {}

// Defaulted here, where Impl is a complete type, because unique_ptr needs that to delete it.
AGIResource::~AGIResource() = default;

AGIResource::AGIResource(const AGIResource &Source)
    : AGIResourceInterface(Source), impl_(std::make_unique<Impl>(*Source.impl_)) {
    // The copied Impl must refer to the object that now holds it, not to the one it was copied
    // from.
    impl_->owner_ = this;
}

AGIResource &AGIResource::operator=(const AGIResource &Source) {
    if (this != &Source) {
        *impl_ = *Source.impl_;
        impl_->owner_ = this;
    }
    return *this;
}

bool AGIResource::InGame() const {
    return impl_->inGame_;
}

void AGIResource::InsertData(const ResourceValue &NewData, int32_t InsertPos) {
    impl_->InsertData(NewData, InsertPos);
}

void AGIResource::NewResource(bool Reset) {
    impl_->NewResource(Reset);
}

uint8_t AGIResource::Number() const {
    return impl_->number_;
}

void AGIResource::RemoveData(int32_t RemovePos, int32_t RemoveCount) {
    impl_->RemoveData(RemovePos, RemoveCount);
}

AGIResType AGIResource::ResType() const {
    return impl_->resType_;
}

int32_t AGIResource::SizeInVol() {
    return impl_->SizeInVol();
}

// The stored volume shows only while the resource is in a game; Loc follows the same rule, and
// ResFile the opposite one.
int32_t AGIResource::Volume() const {
    return impl_->inGame_ ? impl_->volume_ : -1;
}

std::string AGIResource::ResFile() const {
    return impl_->inGame_ ? std::string() : impl_->resFile_;
}

bool AGIResource::Loaded() const {
    return impl_->loaded_;
}

int32_t AGIResource::Loc() const {
    return impl_->inGame_ ? impl_->loc_ : -1;
}

void AGIResource::SetData(const std::vector<uint8_t> &NewData) {
    impl_->SetData(NewData);
}

std::vector<uint8_t> AGIResource::AllData() const {
    return impl_->AllData();
}

void AGIResource::Export(const std::string &ExportFile) {
    impl_->Export(ExportFile);
}

int32_t AGIResource::GetPos() const {
    return impl_->GetPos();
}

uint8_t AGIResource::ReadByte(int32_t Pos) {
    return impl_->ReadByte(Pos);
}

int32_t AGIResource::ReadWord(int32_t Pos, bool MSLS) {
    return impl_->ReadWord(Pos, MSLS);
}

void AGIResource::SetPos(int32_t Pos) {
    impl_->SetPos(Pos);
}

bool AGIResource::EORes() const {
    return impl_->EORes();
}

void AGIResource::Data(int32_t Pos, uint8_t NewValue) {
    impl_->Data(Pos, NewValue);
}

uint8_t AGIResource::Data(int32_t Pos) const {
    return impl_->Data(Pos);
}

int32_t AGIResource::Size() {
    return impl_->Size();
}

void AGIResource::AddChangeListener(const std::shared_ptr<AGIResourceChangeListener> &Listener) {
    impl_->AddChangeListener(Listener);
}

void AGIResource::RemoveChangeListener(const std::shared_ptr<AGIResourceChangeListener> &Listener) {
    impl_->RemoveChangeListener(Listener);
}

void AGIResource::Impl::RequireLoaded() const {
    if (!loaded_)
        RaiseLib(err::NotLoaded, kSource);
}

// Number of bytes that are both within the declared size and present in the array. The two can
// differ: an empty resource has size 0 but keeps one zero byte in the array, so the limit is 0.
int32_t AGIResource::Impl::Limit() const {
    return std::min<int32_t>(size_, static_cast<int32_t>(data_.size()));
}

// Sets array and size together, filling growth with zeros. The array keeps at least one byte: a
// new size of 0 leaves one zero byte and size 0.
void AGIResource::Impl::ResizeData(int32_t NewSize) {
    if (NewSize <= 0)
        data_.assign(1, 0);
    else
        data_.resize(static_cast<size_t>(NewSize), 0);
    size_ = std::max<int32_t>(NewSize, 0);
}

// Calls the owner's handler first, then the listeners still alive. Both are copied beforehand, so
// a callback may replace the handler or add and remove listeners without disturbing the loop; a
// listener removed during the loop is still called if it is alive.
void AGIResource::Impl::RaiseChange() {
    auto owner = ownerHandler_;
    if (owner)
        owner();
    auto listeners = listeners_;
    for (const auto &weak : listeners)
        if (auto listener = weak.lock())
            listener->Change();
}

// Listeners are held weakly, so registering does not keep one alive. One added twice is notified
// twice.
void AGIResource::Impl::AddChangeListener(
    const std::shared_ptr<AGIResourceChangeListener> &Listener) {
    if (Listener)
        listeners_.push_back(Listener);
}

void AGIResource::Impl::RemoveChangeListener(
    const std::shared_ptr<AGIResourceChangeListener> &Listener) {
    // Drops each entry for this listener, duplicates included, and clears out expired ones on the
    // way.
    std::erase_if(listeners_, [&](const std::weak_ptr<AGIResourceChangeListener> &weak) {
        auto held = weak.lock();
        return !held || held == Listener;
    });
}

void AGIResource::Impl::OwnerChangeHandler(std::function<void()> Handler) {
    ownerHandler_ = std::move(Handler);
}

void AGIResource::Impl::InsertData(const ResourceValue &NewData, int32_t InsertPos) {
    RequireLoaded();
    auto bytes = InsertBytes(NewData);
    int32_t oldSize = size_;
    // -1 appends. An explicit position must name an existing byte, so an empty resource accepts
    // only -1, and position 10 of a 10-byte resource is refused.
    if (InsertPos != -1 && (InsertPos < 0 || InsertPos >= oldSize))
        RaiseLib(err::InvalidInsertionPoint, kSource);
    // Comes after the position check, so an empty array at a bad position still raises; at a good
    // one nothing changes and no Change event follows.
    if (bytes.empty())
        return;
    auto count = static_cast<int32_t>(bytes.size());
    // Added in 64 bits so that the sum cannot overflow before it is compared.
    if (static_cast<int64_t>(oldSize) + count > MaxResourceSize)
        RaiseLib(err::ResourceTooBig, kSource);
    int32_t at = InsertPos == -1 ? oldSize : InsertPos;
    // Starts from the valid bytes only. Inserting 3 bytes into an empty resource copies 0 bytes,
    // so its filler byte does not end up in the result, which is 3 long.
    std::vector<uint8_t> data(data_.begin(), data_.begin() + Limit());
    data.resize(static_cast<size_t>(oldSize), 0);
    data.insert(data.begin() + at, bytes.begin(), bytes.end());
    data_ = std::move(data);
    size_ = oldSize + count;
    RaiseChange();
}

void AGIResource::Impl::NewResource(bool Reset) {
    if (inGame_)
        RaiseLib(err::NewResourceInGame, kSource);
    // Unload leaves the size alone but cuts the array to one zero byte, so the adjustment below
    // turns a size of 500 or -1 into 1, while 0 stays 0. Without Reset the present bytes are kept.
    if (Reset)
        Unload();
    volume_ = -1;
    loc_ = -1;
    // Must follow Unload, which clears this flag.
    loaded_ = true;
    // The buffer becomes readable: a size that the array cannot back is taken from the array.
    if (size_ < 0 || size_ > static_cast<int32_t>(data_.size()))
        size_ = static_cast<int32_t>(data_.size());
}

void AGIResource::Impl::RemoveData(int32_t RemovePos, int32_t RemoveCount) {
    RequireLoaded();
    if (RemoveCount < 1)
        RemoveCount = 1;
    if (RemovePos < 0 || RemovePos >= Limit())
        RaiseLib(err::InvalidInsertionPoint, kSource);
    // Clips the count to the end: removing 5 bytes at position 8 of 10 removes 2. The position
    // check above guarantees that at least one is left to remove.
    RemoveCount = std::min(RemoveCount, Limit() - RemovePos);
    data_.erase(data_.begin() + RemovePos, data_.begin() + RemovePos + RemoveCount);
    // Brings the size in line with the shortened array, and restores the filler byte when nothing
    // remains.
    ResizeData(size_ - RemoveCount);
    RaiseChange();
}

// Looks the stored size up once and keeps it; -1 means not known yet. Outside a game the kept
// value is dropped.
int32_t AGIResource::Impl::SizeInVol() {
    if (!inGame_) {
        sizeInVol_ = -1;
        return -1;
    }
    if (sizeInVol_ == -1) {
        int32_t stored = -1;
        // The range is tested before the narrowing cast, which would turn volume -1 into 255. A
        // skipped lookup ends in the same error as one that returns -1.
        if (volume_ >= 0 && volume_ <= 15 && loc_ >= 0)
            stored = GetSizeInVOL(static_cast<uint8_t>(volume_), loc_);
        if (stored == -1)
            RaiseLib(err::ResourceSizeError, kSource);
        sizeInVol_ = stored;
    }
    return sizeInVol_;
}

void AGIResource::Impl::SetData(const std::vector<uint8_t> &NewData) {
    RequireLoaded();
    SetResourceData(NewData);
}

// Replaces the bytes without requiring a loaded resource, and marks it loaded; SetData adds that
// requirement. Size, cursor and flags are settled before the Change event, so listeners see the
// new state.
void AGIResource::Impl::SetResourceData(const std::vector<uint8_t> &NewData) {
    if (static_cast<int64_t>(NewData.size()) > MaxResourceSize)
        RaiseLib(err::ResourceTooBig, kSource);
    if (NewData.empty())
        data_.assign(1, 0);
    else
        data_ = NewData;
    size_ = static_cast<int32_t>(NewData.size());
    pos_ = 0;
    eoRes_ = false;
    loaded_ = true;
    RaiseChange();
}

// Returns the array as it stands, so an empty resource yields its one filler byte; Size gives the
// real length.
std::vector<uint8_t> AGIResource::Impl::AllData() const {
    RequireLoaded();
    return data_;
}

int32_t AGIResource::Impl::GetPos() const {
    RequireLoaded();
    return pos_;
}

uint8_t AGIResource::Impl::ReadByte(int32_t Pos) {
    RequireLoaded();
    // The cursor is requested with kCursorPos here, not with -1 as in ReadWord; -1 raises the
    // negative position error.
    if (Pos != kCursorPos) {
        if (Pos < 0)
            RaiseLib(err::NegativePosition, kSource);
        if (Pos >= size_)
            RaiseLib(err::ReadPastEnd, kSource);
        pos_ = Pos;
    }
    eoRes_ = pos_ >= size_;
    // The second test covers a size larger than the array, where the cursor is below the size but
    // no byte backs it.
    if (eoRes_ || pos_ >= Limit())
        RaiseLib(err::ReadPastEnd, kSource);
    uint8_t value = data_[static_cast<size_t>(pos_)];
    ++pos_;
    eoRes_ = pos_ >= size_;
    return value;
}

int32_t AGIResource::Impl::ReadWord(int32_t Pos, bool MSLS) {
    RequireLoaded();
    if (Pos != -1) {
        if (Pos < 0)
            RaiseLib(err::NegativePosition, kSource);
        // Both bytes must exist: with 10 bytes, 8 is the last valid position. The cursor has not
        // moved when this raises.
        if (Pos >= Limit() - 1)
            RaiseLib(err::ReadPastEnd, kSource);
        pos_ = Pos;
    } else if (pos_ + 1 >= Limit()) {
        RaiseLib(err::ReadPastEnd, kSource);
    }
    int32_t first = data_[static_cast<size_t>(pos_)];
    int32_t second = data_[static_cast<size_t>(pos_) + 1];
    pos_ += 2;
    eoRes_ = pos_ >= size_;
    // Bytes 0x12, 0x34 give 4660 with MSLS and 13330 without.
    return MSLS ? first * 256 + second : second * 256 + first;
}

void AGIResource::Impl::SetPos(int32_t Pos) {
    RequireLoaded();
    if (Pos < 0)
        RaiseLib(err::NegativePosition, kSource);
    // The size itself is allowed and means the end: the flag is set, and a read from the cursor
    // raises.
    if (Pos > size_)
        RaiseLib(err::ReadPastEnd, kSource);
    pos_ = Pos;
    eoRes_ = Pos == size_;
}

bool AGIResource::Impl::EORes() const {
    RequireLoaded();
    return eoRes_;
}

// Overwrites an existing byte without moving the cursor; it cannot extend the resource.
void AGIResource::Impl::Data(int32_t Pos, uint8_t NewValue) {
    RequireLoaded();
    if (Pos < 0)
        RaiseLib(err::NegativePosition, kSource);
    if (Pos > Limit() - 1)
        RaiseLib(err::PositionPastEnd, kSource);
    data_[static_cast<size_t>(Pos)] = NewValue;
    RaiseChange();
}

uint8_t AGIResource::Impl::Data(int32_t Pos) const {
    RequireLoaded();
    if (Pos < 0)
        RaiseLib(err::NegativePosition, kSource);
    if (Pos > Limit() - 1)
        RaiseLib(err::PositionPastEnd, kSource);
    return data_[static_cast<size_t>(Pos)];
}

int32_t AGIResource::Impl::Size() {
    // An unknown size is learnt by loading the resource and letting it go again, which works
    // because Unload does not touch the size.
    if (size_ == -1) {
        Load();
        Unload();
    }
    if (size_ == -1)
        RaiseLib(err::NotLoaded, kSource);
    return size_;
}

// Empties the buffer but leaves it loaded, and raises no Change event.
void AGIResource::Impl::Clear() {
    RequireLoaded();
    data_.assign(1, 0);
    size_ = 0;
    sizeInVol_ = -1;
    pos_ = 0;
    eoRes_ = false;
}

// Records the place only and loads nothing. ResourceCollection::Add passes -1 for volume and
// location.
void AGIResource::Impl::InitInGame(uint8_t ResNum, int32_t VOL, int32_t Loc) {
    number_ = ResNum;
    volume_ = VOL;
    loc_ = Loc;
    inGame_ = true;
}

void AGIResource::Impl::Unload() {
    loaded_ = false;
    data_.assign(1, 0);
    eoRes_ = true;
    pos_ = 0;
}

// Copies the description of the resource, not its bytes, cursor or in-game state. It reads through
// the public getters, so the file name of an in-game source arrives empty.
void AGIResource::Impl::CopyFrom(AGIResource &Source) {
    number_ = Source.Number();
    resType_ = Source.ResType();
    resFile_ = Source.ResFile();
    if (Source.InGame()) {
        volume_ = Source.Volume();
        loc_ = Source.Loc();
    }
    // May load and unload the source to learn its size, so the loaded flag is read afterwards.
    int32_t size = Source.Size();
    loaded_ = Source.Loaded();
    size_ = size;
}

void AGIResource::Impl::WriteByte(uint8_t Value, int32_t Pos) {
    RequireLoaded();
    if (Pos == -1) {
        if (size_ >= MaxResourceSize)
            RaiseLib(err::ResourceTooBig, kSource);
        Pos = size_;
    } else {
        if (Pos >= MaxResourceSize)
            RaiseLib(err::ResourceTooBig, kSource);
        if (Pos < 0)
            RaiseLib(err::NegativePosition, kSource);
        if (Pos > size_)
            RaiseLib(err::WritePastEnd, kSource);
    }
    // Writing at the size appends one byte. Below it the size stays, and the array grows only if
    // it is shorter than the size claims.
    if (Pos == size_) {
        ResizeData(size_ + 1);
    } else if (Pos >= static_cast<int32_t>(data_.size())) {
        data_.resize(static_cast<size_t>(Pos) + 1, 0);
    }
    data_[static_cast<size_t>(Pos)] = Value;
    // The cursor ends up behind the written byte, for overwrites as well as appends.
    pos_ = Pos + 1;
    eoRes_ = pos_ >= size_;
    RaiseChange();
}

void AGIResource::Impl::WriteWord(int32_t Value, int32_t Pos, bool MSLS) {
    RequireLoaded();
    if (Pos == -1) {
        if (size_ >= MaxResourceSize - 1)
            RaiseLib(err::ResourceTooBig, kSource);
        Pos = size_;
    } else {
        if (Pos >= MaxResourceSize - 1)
            RaiseLib(err::ResourceTooBig, kSource);
        if (Pos < 0)
            RaiseLib(err::NegativePosition, kSource);
        if (Pos > size_)
            RaiseLib(err::ReadPastEnd, kSource);
    }
    // Tested before any resizing, so a refused value leaves the buffer as it was.
    if (Value < 0 || Value > 0xFFFF)
        RaiseLib(err::UnsignedOverflow, kSource);
    // With size 10, a word at 4 keeps the size, one at 9 overwrites the last byte and makes it 11,
    // and one at 10 makes it 12.
    int32_t newSize = std::max(size_, Pos + 2);
    if (newSize != size_)
        ResizeData(newSize);
    if (static_cast<int32_t>(data_.size()) < Pos + 2)
        data_.resize(static_cast<size_t>(Pos) + 2, 0);
    auto high = static_cast<uint8_t>(Value / 256);
    auto low = static_cast<uint8_t>(Value % 256);
    // The same byte order as in ReadWord: 4660 is stored as 18, 52 with MSLS and as 52, 18
    // without.
    data_[static_cast<size_t>(Pos)] = MSLS ? high : low;
    data_[static_cast<size_t>(Pos) + 1] = MSLS ? low : high;
    pos_ = Pos + 2;
    eoRes_ = pos_ >= size_;
    RaiseChange();
}

} // namespace halvex
