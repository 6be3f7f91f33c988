#pragma once
// The implementation behind AGIResource: its fields and the members library code uses to place,
// load, save and fill a resource's buffer.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/impl_access.h"
#include "halvex/resource.h"

namespace halvex {

struct HALVEX_INTERNAL AGIResource::Impl {
    explicit Impl(AGIResource &Owner) : owner_(&Owner) {}

    // The bodies of the public members.
    void InsertData(const ResourceValue &NewData, int32_t InsertPos);
    void NewResource(bool Reset);
    void RemoveData(int32_t RemovePos, int32_t RemoveCount);
    int32_t SizeInVol();
    void SetData(const std::vector<uint8_t> &NewData);
    std::vector<uint8_t> AllData() const;
    void Export(const std::string &ExportFile);
    int32_t GetPos() const;
    uint8_t ReadByte(int32_t Pos);
    int32_t ReadWord(int32_t Pos, bool MSLS);
    void SetPos(int32_t Pos);
    bool EORes() const;
    void Data(int32_t Pos, uint8_t NewValue);
    uint8_t Data(int32_t Pos) const;
    int32_t Size();
    void AddChangeListener(const std::shared_ptr<AGIResourceChangeListener> &Listener);
    void RemoveChangeListener(const std::shared_ptr<AGIResourceChangeListener> &Listener);

    void Clear();
    void InGame(bool Value) { inGame_ = Value; }
    void InitInGame(uint8_t ResNum, int32_t VOL, int32_t Loc);
    void Number(uint8_t Value) { number_ = Value; }
    void ResFile(std::string Value) { resFile_ = std::move(Value); }
    void Save(const std::string &SaveFile = {});
    void CopyFrom(AGIResource &Source);
    void ResType(AGIResType Value) { resType_ = Value; }
    void Size(int32_t Value) { size_ = Value; }
    void SizeInVol(int32_t Value) { sizeInVol_ = Value; }
    void Volume(int32_t Value) { volume_ = Value; }
    void Loc(int32_t Value) { loc_ = Value; }
    void Unload();
    void SetResourceData(const std::vector<uint8_t> &NewData);
    void Import(const std::string &ImportFile);
    void Load();
    void WriteWord(int32_t Value, int32_t Pos = -1, bool MSLS = false);
    void WriteByte(uint8_t Value, int32_t Pos = -1);
    // The owning resource object's handler of Change, called before the listeners; empty to drop.
    void OwnerChangeHandler(std::function<void()> Handler);

    void RequireLoaded() const;
    // The number of bytes that both Size and the array hold.
    int32_t Limit() const;
    void RaiseChange();
    void ResizeData(int32_t NewSize);

    // The public object this implements (the resource that Save writes to the VOL files).
    AGIResource *owner_;
    uint8_t number_ = 0;
    AGIResType resType_ = rtLogic;
    std::string resFile_;
    int32_t volume_ = -1;
    int32_t loc_ = -1;
    bool loaded_ = false;
    bool inGame_ = false;
    int32_t size_ = 1;
    int32_t sizeInVol_ = -1;
    std::vector<uint8_t> data_ = std::vector<uint8_t>(1, 0);
    bool eoRes_ = false;
    int32_t pos_ = 0;
    std::function<void()> ownerHandler_;
    std::vector<std::weak_ptr<AGIResourceChangeListener>> listeners_;
};

} // namespace halvex
