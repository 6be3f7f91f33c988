// Unpacking of nibble-packed version-3 pictures.

#include "storage/picture_unpack.h"

#include <algorithm>

#include "base/byte_reader.h"
#include "base/error_sources.h"
#include "base/errors.h"
#include "halvex/error_ids.h"

namespace halvex {

namespace {

constexpr size_t kMaxOutput = 65531;
constexpr uint8_t kSetVisualColour = 0xF0;
constexpr uint8_t kSetPriorityColour = 0xF2;

} // namespace

std::optional<std::vector<uint8_t>> UnpackPicture(std::span<const uint8_t> Packed) {
    std::vector<uint8_t> out;
    out.reserve(std::min(Packed.size() * 2, kMaxOutput));
    auto put = [&](uint8_t value) {
        if (out.size() >= kMaxOutput)
            return false;
        out.push_back(value);
        return true;
    };
    ByteReader in(Packed);
    bool offset = false; // a nibble of the previous byte is pending
    uint8_t pending = 0; // that nibble, in the high half
    while (const auto next = in.U8()) {
        uint8_t value = *next;
        if (offset) {
            value = static_cast<uint8_t>((*next >> 4) | pending);
            pending = static_cast<uint8_t>((*next & 0x0F) << 4);
        }
        if (!put(value))
            return std::nullopt;
        if (value != kSetVisualColour && value != kSetPriorityColour)
            continue;
        // The colour argument is one nibble: the pending one, which is always there (so a last
        // command that changes a colour keeps its argument), or the high half of the next byte.
        // An aligned command followed by two stored bytes or fewer keeps its argument whole:
        // that is how packed pictures store their end.
        if (offset) {
            if (!put(static_cast<uint8_t>(pending >> 4)))
                return std::nullopt;
            offset = false;
        } else if (in.Remaining() > 2) {
            const auto argument = in.U8();
            if (!argument || !put(static_cast<uint8_t>(*argument >> 4)))
                return std::nullopt;
            pending = static_cast<uint8_t>((*argument & 0x0F) << 4);
            offset = true;
        }
    }
    return out;
}

void DecompressPicture(std::vector<uint8_t> &Data) {
    auto unpacked = UnpackPicture(Data);
    if (!unpacked)
        RaiseLib(err::PictureDecompressError, source::DecompressPicture);
    Data = std::move(*unpacked);
}

} // namespace halvex
