// The rebuild's switch marker text decoder.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "storage/file_switch.h"

// Decodes the raw input as marker text and, when that succeeds, encodes the entries again.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const auto entries =
        halvex::DecodeSwitchMarker(std::string_view(reinterpret_cast<const char *>(data), size));
    // A rejected text has no entries to encode. The encoded text is dropped without being compared
    // with the input.
    if (entries)
        (void)halvex::EncodeSwitchMarker(*entries);
    return 0;
}
