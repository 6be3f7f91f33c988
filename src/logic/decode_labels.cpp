// The decoder's label pass, the block records and the writing of block ends and labels.
//
// The label pass walks the bytecode once to check the block structure, to decide which jumps are
// else branches and to collect the jump targets; the main pass repeats the same block and jump
// decisions through the same functions, so both passes always agree.

#include <algorithm>
#include <string>

#include "logic/decode_state.h"

namespace halvex {

namespace {

std::string Num(int64_t value) {
    return std::to_string(value);
}

} // namespace

int64_t LogicDecoder::EndLimit() const {
    return std::max(Size() - 2, msgStart_);
}

bool LogicDecoder::CloseFinishedBlocks() {
    while (depth_ > 0 && blocks_[depth_].EndPos <= Pos()) {
        const DecodeBlock &block = blocks_[depth_];
        if (block.EndPos != Pos())
            return Fail("Invalid goto position, or invalid if/then block length) at position " +
                        Num(block.EndPos - block.Length));
        --depth_;
    }
    return true;
}

// Opens the block whose length field has just been read. The label pass refuses what the error
// level does not allow; the main pass adds the warnings.
bool LogicDecoder::OpenBlock(int64_t length, bool mainPass) {
    const LogicErrorLevel level = Level();
    const bool warn = mainPass && level == leMedium;
    DecodeBlock block;
    block.IsIf = true;
    block.Length = length;
    if (length == 0) {
        if (level == leHigh && !mainPass)
            return Fail("Encountered command block of length 0 at position " + Num(Pos()));
        if (warn)
            AddWarning("this block contains no commands");
    }
    block.EndPos = Pos() + length;
    if (block.EndPos > EndLimit() && level != leHigh) {
        if (warn)
            AddWarning("block end past end of resource; adjusted to end of resource");
        block.EndPos = EndLimit();
    }
    const DecodeBlock &parent = blocks_[depth_];
    if (block.EndPos > parent.EndPos) {
        if (level == leHigh && !mainPass)
            return Fail("Block end outside of nested block (" + Num(block.EndPos) +
                        ") at position" + Num(Pos()));
        if (warn)
            AddWarning("Block end outside of nested block (" + Num(block.EndPos) +
                       ") at position " + Num(Pos()));
        // Its true end becomes a label; one past the code is placed at the end of the code.
        block.IsOutside = true;
        block.JumpPos = std::min(block.EndPos, msgStart_);
        block.EndPos = parent.EndPos;
        if (!mainPass)
            labels_.push_back(block.JumpPos);
    }
    blocks_[++depth_] = block;
    return true;
}

bool LogicDecoder::ElseRule(int64_t offset) {
    if (in_.ElseAsGoto || depth_ == 0)
        return false;
    DecodeBlock &block = blocks_[depth_];
    if (!block.IsIf || block.IsOutside || block.EndPos != Pos())
        return false;
    block.IsIf = false;
    if (Pos() + offset > blocks_[depth_ - 1].EndPos || offset < 0 || block.Length <= 3)
        return false;
    block.Length = offset;
    block.EndPos = Pos() + offset;
    return true;
}

// The target of a goto whose offset has just been read. A target past the code is placed at the
// end of the code, where its label is written after the last instruction.
bool LogicDecoder::GotoTarget(int64_t offset, bool mainPass, int64_t &target) {
    target = Pos() + offset;
    if (target > EndLimit()) {
        if (Level() == leHigh && !mainPass)
            return Fail("Goto destination past end of logic (" + Num(target) + ")" +
                        "at position " + Num(Pos()));
        if (mainPass && Level() == leMedium)
            AddWarning("Goto destination past end of logic at position " + Num(Pos()) +
                       " adjusted to end of logic");
    }
    target = std::min(target, msgStart_);
    return true;
}

bool LogicDecoder::SkipToEndIf() {
    const auto unhandled = [this](int64_t back = 0) {
        return Fail("Unhandled error while decoding logic at position " + Num(Pos() - back) +
                    "): ");
    };
    const int testMax = std::min<int>(in_.TestMax, 251);
    uint8_t b = 0;
    for (;;) {
        if (!Read8(b))
            return unhandled();
        if (b == 0xFC && !Read8(b))
            return unhandled();
        if (b == 0xFC && !Read8(b))
            return unhandled();
        if (b == 0xFD && !Read8(b))
            return unhandled();
        if (b <= testMax && Test(b)) {
            size_t argBytes = Test(b)->ArgCount;
            if (b == 14) {
                uint8_t words = 0;
                if (!Read8(words))
                    return unhandled();
                argBytes = 2u * words;
            }
            if (!reader_.Skip(argBytes))
                return unhandled();
            continue;
        }
        if (b != 0xFF)
            return Fail("Unknown test command (" + Num(b) + ") at position " + Num(Pos()));
        if (depth_ >= kMaxDecodeDepth)
            return Fail("Too many nested blocks (" + Num(depth_ + 1) + ") at position " +
                        Num(Pos()));
        uint16_t length = 0;
        if (!Read16(length))
            return unhandled();
        if (length >= 32768)
            return unhandled(2);
        return OpenBlock(length, false);
    }
}

bool LogicDecoder::FindLabels() {
    depth_ = 0;
    labels_.clear();
    const int actionMax = std::min<int>(in_.ActionMax, kLastActionCode);
    if (!reader_.Seek(2))
        return Fail("Invalid message section data");
    const auto pastEnd = [this] {
        return Fail("Unhandled error in FindLabels (9: Subscript out of range) at position " +
                    Num(Pos()));
    };
    while (Pos() < msgStart_) {
        if (BlockEndsHere() && !CloseFinishedBlocks())
            return false;
        uint8_t b = 0;
        if (!Read8(b))
            return pastEnd();
        if (b == 0xFF) {
            if (!SkipToEndIf())
                return false;
        } else if (b <= actionMax && Action(b)) {
            if (!reader_.Skip(Action(b)->ArgCount))
                return pastEnd();
        } else if (b == 0xFE) {
            uint16_t raw = 0;
            if (!Read16(raw))
                return pastEnd();
            const int64_t offset = raw > 32767 ? raw - 65536 : raw;
            int64_t target = 0;
            if (!ElseRule(offset)) {
                if (!GotoTarget(offset, false, target))
                    return false;
                labels_.push_back(target);
            }
        } else if (b <= kLastActionCode && Action(b)) {
            // An action that the game's interpreter version lacks: stepped over with its
            // arguments; the main pass writes it with a warning.
            if (!reader_.Skip(Action(b)->ArgCount))
                return pastEnd();
        } else {
            return Fail("Unknown action command (" + Num(b) + ") at position " + Num(Pos()));
        }
    }
    // Blocks still open must end exactly where the code ends.
    if (!CloseFinishedBlocks())
        return false;
    std::sort(labels_.begin(), labels_.end());
    labels_.erase(std::unique(labels_.begin(), labels_.end()), labels_.end());
    for (size_t d = 1; d < blocks_.size(); ++d)
        blocks_[d] = DecodeBlock{};
    return true;
}

int LogicDecoder::FindLabel(int64_t pos) const {
    const auto it = std::lower_bound(labels_.begin(), labels_.end(), pos);
    if (it == labels_.end() || *it != pos)
        return 0;
    return static_cast<int>(it - labels_.begin()) + 1;
}

void LogicDecoder::AddBlockEnds() {
    while (depth_ > 0 && blocks_[depth_].EndPos == Pos()) {
        const DecodeBlock &block = blocks_[depth_];
        if (block.IsOutside) {
            // Closed where its parent ends; a false condition goes on at its true end.
            out_.push_back(Line(depth_, "}"));
            out_.push_back(Line(depth_ - 1, "else\r\n") + Indent(depth_) + "{");
            if (const int k = FindLabel(block.JumpPos))
                out_.push_back(Indent(depth_) + "goto(Label" + Num(k) + ");");
        }
        out_.push_back(Line(depth_, "}"));
        --depth_;
    }
}

void LogicDecoder::WriteLabels() {
    // A label inside an instruction cannot be written; it is left out and the next ones stay.
    while (nextLabel_ < labels_.size() && labels_[nextLabel_] < Pos()) {
        AddWarning("Label" + Num(static_cast<int64_t>(nextLabel_) + 1) + " (position " +
                   Num(labels_[nextLabel_]) + ") is not at the start of a command");
        ++nextLabel_;
    }
    if (nextLabel_ < labels_.size() && labels_[nextLabel_] == Pos()) {
        out_.push_back("Label" + Num(static_cast<int64_t>(nextLabel_) + 1) + ":");
        ++nextLabel_;
    }
}

} // namespace halvex
