// Fuzzes what loading a resource does to the bytes of a VOL record: the record header of either
// version, then LZW expansion (with the message scrambling of a logic) or picture unpacking.
// The first input byte chooses the version and the kind of record.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "base/scramble_key.h"
#include "halvex/error.h"
#include "storage/lzw.h"
#include "storage/picture_unpack.h"
#include "storage/vol_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size < 1)
        return 0;
    const bool v3 = (data[0] & 1) != 0;
    const bool logic = (data[0] & 2) != 0;
    const std::span<const uint8_t> record(data + 1, size - 1);
    const auto header = halvex::DecodeRecordHeader(record, v3);
    if (!header)
        return 0;
    const auto body = record.subspan(static_cast<size_t>(halvex::RecordHeaderSize(v3)));
    const auto stored = body.first(std::min<size_t>(body.size(), header->Stored));
    if (!v3)
        return 0;
    if (header->PackedPicture) {
        (void)halvex::UnpackPicture(stored);
        return 0;
    }
    auto expanded = halvex::ExpandLzw(stored, header->Expanded);
    if (expanded && logic) {
        try {
            halvex::ScrambleLogicMessages(*expanded, halvex::kScrambleKey);
        } catch (const halvex::AGIError &) {
        }
    }
    return 0;
}
