// The decoder's main pass: actions, special-syntax statements, else and goto lines, the wrapping
// of long message arguments, and the whole decode of one logic.

#include <algorithm>
#include <string>

#include "base/text_codec.h"
#include "logic/decode_state.h"

namespace halvex {

namespace {

// Decodes one logic in three steps, each needing the one before: the message section is read, a
// label pass runs over the code, and the main pass writes the statements. The first step to fail
// leaves its text in errorText_ and ends the run. The main pass reads one code byte and hands over
// to the if, jump or action writer, which reads its own operands from the same reader, so the
// reader's position keeps them in step. Finished lines gather in out_, which becomes the result.
constexpr uint8_t kJump = 0xFE;
constexpr uint8_t kIf = 0xFF;
constexpr size_t kLineWidth = 80;
// Keeps room on continuation lines: with 60 blanks and the opening quote, 19 of the 80 columns
// remain, so wrapping can go on however deep the statement stands.
constexpr size_t kMaxContinuationIndent = 60;

struct SpecialForm {
    uint8_t code;
    const char *before; // text before the first argument
    const char *op;     // text between the arguments, or after the only one
    bool hasSecond;
    bool numericSecond;
};

// The codes jump from 11 to 165, so rows are searched by code and not indexed. Code 5 with the
// bytes 7 and 3 gives variable 7, the operator, then the number 3; code 6 takes the second byte as
// a variable too.
constexpr SpecialForm kSpecialForms[] = {
    {1, "", "++", false, false},    {2, "", "--", false, false},   {3, "", " = ", true, true},
    {4, "", " = ", true, false},    {5, "", "  += ", true, true},  {6, "", "  += ", true, false},
    {7, "", " -= ", true, true},    {8, "", " -= ", true, false},  {9, "*", " = ", true, false},
    {10, "", " = *", true, false},  {11, "*", " = ", true, true},  {165, "", " *= ", true, true},
    {166, "", " *= ", true, false}, {167, "", " /= ", true, true}, {168, "", " /= ", true, false},
};

const SpecialForm *FindSpecialForm(uint8_t code) {
    for (const SpecialForm &f : kSpecialForms) {
        if (f.code == code)
            return &f;
    }
    return nullptr;
}

// Arguments that name a colour in named mode: (action code, argument index).
constexpr std::pair<uint8_t, int> kColorArgs[] = {{105, 2}, {154, 4}, {109, 0}, {109, 1}};

bool IsColorArg(uint8_t code, int index) {
    return std::find(std::begin(kColorArgs), std::end(kColorArgs), std::pair{code, index}) !=
           std::end(kColorArgs);
}

// True when the first `n` characters end in an odd number of backslashes, so that a quote put
// after them would be escaped.
template <class View> bool EndsInEscape(View text, size_t n) {
    // One backslash escapes what follows, while two are a complete escaped backslash. Runs of 1 or
    // 3 therefore forbid a cut, and runs of 0 or 2 allow it.
    size_t run = 0;
    while (run < n && text[n - 1 - run] == '\\')
        ++run;
    return run % 2 == 1;
}

} // namespace

// The inputs are held by reference and must outlive the decoder. The budget grows with the data:
// 100 bytes give 4 * 100 + 65536 = 65936.
LogicDecoder::LogicDecoder(std::span<const std::uint8_t> data, const DecodeInputs &inputs)
    : reader_(data), in_(inputs), inlineBudget_(4 * static_cast<int64_t>(data.size()) + 65536) {}

std::string LogicDecoder::Line(int depth, std::string_view text) {
    std::string line;
    line.reserve(2 * static_cast<size_t>(depth) + text.size());
    line.append(2 * static_cast<size_t>(depth), ' ');
    line += text;
    return line;
}

// The reference is to the one shared buffer, so the next call overwrites it; callers copy the
// finished line into out_ first.
std::string &LogicDecoder::LineBuffer(int depth, std::string_view text) {
    lineBuffer_.assign(2 * static_cast<size_t>(depth), ' ');
    lineBuffer_ += text;
    return lineBuffer_;
}

bool LogicDecoder::Read8(uint8_t &value) {
    const auto v = reader_.U8();
    if (!v)
        return false;
    value = *v;
    return true;
}

bool LogicDecoder::Read16(uint16_t &value) {
    const auto v = reader_.U16LE();
    if (!v)
        return false;
    value = *v;
    return true;
}

// Returns false in every case, so that a step can record its error and stop in one return
// statement. A later call replaces the earlier text.
bool LogicDecoder::Fail(std::string text) {
    errorText_ = std::move(text);
    return false;
}

// Any setting other than medium or low counts as high.
LogicErrorLevel LogicDecoder::Level() const {
    return in_.ErrorLevel == leMedium || in_.ErrorLevel == leLow ? in_.ErrorLevel : leHigh;
}

const CommandStruct *LogicDecoder::Action(uint8_t code) const {
    return code < in_.Actions.size() ? &in_.Actions[code] : nullptr;
}

const CommandStruct *LogicDecoder::Test(uint8_t code) const {
    return code < in_.Tests.size() ? &in_.Tests[code] : nullptr;
}

// Appends a quoted message text, cut into quoted pieces on continuation lines so that lines stay
// within the line width. A piece never ends right after an escaping backslash.
void LogicDecoder::AppendWrapped(std::string &line, std::string_view quoted) {
    // Byte counts are never below character counts.
    if (line.size() + quoted.size() <= kLineWidth) {
        line += quoted;
        return;
    }
    const auto isAscii = [](std::string_view t) {
        return std::all_of(t.begin(), t.end(), [](char c) { return (c & 0x80) == 0; });
    };
    // In pure ASCII a byte is a character, so the text can be cut in place without converting it.
    if (isAscii(line) && isAscii(quoted)) {
        Wrap(line, quoted, line.size());
        return;
    }
    // Cutting between code points keeps a multi-byte character from being split across two lines.
    const std::u32string all = Utf8ToCodePoints(quoted);
    Wrap(line, std::u32string_view(all), CharCount(line));
}

namespace {

void AppendText(std::string &line, std::string_view text) {
    line += text;
}

void AppendText(std::string &line, std::u32string_view text) {
    line += CodePointsToUtf8(text);
}

} // namespace

// The wrapping over one character per element: bytes of an ASCII text or code points.
template <class View> void LogicDecoder::Wrap(std::string &line, View text, size_t lineChars) {
    for (;;) {
        // The rest goes out whole when it fits, or when fewer than two columns are left and no
        // useful piece could be cut. The rest still carries the text's own closing quote.
        if (lineChars + text.size() <= kLineWidth || lineChars + 2 > kLineWidth) {
            AppendText(line, text);
            return;
        }
        const size_t room = kLineWidth - lineChars;
        size_t n = room;
        // Looks back for the last blank that fits, which then stays at the end of the piece. With
        // 15 characters in the line the room is 65, so the search starts at the 65th character.
        // Without a blank the cut falls at the full room.
        while (n >= 2 && text[n - 1] != ' ')
            --n;
        if (n < 2)
            n = room;
        // A cut after a blank passes at once; a hard cut in the middle of an escaped quote moves
        // back one character. If that leaves less than two characters, the rest is written
        // unwrapped.
        while (n >= 2 && EndsInEscape(text, n))
            --n;
        if (n < 2) {
            AppendText(line, text);
            return;
        }
        AppendText(line, text.substr(0, n));
        line += '"';
        text.remove_prefix(n);
        out_.push_back(line);
        // Continuation lines start below the first argument, at the column WriteAction stored. The
        // capped value stays for the statement's later arguments.
        lineIndent_ = std::min(lineIndent_, kMaxContinuationIndent);
        line.assign(lineIndent_, ' ');
        line += '"';
        lineChars = lineIndent_ + 1;
    }
}

// The code must have a row in the table, since the lookup is not tested here; WriteAction does
// that first.
bool LogicDecoder::AddSpecialCmd(uint8_t code, std::string &line) {
    const SpecialForm &form = *FindSpecialForm(code);
    uint8_t a1 = 0;
    uint8_t a2 = 0;
    if (!Read8(a1) || (form.hasSecond && !Read8(a2)))
        return Fail("Unhandled error in DecodeLogic (9: Subscript out of range) at position " +
                    std::to_string(Pos()));
    line += form.before;
    if (!AppendArg(line, a1, atVar))
        return false;
    line += form.op;
    if (!form.hasSecond)
        return true;
    // Assignment of a number (code 3) also passes the target variable, so that the value can be
    // written to suit it. The other forms pass -1, meaning no variable.
    return form.numericSecond ? AppendArg(line, a2, atNum, code == 3 ? a1 : -1)
                              : AppendArg(line, a2, atVar);
}

// One argument of an action: messages wrapped, and in named mode resource IDs and colour names.
bool LogicDecoder::AppendActionArg(std::string &line, uint8_t code, int index, ArgTypeEnum type,
                                   uint8_t arg) {
    if (type == atMsg) {
        const std::string_view text = MessageArg(arg);
        if (text.empty())
            return false;
        AppendWrapped(line, text);
        return true;
    }
    if (!in_.NamedMode)
        return AppendArg(line, arg, type);
    std::string text = ArgValue(arg, type);
    if (text.empty())
        return false;
    NameResource(code, index, arg, text);
    // The colour comes after the resource name and replaces any text chosen so far. Values from 16
    // up, and colours without a name, keep their text.
    if (arg < 16 && IsColorArg(code, index) && arg < in_.Reserved.Colors.size() &&
        !in_.Reserved.Colors[arg].Name.empty())
        text = in_.Reserved.Colors[arg].Name;
    line += text;
    return true;
}

bool LogicDecoder::WriteAction(uint8_t code) {
    // The command is still decoded. Its warning waits in the list and comes out right after the
    // statement's line.
    if (code > in_.ActionMax)
        AddWarning("this command not valid for selected interpreter version (" +
                   in_.InterpreterVersion + ")");
    std::string &line = LineBuffer(depth_, {});
    if (in_.SpecialSyntax && FindSpecialForm(code)) {
        if (!AddSpecialCmd(code, line))
            return false;
    } else {
        // MainPass has already checked that the table holds this code, so the pointer is not null
        // here.
        const CommandStruct &action = *Action(code);
        line += action.Name;
        line += '(';
        // At depth 1 a name of five letters gives 2 + 5 + 1 = 8, the column just after the
        // parenthesis.
        lineIndent_ = line.size(); // indentation and command names are ASCII
        const int count = std::min<int>(action.ArgCount, 8);
        for (int i = 0; i < count; ++i) {
            uint8_t arg = 0;
            if (!Read8(arg))
                return Fail("Unhandled error in DecodeLogic (9: Subscript out of range) at "
                            "position " +
                            std::to_string(Pos()));
            if (i > 0)
                line += ", ";
            if (!AppendActionArg(line, code, i, action.ArgType[i], arg))
                return false;
        }
        line += ')';
    }
    line += ';';
    out_.push_back(line);
    WriteWarnings(0);
    return true;
}

bool LogicDecoder::WriteJump() {
    uint16_t raw = 0;
    if (!Read16(raw))
        return Fail("Unhandled error in DecodeLogic (9: Subscript out of range) at position " +
                    std::to_string(Pos()));
    // Offsets are signed 16-bit values: 65533 becomes -3, a jump backwards.
    const int64_t offset = raw > 32767 ? raw - 65536 : raw;
    if (ElseRule(offset)) {
        out_.push_back(Line(depth_, "}"));
        // Both text lines go into a single entry of the list, so an entry may hold a line break. A
        // block must be open here, as the indent uses depth_ - 1.
        out_.push_back(Line(depth_ - 1, "else\r\n") + Indent(depth_) + "{");
        return true;
    }
    int64_t target = 0;
    if (!GotoTarget(offset, true, target))
        return false;
    // Label numbers start at 1; a result of 0 writes no line.
    if (const int k = FindLabel(target)) {
        out_.push_back(Indent(depth_) + "goto(Label" + std::to_string(k) + ");");
        WriteWarnings(0);
    }
    return true;
}

bool LogicDecoder::MainPass() {
    depth_ = 0;
    nextLabel_ = 0;
    if (!reader_.Seek(2))
        return Fail("Invalid message section data");
    while (Pos() < msgStart_) {
        // Block ends and labels are handled before the code byte is read, while the position still
        // names the start of the instruction. Ends come first, so a label at the same place
        // follows them.
        if (BlockEndsHere())
            AddBlockEnds();
        if (LabelDue())
            WriteLabels();
        uint8_t b = 0;
        if (!Read8(b))
            return Fail("Unhandled error in DecodeLogic (9: Subscript out of range) at position " +
                        std::to_string(Pos()));
        bool ok = true;
        if (b == kIf)
            ok = DecodeIf();
        else if (b == kJump)
            ok = WriteJump();
        else if (b <= kLastActionCode && Action(b))
            ok = WriteAction(b);
        else
            ok = Fail("Unknown action command (" + std::to_string(b) + ") at position " +
                      std::to_string(Pos()));
        if (!ok)
            return false;
    }
    // The loop stops at the message section, so ends and labels that lie exactly there are still
    // to be written.
    AddBlockEnds();
    WriteLabels();
    WriteWarnings(0);
    out_.emplace_back();
    DisplayMessages();
    return true;
}

DecodeResult LogicDecoder::Run() {
    DecodeResult result;
    if (reader_.Size() == 1) {
        result.Ok = true;
        result.Lines.push_back("return();");
        return result;
    }
    uint16_t header = 0;
    if (!Read16(header)) {
        result.ErrorText =
            "Unhandled error while decoding messages (9: Subscript out of range) at position 0";
        return result;
    }
    // The header counts the code bytes after itself: a header of 10 puts the message section at
    // position 12.
    msgStart_ = static_cast<int64_t>(header) + 2;
    // About one line for every two bytes of code and one for every message.
    const size_t messages = msgStart_ < Size() ? reader_.Data()[static_cast<size_t>(msgStart_)] : 0;
    out_.reserve(static_cast<size_t>(header) / 2 + messages + 8);
    // Block 0 stands for the whole bytecode and ends where the messages begin.
    blocks_[0] = DecodeBlock{false, msgStart_, msgStart_, false, 0};
    if (!ReadMessages() || !FindLabels() || !MainPass()) {
        result.ErrorText = errorText_;
        return result;
    }
    result.Ok = true;
    // The lines are moved out, so a decoder serves for one run.
    result.Lines = std::move(out_);
    return result;
}

DecodeResult DecodeLogicText(std::span<const std::uint8_t> data, const DecodeInputs &inputs) {
    return LogicDecoder(data, inputs).Run();
}

} // namespace halvex
