// Fuzzes the property file of the older record layout: decoding its records and converting them
// into the game's property list.

#include <cstddef>
#include <cstdint>
#include <span>

#include "base/library_state.h"
#include "base/old_prop_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    auto &state = halvex::State();
    state.GameFile = "/nonexistent/FZ.mox";
    state.GamePropList.reset();
    halvex::ConvertOldPropRecords(halvex::DecodeOldPropRecords(std::span(data, size)));
    state.GamePropList.reset();
    return 0;
}
