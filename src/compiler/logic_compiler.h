#pragma once
// The working state of one logic compile and the passes that share it. One LogicCompiler object
// compiles one source text; nothing survives it.

#include <array>
#include <cstdint>
#include <deque>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/numbers.h"
#include "base/text_codec.h"
#include "compiler/compile_inputs.h"
#include "halvex/error_ids.h"

namespace halvex {

struct ArgCheck;

// Thrown inside the compiler when a pass fails; the message is already in the compiler's state.
struct CompileStop {};

// One message id with its placeholder values, for the checks whose outcome depends on the error
// level.
struct CompileMsg {
    CompileMsg(int MsgId, std::string Arg1 = {}, std::string Arg2 = {}, std::string Arg3 = {})
        : Id(MsgId), A1(std::move(Arg1)), A2(std::move(Arg2)), A3(std::move(Arg3)) {}
    int Id;
    std::string A1, A2, A3;
};

class LogicCompiler {
public:
    explicit LogicCompiler(const CompileInputs &Inputs);
    CompileOutcome Run(const std::string &Source);
    // One argument text converted as an argument of type `ArgType` (no local defines apply).
    bool ConvertArgumentText(std::string &ArgText, ArgTypeEnum ArgType, bool &VarOrNum) const {
        return ConvertArgument(ArgText, ArgType, VarOrNum);
    }

private:
    // A working source line and where it came from: File 0 is the logic's own source, File n the
    // n-th include file; Number is the 0-based line within that file.
    // The text is a view into the source or into an include file's bytes, cut by the comment pass
    // and emptied by the declaration passes.
    struct Line {
        std::string_view Text;
        int32_t File = 0;
        int32_t Number = 0;
    };
    struct Label {
        std::string Name;
        int32_t Loc = 0;
    };
    struct Goto {
        uint8_t LabelNum = 0;
        int32_t DataLoc = 0;
    };
    struct ReaderState {
        int32_t LineIndex, CharPos, ErrorLine, ErrorFile;
    };

    // --- errors and warnings (error_state.cpp)
    [[noreturn]] void Fail(int Id, std::string_view A1 = {}, std::string_view A2 = {},
                           std::string_view A3 = {});
    [[noreturn]] void FailAtLine(int32_t LineIndex, int Id);
    [[noreturn]] void FailUnexpected(std::string_view Pass);
    void Warn(int Id, std::string_view A1 = {}, std::string_view A2 = {}, std::string_view A3 = {});
    // leHigh: error `Err`; leMedium: warning `Warning`; leLow: nothing.
    void Doubt(const CompileMsg &Err, const CompileMsg &Warning);
    // leHigh and leMedium: warning `Id`; leLow: nothing.
    void WarnUnlessLow(int Id, std::string_view A1 = {}, std::string_view A2 = {});
    LogicErrorLevel Level() const { return in_.ErrorLevel; }

    // --- source preparation (source_prep.cpp)
    void AddIncludes(const std::vector<std::string_view> &Source);
    void RemoveComments();
    void ResetCompiler();
    // Every pass steps through the lines with this, so it is kept inline.
    void IncrementLine() {
        if (lineIndex_ == -1)
            return;
        if (lineIndex_ == -2)
            lineIndex_ = -1;
        ++lineIndex_;
        charPos_ = 0;
        if (lineIndex_ >= static_cast<int32_t>(lines_.size())) {
            lineIndex_ = -1;
            return;
        }
        errorLine_ = lines_[lineIndex_].Number;
        errorFile_ = lines_[lineIndex_].File;
    }
    std::string_view CurrentLine() const {
        return lineIndex_ >= 0 ? lines_[lineIndex_].Text : std::string_view();
    }
    void BlankLine(int32_t Index) { lines_[Index].Text = {}; }

