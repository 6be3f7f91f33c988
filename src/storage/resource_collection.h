#pragma once
// The members that the four resource collections share, over a collection of resource objects
// by number. A collection's class supplies ResourceTraits<Item>:
//   static constexpr AGIResType Type;
//   static constexpr int16_t EmptyMax;           // Max of an empty collection
//   static constexpr bool ClearUnloadsLoadedOnly;
//   static void Copy(Item& Target, Item& Source); // SetView, SetPicture, ...
//   static void WriteRenumberedKeys(Item&);       // the class's further keys after Renumber
// and optionally static constexpr bool NumberFromCopiedID (a copy's taken ID becomes "ID_1").

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/errors.h"
#include "base/impl_access.h"
#include "storage/collection_files.h"
#include "storage/held_vol_files.h"
#include "storage/numbered_collection.h"
#include "storage/resource_impl.h"
#include "storage/resource_pattern.h"

namespace halvex {

template <class Item> struct ResourceTraits;

// Assigns `Wanted` through the class's ID setter; while it is refused as a duplicate (623), tries
// `Base` followed by "_1", "_2", ... (the base cut so that the whole stays within 64 characters).
template <class Item>
void AssignIDOrNumbered(Item &Resource, const std::string &Wanted, const std::string &Base) {
    std::string id = Wanted;
    for (int32_t k = 1;; ++k) {
        try {
            Resource.ID(id);
            return;
        } catch (const AGIError &e) {
            if (e.Number() != LibErrorNumber(err::DuplicateResourceID))
                throw;
        }
        std::string suffix = "_" + std::to_string(k);
        id = CutChars(Base, MaxIDLength - suffix.size()) + suffix;
    }
}

template <class Item> class ResourceCollection {
    using Traits = ResourceTraits<Item>;

public:
    int16_t Max() const {
        const int32_t highest = items_.Highest();
        return highest < 0 ? Traits::EmptyMax : static_cast<int16_t>(highest);
    }

    bool Exists(uint8_t ResNum) const { return items_.Contains(ResNum); }

    std::shared_ptr<Item> Add(uint8_t ResNum, const std::shared_ptr<Item> &Source) {
        if (Exists(ResNum))
            RaiseLib(err::ResourceIndexInUse, CollectionSource());
        std::shared_ptr<Item> item;
        try {
            item = std::make_shared<Item>();
            std::string wanted = Section(ResNum);
            if (Source) {
                Traits::Copy(*item, *Source);
                wanted = Source->ID();
            }
            ImplOf(*item->Resource()).InitInGame(ResNum, -1, -1);
            items_.Add(ResNum, item);
            ImplOf(*item).SetID("");
            // A taken ID is numbered from the default ID, or from the copied ID itself where the
            // class says so (Traits::NumberFromCopiedID).
            std::string base = Section(ResNum);
            if constexpr (requires { Traits::NumberFromCopiedID; })
                if (Source && Traits::NumberFromCopiedID)
                    base = wanted;
            AssignIDOrNumbered(*item, wanted, base);
            ImplOf(*item).SetDirty(true);
            ImplOf(*item).SetPropsDirty(true);
            item->Save();
            return item;
        } catch (...) {
            AGIError failure = CurrentAsAGIError(CollectionSource());
            if (item && items_.Find(ResNum) == item) {
                items_.Remove(ResNum);
                IgnoreErrors([&] { DeleteResourceSection(Traits::Type, ResNum); });
            }
            RaiseWrapped(TypeNames(Traits::Type).AddError, failure);
        }
    }

    std::shared_ptr<Item> Item_(uint8_t Index) const {
        auto item = items_.Find(Index);
        if (!item)
            RaiseLib(err::InvalidResourceNumber, CollectionSource());
        return item;
    }

    int32_t Count() const { return items_.Count(); }

    void Remove(uint8_t Index) {
        std::shared_ptr<Item> item;
        try {
            item = Item_(Index);
            item->Unload();
            items_.Remove(Index);
            UpdateResourceDirEntry(*item->Resource(), true);
        } catch (...) {
            // A DIR entry that could not be emptied still names the resource: it stays in the
            // collection, so that its VOL space is not given to another resource.
            PutBack(item, Index);
            RaiseLib(err::InvalidResourceNumber, CollectionSource());
        }
        IgnoreErrors([&] { DeleteResourceSection(Traits::Type, Index); });
    }

    std::vector<std::shared_ptr<Item>> NewEnum() const { return items_.Snapshot(); }

    void Renumber(uint8_t OldNumber, uint8_t NewNumber) {
        if (OldNumber == NewNumber)
            return;
        if (Exists(NewNumber))
            RaiseLib(err::RenumberInUse, CollectionSource());
        std::shared_ptr<Item> item;
        bool oldEntryEmptied = false;
        try {
            item = Item_(OldNumber);
            auto res = item->Resource();
            DeleteResourceSection(Traits::Type, OldNumber);
            items_.Remove(OldNumber);
            UpdateResourceDirEntry(*res, true);
            oldEntryEmptied = true;
            // The number changes first, so that the ID setter writes into the new section.
            ImplOf(*res).Number(NewNumber);
            if (item->ID() == Section(OldNumber))
                AssignIDOrNumbered(*item, Section(NewNumber), Section(NewNumber));
            items_.Add(NewNumber, item);
            UpdateResourceDirEntry(*res, false);
            WriteResourceSection(Traits::Type, NewNumber, item->ID(), item->Description());
            Traits::WriteRenumberedKeys(*item);
            ImplOf(*item).SetPropsDirty(false);
        } catch (...) {
            AGIError failure = CurrentAsAGIError(CollectionSource());
            // Taken out while its old DIR entry still names it: it goes back under its old
            // number with its properties.
            if (!oldEntryEmptied && PutBack(item, OldNumber))
                IgnoreErrors([&] {
                    WriteResourceSection(Traits::Type, OldNumber, item->ID(), item->Description());
                    Traits::WriteRenumberedKeys(*item);
                });
            RaiseWrapped(err::RenumberError, failure);
        }
    }

    // Adds the resource named by a DIR entry. Load errors (502, 505, 506, 507, 511, 606) pass
    // unchanged; other failures are wrapped in the collection's load error.
    void Load(uint8_t ResNum, uint8_t VOL, int32_t Loc) {
        if (Exists(ResNum))
            RaiseLib(err::ResourceIndexInUse, CollectionSource());
        try {
            auto item = std::make_shared<Item>();
            ImplOf(*item->Resource()).Unload();
            ImplOf(*item).InitInGame(ResNum, VOL, Loc);
            items_.Add(ResNum, item);
        } catch (...) {
            AGIError failure = CurrentAsAGIError(CollectionSource());
            static constexpr int passed[] = {
                err::FileAccessError,   err::InvalidResourceLocation, err::InvalidResourceDataAt,
                err::ResourceReadError, err::ResourceAlreadyLoaded,   err::LoadFileNotFound};
            for (int id : passed)
                if (failure.Number() == LibErrorNumber(id))
                    throw failure;
            RaiseWrapped(TypeNames(Traits::Type).LoadError, failure);
        }
    }

    // Unloads and removes every item, from the last to the first. The VOL files held open for
    // loading are let go: the game they belong to closes.
    void Clear() {
        auto items = items_.Snapshot();
        for (auto it = items.rbegin(); it != items.rend(); ++it) {
            if (!Traits::ClearUnloadsLoadedOnly || (*it)->Loaded())
                (*it)->Unload();
            items_.Remove((*it)->Number());
        }
        items_.Clear();
        ReleaseHeldVolFiles();
    }

private:
    // Puts an item that a failed Remove or Renumber took out back under `Number`; false when it
    // is still in the collection.
    bool PutBack(const std::shared_ptr<Item> &Taken, uint8_t Number) {
        if (!Taken || items_.Contains(Number))
            return false;
        return items_.Add(Number, Taken);
    }

    static std::string Section(uint8_t Number) { return SectionName(Traits::Type, Number); }
    static std::string CollectionSource() { return TypeNames(Traits::Type).CollectionSource; }

    NumberedCollection<Item> items_;
};

} // namespace halvex
