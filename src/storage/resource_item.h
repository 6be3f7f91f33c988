#pragma once
// The library-internal members that code shared by the resource classes (the collections, the
// game's DIR loaders) calls on a resource object. A class keeps them either behind its
// implementation pointer or as public members that take a LibKey.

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

// Binds the object to a DIR entry of the game and reads its properties.
template <class Item>
void InitItemInGame(Item &Resource, uint8_t ResNum, uint8_t VOL, int32_t Loc) {
    if constexpr (requires { Resource.InitInGame(InternalKey(), ResNum, VOL, Loc); })
        Resource.InitInGame(InternalKey(), ResNum, VOL, Loc);
    else
        ImplOf(Resource).InitInGame(ResNum, VOL, Loc);
}

} // namespace halvex
