#pragma once
// The library-internal members that code shared by the resource classes (their collections, the
// DIR reader's loaders) calls on any of them. A class that keeps these members in its
// implementation is reached through ImplOf; a class whose members still take a library key is
// reached with the key.

#include <cstdint>
#include <string>

#include "base/impl_access.h"
#include "storage/resource_internal.h"

namespace halvex {

template <class Item> void SetItemID(Item &Resource, const std::string &NewID) {
    if constexpr (requires { Resource.SetID(InternalKey(), NewID); })
        Resource.SetID(InternalKey(), NewID);
    else
        ImplOf(Resource).SetID(NewID);
}

template <class Item> void SetItemDirty(Item &Resource, bool Dirty) {
    if constexpr (requires { Resource.SetDirty(InternalKey(), Dirty); })
        Resource.SetDirty(InternalKey(), Dirty);
    else
        ImplOf(Resource).SetDirty(Dirty);
}

template <class Item> void SetItemPropsDirty(Item &Resource, bool PropsDirty) {
    if constexpr (requires { Resource.SetPropsDirty(InternalKey(), PropsDirty); })
        Resource.SetPropsDirty(InternalKey(), PropsDirty);
    else
        ImplOf(Resource).SetPropsDirty(PropsDirty);
}

template <class Item>
void InitItemInGame(Item &Resource, uint8_t ResNum, uint8_t VOL, int32_t Loc) {
    if constexpr (requires { Resource.InitInGame(InternalKey(), ResNum, VOL, Loc); })
        Resource.InitInGame(InternalKey(), ResNum, VOL, Loc);
    else
        ImplOf(Resource).InitInGame(ResNum, VOL, Loc);
}

} // namespace halvex
