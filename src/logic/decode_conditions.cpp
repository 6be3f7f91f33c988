// The decoder's condition lists: one `if` line with its tests, OR groups and negations, the word
// lists of `said` and the operator form of the comparison tests.

#include <algorithm>
#include <string>

#include "halvex/error_ids.h"
#include "logic/decode_state.h"

namespace halvex {

namespace {

constexpr uint8_t kOrMarker = 0xFC;
constexpr uint8_t kNotMarker = 0xFD;
constexpr uint8_t kIfMarker = 0xFF;
constexpr uint8_t kSaid = 14;
constexpr uint8_t kUnknownTest19 = 19;
constexpr uint8_t kReturnFalse = 0;

struct ComparisonForm {
    const char *op;
    const char *negatedOp;
    bool numericRight;
};

// Tests 1 to 6: equaln, equalv, lessn, lessv, greatern, greaterv.
constexpr ComparisonForm kComparisons[7] = {
    {"", "", false},        {" == ", " != ", true}, {" == ", " != ", false}, {" < ", " >= ", true},
    {" < ", " >= ", false}, {" > ", " <= ", true},  {" > ", " <= ", false},
};

} // namespace

bool LogicDecoder::FailInIf(int number, const char *description) {
    return Fail("Unhandled error (" + std::to_string(number) + ": " + description + ")\r\r" +
                "at position " + std::to_string(Pos()) + " in DecodeIf");
}

bool LogicDecoder::DecodeIf() {
    const auto read = [this](uint8_t &b) {
        return Read8(b) || FailInIf(err::plain::SubscriptOutOfRange, "Subscript out of range");
    };
    std::string &line = LineBuffer(depth_, "if (");
    const auto nextLine = [&] {
        out_.push_back(line);
        LineBuffer(depth_, "    ");
    };
    const int testMax = std::min<int>(in_.TestMax, 251);
    bool first = true;
    bool inOr = false;
    for (;;) {
        bool negated = false;
        uint8_t b = 0;
        if (!read(b))
            return false;
        if (b == kOrMarker) {
            inOr = !inOr;
            if (inOr) {
                if (!first) {
                    line += " && ";
                    nextLine();
                    first = true;
                }
                line += "(";
            } else {
                line += ")";
            }
            if (!read(b))
                return false;
            if (b == kOrMarker && !inOr) {
                // One group closed and the next opens at once.
                line += " && ";
                nextLine();
                first = true;
                line += "(";
                inOr = true;
                if (!read(b))
                    return false;
            }
        }
        if (b == kNotMarker) {
            negated = true;
            if (!read(b))
                return false;
        }
        if (b <= testMax && Test(b)) {
            if (!first) {
                line += inOr ? " || " : " && ";
                nextLine();
            }
            if (!AddTest(b, negated, line))
                return false;
            first = false;
            if (b == kUnknownTest19)
                AddWarning("unknowntest19 is only valid in Amiga AGI versions");
            if (b == kReturnFalse)
                AddWarning("return.false() is not a test that the interpreter evaluates");
            continue;
        }
        if (b != kIfMarker)
            return Fail("Unknown test command (" + std::to_string(b) + ") at position " +
                        std::to_string(Pos()));
        line += ")\r\n";
        line.append(2 * static_cast<size_t>(depth_ + 1), ' ');
        line += "{";
        uint16_t length = 0;
        if (depth_ >= kMaxDecodeDepth || !Read16(length) || length >= 32768)
            return FailInIf(err::plain::SubscriptOutOfRange, "Subscript out of range");
        if (!OpenBlock(length, true))
            return false;
        out_.push_back(line);
        WriteWarnings(depth_);
        return true;
    }
}

bool LogicDecoder::AddTest(uint8_t code, bool negated, std::string &line) {
    if (in_.SpecialSyntax && code >= 1 && code <= 6)
        return AddSpecialIf(code, negated, line);
    const CommandStruct &test = *Test(code);
    if (negated)
        line += "!";
    line += test.Name;
    line += "(";
    if (code == kSaid) {
        if (!AddSaid(line))
            return false;
    } else {
        const int count = std::min<int>(test.ArgCount, 8);
        for (int i = 0; i < count; ++i) {
            uint8_t arg = 0;
            if (!Read8(arg))
                return FailInIf(err::plain::SubscriptOutOfRange, "Subscript out of range");
            if (i > 0)
                line += ", ";
            if (!AppendArg(line, arg, test.ArgType[i]))
                return false;
        }
    }
    line += ")";
    return true;
}

bool LogicDecoder::AddSaid(std::string &line) {
    uint8_t count = 0;
    if (!Read8(count))
        return FailInIf(err::plain::SubscriptOutOfRange, "Subscript out of range");
    for (int i = 0; i < count; ++i) {
        uint16_t group = 0;
        if (!Read16(group))
            return FailInIf(err::plain::SubscriptOutOfRange, "Subscript out of range");
        if (group >= 32768)
            return FailInIf(err::plain::Overflow, "Overflow");
        if (i > 0)
            line += ", ";
        const std::string number = std::to_string(group);
        if (!in_.Game.Loaded) {
            line += number;
            continue;
        }
        std::optional<std::string> name;
        if (in_.Game.WordGroupName)
            name = in_.Game.WordGroupName(group);
        if (name) {
            line += '"';
            line += *name;
            line += '"';
            continue;
        }
        if (Level() == leHigh)
            return Fail("unknown word group (" + number + ") at position " + std::to_string(Pos()));
        if (Level() == leMedium)
            AddWarning("unknown word: " + number);
        line += number;
    }
    return true;
}

bool LogicDecoder::AddSpecialIf(uint8_t code, bool negated, std::string &line) {
    uint8_t left = 0;
    uint8_t right = 0;
    if (!Read8(left) || !Read8(right))
        return FailInIf(err::plain::SubscriptOutOfRange, "Subscript out of range");
    const ComparisonForm &form = kComparisons[code];
    if (!AppendArg(line, left, atVar))
        return false;
    line += negated ? form.negatedOp : form.op;
    return form.numericRight ? AppendArg(line, right, atNum, left) : AppendArg(line, right, atVar);
}

} // namespace halvex
