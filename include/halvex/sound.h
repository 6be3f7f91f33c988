#pragma once
// A sound resource (AGISound) and the game's sound collection (AGISounds).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "halvex/export.h"
#include "halvex/resource.h"

namespace halvex {

template <class Item> class ResourceCollection;

class HALVEX_API AGISound : public AGIResourceForwarder<AGISound> {
public:
    AGISound();
    ~AGISound() override;
    AGISound(const AGISound &) = delete;
    AGISound &operator=(const AGISound &) = delete;

    // The sound's own resource, the same object for the sound's whole life.
    std::shared_ptr<AGIResource> Resource() const { return res_; }

    void Clear() override;
    const std::string &Description() const { return description_; }
    void Description(const std::string &NewDescription);
    void Export(const std::string &ExportFile) override { Export(ExportFile, 1, true); }
    void Export(const std::string &ExportFile, int32_t FileFormat, bool ResetDirty = true);
    const std::string &ID() const { return id_; }
    void ID(const std::string &NewID);
    bool IsDirty() const;
    void Load();
    void Unload();
    void Save();
    // 1 PC/PCjr, 2 sampled, 3 MIDI; taken from the first word of the bytes when loaded.
    int32_t SndFormat() const { return sndFormat_; }
    // Makes this sound a copy of `CopySound` (ID, description, resource, bytes, flags).
    void SetSound(AGISound &CopySound);

    // Library-internal members.
    void InitInGame(LibKey, uint8_t ResNum, uint8_t VOL, int32_t Loc);
    void SetID(LibKey, const std::string &NewID) { id_ = NewID; }
    void SetDirty(LibKey, bool Dirty) { dirty_ = Dirty; }
    void SetPropsDirty(LibKey, bool PropsDirty) { propsDirty_ = PropsDirty; }
    void GetDirtyFlags(LibKey, bool &IsDirty, bool &TracksBuilt, bool &PropsDirty) const;

private:
    std::shared_ptr<AGIResource> res_;
    std::string id_ = "NewSound";
    std::string description_;
    int32_t sndFormat_ = 1;
    bool dirty_ = false;
    bool tracksBuilt_ = false;
    bool propsDirty_ = false;
};

class HALVEX_API AGISounds {
public:
    AGISounds();
    ~AGISounds();
    AGISounds(const AGISounds &) = delete;
    AGISounds &operator=(const AGISounds &) = delete;

    int16_t Max() const;
    bool Exists(uint8_t ResNum) const;
    std::shared_ptr<AGISound> Add(uint8_t ResNum,
                                  const std::shared_ptr<AGISound> &NewSound = nullptr);
    std::shared_ptr<AGISound> Item(uint8_t Index) const;
    std::shared_ptr<AGISound> operator[](uint8_t Index) const { return Item(Index); }
    int32_t Count() const;
    void Remove(uint8_t Index);
    // A snapshot of the sounds in the order they were added.
    std::vector<std::shared_ptr<AGISound>> NewEnum() const;
    void Renumber(uint8_t OldSound, uint8_t NewSound);

    // Library-internal members.
    void LoadSound(LibKey, uint8_t ResNum, uint8_t VOL, int32_t Loc);
    void Clear(LibKey);

private:
    std::unique_ptr<ResourceCollection<AGISound>> items_;
};

} // namespace halvex
