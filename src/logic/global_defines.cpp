// Reading globals.txt and checking define names and values.

#include "logic/global_defines.h"

#include <array>
#include <cctype>
#include <string>
#include <string_view>

#include "base/crc32.h"
#include "base/dates.h"
#include "base/errors.h"
#include "base/file_helpers.h"
#include "base/library_state.h"
#include "base/numbers.h"
#include "base/text_codec.h"
#include "halvex/error_ids.h"
#include "logic/logic_state.h"

namespace halvex {
namespace {

// Loads the game's globals.txt into the define table of the shared logic state, and judges define
// names and values for that loading and for other callers. The text is cut into lines, each line
// into a name and a value, and a define is appended only if both checks give an accepted code. The
// checks search the table that is being filled, so earlier lines can affect the codes of later
// ones. A stored CRC of the file's last-write date lets a refresh skip the reading while the date
// stays the same.
constexpr const char *kGlobalsFile = "globals.txt";
constexpr std::string_view kDefineKeyword = "#define ";
// The letter c has no row in ClassifyMarker, which gives it the type atCtrl as its fallback.
constexpr const char *kMarkerLetters = "cfimosvw";
constexpr std::array<std::string_view, 4> kKeywords = {"if", "else", "goto", "then"};

// Empty while no game directory is set, so that nothing is read from the working directory.
std::string GlobalsPath() {
    const std::string &dir = State().GameDir;
    return dir.empty() ? std::string() : FindInDir(dir, kGlobalsFile);
}

// Only blanks are removed, not tabs. The result is a view into the argument, and is empty when the
// text is all blanks.
std::string_view TrimSpaces(std::string_view Text) {
    const size_t first = Text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return Text.substr(first, Text.find_last_not_of(' ') - first + 1);
}

// A marker letter followed by a number, as "v12" or "F3".
bool IsMarkerForm(std::string_view Text) {
    if (Text.empty())
        return false;
    // The cast to unsigned char matters because tolower is undefined for negative values, which
    // bytes above 127 can be.
    const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(Text[0])));
    return std::string_view(kMarkerLetters).find(letter) != std::string_view::npos &&
           IsNumeric(Text.substr(1));
}

// Works on any list whose entries have a Name, so the command tables and the reserved groups share
// it. Case is ignored.
template <class Group> bool GroupHasName(const Group &Entries, std::string_view Name) {
    for (const auto &entry : Entries)
        if (EqualNoCase(entry.Name, Name))
            return true;
    return false;
}

bool IsDefineChar(char Ch) {
    return (Ch >= 'A' && Ch <= 'Z') || (Ch >= 'a' && Ch <= 'z') || (Ch >= '0' && Ch <= '9') ||
           Ch == '.' || Ch == '_';
}

// The reserved-name code of `Name` when reserved names are in use, else dnOK.
int32_t ReservedNameCode(std::string_view Name) {
    const LogicModuleState &s = LogicState();
    if (GroupHasName(s.ResVarDefs, Name))
        return dnReservedVar;
    if (GroupHasName(s.ResFlagDefs, Name))
        return dnReservedFlag;
    const auto &info = s.GameInfoDefs;
    if (GroupHasName(s.EdgeCodeDefs, Name) || GroupHasName(s.ObjDirDefs, Name) ||
        GroupHasName(s.VideoModeDefs, Name) || EqualNoCase(info[giNumberOfItems].Name, Name))
        return dnReservedNumber;
    if (EqualNoCase(info[giEgo].Name, Name) || EqualNoCase(info[giInputPrompt].Name, Name))
        return dnReservedObjOrStr;
    if (EqualNoCase(info[giGameVersionMsg].Name, Name) ||
        EqualNoCase(info[giGameAboutMsg].Name, Name) || EqualNoCase(info[giGameID].Name, Name))
        return dnReservedGameText;
    return dnOK;
}

bool IsGlobalName(std::string_view Name) {
    const LogicModuleState &s = LogicState();
    // The count sets the limit, not the vector's size, because an empty table still holds one
    // blank entry.
    for (int32_t i = 0; i < s.GlobalDefCount; ++i)
        if (EqualNoCase(s.GlobalDefs[i].Name, Name))
            return true;
    return false;
}

// Values are compared as text, not as numbers, so "v30" and "v030" count as different.
bool IsGlobalValue(std::string_view Value) {
    const LogicModuleState &s = LogicState();
    for (int32_t i = 0; i < s.GlobalDefCount; ++i)
        if (EqualNoCase(s.GlobalDefs[i].Value, Value))
            return true;
    return false;
}

} // namespace