    // --- tokenizer (tokenizer.cpp)
    // The next significant character; 0 at the end of the source (or of the line).
    char NextChar(bool NoNewLine = false);
    // NextChar's reading, which cannot fail, for the tokenizer's own use. The common case, a
    // significant character further on the current line after plain spaces, is kept inline;
    // ReadCharOnward takes every other case.
    char ReadChar(bool NoNewLine) {
        if (lineIndex_ >= 0) {
            const std::string_view line = lines_[lineIndex_].Text;
            for (auto pos = static_cast<size_t>(charPos_); pos < line.size(); ++pos) {
                const auto c = static_cast<unsigned char>(line[pos]);
                if (c == ' ')
                    continue;
                if (c < ' ')
                    break;
                charPos_ = static_cast<int32_t>(pos + 1);
                return line[pos];
            }
        }
        return ReadCharOnward(NoNewLine);
    }
    char ReadCharOnward(bool NoNewLine);
    // What NextChar(true) would return, without moving the reader.
    char PeekChar() const;
    // The next token, a view into its line (or of a fixed operator text); empty at the end.
    std::string_view NextCommand(bool NoNewLine = false);
    std::string ConcatArg(std::string Token);
    ReaderState SaveReader() const;
    void RestoreReader(const ReaderState &State);

    // --- declarations (labels.cpp, defines.cpp, messages.cpp, define_checks.cpp)
    void ReadLabels();
    void ReadDefines();
    void ReadMsgs();
    bool ValidateMsg(const std::string &Text, int32_t Number);
    int32_t ValidateDefName(const std::string &Name) const;
    int32_t ValidateDefValue(TDefine &Define) const;
    int32_t LabelNum(std::string_view Name) const;

    // --- arguments (arguments.cpp, convert_argument.cpp)
    int32_t GetNextArg(ArgTypeEnum ArgType, int32_t ArgPos, bool &VarOrNum,
                       std::string_view CmdName = {});
    int32_t MessageArg(std::string Text, int32_t ArgPos);
    int32_t InventoryArg(std::string Text, int32_t ArgPos);
    int32_t VocabularyArg(std::string Text);
    bool ConvertArgument(std::string &ArgText, ArgTypeEnum ArgType, bool &VarOrNum) const;
    bool ConvertReserved(std::string &ArgText, ArgTypeEnum ArgType, bool &VarOrNum) const;
    // The number of the resource with this ID (folded), or -1.
    int32_t ResourceNumber(const std::string &FoldedID) const;
    int32_t MessageNum(const std::string &Text);
    int32_t StringLimit() const;

    // --- statements (statements.cpp, conditions.cpp, special_syntax.cpp)
    void CompileAGI();
    void CompileCommand(std::string_view Token, uint8_t CmdNum);
    int32_t CommandNum(bool IsTest, std::string_view Name);
    void CompileIf();
    void CompileTest(std::string_view Token, uint8_t TestNum);
    void CompileSaid();
    void CompileSpecialIf(std::string Token, bool IsNot);
    bool CompileSpecial(std::string_view Token);
    void SpecialRightSide(int32_t &CmdNum, int32_t LeftVal, int32_t &RightVal, bool &RightIsVar,
                          int32_t IndirectMode);
    void ExpectSemicolonAhead();

    // --- checks (arg_validation.cpp with the rows of arg_checks.cpp, test_checks.cpp)
    void ValidateArgs(int32_t CmdNum, const std::array<uint8_t, 8> &Args);
    void ApplyArgCheck(const ArgCheck &Check, const std::array<uint8_t, 8> &Args);
    void ValidateAddToPicCels(int View, int Loop, int Cel);
    void ValidateTestArgs(int32_t TestNum, const std::array<uint8_t, 8> &Args);
    void CheckResVarUse(uint8_t VarNum, uint8_t NewValue);
    void CheckResFlagUse(uint8_t FlagNum);
    bool LogicMissing(uint8_t Num) const { return !in_.LogicExists[Num]; }

