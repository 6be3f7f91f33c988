// The shared defaults of the compile inputs.

#include "compiler/compile_inputs.h"

namespace halvex {

std::shared_ptr<const ReservedDefineGroups> NoReservedDefines() {
    static const auto none = std::make_shared<const ReservedDefineGroups>();
    return none;
}

} // namespace halvex