// The first letter alone decides the type, and the caller passes the number it has already parsed.
// Reserved is reported whether or not reserved names are in use; CheckDefValue applies that
// setting.
MarkerKind ClassifyMarker(std::string_view Value, double Number) {
    struct Row {
        char Letter;
        ArgTypeEnum Type;
    };
    static constexpr std::array<Row, 7> kMarkers{{{'v', atVar},
                                                  {'f', atFlag},
                                                  {'o', atSObj},
                                                  {'m', atMsg},
                                                  {'i', atIObj},
                                                  {'s', atStr},
                                                  {'w', atWord}}};
    const char letter = Value.empty()
                            ? '\0'
                            : static_cast<char>(std::tolower(static_cast<unsigned char>(Value[0])));
    for (const Row &row : kMarkers) {
        if (row.Letter != letter)
            continue;
        // The limits are inclusive: v26 and f15 are reserved, v27 and f16 are not. For objects the
        // text itself must be o0, so "o00" is not reserved although its number is 0.
        const bool reserved = (row.Type == atVar && Number <= 26) ||
                              (row.Type == atFlag && Number <= 15) ||
                              (row.Type == atSObj && EqualNoCase(Value, "o0"));
        return {row.Type, reserved};
    }
    return {atCtrl, false};
}

namespace {

// Sets the define's type along the way, even for some values it rejects: an unquoted text still
// becomes atDefStr. Empty values and markers out of range leave the type as it was.
int32_t CheckDefValue(TDefine &Define) {
    const std::string &value = Define.Value;
    if (value.empty())
        return dvEmpty;
    if (IsNumeric(value)) {
        Define.Type = atNum;
        return dvOK;
    }
    if (IsMarkerForm(value)) {
        // Marker numbers must fit a byte, so "v256" is out of range. Plain numbers were accepted
        // above without a limit.
        const double number = Val(value.substr(1));
        if (number < 0 || number > 255)
            return dvOutOfRange;
        const MarkerKind kind = ClassifyMarker(value, number);
        Define.Type = kind.Type;
        // A reserved marker is reported as reserved even if a global define also has that value.
        if (kind.Reserved && State().UseReservedNames)
            return dvReserved;
        return IsGlobalValue(value) ? dvGlobalValue : dvOK;
    }
    Define.Type = atDefStr;
    // The length test keeps a single quote character from counting as both the opening and the
    // closing one.
    const bool quoted = value.size() >= 2 && value.front() == '"' && value.back() == '"';
    return quoted ? dvOK : dvNotQuoted;
}

// Name and value of one line of globals.txt; false when the line holds no define.
bool SplitDefineLine(const std::string &Line, std::string &Name, std::string &Value) {
    std::string comment;
    const std::string text = StripComments(Line, comment);
    if (text.empty())
        return false;
    const size_t tab = text.find('\t');
    std::string_view name, value;
    // Exactly one tab selects the form name, tab, value. With no tab or several, the line must
    // begin with the define keyword, in any case.
    if (tab != std::string::npos && text.find('\t', tab + 1) == std::string::npos) {
        name = std::string_view(text).substr(0, tab);
        value = std::string_view(text).substr(tab + 1);
    } else {
        if (text.size() < kDefineKeyword.size() ||
            !EqualNoCase(std::string_view(text).substr(0, kDefineKeyword.size()), kDefineKeyword))
            return false;
        const std::string_view rest = std::string_view(text).substr(kDefineKeyword.size());
        // The name ends at the first blank and the value is all that follows, so a quoted value
        // may contain blanks. "#define speed v30" gives "speed" and "v30".
        const size_t space = rest.find(' ');
        if (space == std::string_view::npos)
            return false;
        name = rest.substr(0, space);
        value = rest.substr(space + 1);
    }
    // The views point into the local text, so the trimmed parts are copied out before it goes
    // away.
    Name = TrimSpaces(name);
    Value = TrimSpaces(value);
    return true;
}

void AddGlobalDefine(const std::string &Line) {
    TDefine define;
    if (!SplitDefineLine(Line, define.Name, define.Value))
        return;
    const int32_t nameCode = ValidateDefName(define);
    // Names that hide a reserved name are accepted. The range test relies on the reserved codes
    // being numbered in a row, from dnReservedVar to dnReservedGameText.
    if (nameCode != dnOK && (nameCode < dnReservedVar || nameCode > dnReservedGameText))
        return;
    // Must run before the define is stored, as it also fills in the type. Values that are reserved
    // or already in use are kept.
    const int32_t valueCode = ValidateDefValue(define);
    if (valueCode != dvOK && valueCode != dvReserved && valueCode != dvGlobalValue)
        return;
    LogicModuleState &s = LogicState();
    // The first define takes over the blank entry: a count of 0 gives size 1, a count of 1 gives
    // size 2.
    s.GlobalDefs.resize(static_cast<size_t>(s.GlobalDefCount) + 1);
    s.GlobalDefs[s.GlobalDefCount] = TDefine{define.Name, "", define.Value, define.Type, ""};
    ++s.GlobalDefCount;
}

} // namespace

