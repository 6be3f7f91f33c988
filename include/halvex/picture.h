#pragma once
// A picture resource (AGIPicture) and the game's picture collection (AGIPictures).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "halvex/resource.h"

namespace halvex {

template <class Item> class ResourceCollection;

class AGIPicture : public AGIResourceForwarder<AGIPicture> {
public:
    AGIPicture();
    ~AGIPicture() override;
    AGIPicture(const AGIPicture &) = delete;
    AGIPicture &operator=(const AGIPicture &) = delete;

    // The picture's own resource, the same object for the picture's whole life.
    std::shared_ptr<AGIResource> Resource() const { return res_; }

    void Clear() override;
    const std::string &Description() const { return description_; }
    void Description(const std::string &NewDescription);
    void Export(const std::string &ExportFile) override { Export(ExportFile, true); }
    void Export(const std::string &ExportFile, bool ResetDirty);
    const std::string &ID() const { return id_; }
    void ID(const std::string &NewID);
    bool IsDirty() const;
    void Load();
    void Unload();
    void Save();
    // Makes this picture a copy of `CopyPicture` (ID, description, resource, bytes, flags).
    void SetPicture(AGIPicture &CopyPicture);

    // Library-internal members.
    void InitInGame(LibKey, uint8_t ResNum, uint8_t VOL, int32_t Loc);
    void SetID(LibKey, const std::string &NewID) { id_ = NewID; }
    void SetDirty(LibKey, bool Dirty) { dirty_ = Dirty; }
    void SetPropsDirty(LibKey, bool PropsDirty) { propsDirty_ = PropsDirty; }
    void GetDirtyFlags(LibKey, bool &IsDirty, bool &PropsDirty) const;

private:
    std::shared_ptr<AGIResource> res_;
    std::string id_ = "NewPicture";
    std::string description_;
    bool dirty_ = false;
    bool propsDirty_ = false;
};

class AGIPictures {
public:
    AGIPictures();
    ~AGIPictures();
    AGIPictures(const AGIPictures &) = delete;
    AGIPictures &operator=(const AGIPictures &) = delete;

    int16_t Max() const;
    bool Exists(uint8_t ResNum) const;
    std::shared_ptr<AGIPicture> Add(uint8_t ResNum,
                                    const std::shared_ptr<AGIPicture> &NewPicture = nullptr);
    std::shared_ptr<AGIPicture> Item(uint8_t Index) const;
    std::shared_ptr<AGIPicture> operator[](uint8_t Index) const { return Item(Index); }
    int32_t Count() const;
    void Remove(uint8_t Index);
    // A snapshot of the pictures in the order they were added.
    std::vector<std::shared_ptr<AGIPicture>> NewEnum() const;
    void Renumber(uint8_t OldPicture, uint8_t NewPicture);

    // Library-internal members.
    void LoadPicture(LibKey, uint8_t ResNum, uint8_t VOL, int32_t Loc);
    void Clear(LibKey);

private:
    std::unique_ptr<ResourceCollection<AGIPicture>> items_;
};

} // namespace halvex
