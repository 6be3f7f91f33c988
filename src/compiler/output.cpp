// Appending bytecode and filling in words already written.

#include "base/errors.h"
#include "compiler/logic_compiler.h"

namespace halvex {

void LogicCompiler::RaiseTooBig() {
    RaiseLib(err::ResourceTooBig, "HALVEX.agiResource");
}

void LogicCompiler::WriteBytes(std::span<const uint8_t> Values) {
    // As many single writes: the first one to reach the limit raises.
    if (!Values.empty() && data_.size() + Values.size() >= kMaxLogicSize)
        RaiseTooBig();
    data_.insert(data_.end(), Values.begin(), Values.end());
}

void LogicCompiler::WriteWordAt(uint16_t Value, size_t Pos) {
    data_[Pos] = static_cast<uint8_t>(Value & 0xFF);
    data_[Pos + 1] = static_cast<uint8_t>(Value >> 8);
}

} // namespace halvex
