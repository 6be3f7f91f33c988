#pragma once
// The default media device: plays each opened file through an external player program started
// without a shell, and reports a player's end as the notice of its "play ... notify".

#include <memory>

#include "platform/media.h"

namespace halvex::platform {

std::unique_ptr<MediaDevice> MakePlayerDevice();

} // namespace halvex::platform
