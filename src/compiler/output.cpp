// Appending bytecode and filling in words already written.

#include "base/errors.h"
#include "compiler/logic_compiler.h"

namespace halvex {

namespace {
// A logic this long or longer cannot be stored: its header word and offsets are 16-bit.
constexpr size_t kMaxLogicSize = 65530;
} // namespace

void LogicCompiler::WriteByte(uint8_t Value) {
    if (data_.size() + 1 >= kMaxLogicSize)
        RaiseLib(err::ResourceTooBig, "HALVEX.agiResource");
    data_.push_back(Value);
}

void LogicCompiler::WriteBytes(std::span<const uint8_t> Values) {
    // As many single writes: the first one to reach the limit raises.
    if (!Values.empty() && data_.size() + Values.size() >= kMaxLogicSize)
        RaiseLib(err::ResourceTooBig, "HALVEX.agiResource");
    data_.insert(data_.end(), Values.begin(), Values.end());
}

void LogicCompiler::WriteWord(uint16_t Value) {
    WriteByte(static_cast<uint8_t>(Value & 0xFF));
    WriteByte(static_cast<uint8_t>(Value >> 8));
}

void LogicCompiler::WriteWordAt(uint16_t Value, size_t Pos) {
    data_[Pos] = static_cast<uint8_t>(Value & 0xFF);
    data_[Pos + 1] = static_cast<uint8_t>(Value >> 8);
}

} // namespace halvex
