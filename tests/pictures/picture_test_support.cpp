// Helpers of the picture tests.

#include "pictures/picture_test_support.h"

#include <filesystem>
#include <fstream>

#include "support/test_support.h"

namespace halvex::test {

// Runs the drawing engine without a picture object and turns its screens into forms that tests can
// compare: whole screens, lists of changed pixels, or reference screens read from text files.
Drawn Draw(const std::vector<uint8_t> &bytes, int32_t endPos, int32_t statusPos) {
    Drawn d;
    d.Result = DrawPictureStream(bytes, endPos, statusPos, d.Vis, d.Pri);
    return d;
}

std::vector<Pixel> Changed(const PictureScreen &screen, uint8_t blank) {
    std::vector<Pixel> pixels;
    // Screens are stored row by row, 160 bytes each, so index 161 becomes the pixel (1,1).
    for (int i = 0; i < kPictureScreenSize; ++i)
        if (screen[static_cast<size_t>(i)] != blank)
            pixels.emplace_back(i % kPictureWidth, i / kPictureWidth);
    return pixels;
}

std::optional<PictureScreen> ReadScreenFile(const std::string &game, const std::string &name) {
    const auto dir = GamesDir();
    if (dir.empty())
        return std::nullopt;
    std::ifstream in(dir / "screens" / game / name);
    if (!in)
        return std::nullopt;
    PictureScreen screen{};
    std::string line;
    for (int y = 0; y < kPictureHeight; ++y) {
        // A short file or a line of any other length voids the whole screen, so no half-filled
        // reference is returned. Lines after the last row are not read.
        if (!std::getline(in, line) || line.size() != static_cast<size_t>(kPictureWidth))
            return std::nullopt;
        for (int x = 0; x < kPictureWidth; ++x)
            screen[static_cast<size_t>(y * kPictureWidth + x)] = static_cast<uint8_t>(
                std::stoi(line.substr(static_cast<size_t>(x), 1), nullptr, 16));
    }
    return screen;
}

} // namespace halvex::test
