// AGICels: the ordered cel list of a loop.

#include "base/error_sources.h"
#include "base/errors.h"
#include "halvex/view.h"
#include "storage/resource_internal.h"
#include "views/view_errors.h"
#include "views/view_link.h"

namespace halvex {
namespace {

const char *const kCelsSource = source::Cels;
constexpr size_t kMaxCels = 255;

// The position of the first loop of the view that holds `cels`, for message 552.
std::string LoopNameOf(const AGICels *cels, const std::shared_ptr<ViewLink> &parent) {
    if (auto loops = parent ? parent->Loops() : nullptr)
        for (const auto &loop : loops->NewEnum())
            if (loop->CelList(InternalKey()).get() == cels)
                return std::to_string(loop->Index());
    return "?";
}

} // namespace

std::shared_ptr<AGICel> AGICels::Item(uint8_t Index) {
    if (Index >= cels_.size())
        RaisePlain(err::plain::SubscriptOutOfRange, kCelsSource);
    const auto &cel = cels_[Index];
    cel->SetMirrored(InternalKey(), mirrored_);
    return cel;
}

std::shared_ptr<AGICel> AGICels::Add(const uint8_t &Pos, uint8_t CelWidth, uint8_t CelHeight,
                                     AGIColors TransColor) {
    uint8_t pos = Pos;
    return Add(pos, CelWidth, CelHeight, TransColor);
}

std::shared_ptr<AGICel> AGICels::Add(uint8_t &Pos, uint8_t CelWidth, uint8_t CelHeight,
                                     AGIColors TransColor) {
    if (cels_.size() >= kMaxCels)
        RaiseLib(err::TooManyCels, kCelsSource, LoopNameOf(this, parent_));
    try {
        auto cel = std::make_shared<AGICel>();
        cel->SetParent(InternalKey(), parent_);
        IgnoreErrors([&] { cel->Width(CelWidth); });
        IgnoreErrors([&] { cel->Height(CelHeight); });
        IgnoreErrors([&] { cel->TransColor(TransColor); });
        if (Pos > cels_.size())
            Pos = static_cast<uint8_t>(cels_.size());
        cels_.insert(cels_.begin() + Pos, cel);
        for (size_t i = Pos; i < cels_.size(); ++i)
            cels_[i]->SetIndex(InternalKey(), static_cast<uint8_t>(i));
        MarkDirty(parent_);
        return cel;
    } catch (...) {
        RaiseSaved(WrapError(err::CelsAddError, CurrentAsAGIError(kCelsSource)));
    }
}

void AGICels::Remove(int32_t Index) {
    if (cels_.size() == 1)
        RaiseLib(err::DeleteLastCel, kCelsSource);
    if (Index < 0 || static_cast<size_t>(Index) >= cels_.size())
        throw AGIError(err::plain::SubscriptOutOfRange, kCelsSource, "subscript out of range");
    cels_.erase(cels_.begin() + Index);
    for (size_t i = static_cast<size_t>(Index); i < cels_.size(); ++i)
        cels_[i]->SetIndex(InternalKey(), static_cast<uint8_t>(i));
    MarkDirty(parent_);
}

void AGICels::SetParent(LibKey, std::shared_ptr<ViewLink> Parent) {
    parent_ = std::move(Parent);
}

} // namespace halvex
