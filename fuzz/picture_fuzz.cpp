// Fuzzes the picture drawing engine: the whole stream, then step drawing and pen capture at
// positions taken from the input's first bytes.

#include <cstddef>
#include <cstdint>
#include <span>

#include "pictures/picture_engine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static halvex::PictureScreen vis;
    static halvex::PictureScreen pri;
    const std::span<const uint8_t> bytes(data, size);
    (void)halvex::DrawPictureStream(bytes, -1, -1, vis, pri);
    if (size >= 2) {
        const int32_t endPos = static_cast<int32_t>(data[0] * size / 256);
        const int32_t statusPos = static_cast<int32_t>(data[1] * size / 256) - 1;
        (void)halvex::DrawPictureStream(bytes, endPos, statusPos, vis, pri);
    }
    return 0;
}
