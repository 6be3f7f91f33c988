// Fuzzes the word list text reader, and writing back what it accepted.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "halvex/error.h"
#include "words/word_list_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const auto text = halvex::DecodeWordListText(std::vector<uint8_t>(data, data + size));
    if (!text)
        return 0;
    try {
        (void)halvex::EncodeWordListText(text->Lines, text->Description.value_or(""), "fuzz");
    } catch (const halvex::AGIError &) {
    }
    return 0;
}
