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

    // Logic 0 of a game is never a room.
    bool IsRoom() const;
    void IsRoom(bool NewValue);
    // Whether the source text last compiled is the current one.
    bool Compiled();
    // The CRC of the source text last compiled (0 for a logic outside a game).
    int32_t CompiledCRC() const;
    // Source text back to an empty logic; in a game also the bytes 01 00 00 00 02 00.
    void Clear() override;
    const std::string &Description() const { return description_; }
    void Description(const std::string &NewDescription);
    // Writes the compiled bytes of a game logic to `ExportFile`. Through the resource interface,
    // Export(file) goes straight to the resource.
    void Export(const std::string &ExportFile) override { res_->Export(ExportFile); }
    void Export(const std::string &ExportFile, bool ResetDirty);
    // Reads `ImportFile` as source text (`AsSource`) or as compiled bytes that are then decoded.
    void Import(const std::string &ImportFile, bool AsSource);
    const std::string &ID() const { return id_; }
    void ID(const std::string &NewID);
    bool SourceDirty() const { return sourceDirty_; }
    std::string SourceFile() const;
    void SourceFile(const std::string &NewFile);
    // Makes this logic a copy of `CopyLogic` (ID, description, resource, bytes, source, flags).
    void SetLogic(AGILogic &CopyLogic);
    // The CRC-32 of the source text.
    int32_t CRC() const { return crc_; }
    const std::string &SourceText() const;
    void SourceText(const std::string &NewText);
    // Writes the source text in code page 437 to `SaveFile` (a game logic: its source file).
    void SaveSource(const std::string &SaveFile = {}, bool Exporting = false);
    void Load();
    // Compiles the source text into the logic's bytes and saves them into the game. Defined with
    // the compiler.
    void Compile();
    void Save(const std::string &SaveFile = {});
    bool IsDirty() const;
    void Unload();

    // Library-internal members.
    void SetCompiledCRC(LibKey, int32_t NewCRC) { compiledCRC_ = NewCRC; }
    void SetCRC(LibKey, int32_t NewCRC) { crc_ = NewCRC; }
    // Writes ID, Description, CRC32, CompCRC32 and IsRoom to the property list.
    void SaveProps(LibKey);
    void GetDirtyFlags(LibKey, bool &IsDirty, bool &PropsDirty) const;
    void InitInGame(LibKey, uint8_t ResNum, uint8_t VOL, int32_t Loc);
    // Reads the source file, or decodes the bytes when there is none or with `Force`.
    void LoadSource(LibKey, bool Force);
    void SetID(LibKey, const std::string &NewID);
    void SetDirty(LibKey, bool Dirty) { dirty_ = Dirty; }
    void SetPropsDirty(LibKey, bool PropsDirty) { propsDirty_ = PropsDirty; }
    // The stored compiled CRC, whether or not the logic is in a game.
    int32_t StoredCompiledCRC(LibKey) const { return compiledCRC_; }

private:
    void LoadSourceText(bool Force);
    void WriteSourceFile(const std::string &Target) const;
    // Writes the source text to `Target` and, unless exporting, records it as saved.
    void StoreSource(const std::string &Target, bool Exporting);
    bool IsGameLogic0() const;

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
    // Marks every logic as not compiled, so that a host compiles them all again.
    void MarkAllAsDirty();
    // `ArgIn` in its plain form (a define, reserved name or resource ID becomes its marker or
    // number) with the compiler's rules, converted in place; the result is that text in lower
    // case. Defined with the compiler, whose argument conversion it uses.
    std::string ConvertArg(std::string &ArgIn, ArgTypeEnum ArgType, bool VarOrNum = false);
    std::string ConvertArg(const std::string &ArgIn, ArgTypeEnum ArgType, bool VarOrNum = false);

    // Library-internal members.
    void LoadLogic(LibKey, uint8_t ResNum, uint8_t VOL, int32_t Loc);
    void Clear(LibKey);

private:
    std::unique_ptr<ResourceCollection<AGILogic>> items_;
};

} // namespace halvex
