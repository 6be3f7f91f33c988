// What the implementations of the four resource classes hold in common.

#include "storage/resource_identity.h"

#include <utility>

#include "base/impl_access.h"
#include "storage/resource_pattern.h"

namespace halvex {

ResourceIdentity::ResourceIdentity(std::string DefaultID)
    : res_(ImplAccess::Make<AGIResource>()), id_(std::move(DefaultID)) {}

void ResourceIdentity::Description(const std::string &NewDescription) {
    AssignDescription(*res_, description_, NewDescription);
}

// Changed properties count just inside a game, because that is where they have a property file to
// be written to.
bool ResourceIdentity::IsDirty() const {
    return dirty_ || (res_->InGame() && propsDirty_);
}

// Hands out both flags as they are, so a resource outside a game can report PropsDirty here while
// IsDirty returns false.
void ResourceIdentity::GetDirtyFlags(bool &IsDirty, bool &PropsDirty) const {
    IsDirty = dirty_;
    PropsDirty = propsDirty_;
}

} // namespace halvex
