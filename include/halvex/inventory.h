#pragma once
// The inventory: the game's numbered list of inventory items, each with a name and a starting
// room. Stored in the interpreter's OBJECT layout (plain or scrambled, DOS or Amiga records) or in
// the library's inventory text form (".ago").

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "halvex/export.h"
#include "halvex/resource.h"

namespace halvex {

// One item of an inventory list; only the list creates items.
class HALVEX_API AGIInventoryItem {
public:
    ~AGIInventoryItem();
    AGIInventoryItem(const AGIInventoryItem &) = delete;
    AGIInventoryItem &operator=(const AGIInventoryItem &) = delete;

    // An empty name is stored as "?", the name of an unused item number. Marks the list dirty.
    void ItemName(const std::string &value);
    const std::string &ItemName() const;
    // Marks the list dirty, also when the value is unchanged.
    void Room(uint8_t value);
    uint8_t Room() const;
    // False when another item of the list has the same name, letter case ignored.
    bool Unique() const;

private:
    friend struct ImplAccess;
    AGIInventoryItem();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

class HALVEX_API AGIInventoryObjects {
public:
    AGIInventoryObjects();
    ~AGIInventoryObjects();
    AGIInventoryObjects(const AGIInventoryObjects &) = delete;
    AGIInventoryObjects &operator=(const AGIInventoryObjects &) = delete;

    bool AmigaOBJ() const;
    // Switching off the Amiga layout converts the game's OBJECT file to the DOS layout (after
    // keeping a copy as "OBJECT.amg"); switching it on does nothing.
    void AmigaOBJ(bool value);
    void NewObjects();
    std::string Description() const;
    void Description(const std::string &value);
    // `FileType` 0 writes the OBJECT layout, 1 the text form; any other type does nothing at all.
    void Export(const std::string &ExportFile, int32_t FileType, bool ResetDirty = true);
    bool Loaded() const;
    const std::string &ResFile() const;
    void ResFile(const std::string &value);
    int16_t Count() const;
    void IsDirty(bool value);
    bool IsDirty() const;
    // The items in number order.
    std::vector<std::shared_ptr<AGIInventoryItem>> NewEnum() const;
    std::shared_ptr<AGIInventoryItem> Item(int32_t Index) const;
    std::shared_ptr<AGIInventoryItem> Add(const std::string &NewItem, uint8_t Room);
    // The last item of two or more is taken out; any other becomes "?" in room 0.
    void Remove(int32_t Index);
    void Encrypted(bool value);
    bool Encrypted() const;
    uint8_t MaxScreenObjects() const;
    void MaxScreenObjects(uint8_t value);
    // In a game `LoadFile` receives the path of the game's OBJECT.
    void Load(std::string &LoadFile);
    void Load(const std::string &LoadFile = "");
    // `SaveFile` receives ResFile when it is empty and the list is not in a game.
    void Save(std::string &SaveFile, int32_t FileType = 0);
    void Save(const std::string &SaveFile = "", int32_t FileType = 0);
    void SetObjects(const AGIInventoryObjects &NewObjects);
    void Unload();
    void Clear();

private:
    friend struct ImplAccess;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace halvex
