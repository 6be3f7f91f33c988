#pragma once
// What a logic keeps behind its public class: besides the resource, identity and dirty flags of
// every resource item, its source text and its CRCs, and the members the library calls on it.

#include <cstdint>
#include <memory>
#include <string>

#include "base/impl_access.h"
#include "halvex/logic.h"
#include "storage/resource_identity.h"

namespace halvex {

struct HALVEX_INTERNAL AGILogic::Impl : ResourceIdentity {
    Impl();
    ~Impl();

    // The bodies of the public members of the same names.
    bool IsRoom() const;
    void IsRoom(bool NewValue);
    bool Compiled();
    int32_t CompiledCRC() const;
    void Clear();
    void Export(const std::string &ExportFile, bool ResetDirty);
    void Import(const std::string &ImportFile, bool AsSource);
    void ID(const std::string &NewID);
    std::string SourceFile() const;
    void SourceFile(const std::string &NewFile);
    void SetLogic(AGILogic &CopyLogic);
    const std::string &SourceText() const;
    void SourceText(const std::string &NewText);
    void SaveSource(const std::string &SaveFile = {}, bool Exporting = false);
    void Load();
    void Save(const std::string &SaveFile);
    // In a game, changed bytes or properties; outside one, a changed source text.
    bool IsDirty() const;
    void Unload();

    void SetCompiledCRC(int32_t NewCRC) { compiledCRC_ = NewCRC; }
    void SetCRC(int32_t NewCRC) { crc_ = NewCRC; }
    // Writes ID, Description, CRC32, CompCRC32 and IsRoom to the property list.
    void SaveProps();
    void InitInGame(uint8_t ResNum, uint8_t VOL, int32_t Loc);
    // Reads the source file, or decodes the bytes when there is none or with `Force`.
    void LoadSource(bool Force);
    // Stores the ID and, in a game, points the source file at it.
    void SetID(const std::string &NewID);
    // The stored compiled CRC, whether or not the logic is in a game.
    int32_t StoredCompiledCRC() const { return compiledCRC_; }

    void LoadSourceText(bool Force);
    void WriteSourceFile(const std::string &Target) const;
    // Writes the source text to `Target` and, unless exporting, records it as saved.
    void StoreSource(const std::string &Target, bool Exporting);
    bool IsGameLogic0() const;

    std::string sourceFile_;
    std::string sourceText_;
    int32_t crc_ = 0;
    int32_t compiledCRC_ = -1;
    bool isRoom_ = false;
    bool sourceDirty_ = false;
};

} // namespace halvex
