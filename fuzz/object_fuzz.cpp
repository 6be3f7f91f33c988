// Fuzzes the OBJECT reader (plain, scrambled and Amiga layouts), and writing back what it accepted.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "halvex/error.h"
#include "words/object_file_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const auto content = halvex::DecodeObjectFile(std::vector<uint8_t>(data, data + size));
    if (!content)
        return 0;
    try {
        (void)halvex::DecodeObjectFile(halvex::EncodeObjectFile(*content, "fuzz"));
    } catch (const halvex::AGIError &) {
    }
    return 0;
}
