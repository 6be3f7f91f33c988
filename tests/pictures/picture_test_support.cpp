// Helpers of the picture tests.

#include "pictures/picture_test_support.h"

#include <filesystem>
#include <fstream>

#include "support/test_support.h"

namespace halvex::test {

Drawn Draw(const std::vector<uint8_t> &bytes, int32_t endPos, int32_t statusPos) {
    Drawn d;
    d.Result = DrawPictureStream(bytes, endPos, statusPos, d.Vis, d.Pri);
    return d;
}

std::vector<Pixel> Changed(const PictureScreen &screen, uint8_t blank) {
    std::vector<Pixel> pixels;
    for (int i = 0; i < kPictureScreenSize; ++i)
        if (screen[static_cast<size_t>(i)] != blank)
            pixels.emplace_back(i % kPictureWidth, i / kPictureWidth);
    return pixels;
}

std::optional<PictureScreen> ReadScreenFile(const std::string &game, const std::string &name) {
    const auto dir = GamesDir();
    if (dir.empty())
        return std::nullopt;
    std::ifstream in(dir / game / "screens" / name);
    if (!in)
        return std::nullopt;
    PictureScreen screen{};
    std::string line;
    for (int y = 0; y < kPictureHeight; ++y) {
        if (!std::getline(in, line) || line.size() != static_cast<size_t>(kPictureWidth))
            return std::nullopt;
        for (int x = 0; x < kPictureWidth; ++x)
            screen[static_cast<size_t>(y * kPictureWidth + x)] = static_cast<uint8_t>(
                std::stoi(line.substr(static_cast<size_t>(x), 1), nullptr, 16));
    }
    return screen;
}

std::vector<std::pair<int, std::vector<uint8_t>>> SamplePictures(const std::string &game) {
    std::vector<std::pair<int, std::vector<uint8_t>>> pictures;
    const auto dir = GamesDir().empty() ? std::filesystem::path() : GamesDir() / game;
    if (dir.empty() || !std::filesystem::exists(dir / "PICDIR"))
        return pictures;
    const auto entries = ReadFileBytes(dir / "PICDIR");
    for (size_t i = 0; i + 2 < entries.size(); i += 3) {
        if (entries[i] == 0xFF)
            continue;
        const int vol = entries[i] >> 4;
        const size_t loc =
            static_cast<size_t>((entries[i] & 0x0F) << 16 | entries[i + 1] << 8 | entries[i + 2]);
        const auto volBytes = ReadFileBytes(dir / ("VOL." + std::to_string(vol)));
        if (loc + 5 > volBytes.size() || volBytes[loc] != 0x12 || volBytes[loc + 1] != 0x34)
            continue;
        const size_t length = volBytes[loc + 3] | volBytes[loc + 4] << 8;
        if (loc + 5 + length > volBytes.size())
            continue;
        pictures.emplace_back(
            static_cast<int>(i / 3),
            std::vector<uint8_t>(volBytes.begin() + static_cast<long>(loc) + 5,
                                 volBytes.begin() + static_cast<long>(loc + 5 + length)));
    }
    return pictures;
}

} // namespace halvex::test