    // --- output (output.cpp, message_writer.cpp)
    // A logic this long or longer cannot be stored: its header word and offsets are 16-bit.
    static constexpr size_t kMaxLogicSize = 65530;
    // Every statement writes through these, so they are kept inline.
    void WriteByte(uint8_t Value) {
        if (data_.size() + 1 >= kMaxLogicSize)
            RaiseTooBig();
        data_.push_back(Value);
    }
    void WriteWord(uint16_t Value) {
        WriteByte(static_cast<uint8_t>(Value & 0xFF));
        WriteByte(static_cast<uint8_t>(Value >> 8));
    }
    [[noreturn]] static void RaiseTooBig();
    void WriteBytes(std::span<const uint8_t> Values);
    void WriteWordAt(uint16_t Value, size_t Pos);
    size_t Pos() const { return data_.size(); }
    void WriteMsgs();

    const CompileInputs &in_;

    // Error state.
    int32_t errorLine_ = -1;
    int32_t errorFile_ = 0;
    std::string errorMessage_;
    int errorId_ = 0;
    std::string errorArg3_;

    // Line reader.
    std::vector<Line> lines_;
    // The bytes of the include files, which their lines view.
    std::deque<std::string> includeTexts_;
    std::vector<std::string> includeFiles_{std::string()};
    int32_t lineIndex_ = -2;
    int32_t charPos_ = 0;
    int32_t quoteStartLine_ = -1;

    // Declarations.
    std::vector<Label> labels_;
    std::vector<TDefine> defines_;
    std::unordered_map<std::string, size_t> defineByName_;
    std::unordered_map<std::string, size_t> defineByValue_;
    std::unordered_map<std::string, std::vector<size_t>> globalsByName_;
    std::unordered_map<std::string, size_t> globalValues_;
    // Command codes chained by a key of the folded first letter and the length of their names,
    // for CommandNum; each chain holds its codes in table order.
    struct CommandIndex {
        static constexpr uint16_t kEnd = 0xFFFF;
        std::array<uint16_t, 64> Head;
        std::array<uint16_t, 256> Next;
        void Build(std::span<const CommandStruct> Table);
        static uint8_t KeyOf(std::string_view Name) {
            return Name.empty()
                       ? 0
                       : static_cast<uint8_t>(
                             (static_cast<unsigned char>(AsciiLower(Name[0])) + 37 * Name.size()) &
                             63);
        }
    };
    CommandIndex actionIndex_, testIndex_;
    // Folded resource ID -> number, built when an argument first needs it.
    mutable std::unordered_map<std::string, int32_t> resourceIDs_;
    mutable bool resourceIDsBuilt_ = false;
    std::array<std::string, 256> msgText_;
    // The highest message number given a text; no slot above it holds one.
    int32_t lastMsgText_ = 0;
    std::array<bool, 256> msgUsed_{};
    std::array<uint8_t, 256> msgWarnFlags_{};

    // Statement state.
    bool newRoomSeen_ = false;
    std::array<uint8_t, 8> argValues_{};
    std::vector<uint8_t> data_;
    bool inMessageWriter_ = false;
};

// ASCII case folding of one byte.
inline unsigned char FoldByte(char c) {
    return static_cast<unsigned char>(AsciiLower(c));
}
// ASCII case folding of interpreter byte text (names are compared without regard to case).
std::string FoldBytes(std::string_view Text);
inline bool EqualBytesNoCase(std::string_view A, std::string_view B) {
    if (A.size() != B.size())
        return false;
    for (size_t i = 0; i < A.size(); ++i)
        if (A[i] != B[i] && AsciiLower(A[i]) != AsciiLower(B[i]))
            return false;
    return true;
}
// The library's numeric test, with a quick answer for plain digits.
bool IsNumber(std::string_view Text);
// The value of a text that IsNumber accepts.
double NumericValue(std::string_view Text);
// The number a marker or a plain number carries (v12, *v12, w3, 12), or -1.
int32_t VariableValue(std::string_view Text);
// The type name used in messages ("number", "variable", ...); empty for other values.
std::string ArgTypeDescription(ArgTypeEnum ArgType);
// The marker letter of an argument type (v, f, m, o, i, s, w, c), or 0.
char MarkerLetter(ArgTypeEnum ArgType);

} // namespace halvex
