// The name and value checks that every local define and label passes.

#include "base/numbers.h"
#include "compiler/logic_compiler.h"
#include "logic/global_defines.h"

namespace halvex {

namespace {

// Judges the name and the value of a local define and returns a code, with 0 for accepted.
// ValidateDefName compares the name with commands, keywords, markers, reserved names and global
// defines, and ValidateDefValue also records the type of the value in the define. The first check
// that hits decides the code, so their order is part of the result. Nothing is raised here;
// ReadDefines turns the codes into errors or warnings according to the error level.
bool InGroup(const std::vector<TDefine> &Group, const std::string &Name) {
    for (const TDefine &define : Group)
        if (EqualBytesNoCase(define.Name, Name))
            return true;
    return false;
}

bool GameInfoNamed(const std::vector<TDefine> &GameInfo, size_t Index, const std::string &Name) {
    return Index < GameInfo.size() && EqualBytesNoCase(GameInfo[Index].Name, Name);
}

bool IsMarkerLetter(char c) {
    switch (c) {
    case 'c':
    case 'f':
    case 'i':
    case 'm':
    case 'o':
    case 's':
    case 'v':
    case 'w':
        return true;
    default:
        return false;
    }
}

bool IsNameChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '_';
}

// Looks at the form only: v300 counts as a marker although its number is out of range.
bool IsMarkerForm(const std::string &Text) {
    return !Text.empty() && IsMarkerLetter(FoldBytes(Text.substr(0, 1))[0]) &&
           IsNumber(std::string_view(Text).substr(1));
}

} // namespace

int32_t LogicCompiler::ValidateDefName(const std::string &Name) const {
    if (Name.empty())
        return 1;
    if (IsNumber(Name))
        return 2;
    const std::string folded = FoldBytes(Name);
    for (const CommandStruct &cmd : in_.ActionCommands)
        if (EqualBytesNoCase(cmd.Name, folded))
            return 3;
    for (const CommandStruct &cmd : in_.TestCommands)
        if (EqualBytesNoCase(cmd.Name, folded))
            return 4;
    if (folded == "if" || folded == "else" || folded == "goto" || folded == "then")
        return 5;
    if (IsMarkerForm(Name))
        return 6;
    // Noted here but returned last, so a reserved name or a bad character takes precedence. A name
    // that is both a global define and a reserved variable gives 8, not 7.
    const bool global = globalsByName_.count(folded) != 0;
    if (in_.UseReservedNames) {
        const ReservedDefineGroups &r = *in_.Reserved;
        if (InGroup(r.ResVar, Name))
            return 8;
        if (InGroup(r.ResFlag, Name))
            return 9;
        if (InGroup(r.EdgeCode, Name) || InGroup(r.ObjDir, Name) || InGroup(r.VideoMode, Name) ||
            GameInfoNamed(r.GameInfo, 4, Name))
            return 10;
        if (GameInfoNamed(r.GameInfo, 0, Name) || GameInfoNamed(r.GameInfo, 5, Name))
            return 11;
        if (GameInfoNamed(r.GameInfo, 1, Name) || GameInfoNamed(r.GameInfo, 2, Name) ||
            GameInfoNamed(r.GameInfo, 3, Name))
            return 12;
    }
    for (char c : Name)
        if (!IsNameChar(c))
            return 13;
    return global ? 7 : 0;
}

// Type is set before codes 4, 5 and 6 are returned, because ReadDefines may accept such a define
// and still needs its type.
int32_t LogicCompiler::ValidateDefValue(TDefine &Define) const {
    const std::string &value = Define.Value;
    if (value.empty())
        return 1;
    if (IsNumber(value)) {
        Define.Type = atNum;
        return 0;
    }
    if (IsMarkerForm(value)) {
        // v255 passes this range check, while v256 gives 3.
        const double n = NumericValue(std::string_view(value).substr(1));
        if (n < 0 || n > 255)
            return 3;
        const MarkerKind kind = ClassifyMarker(value, n);
        Define.Type = kind.Type;
        // A reserved marker is reported ahead of a global define with the same value. With
        // reserved names off, only the global check remains.
        if (kind.Reserved && in_.UseReservedNames)
            return 5;
        return globalValues_.count(FoldBytes(value)) ? 6 : 0;
    }
    Define.Type = atDefStr;
    // At least two characters are needed, so a single quote mark does not count as both the
    // opening and the closing one.
    return value.size() >= 2 && value.front() == '"' && value.back() == '"' ? 0 : 4;
}

} // namespace halvex
