// Turning an argument text into the marker, number or quoted text it stands for: the text itself,
// local defines, global defines, resource IDs and reserved names, in that order.

#include "compiler/logic_compiler.h"

namespace halvex {

namespace {

// Resolves an argument text by trying its possible meanings in a fixed order and stopping at the
// first that decides. ConvertArgument replaces ArgText in place on success and leaves it alone
// when it returns false; IsMarkerOf checks for a marker of the wanted kind, and ConvertReserved is
// the last step. VarOrNum carries a permission in and an answer out: true on entry allows a
// variable where a number is wanted, and it turns false when a number is found.
bool IsMarkerOf(const std::string &Text, ArgTypeEnum ArgType) {
    const char letter = MarkerLetter(ArgType);
    if (!letter || Text.empty() || (Text[0] | 0x20) != letter)
        return false;
    // A word marker counts from 1: w0 is a word marker whose value is out of range.
    if (ArgType == atWord)
        return Text == "w0" || Text == "W0" || VariableValue(Text) != -1;
    return VariableValue(Text) != -1;
}

const TDefine *FindNamed(const std::vector<TDefine> &Group, const std::string &Name) {
    for (const TDefine &define : Group)
        if (EqualBytesNoCase(define.Name, Name))
            return &define;
    return nullptr;
}

} // namespace

bool LogicCompiler::ConvertArgument(std::string &ArgText, ArgTypeEnum ArgType,
                                    bool &VarOrNum) const {
    // 1. The text as it stands.
    switch (ArgType) {
    case atNum:
        if (IsNumber(ArgText)) {
            VarOrNum = false;
            return true;
        }
        // VarOrNum stays true here, which tells the caller that the text is a variable and not a
        // number.
        if (VarOrNum && IsMarkerOf(ArgText, atVar))
            return true;
        break;
    case atMsg:
    case atIObj:
        if (!ArgText.empty() && ArgText[0] == '"')
            return true;
        if (IsMarkerOf(ArgText, ArgType))
            return true;
        break;
    case atVocWrd:
        if (IsNumber(ArgText) || (!ArgText.empty() && ArgText[0] == '"'))
            return true;
        break;
    default:
        if (IsMarkerOf(ArgText, ArgType))
            return true;
        break;
    }
    const std::string folded = FoldBytes(ArgText);

    // 2. Local defines: the first of that name decides.
    if (const auto local = defineByName_.find(folded); local != defineByName_.end()) {
        const std::string &value = defines_[local->second].Value;
        bool fits = false;
        switch (ArgType) {
        case atNum:
            if (IsNumber(value)) {
                VarOrNum = false;
                fits = true;
            } else {
                fits = VarOrNum && IsMarkerOf(value, atVar);
            }
            break;
        case atMsg:
        case atIObj:
            fits = (!value.empty() && value[0] == '"') || IsMarkerOf(value, ArgType);
            break;
        case atVocWrd:
            fits = IsNumber(value) || (!value.empty() && value[0] == '"');
            break;
        // No local define fits this type, so a name that has one fails.
        case atDefStr:
            break;
        default:
            fits = IsMarkerOf(value, ArgType);
            break;
        }
        if (fits)
            ArgText = value;
        // A local define hides the later sources even when its value does not fit. If x is locally
        // f5 and a number is wanted, the result is false although a global x may be 7.
        return fits;
    }

    // 3 and 4. Global defines.
    if (const auto global = globalsByName_.find(folded); global != globalsByName_.end()) {
        const std::vector<TDefine> &defs = in_.GlobalDefines;
        // Global defines are not typed as vocabulary words, so a numeric one is accepted as the
        // word's group number.
        const ArgTypeEnum wanted = ArgType == atVocWrd ? atNum : ArgType;
        // An exact type match wins over the fallbacks below, wherever it stands in the list. With
        // a variable and a number under one name, a wanted number takes the number even if it
        // comes second.
        for (size_t i : global->second)
            if (defs[i].Type == wanted) {
                if (ArgType != atVocWrd)
                    VarOrNum = false;
                ArgText = defs[i].Value;
                return true;
            }
        // Second choice where a variable may stand for a number. VarOrNum is left true to report
        // it.
        if (VarOrNum && ArgType != atVocWrd)
            for (size_t i : global->second)
                if (defs[i].Type == atVar) {
                    ArgText = defs[i].Value;
                    return true;
                }
        // String defines serve the kinds of argument that may be given as quoted text. When no
        // global fits, the search goes on to the later steps, unlike with a local define.
        if (ArgType == atMsg || ArgType == atIObj || ArgType == atVocWrd)
            for (size_t i : global->second)
                if (defs[i].Type == atDefStr) {
                    ArgText = defs[i].Value;
                    return true;
                }
    }

    // 5. Resource IDs stand for their numbers.
    if (ArgType == atNum) {
        if (const int32_t number = ResourceNumber(folded); number >= 0) {
            ArgText = std::to_string(number);
            VarOrNum = false;
            return true;
        }
    }

    // 6. Reserved names.
    if (in_.UseReservedNames && ArgType <= atStr)
        return ConvertReserved(ArgText, ArgType, VarOrNum);
    return false;
}

// ArgType decides which groups are searched, so a reserved name of another kind is not found.
// ArgText changes only when a name matches.
bool LogicCompiler::ConvertReserved(std::string &ArgText, ArgTypeEnum ArgType,
                                    bool &VarOrNum) const {
    const ReservedDefineGroups &r = *in_.Reserved;
    const TDefine *found = nullptr;
    // Game information is matched by position as well as by name, because its entries differ in
    // type: 0 is a screen object, 1 to 3 are messages, 4 is a number and 5 a string. The bounds
    // check covers empty groups, which yield no match.
    auto gameInfo = [&](size_t Index) -> const TDefine * {
        return Index < r.GameInfo.size() && EqualBytesNoCase(r.GameInfo[Index].Name, ArgText)
                   ? &r.GameInfo[Index]
                   : nullptr;
    };
    switch (ArgType) {
    case atNum:
        // The groups are searched in this order and the first match is kept.
        for (const auto *group : {&r.EdgeCode, &r.ObjDir, &r.VideoMode, &r.ComputerType, &r.Color})
            if (!found)
                found = FindNamed(*group, ArgText);
        if (!found)
            found = gameInfo(4);
        if (found) {
            VarOrNum = false;
        } else if (VarOrNum) {
            // Reserved variables are tried only after the numeric names have failed, and VarOrNum
            // stays true to mark the result as a variable.
            found = FindNamed(r.ResVar, ArgText);
        }
        break;
    case atVar:
        found = FindNamed(r.ResVar, ArgText);
        break;
    case atFlag:
        found = FindNamed(r.ResFlag, ArgText);
        break;
    case atMsg:
        for (size_t i = 1; i <= 3 && !found; ++i)
            found = gameInfo(i);
        break;
    case atSObj:
        found = gameInfo(0);
        break;
    case atStr:
        found = gameInfo(5);
        break;
    default:
        break;
    }
    if (!found)
        return false;
    ArgText = found->Value;
    return true;
}

} // namespace halvex
