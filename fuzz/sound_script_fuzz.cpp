// Fuzzes the sound script reader, and the writer over what it reads.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "sounds/sound_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size) {
    const std::string_view text(reinterpret_cast<const char *>(Data), Size);
    if (auto sound = halvex::ReadSoundScript(text, halvex::ScriptSound{}))
        (void)halvex::WriteSoundScript(*sound);
    return 0;
}
