#include "rebuild/rebuild_dir.h"

#include <algorithm>

namespace halvex {

namespace {

// Section order of the version-3 file; it differs from the order of the type numbers.
constexpr std::array<AGIResType, 4> kV3SectionOrder = {rtLogic, rtPicture, rtView, rtSound};

constexpr int kV3HeaderSize = 8;

} // namespace

RebuildDirData::RebuildDirData() {
    for (auto &section : entries_)
        section.fill(0xFF);
}

void RebuildDirData::Set(AGIResType type, uint8_t number, const RebuildDirEntry &entry) {
    std::copy(entry.begin(), entry.end(), entries_.at(type).begin() + 3 * number);
}

RebuildDirEntry RebuildDirData::Entry(AGIResType type, uint8_t number) const {
    const auto first = entries_.at(type).begin() + 3 * number;
    return {first[0], first[1], first[2]};
}

std::vector<uint8_t> RebuildDirData::V2File(AGIResType type, int count) const {
    const auto &section = entries_.at(type);
    return {section.begin(), section.begin() + 3 * std::clamp(count, 0, kDirEntriesPerType)};
}

std::vector<uint8_t> RebuildDirData::V3File(const std::array<int, 4> &counts) const {
    std::vector<uint8_t> file(kV3HeaderSize);
    for (size_t i = 0; i < kV3SectionOrder.size(); ++i) {
        const auto offset = static_cast<uint16_t>(file.size());
        file[2 * i] = static_cast<uint8_t>(offset & 0xFF);
        file[2 * i + 1] = static_cast<uint8_t>(offset >> 8);
        const auto section = V2File(kV3SectionOrder[i], counts.at(kV3SectionOrder[i]));
        file.insert(file.end(), section.begin(), section.end());
    }
    return file;
}

int DirEntriesToWrite(int max) {
    return std::clamp(max + 1, 1, kDirEntriesPerType);
}

} // namespace halvex
