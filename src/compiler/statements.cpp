// The statement compiler: commands, blocks, else, goto, labels and the closing return.

#include <algorithm>

#include "compiler/logic_compiler.h"

namespace halvex {

namespace {

// Limits the open blocks; the block array in CompileAGI is sized from it.
constexpr int32_t kMaxBlockDepth = 64;
constexpr size_t kMaxGotos = 255;

struct Block {
    // Position of the block's two-byte length word; the code of the block begins two bytes later.
    int32_t StartPos = 0;
    // Bytes of code after the length word.
    int32_t Length = 0;
    // Set while an else may still follow; cleared once the block has become an else block.
    bool IsIf = false;
};

} // namespace

void LogicCompiler::CommandIndex::Build(std::span<const CommandStruct> Table) {
    // Rows beyond the capacity of Next are left out and so cannot be found by name.
    const size_t rows = std::min<size_t>(Table.size(), Next.size());
    Head.fill(kEnd);
    // Rows are chained from the last, so the lowest code of a name comes first.
    for (size_t row = rows; row-- > 0;) {
        // If rows 3 and 7 share a key, row 7 goes in first and ends the chain; row 3 then points
        // to 7 and becomes the head.
        uint16_t &head = Head[KeyOf(Table[row].Name)];
        Next[row] = head;
        head = static_cast<uint16_t>(row);
    }
}

// A command's code is its row in the table. 255 means no such command, and 254 means an action
// command above ActionCmdMax at the high level. The medium level warns about such a command and
// the low level accepts it silently.
int32_t LogicCompiler::CommandNum(bool IsTest, std::string_view Name) {
    const std::span<const CommandStruct> table = IsTest ? in_.TestCommands : in_.ActionCommands;
    const CommandIndex &index = IsTest ? testIndex_ : actionIndex_;
    if (Name.empty())
        return 255;
    int32_t num = -1;
    // Different names can share a key, so each row on the chain is compared in full. The walk ends
    // at the first match.
    for (uint16_t k = index.Head[CommandIndex::KeyOf(Name)]; k != CommandIndex::kEnd && num < 0;
         k = index.Next[k])
        if (EqualBytesNoCase(table[k].Name, Name))
            num = k;
    if (num < 0)
        return 255;
    // A test command above the limit counts as unknown at every level, unlike an action command.
    if (IsTest)
        return num <= in_.TestCmdMax ? num : 255;
    if (num <= in_.ActionCmdMax)
        return num;
    if (Level() == leHigh)
        return 254;
    if (Level() == leMedium)
        Warn(err::WarnSupportedCommandGameInterpreterVersion, Name);
    return num;
}

// Writes the code and then one byte per argument, reading up to the closing parenthesis. The
// semicolon is left to CompileAGI.
void LogicCompiler::CompileCommand(std::string_view Token, uint8_t CmdNum) {
    const CommandStruct &cmd = in_.ActionCommands[CmdNum];
    WriteByte(CmdNum);
    if (NextChar() != '(')
        Fail(err::CompExpectedBeforeCommandArguments);
    // Forgets a quote noted earlier, so that a missing comma or parenthesis is blamed only on a
    // quote opened within this argument list.
    quoteStartLine_ = -1;
    // ValidateArgs receives the whole array, so values of the preceding command must not remain
    // behind the arguments of this one.
    argValues_.fill(0);
    for (int32_t i = 0; i < cmd.ArgCount; ++i) {
        if (i > 0 && NextChar(true) != ',') {
            if (quoteStartLine_ != -1)
                FailAtLine(quoteStartLine_, err::CompDoubleQuoteMarkRequiredStart);
            // The number is that of the argument before the gap: with i at 1, the comma is missing
            // after argument 1.
            Fail(err::CompCommaExpectedAfterArgument, std::to_string(i));
        }
        bool varOrNum = false;
        const int32_t value = GetNextArg(cmd.ArgType[i], i, varOrNum, Token);
        WriteByte(static_cast<uint8_t>(value));
        argValues_[i] = static_cast<uint8_t>(value);
    }
    ValidateArgs(CmdNum, argValues_);
    if (NextChar() != ')') {
        if (quoteStartLine_ != -1)
            FailAtLine(quoteStartLine_, err::CompDoubleQuoteMarkRequiredStart);
        Fail(err::CompExpectedAfterCommandArguments);
    }
}

// Compiles in one pass over the tokens. Block lengths and jump offsets are not known when their
// place is reached, so a zero word is written and filled in later: blocks at their closing brace,
// gotos after the last token. LabelNum must already know every label name, because a goto may come
// before its label.
void LogicCompiler::CompileAGI() {
    ResetCompiler();
    // Depth 0 is the top level, so slot 0 stays unused. An else looks one slot above the current
    // depth, where the block just closed still lies.
    std::array<Block, kMaxBlockDepth + 2> blocks{};
    int32_t depth = 0;
    std::vector<Goto> gotos;
    bool lastWasReturn = false;
    int32_t returnLine = 0;
    int32_t returnFile = 0;
    std::string_view prevToken;
    std::string_view token = NextCommand();
    while (!token.empty()) {
        // Cleared for each token, so only a return that ends the logic counts, not one with a
        // brace or label after it.
        lastWasReturn = false;
        returnLine = 0;
        returnFile = 0;
        if (token == "{") {
            Fail(err::CompAllowedUnlessFollowingIfElse);
        } else if (token == "}") {
            if (depth == 0)
                Fail(err::CompEndAnyCommandBlocks);
            // Code after the block need not run after the new room command inside it, so the
            // pending warning is dropped.
            newRoomSeen_ = false;
            Block &block = blocks[depth];
            if (static_cast<int32_t>(Pos()) == block.StartPos + 2)
                Doubt({err::CompCommandBlockMustContainLeast},
                      {err::WarnCommandBlockContainsNoCommands});
            // With the length word at 10 and the next free position at 17, the code fills 12 to 16
            // and the length is 5.
            block.Length = static_cast<int32_t>(Pos()) - (block.StartPos + 2);
            WriteWordAt(static_cast<uint16_t>(block.Length), block.StartPos);
            --depth;
        } else if (EqualBytesNoCase(token, "if")) {
            CompileIf();
            if (depth >= kMaxBlockDepth)
                Fail(err::CompTooManyNestedBlocksMax, std::to_string(kMaxBlockDepth));
            ++depth;
            blocks[depth] = {static_cast<int32_t>(Pos()), 0, true};
            WriteWord(0);
            if (NextCommand() != "{")
                Fail(err::CompMustFollowIfElseStatement);
        } else if (EqualBytesNoCase(token, "else")) {
            // The closed block's slot is intact only directly after its brace; another statement
            // in between makes the else invalid.
            if (prevToken != "}")
                Fail(err::CompRequiredBeforeElse);
            Block &block = blocks[depth + 1];
            // An else block has this flag cleared, so a second else after it fails.
            if (!block.IsIf)
                Fail(err::CompInvalidUseElse);
            ++depth;
            // The jump over the else code, one byte and a two-byte word, belongs to the if block.
            // A length of 5 becomes 8, so a failed condition skips the jump too and lands on the
            // first byte of the else code.
            block.Length += 3;
            WriteWordAt(static_cast<uint16_t>(block.Length), block.StartPos);
            block.IsIf = false;
            WriteByte(0xFE);
            // The slot now describes the else block; its closing brace fills in this word, which
            // is the distance of the jump.
            block.StartPos = static_cast<int32_t>(Pos());
            WriteWord(0);
            if (NextCommand() != "{")
                Fail(err::CompMustFollowIfElseStatement);
        } else if (EqualBytesNoCase(token, "goto")) {
            if (newRoomSeen_) {
                WarnUnlessLow(err::WarnCommandsAfterNewRoomNew);
                newRoomSeen_ = false;
            }
            if (NextChar() != '(')
                Fail(err::CompExpectedAfterGotoStatement);
            const std::string_view name = NextCommand();
            const int32_t label = LabelNum(name);
            if (label == 0)
                Fail(err::CompUnknownLabel, name);
            if (gotos.size() >= kMaxGotos)
                Fail(err::CompTooManyGotoCommandsMax, std::to_string(kMaxGotos));
            WriteByte(0xFE);
            // Keeps the position of the offset word, as the label may not have been reached yet.
            gotos.push_back({static_cast<uint8_t>(label), static_cast<int32_t>(Pos())});
            WriteWord(0);
            if (NextChar() != ')')
                Fail(err::CompExpectedAfterGotoArgument);
            if (NextChar() != ';')
                Fail(err::CompExpectedEndStatement);
        } else if (token == "/*" || token == "*/") {
            Fail(err::CompBlockQuotesSupportedHalvex);
        } else if (token == "++" || token == "--") {
            // The prefix form, ++v5, is compiled here; the suffix form goes through
            // CompileSpecial. Both give the same two bytes.
            WriteByte(token == "++" ? 1 : 2);
            std::string var(NextCommand());
            bool varOrNum = false;
            if (!ConvertArgument(var, atVar, varOrNum))
                Fail(err::CompIncorrectTypeSyntaxErrorUnary);
            const int32_t value = VariableValue(var);
            if (value == -1)
                Fail(err::CompInvalidValueArgumentMustBetween, "");
            WriteByte(static_cast<uint8_t>(value));
            if (NextChar(true) != ';')
                Fail(err::CompExpectedEndStatement);
        } else if (token == ":") {
            const int32_t label = LabelNum(NextCommand());
            if (label == 0)
                Fail(err::CompInvalidLabelName);
            // Label numbers start at 1 because 0 means not found, hence the shift by one. A label
            // writes no bytes; it only records the current position.
            labels_[label - 1].Loc = static_cast<int32_t>(Pos());
        } else if (charPos_ < static_cast<int32_t>(CurrentLine().size()) &&
                   CurrentLine()[charPos_] == ':') {
            // The name: form is recognised before command names are looked up, so a label may
            // share its name with an action command.
            const int32_t label = LabelNum(token);
            if (label == 0)
                Fail(err::CompInvalidLabelName);
            labels_[label - 1].Loc = static_cast<int32_t>(Pos());
            // The colon was only looked at, so it has to be stepped over before the next token is
            // read.
            ++charPos_;
        } else {
            // A return is the one command expected after a new room command and gives no warning.
            if (!EqualBytesNoCase(token, "return") && newRoomSeen_) {
                WarnUnlessLow(err::WarnCommandsAfterNewRoomNew);
                newRoomSeen_ = false;
            }
            const int32_t num = CommandNum(false, token);
            if (num == 254)
                Fail(err::CompSupportedGameAGIVersion, token);
            if (num == 255) {
                if (!CompileSpecial(token))
                    Fail(err::CompUnknownActionCommand, token);
            } else {
                CompileCommand(token, static_cast<uint8_t>(num));
                // Code 0 is the return command, the same byte that is added below when the logic
                // does not end in one.
                if (num == 0) {
                    lastWasReturn = true;
                    returnLine = errorLine_ + 1;
                    returnFile = errorFile_;
                }
            }
            if (NextChar(true) != ';')
                Fail(err::CompExpectedEndStatement);
        }
        prevToken = token;
        token = NextCommand();
    }
    if (!lastWasReturn) {
        if (Level() == leHigh)
            Fail(err::CompReturnCommandExpectedEndLogic);
        if (Level() == leMedium)
            Warn(err::WarnNoReturnCommandFoundEnd);
        // Below the high level a missing return is supplied; an empty source therefore gives a
        // single return.
        WriteByte(0);
    }
    if (depth > 0) {
        errorLine_ = returnLine;
        errorFile_ = returnFile;
        Fail(err::CompExpected);
    }
    for (const Goto &jump : gotos) {
        // Offsets count from the byte after the word. A word at 20 and a label at 10 give 10 - 22
        // = -12, stored as 65524, so a backward jump is a negative 16-bit value.
        const int32_t offset = labels_[jump.LabelNum - 1].Loc - (jump.DataLoc + 2);
        WriteWordAt(static_cast<uint16_t>(offset), jump.DataLoc);
    }
}

} // namespace halvex