// Adds to the table without clearing it. A carriage return, a line feed or the two together end a
// line, and the last line needs no ending.
void AddGlobalDefines(std::string_view Text) {
    size_t start = 0;
    while (start < Text.size()) {
        size_t end = Text.find_first_of("\r\n", start);
        if (end == std::string_view::npos)
            end = Text.size();
        AddGlobalDefine(std::string(Text.substr(start, end - start)));
        start = end;
        if (start < Text.size() && Text[start] == '\r')
            ++start;
        if (start < Text.size() && Text[start] == '\n')
            ++start;
    }
}

namespace {

// The CRC of a last-write date as it is written out. The last one is kept: the file's date
// seldom changes between the refreshes of one compile and the next.
int32_t DateCRC(double Date) {
    thread_local bool known = false;
    thread_local double lastDate = 0;
    thread_local int32_t lastCRC = 0;
    // The flag is needed because a missing file is given the date 0, which equals the initial
    // lastDate; without it the first such call would return 0 instead of the CRC.
    if (!known || Date != lastDate) {
        lastCRC = CRC32(Utf8ToWin1252(FormatDateTime(Date)));
        lastDate = Date;
        known = true;
    }
    return lastCRC;
}

int32_t LastWriteCRC(const std::string &Path) {
    return DateCRC(FileLastModDate(Path));
}

// The path of the game directory's globals.txt, found through the folder's listing; empty when
// the folder holds no entry of that name (or no game directory is set).
std::string ListedGlobalsPath() {
    const std::string &dir = State().GameDir;
    return dir.empty() ? std::string() : std::move(ExistingInDir(dir, {kGlobalsFile}).front());
}

void ReadGlobalDefines(const std::string &Path) {
    LogicModuleState &s = LogicState();
    // The old defines are dropped before the file is looked for, so a missing file leaves an empty
    // table.
    s.GlobalDefs.assign(1, TDefine{});
    s.GlobalDefCount = 0;
    // A missing file leaves the CRC of the file last read, so every refresh looks for it again.
    if (Path.empty() || !FileExists(Path))
        return;
    // If reading fails part way, the defines added so far stay but the CRC is not updated, so the
    // file does not pass for fully read.
    const bool complete = IgnoreErrors([&] {
        const std::vector<uint8_t> bytes = ReadWholeFile(Path);
        // The file holds Windows-1252 text, which is converted before it is split into lines.
        AddGlobalDefines(Win1252ToUtf8(
            std::string_view(reinterpret_cast<const char *>(bytes.data()), bytes.size())));
    });
    if (complete)
        s.GlobalsCRC = LastWriteCRC(Path);
}

} // namespace

int32_t GlobalsFileCRC() {
    return LastWriteCRC(GlobalsPath());
}

// Reads the file again without looking at the stored CRC, unlike the refresh.
void GetGlobalDefines() {
    ReadGlobalDefines(ListedGlobalsPath());
}

void RefreshGlobalDefines() {
    const std::string path = ListedGlobalsPath();
    // An entry the folder does not hold has no last-write time to look up.
    const double date = path.empty() ? 0.0 : FileLastModDate(path);
    // Only the date is compared, not the contents of the file.
    if (DateCRC(date) != LogicState().GlobalsCRC)
        ReadGlobalDefines(path);
}

// The first test that matches decides the code, so the order is part of the result: "12" is
// numeric, "goto" a keyword, "v12" a marker. A name that is both reserved and global is reported
// as reserved while reserved names are in use.
int32_t ValidateDefName(const TDefine &Define) {
    const std::string &name = Define.Name;
    if (name.empty())
        return dnEmpty;
    if (IsNumeric(name))
        return dnNumeric;
    const LogicModuleState &s = LogicState();
    if (GroupHasName(s.ActionCmdTable, name))
        return dnActionCommand;
    if (GroupHasName(s.TestCmdTable, name))
        return dnTestCommand;
    for (std::string_view keyword : kKeywords)
        if (EqualNoCase(name, keyword))
            return dnKeyword;
    if (IsMarkerForm(name))
        return dnMarker;
    if (State().UseReservedNames) {
        if (const int32_t code = ReservedNameCode(name); code != dnOK)
            return code;
    }
    // Runs before the search of the globals, so a name with a blank in it gives dnBadChar even if
    // the table holds it.
    for (char ch : name)
        if (!IsDefineChar(ch))
            return dnBadChar;
    return IsGlobalName(name) ? dnGlobal : dnOK;
}

int32_t ValidateDefValue(TDefine &Define) {
    try {
        return CheckDefValue(Define);
    } catch (...) {
        // The original error is recorded in the library state before it is raised again in wrapped
        // form. Nothing is returned after that, so RaiseWrapped has to throw.
        const AGIError inner = CurrentAsAGIError("ValidateDefValue");
        LibraryState &state = State();
        state.LastErrNumber = inner.Number();
        state.LastErrDesc = inner.Description();
        state.LastErrSource = inner.Source();
        RaiseWrapped(err::ValidateDefValueError, inner);
    }
}

} // namespace halvex
