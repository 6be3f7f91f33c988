// AGICels: the ordered cel list of a loop.

#include "base/error_sources.h"
#include "base/errors.h"
#include "halvex/view.h"
#include "views/cel_impl.h"
#include "views/cels_impl.h"
#include "views/loop_impl.h"
#include "views/view_codec.h"
#include "views/view_errors.h"

namespace halvex {
namespace {

// Keeps a loop's cels in order and numbers them by position. The public AGICels calls forward to
// Impl, where Add and Remove renumber the cels from the changed position on and then mark the view
// dirty through parent_. The two loops of a mirrored pair share one list, so its orientation
// depends on who asks: AGILoop::Impl::Cels() sets mirrored_, and Item copies it to the cel it
// returns.
const char *const kCelsSource = source::Cels;
constexpr size_t kMaxCels = 255;

} // namespace

// Uses CelList() because Cels() would overwrite the mirror flag of a shared list. For a mirrored
// pair the result is the lower of the two positions.
std::string AGICels::Impl::LoopName() const {
    if (auto loops = parent_ ? parent_->Loops() : nullptr)
        for (const auto &loop : loops->NewEnum())
            if (&ImplOf(*ImplOf(*loop).CelList()) == this)
                return std::to_string(loop->Index());
    return "?";
}

std::shared_ptr<AGICel> AGICels::Impl::Item(uint8_t Index) {
    if (Index >= cels_.size())
        RaisePlain(err::plain::SubscriptOutOfRange, kCelsSource);
    const auto &cel = cels_[Index];
    // The flag is set at each access, since the same cel object serves both loops of a pair; a cel
    // held from an earlier call follows the latest access.
    ImplOf(*cel).SetMirrored(mirrored_);
    return cel;
}

std::shared_ptr<AGICel> AGICels::Impl::Add(uint8_t &Pos, uint8_t CelWidth, uint8_t CelHeight,
                                           AGIColors TransColor, std::vector<uint8_t> Pixels) {
    if (cels_.size() >= kMaxCels)
        RaiseLib(err::TooManyCels, kCelsSource, LoopName());
    try {
        auto cel = std::make_shared<AGICel>();
        ImplOf(*cel).SetParent(parent_);
        // The size is set before the transparent colour, so every pixel starts black.
        ImplOf(*cel).Shape(UsableCelSize(CelWidth, kMaxCelWidth),
                           UsableCelSize(CelHeight, kMaxCelHeight), UsableCelColour(TransColor),
                           std::move(Pixels));
        // A position past the end appends, and the caller's variable gets the real one: Pos 9 in a
        // list of 3 becomes 3.
        if (Pos > cels_.size())
            Pos = static_cast<uint8_t>(cels_.size());
        cels_.insert(cels_.begin() + Pos, cel);
        for (size_t i = Pos; i < cels_.size(); ++i)
            ImplOf(*cels_[i]).SetIndex(static_cast<uint8_t>(i));
        MarkDirty(parent_);
        return cel;
    } catch (...) {
        RaiseSaved(WrapError(err::CelsAddError, CurrentAsAGIError(kCelsSource)));
    }
}

void AGICels::Impl::Remove(int32_t Index) {
    // An empty list passes this test and fails the range check below instead.
    if (cels_.size() == 1)
        RaiseLib(err::DeleteLastCel, kCelsSource);
    if (Index < 0 || static_cast<size_t>(Index) >= cels_.size())
        throw AGIError(err::plain::SubscriptOutOfRange, kCelsSource, "subscript out of range");
    cels_.erase(cels_.begin() + Index);
    for (size_t i = static_cast<size_t>(Index); i < cels_.size(); ++i)
        ImplOf(*cels_[i]).SetIndex(static_cast<uint8_t>(i));
    MarkDirty(parent_);
}

AGICels::AGICels() : impl_(std::make_unique<Impl>()) {}

AGICels::~AGICels() = default;

// Copies the vector of pointers, so both lists then refer to the same cel objects.
AGICels::AGICels(const AGICels &Other) : impl_(std::make_unique<Impl>(*Other.impl_)) {}

AGICels &AGICels::operator=(const AGICels &Other) {
    *impl_ = *Other.impl_;
    return *this;
}

std::shared_ptr<AGICel> AGICels::Item(uint8_t Index) {
    return impl_->Item(Index);
}

int32_t AGICels::Count() const {
    return static_cast<int32_t>(impl_->cels_.size());
}

std::shared_ptr<AGICel> AGICels::Add(const uint8_t &Pos, uint8_t CelWidth, uint8_t CelHeight,
                                     AGIColors TransColor) {
    // The local variable takes the clamped position, which this overload does not report back.
    uint8_t pos = Pos;
    return Add(pos, CelWidth, CelHeight, TransColor);
}

std::shared_ptr<AGICel> AGICels::Add(uint8_t &Pos, uint8_t CelWidth, uint8_t CelHeight,
                                     AGIColors TransColor) {
    return impl_->Add(Pos, CelWidth, CelHeight, TransColor);
}

void AGICels::Remove(int32_t Index) {
    impl_->Remove(Index);
}

} // namespace halvex
