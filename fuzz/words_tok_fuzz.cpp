// Fuzzes the WORDS.TOK reader, and writing back and reading again what it accepted.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "halvex/error.h"
#include "words/words_tok_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const auto words = halvex::DecodeWordsTok(std::vector<uint8_t>(data, data + size));
    if (!words)
        return 0;
    try {
        halvex::CheckWordsTokWords(*words, "fuzz");
        (void)halvex::DecodeWordsTok(halvex::EncodeWordsTok(*words, "fuzz"));
    } catch (const halvex::AGIError &) {
    }
    return 0;
}
