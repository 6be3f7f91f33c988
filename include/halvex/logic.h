#pragma once
// A logic resource (AGILogic) and the game's logic collection (AGILogics).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "halvex/export.h"
#include "halvex/resource.h"

namespace halvex {

class HALVEX_API AGILogic : public AGIResourceForwarder<AGILogic> {
public:
    AGILogic();
    ~AGILogic() override;
    AGILogic(const AGILogic &) = delete;
    AGILogic &operator=(const AGILogic &) = delete;

    // The logic's own resource, the same object for the logic's whole life.
    std::shared_ptr<AGIResource> Resource() const;

    // Logic 0 of a game is never a room.
    bool IsRoom() const;
    void IsRoom(bool NewValue);
    // Whether the source text last compiled is the current one.
    bool Compiled();
    // The CRC of the source text last compiled (0 for a logic outside a game).
    int32_t CompiledCRC() const;
    // Source text back to an empty logic; in a game also the bytes 01 00 00 00 02 00.
    void Clear() override;
    const std::string &Description() const;
    void Description(const std::string &NewDescription);
    // Writes the compiled bytes of a game logic to `ExportFile`. Through the resource interface,
    // Export(file) goes straight to the resource.
    void Export(const std::string &ExportFile) override;
    void Export(const std::string &ExportFile, bool ResetDirty);
    // Reads `ImportFile` as source text (`AsSource`) or as compiled bytes that are then decoded.
    void Import(const std::string &ImportFile, bool AsSource);
    const std::string &ID() const;
    void ID(const std::string &NewID);
    bool SourceDirty() const;
    std::string SourceFile() const;
    void SourceFile(const std::string &NewFile);
    // Makes this logic a copy of `CopyLogic` (ID, description, resource, bytes, source, flags).
    void SetLogic(AGILogic &CopyLogic);
    // The CRC-32 of the source text.
    int32_t CRC() const;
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

private:
    friend struct ImplAccess;
    struct Impl;
    std::unique_ptr<Impl> impl_;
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

private:
    friend struct ImplAccess;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace halvex
