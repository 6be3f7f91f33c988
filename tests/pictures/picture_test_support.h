#pragma once
// Helpers of the picture tests: drawing a stream with the engine, naming pixels, and the
// reference screens of the sample games.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "pictures/picture_engine.h"

namespace halvex::test {

// A stream drawn by the engine alone.
struct Drawn {
    PictureScreen Vis;
    PictureScreen Pri;
    PictureDrawing Result;
};
Drawn Draw(const std::vector<uint8_t> &bytes, int32_t endPos = -1, int32_t statusPos = -1);

using Pixel = std::pair<int, int>; // X, Y

// The pixels of `screen` that differ from `blank`, in index order.
std::vector<Pixel> Changed(const PictureScreen &screen, uint8_t blank);

// A reference screen file of a sample game, from screens/<game>/ of the games folder: 168 lines
// of 160 hex digits. Empty when absent.
std::optional<PictureScreen> ReadScreenFile(const std::string &game, const std::string &name);

} // namespace halvex::test
