// Unpacking of nibble-packed version-3 pictures.

#include "storage/picture_unpack.h"

#include "base/errors.h"

namespace halvex {

namespace {

constexpr size_t kMaxOutput = 65531;
constexpr uint8_t kSetVisualColour = 0xF0;
constexpr uint8_t kSetPriorityColour = 0xF2;

} // namespace

void DecompressPicture(std::vector<uint8_t> &Data) {
    std::vector<uint8_t> out;
    out.reserve(Data.size() * 2);
    auto put = [&](uint8_t value) {
        if (out.size() >= kMaxOutput)
            RaiseLib(504, "DecompressPicture");
        out.push_back(value);
    };
    bool offset = false; // a nibble of the previous byte is pending
    uint8_t pending = 0; // that nibble, in the high half
    size_t pos = 0;
    while (pos < Data.size()) {
        uint8_t b = Data[pos++];
        uint8_t value = b;
        if (offset) {
            value = static_cast<uint8_t>((b >> 4) | pending);
            pending = static_cast<uint8_t>((b & 0x0F) << 4);
        }
        put(value);
        if (value != kSetVisualColour && value != kSetPriorityColour)
            continue;
        // The colour argument is one nibble: the pending one, which is always there (so a last
        // command that changes a colour keeps its argument), or the high half of the next byte.
        // An aligned command followed by two stored bytes or fewer keeps its argument whole:
        // that is how packed pictures store their end.
        if (offset) {
            put(static_cast<uint8_t>(pending >> 4));
            offset = false;
        } else if (pos + 2 < Data.size()) {
            b = Data[pos++];
            put(static_cast<uint8_t>(b >> 4));
            pending = static_cast<uint8_t>((b & 0x0F) << 4);
            offset = true;
        }
    }
    Data = std::move(out);
}

} // namespace halvex
