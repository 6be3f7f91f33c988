// The game's logic collection.

#include <sstream>

#include "base/property_file.h"
#include "storage/resource_collection.h"
#include "halvex/logic.h"

namespace halvex {

template <> struct ResourceTraits<AGILogic> {
    static constexpr AGIResType Type = rtLogic;
    static constexpr int16_t EmptyMax = -1;
    static constexpr bool ClearUnloadsLoadedOnly = true;
    static void Copy(AGILogic &Target, AGILogic &Source) { Target.SetLogic(Source); }
    // The CRCs and the room flag follow the logic to its new section; logic 0 is never a room.
    static void WriteRenumberedKeys(AGILogic &Logic) {
        const std::string section = SectionName(rtLogic, Logic.Number());
        auto hex = [](int32_t value) {
            std::ostringstream text;
            text << "&H" << std::uppercase << std::hex << static_cast<uint32_t>(value);
            return text.str();
        };
        WriteGameSetting(section, "CRC32", hex(Logic.CRC(InternalKey())));
        WriteGameSetting(section, "CompCRC32", hex(Logic.CompiledCRC(InternalKey())));
        WriteGameSetting(section, "IsRoom",
                         Logic.Number() != 0 && Logic.IsRoom() ? "True" : "False");
    }
};

AGILogics::AGILogics() : items_(std::make_unique<ResourceCollection<AGILogic>>()) {}
AGILogics::~AGILogics() = default;

int16_t AGILogics::Max() const {
    return items_->Max();
}
bool AGILogics::Exists(uint8_t ResNum) const {
    return items_->Exists(ResNum);
}
std::shared_ptr<AGILogic> AGILogics::Add(uint8_t ResNum,
                                         const std::shared_ptr<AGILogic> &NewLogic) {
    return items_->Add(ResNum, NewLogic);
}
std::shared_ptr<AGILogic> AGILogics::Item(uint8_t Index) const {
    return items_->Item_(Index);
}
int32_t AGILogics::Count() const {
    return items_->Count();
}
void AGILogics::Remove(uint8_t Index) {
    items_->Remove(Index);
}
std::vector<std::shared_ptr<AGILogic>> AGILogics::NewEnum() const {
    return items_->NewEnum();
}
void AGILogics::Renumber(uint8_t OldLogic, uint8_t NewLogic) {
    items_->Renumber(OldLogic, NewLogic);
}
void AGILogics::LoadLogic(LibKey, uint8_t ResNum, uint8_t VOL, int32_t Loc) {
    items_->Load(ResNum, VOL, Loc);
}
void AGILogics::Clear(LibKey) {
    items_->Clear();
}

} // namespace halvex
