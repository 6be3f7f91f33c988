#pragma once
// The byte buffer of one resource (AGIResource), the resource interface that it and every resource
// class present, the Change listener, and the mixin through which a resource class forwards the
// interface to its own AGIResource.

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "halvex/export.h"
#include "halvex/types.h"

namespace halvex {

// The largest resource a buffer holds.
inline constexpr int32_t MaxResourceSize = 65530;

// A value given to InsertData: a byte array, or a whole number 0-255 given as a number or a text.
using ResourceValue = std::variant<std::vector<uint8_t>, int64_t, double, std::string>;

// Receives the Change event of an AGIResource: raised after every change of its bytes.
class HALVEX_API AGIResourceChangeListener {
public:
    virtual ~AGIResourceChangeListener() = default;
    virtual void Change() = 0;
};

// The resource interface: the public members of AGIResource. Every resource class presents it
// (by forwarding to its own AGIResource) and adds Clear.
class HALVEX_API AGIResourceInterface {
public:
    virtual ~AGIResourceInterface() = default;

    virtual bool InGame() const = 0;
    virtual void InsertData(const ResourceValue &NewData, int32_t InsertPos = -1) = 0;
    virtual void NewResource(bool Reset = false) = 0;
    virtual uint8_t Number() const = 0;
    virtual void RemoveData(int32_t RemovePos, int32_t RemoveCount = 1) = 0;
    virtual AGIResType ResType() const = 0;
    virtual int32_t SizeInVol() = 0;
    virtual int32_t Volume() const = 0;
    virtual std::string ResFile() const = 0;
    virtual bool Loaded() const = 0;
    virtual int32_t Loc() const = 0;
    virtual void SetData(const std::vector<uint8_t> &NewData) = 0;
    virtual std::vector<uint8_t> AllData() const = 0;
    virtual void Export(const std::string &ExportFile) = 0;
    virtual int32_t GetPos() const = 0;
    virtual uint8_t ReadByte(int32_t Pos = MaxResourceSize + 1) = 0;
    virtual int32_t ReadWord(int32_t Pos = -1, bool MSLS = false) = 0;
    virtual void SetPos(int32_t Pos) = 0;
    virtual bool EORes() const = 0;
    virtual void Data(int32_t Pos, uint8_t NewValue) = 0;
    virtual uint8_t Data(int32_t Pos) const = 0;
    virtual int32_t Size() = 0;
};

// One resource's bytes with its number, type, place in the VOL files (or file of its own), loaded
// and in-game state and a read/write cursor. Created by the library only.
class HALVEX_API AGIResource final : public AGIResourceInterface {
public:
    ~AGIResource() override;
    AGIResource(const AGIResource &Source);
    AGIResource &operator=(const AGIResource &Source);

    bool InGame() const override;
    void InsertData(const ResourceValue &NewData, int32_t InsertPos = -1) override;
    void NewResource(bool Reset = false) override;
    uint8_t Number() const override;
    void RemoveData(int32_t RemovePos, int32_t RemoveCount = 1) override;
    AGIResType ResType() const override;
    int32_t SizeInVol() override;
    int32_t Volume() const override;
    std::string ResFile() const override;
    bool Loaded() const override;
    int32_t Loc() const override;
    void SetData(const std::vector<uint8_t> &NewData) override;
    std::vector<uint8_t> AllData() const override;
    void Export(const std::string &ExportFile) override;
    int32_t GetPos() const override;
    uint8_t ReadByte(int32_t Pos = MaxResourceSize + 1) override;
    int32_t ReadWord(int32_t Pos = -1, bool MSLS = false) override;
    void SetPos(int32_t Pos) override;
    bool EORes() const override;
    void Data(int32_t Pos, uint8_t NewValue) override;
    uint8_t Data(int32_t Pos) const override;
    int32_t Size() override;

    // Change listeners are held weakly; a listener that is gone is skipped.
    void AddChangeListener(const std::shared_ptr<AGIResourceChangeListener> &Listener);
    void RemoveChangeListener(const std::shared_ptr<AGIResourceChangeListener> &Listener);

private:
    friend struct ImplAccess;
    AGIResource();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Forwards every member of the resource interface to Derived::Resource(). A resource class
// derives from it, overrides the members it handles itself, and implements Clear.
template <class Derived> class AGIResourceForwarder : public AGIResourceInterface {
public:
    bool InGame() const override { return Res().InGame(); }
    void InsertData(const ResourceValue &NewData, int32_t InsertPos = -1) override {
        Res().InsertData(NewData, InsertPos);
    }
    void NewResource(bool Reset = false) override { Res().NewResource(Reset); }
    uint8_t Number() const override { return Res().Number(); }
    void RemoveData(int32_t RemovePos, int32_t RemoveCount = 1) override {
        Res().RemoveData(RemovePos, RemoveCount);
    }
    AGIResType ResType() const override { return Res().ResType(); }
    int32_t SizeInVol() override { return Res().SizeInVol(); }
    int32_t Volume() const override { return Res().Volume(); }
    std::string ResFile() const override { return Res().ResFile(); }
    bool Loaded() const override { return Res().Loaded(); }
    int32_t Loc() const override { return Res().Loc(); }
    void SetData(const std::vector<uint8_t> &NewData) override { Res().SetData(NewData); }
    std::vector<uint8_t> AllData() const override { return Res().AllData(); }
    void Export(const std::string &ExportFile) override { Res().Export(ExportFile); }
    int32_t GetPos() const override { return Res().GetPos(); }
    uint8_t ReadByte(int32_t Pos = MaxResourceSize + 1) override { return Res().ReadByte(Pos); }
    int32_t ReadWord(int32_t Pos = -1, bool MSLS = false) override {
        return Res().ReadWord(Pos, MSLS);
    }
    void SetPos(int32_t Pos) override { Res().SetPos(Pos); }
    bool EORes() const override { return Res().EORes(); }
    void Data(int32_t Pos, uint8_t NewValue) override { Res().Data(Pos, NewValue); }
    uint8_t Data(int32_t Pos) const override { return Res().Data(Pos); }
    int32_t Size() override { return Res().Size(); }

    // Every resource class clears itself (its own default bytes and state).
    virtual void Clear() = 0;

private:
    AGIResource &Res() const { return *static_cast<const Derived &>(*this).Resource(); }
};

} // namespace halvex
