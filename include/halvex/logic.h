#pragma once
// A logic resource (AGILogic) and the game's logic collection (AGILogics).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "halvex/export.h"
#include "halvex/resource.h"

namespace halvex {

template <class Item> class ResourceCollection;

class HALVEX_API AGILogic : public AGIResourceForwarder<AGILogic> {
public:
    AGILogic();
    ~AGILogic() override;
    AGILogic(const AGILogic &) = delete;
    AGILogic &operator=(const AGILogic &) = delete;

    // The logic's own resource, the same object for the logic's whole life.
    std::shared_ptr<AGIResource> Resource() const { return res_; }

    // Back to the empty logic 01 00 00 00 02 00 and its source text.
    void Clear() override;
    const std::string &Description() const { return description_; }
    void Description(const std::string &NewDescription);
    const std::string &ID() const { return id_; }
    void ID(const std::string &NewID);
    bool IsDirty() const;
    bool IsRoom() const { return isRoom_; }
    void Load();
    void Unload();
    void Save(const std::string &SaveFile = {});
    // Makes this logic a copy of `CopyLogic` (ID, description, resource, bytes, source, flags).
    void SetLogic(AGILogic &CopyLogic);
    const std::string &SourceFile() const { return sourceFile_; }
    const std::string &SourceText() const { return sourceText_; }
    void SourceText(const std::string &NewText);
    bool SourceDirty() const { return sourceDirty_; }

    // Library-internal members.
    void InitInGame(LibKey, uint8_t ResNum, uint8_t VOL, int32_t Loc);
    void SetID(LibKey, const std::string &NewID);
    void SetDirty(LibKey, bool Dirty) { dirty_ = Dirty; }
    void SetPropsDirty(LibKey, bool PropsDirty) { propsDirty_ = PropsDirty; }
    void GetDirtyFlags(LibKey, bool &IsDirty, bool &PropsDirty) const;
    int32_t CRC(LibKey) const { return crc_; }
    int32_t CompiledCRC(LibKey) const { return compiledCRC_; }

private:
    std::shared_ptr<AGIResource> res_;
    std::string id_ = "NewLogic";
    std::string description_;
    std::string sourceFile_;
    std::string sourceText_;
    int32_t crc_ = 0;
    int32_t compiledCRC_ = -1;
    bool isRoom_ = false;
    bool dirty_ = false;
    bool propsDirty_ = false;
    bool sourceDirty_ = false;
};

class HALVEX_API AGILogics {
public:
    AGILogics();
    ~AGILogics();
    AGILogics(const AGILogics &) = delete;
    AGILogics &operator=(const AGILogics &) = delete;

    // The highest logic number; -1 when there is none.
    int16_t Max() const;
    bool Exists(uint8_t ResNum) const;
    std::shared_ptr<AGILogic> Add(uint8_t ResNum,
                                  const std::shared_ptr<AGILogic> &NewLogic = nullptr);
    std::shared_ptr<AGILogic> Item(uint8_t Index) const;
    std::shared_ptr<AGILogic> operator[](uint8_t Index) const { return Item(Index); }
    int32_t Count() const;
    void Remove(uint8_t Index);
    // A snapshot of the logics in the order they were added.
    std::vector<std::shared_ptr<AGILogic>> NewEnum() const;
    void Renumber(uint8_t OldLogic, uint8_t NewLogic);

    // Library-internal members.
    void LoadLogic(LibKey, uint8_t ResNum, uint8_t VOL, int32_t Loc);
    void Clear(LibKey);

private:
    std::unique_ptr<ResourceCollection<AGILogic>> items_;
};

} // namespace halvex
