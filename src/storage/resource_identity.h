#pragma once
// What the implementations of the four resource classes hold in common: the resource the item is
// built on, its ID and description, and whether its bytes or its properties changed since they
// were last saved; with the members that read and set these the same way for every type.

#include <memory>
#include <string>

#include "halvex/resource.h"

namespace halvex {

struct ResourceIdentity {
    // A new resource without bytes, named `DefaultID`.
    explicit ResourceIdentity(std::string DefaultID);

    // The Description setter (AssignDescription's rule).
    void Description(const std::string &NewDescription);
    // Changed bytes, or changed properties of a game resource.
    bool IsDirty() const;
    void GetDirtyFlags(bool &IsDirty, bool &PropsDirty) const;
    void SetID(const std::string &NewID) { id_ = NewID; }
    void SetDirty(bool Dirty) { dirty_ = Dirty; }
    void SetPropsDirty(bool PropsDirty) { propsDirty_ = PropsDirty; }

    std::shared_ptr<AGIResource> res_;
    std::string id_;
    std::string description_;
    bool dirty_ = false;
    bool propsDirty_ = false;
};

} // namespace halvex
