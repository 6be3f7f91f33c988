// AGIViews: the game's view collection on the shared resource collection.

#include "halvex/view.h"
#include "storage/resource_collection.h"
#include "views/view_impl.h"
#include "views/views_impl.h"

namespace halvex {

// This specialization has to stand before the constructor below, the first place here that
// instantiates the collection. Copy goes through SetView, so Target stays the same object and only
// takes over content.
template <> struct ResourceTraits<AGIView> {
    static constexpr AGIResType Type = rtView;
    static constexpr int16_t EmptyMax = 0;
    static constexpr bool ClearUnloadsLoadedOnly = false;
    static void Copy(AGIView &Target, AGIView &Source) { Target.SetView(Source); }
    // A view's stored size is not carried over to its new number.
    static void WriteRenumberedKeys(AGIView &) {}
};

// The collection lives exactly as long as the Impl, so the forwarding methods use items_ without a
// null check.
AGIViews::Impl::Impl() : items_(std::make_unique<ResourceCollection<AGIView>>()) {}

// Defined here because views_impl.h only declares ResourceCollection, and unique_ptr needs the
// complete type to delete it.
AGIViews::Impl::~Impl() = default;

void AGIViews::Impl::LoadView(uint8_t ResNum, uint8_t VOL, int32_t Loc) {
    items_->Load(ResNum, VOL, Loc);
}

void AGIViews::Impl::Clear() {
    items_->Clear();
}

AGIViews::AGIViews() : impl_(std::make_unique<Impl>()) {}

// Needs the complete Impl for the same reason, so it cannot be defaulted where Impl is only
// declared.
AGIViews::~AGIViews() = default;

int16_t AGIViews::Max() const {
    return impl_->items_->Max();
}

bool AGIViews::Exists(uint8_t ResNum) const {
    return impl_->items_->Exists(ResNum);
}

std::shared_ptr<AGIView> AGIViews::Add(uint8_t ResNum, const std::shared_ptr<AGIView> &NewView) {
    return impl_->items_->Add(ResNum, NewView);
}

std::shared_ptr<AGIView> AGIViews::Item(uint8_t Index) const {
    return impl_->items_->Item_(Index);
}

int32_t AGIViews::Count() const {
    return impl_->items_->Count();
}

void AGIViews::Remove(uint8_t Index) {
    impl_->items_->Remove(Index);
}

std::vector<std::shared_ptr<AGIView>> AGIViews::NewEnum() const {
    return impl_->items_->NewEnum();
}

void AGIViews::Renumber(uint8_t OldView, uint8_t NewView) {
    impl_->items_->Renumber(OldView, NewView);
}

} // namespace halvex
