#pragma once
// Working state of one decode and the steps that share it. Positions are signed 64-bit so that
// jump targets before the data or past its end can be compared without wrapping.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/byte_reader.h"
#include "logic/decoder.h"

namespace halvex {

// Blocks open at one time, the whole bytecode (record 0) not counted.
inline constexpr int kMaxDecodeDepth = 64;
// Action codes above this are not instructions.
inline constexpr int kLastActionCode = 182;

struct DecodeBlock {
    bool IsIf = false;
    int64_t EndPos = 0;
    int64_t Length = 0;
    bool IsOutside = false;
    int64_t JumpPos = 0;
};

class LogicDecoder {
public:
    LogicDecoder(std::span<const std::uint8_t> data, const DecodeInputs &inputs);

    DecodeResult Run();

private:
    // Messages (decode_messages.cpp).
    bool ReadMessages();
    void DisplayMessages();
    void AddWarning(std::string text);
    void WriteWarnings(int depth);

    // Label pass and blocks (decode_labels.cpp).
    bool FindLabels();
    bool SkipToEndIf();
    bool CloseFinishedBlocks();
    bool OpenBlock(int64_t length, bool mainPass);
    bool ElseRule(int64_t offset);
    bool GotoTarget(int64_t offset, bool mainPass, int64_t &target);
    int FindLabel(int64_t pos) const;
    void AddBlockEnds();
    void WriteLabels();
    // Whether the innermost block ends at or before the reader's position, and whether a label
    // lies there or before it: the quick tests made before each instruction.
    bool BlockEndsHere() const { return depth_ > 0 && blocks_[depth_].EndPos <= Pos(); }
    bool LabelDue() const { return nextLabel_ < labels_.size() && labels_[nextLabel_] <= Pos(); }

    // Conditions (decode_conditions.cpp).
    bool DecodeIf();
    bool AddTest(uint8_t code, bool negated, std::string &line);
    bool AddSaid(std::string &line);
    bool AddSpecialIf(uint8_t code, bool negated, std::string &line);
    bool FailInIf(int number, const char *description);

    // Statements (decode_statements.cpp).
    bool MainPass();
    bool WriteAction(uint8_t code);
    bool AppendActionArg(std::string &line, uint8_t code, int index, ArgTypeEnum type, uint8_t arg);
    bool AddSpecialCmd(uint8_t code, std::string &line);
    bool WriteJump();
    void AppendWrapped(std::string &line, std::string_view quoted);
    template <class View> void Wrap(std::string &line, View text, size_t lineChars);

    // Arguments (decode_arguments.cpp).
    std::string ArgValue(uint8_t arg, ArgTypeEnum type, int var = -1);
    // Appends the text of ArgValue to `line`; false on failure.
    bool AppendArg(std::string &line, uint8_t arg, ArgTypeEnum type, int var = -1);
    // The quoted text or the marker of message `n`; empty on failure. Valid until the next call.
    std::string_view MessageArg(uint8_t n);
    std::string InventoryArg(uint8_t n);
    std::string ValueName(uint8_t n, int var) const;
    void NameResource(uint8_t code, int argIndex, uint8_t n, std::string &text);
    bool IsUsableResourceID(const std::string &id, uint8_t n) const;

    // Reads through the bounded reader; false at the end of the data.
    bool Read8(uint8_t &value);
    bool Read16(uint16_t &value);
    int64_t Pos() const { return static_cast<int64_t>(reader_.Pos()); }
    int64_t Size() const { return static_cast<int64_t>(reader_.Size()); }
    // The last position a block end or jump target may have before it is moved to the code end.
    int64_t EndLimit() const;
    bool Fail(std::string text);
    static std::string Indent(int depth) {
        return std::string(2 * static_cast<size_t>(depth), ' ');
    }
    // A new line of `depth` levels of indentation followed by `text`.
    static std::string Line(int depth, std::string_view text);
    // The same built in the line buffer, whose room stays from line to line: a line that grows
    // while its arguments are appended is copied out once, at its final size.
    std::string &LineBuffer(int depth, std::string_view text);
    LogicErrorLevel Level() const;
    const CommandStruct *Action(uint8_t code) const;
    const CommandStruct *Test(uint8_t code) const;

    ByteReader reader_;
    const DecodeInputs &in_;

    int64_t msgStart_ = 0;
    int depth_ = 0;
    std::array<DecodeBlock, kMaxDecodeDepth + 1> blocks_{};
    std::vector<int64_t> labels_;
    size_t nextLabel_ = 0;

    // The quoted texts of the messages, views into one buffer; empty for a message whose
    // pointer lies before the texts.
    std::string messageText_;
    std::vector<std::string_view> messages_;
    std::array<bool, 256> msgExists_{};
    std::array<bool, 256> msgUsed_{};
    std::array<bool, 256> msgAsMarker_{}; // written as its marker at least once
    std::string msgMarker_;

    std::string errorText_;
    std::vector<std::string> warnings_;
    size_t lineIndent_ = 0;
    std::string lineBuffer_;
    int64_t inlineBudget_ = 0;
    std::vector<std::string> out_;
};

} // namespace halvex
