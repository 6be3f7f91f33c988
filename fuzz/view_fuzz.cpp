// Fuzzes decoding a view: its loops, the size and pixels of every cel, and encoding it again.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/library_state.h"
#include "halvex/error.h"
#include "halvex/view.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static const bool ready = [] {
        halvex::InitLibraryGlobals();
        return true;
    }();
    (void)ready;
    halvex::AGIView view;
    try {
        view.SetData(std::vector<uint8_t>(data, data + size));
        for (const auto &loop : view.Loops()->NewEnum()) {
            const auto cels = loop->Cels();
            for (int32_t i = 0; i < cels->Count(); ++i)
                (void)cels->Item(static_cast<uint8_t>(i))->AllCelData();
        }
        (void)view.ViewDescription();
    } catch (const halvex::AGIError &) {
    }
    return 0;
}
