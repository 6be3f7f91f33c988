#pragma once
// A large version-2 game made from the demoquest sample game: its logics, pictures, sounds and
// views repeated until every type has the requested number of resources, spread over several VOL
// files. Written with the standard library only, so that a stand-alone tool can make the same
// game for whole-process measurements.

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace halvex::bench {

namespace scale_detail {

inline std::vector<uint8_t> ReadAll(const std::filesystem::path &file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteAll(const std::filesystem::path &file, const std::vector<uint8_t> &bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char *>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// The data of every resource that a version-2 DIR file names in `vol` (volume 0 only).
inline std::vector<std::vector<uint8_t>> Records(const std::vector<uint8_t> &dir,
                                                 const std::vector<uint8_t> &vol) {
    std::vector<std::vector<uint8_t>> records;
    for (size_t i = 0; i + 3 <= dir.size(); i += 3) {
        if (dir[i] == 0xFF || (dir[i] >> 4) != 0)
            continue;
        const size_t loc = (size_t(dir[i] & 0x0F) << 16) | (size_t(dir[i + 1]) << 8) | dir[i + 2];
        if (loc + 5 > vol.size() || vol[loc] != 0x12 || vol[loc + 1] != 0x34)
            continue;
        const size_t length = vol[loc + 3] | (size_t(vol[loc + 4]) << 8);
        if (loc + 5 + length > vol.size())
            continue;
        records.emplace_back(vol.begin() + static_cast<std::ptrdiff_t>(loc + 5),
                             vol.begin() + static_cast<std::ptrdiff_t>(loc + 5 + length));
    }
    return records;
}

} // namespace scale_detail

// Makes the game in `target` (created, emptied first) from the demoquest folder `source`, with
// `perType` resources (1 to 256) of each type. Returns false when the sample game is missing.
inline bool MakeScaleGame(const std::filesystem::path &source, const std::filesystem::path &target,
                          int perType) {
    namespace fs = std::filesystem;
    using namespace scale_detail;
    constexpr size_t kVolLimit = 1000000;
    const std::array<const char *, 4> dirNames = {"LOGDIR", "PICDIR", "SNDDIR", "VIEWDIR"};
    if (!fs::is_regular_file(source / "VOL.0"))
        return false;
    const std::vector<uint8_t> vol0 = ReadAll(source / "VOL.0");
    fs::remove_all(target);
    fs::create_directories(target);
    std::vector<std::vector<uint8_t>> vols(1);
    std::array<std::vector<uint8_t>, 4> dirs;
    for (size_t type = 0; type < dirNames.size(); ++type) {
        const auto records = Records(ReadAll(source / dirNames[type]), vol0);
        if (records.empty())
            return false;
        for (int n = 0; n < perType; ++n) {
            // Every record of the sample an equal share of the times, whatever `perType`, so
            // that games of different sizes hold the same mix.
            const auto &data =
                records[static_cast<size_t>(n) * records.size() / static_cast<size_t>(perType)];
            if (vols.back().size() + data.size() + 5 > kVolLimit)
                vols.emplace_back();
            auto &vol = vols.back();
            const size_t volume = vols.size() - 1;
            const size_t loc = vol.size();
            dirs[type].push_back(static_cast<uint8_t>((volume << 4) | (loc >> 16)));
            dirs[type].push_back(static_cast<uint8_t>(loc >> 8));
            dirs[type].push_back(static_cast<uint8_t>(loc));
            vol.insert(vol.end(),
                       {0x12, 0x34, static_cast<uint8_t>(volume), static_cast<uint8_t>(data.size()),
                        static_cast<uint8_t>(data.size() >> 8)});
            vol.insert(vol.end(), data.begin(), data.end());
        }
    }
    for (size_t type = 0; type < dirNames.size(); ++type)
        WriteAll(target / dirNames[type], dirs[type]);
    for (size_t v = 0; v < vols.size(); ++v)
        WriteAll(target / ("VOL." + std::to_string(v)), vols[v]);
    for (const char *file : {"WORDS.TOK", "OBJECT"})
        fs::copy_file(source / file, target / file);
    fs::permissions(target / "WORDS.TOK", fs::perms::owner_write, fs::perm_options::add);
    fs::permissions(target / "OBJECT", fs::perms::owner_write, fs::perm_options::add);
    return true;
}

} // namespace halvex::bench
