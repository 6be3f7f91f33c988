#pragma once
// What an inventory list keeps behind its public class: its items, its file settings and state,
// and the members the library calls on it.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/impl_access.h"
#include "halvex/inventory.h"

namespace halvex {

struct ListFileState;

struct HALVEX_INTERNAL AGIInventoryObjects::Impl {
    explicit Impl(AGIInventoryObjects &Self);
    ~Impl();

    // The bodies of the public members of the same names.
    void AmigaOBJ(bool value);
    void NewObjects();
    std::string Description() const;
    void Description(const std::string &value);
    void Export(const std::string &ExportFile, int32_t FileType, bool ResetDirty);
    void ResFile(const std::string &value);
    int16_t Count() const;
    std::vector<std::shared_ptr<AGIInventoryItem>> NewEnum() const;
    std::shared_ptr<AGIInventoryItem> Item(int32_t Index) const;
    std::shared_ptr<AGIInventoryItem> Add(const std::string &NewItem, uint8_t Room);
    void Remove(int32_t Index);
    void Encrypted(bool value);
    bool Encrypted() const;
    uint8_t MaxScreenObjects() const;
    void MaxScreenObjects(uint8_t value);
    void Load(std::string &LoadFile);
    void Save(std::string &SaveFile, int32_t FileType);
    void SetObjects(const AGIInventoryObjects &NewObjects);
    void Unload();
    void Clear();

    // Makes the list the game's inventory: in-game flag set, Loaded = `loaded`, ResFile = the
    // game directory followed by "OBJECT".
    void InitForGame(bool loaded);
    bool InGame() const { return inGame_; }
    void InGame(bool value) { inGame_ = value; }
    void GetDirtyFlags(bool &Dirty) const { Dirty = dirty_; }

    void RequireLoaded() const;
    void EmptyContent();
    void ResetContent();
    std::shared_ptr<AGIInventoryItem> NewItem();
    void ReplaceItems(std::vector<std::shared_ptr<AGIInventoryItem>> items);
    std::shared_ptr<AGIInventoryItem> AddItem(const std::string &name, uint8_t room);
    void NameGivenUp(const AGIInventoryItem &item);
    void NameTaken(AGIInventoryItem &item);
    bool LoadObjectFile(const std::string &path);
    bool LoadObjectsText(const std::string &path);
    void CompileObjectFile(const std::string &path);
    void SaveObjectsText(const std::string &path);
    void SaveToFile(const std::string &path, int32_t FileType);
    void ConvertFromAmiga();
    std::string GameFilePath() const;
    ListFileState FileState();

    AGIInventoryObjects &self_; // the list's public object, which its items name as their parent
    std::vector<std::shared_ptr<AGIInventoryItem>> items_; // item n at position n
    uint8_t maxScreenObjects_ = 16;
    bool encrypted_ = false;
    bool amigaOBJ_ = false;
    std::string resFile_;
    std::string description_;
    bool inGame_ = false;
    bool dirty_ = false;
    bool loaded_ = false;
};

} // namespace halvex
