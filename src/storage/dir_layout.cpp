// The byte layout of DIR files.

#include "storage/dir_layout.h"

#include "base/byte_reader.h"

namespace halvex {

namespace {

// Version-3 header slots in the order of the resource type numbers (logic, picture, sound, view).
constexpr int kSlotOfType[4] = {0, 1, 3, 2};
constexpr AGIResType kTypeOfSlot[4] = {rtLogic, rtPicture, rtView, rtSound};
// Version-2 DIR file names by resource type.
constexpr const char *kV2DirNames[4] = {"LOGDIR", "PICDIR", "SNDDIR", "VIEWDIR"};

} // namespace

DirEntryBytes EncodeDirEntry(uint8_t Volume, int32_t Loc) {
    return {static_cast<uint8_t>((Volume << 4) | ((Loc >> 16) & 0x0F)),
            static_cast<uint8_t>((Loc >> 8) & 0xFF), static_cast<uint8_t>(Loc & 0xFF)};
}

std::optional<DirEntry> DecodeDirEntry(uint8_t B0, uint8_t B1, uint8_t B2) {
    if (B0 == 0xFF)
        return std::nullopt;
    return DirEntry{static_cast<uint8_t>(B0 >> 4), ((B0 & 0x0F) << 16) | (B1 << 8) | B2};
}

int V3HeaderSlot(AGIResType Type) {
    return Type <= rtView ? kSlotOfType[Type] : -1;
}

AGIResType V3SlotType(int Slot) {
    return Slot >= 0 && Slot < 4 ? kTypeOfSlot[Slot] : rtNone;
}

std::optional<uint16_t> V3HeaderOffset(std::span<const uint8_t> File, int Slot) {
    ByteReader header(File);
    if (Slot < 0 || !header.Seek(static_cast<size_t>(Slot) * 2))
        return std::nullopt;
    return header.U16LE();
}

DirSection V3DirSection(std::span<const uint8_t> File, AGIResType Type) {
    const int slot = V3HeaderSlot(Type);
    // A header too short to hold an offset gives 0 for it, which no valid section starts at.
    const int32_t start = V3HeaderOffset(File, slot).value_or(0);
    const int32_t end =
        slot == 3 ? static_cast<int32_t>(File.size()) : V3HeaderOffset(File, slot + 1).value_or(0);
    return {start, end};
}

std::string V2DirFileName(AGIResType Type) {
    return Type <= rtView ? std::string(kV2DirNames[Type]) : std::string();
}

std::string V3DirFileName(const std::string &GameID) {
    return GameID + "DIR";
}

std::vector<uint8_t> EmptyV2DirFile() {
    return std::vector<uint8_t>(MaxDirEntries * DirEntrySize, 0xFF);
}

std::vector<uint8_t> EmptyV3DirFile() {
    constexpr int32_t section = MaxDirEntries * DirEntrySize;
    std::vector<uint8_t> file(V3DirHeaderSize + 4 * section, 0xFF);
    for (int slot = 0; slot < 4; ++slot) {
        int32_t offset = V3DirHeaderSize + slot * section;
        file[static_cast<size_t>(slot) * 2] = static_cast<uint8_t>(offset & 0xFF);
        file[static_cast<size_t>(slot) * 2 + 1] = static_cast<uint8_t>(offset >> 8);
    }
    return file;
}

} // namespace halvex
