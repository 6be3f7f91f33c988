// The logic source settings: per-object decoding and compiling options, the shared options, and
// the host's access to the reserved defines.

#include "logic/source_settings.h"

#include <string_view>

#include "base/errors.h"
#include "base/library_state.h"
#include "base/numbers.h"
#include "base/property_file.h"
#include "base/text_codec.h"
#include "halvex/inventory.h"
#include "logic/logic_state.h"
#include "logic/reserved_defines.h"

namespace halvex {
namespace {

// Implements the settings that steer how logic source is written and read, and checks the reserved
// define names a host may change. Error level, syntax and message options belong to each settings
// object, while prefixes, ignored warnings, reserved names and the source extension live in the
// thread's logic and library state, so a change through one object shows in the others on that
// thread. Reserved defines can be read as raw groups or as lists by argument type, the latter
// filled with values of the open game. The Current functions give other code the options of the
// settings object in the library state.
constexpr const char *kDefaultSourceExt = ".lgc";

// Both tables share one index: entry 1 is "v" and "variable". Plain numbers, entry 0, have no
// prefix.
constexpr const char *kArgTypePrefixes[9] = {"", "v", "f", "m", "o", "i", "s", "w", "c"};
constexpr const char *kArgTypeNames[9] = {"number",  "variable", "flag",
                                          "message", "object",   "inventory item",
                                          "string",  "word",     "controller"};

std::string Quoted(const std::string &Text) {
    return "\"" + Text + "\"";
}

template <class Group> void AppendGroup(std::vector<TDefine> &Out, const Group &Defines) {
    Out.insert(Out.end(), Defines.begin(), Defines.end());
}

// Collects the defines of one argument type. Names come from the tables, so host changes show,
// while game texts and the item count are taken from the library state at the time of the call.
std::vector<TDefine> BuildReservedDefines(ArgTypeEnum ArgType) {
    const LogicModuleState &s = LogicState();
    const LibraryState &state = State();
    const auto &info = s.GameInfoDefs;
    std::vector<TDefine> result;
    switch (ArgType) {
    case atNum: {
        AppendGroup(result, s.EdgeCodeDefs);
        AppendGroup(result, s.ObjDirDefs);
        AppendGroup(result, s.VideoModeDefs);
        AppendGroup(result, s.ComputerTypeDefs);
        AppendGroup(result, s.ColorDefs);
        TDefine items;
        items.Name = info[giNumberOfItems].Name;
        // Without a loaded game and its inventory there is nothing to count, and the value is "0".
        items.Value = state.GameLoaded && state.InventoryObjects
                          ? std::to_string(state.InventoryObjects->Count())
                          : "0";
        items.Type = atNum;
        result.push_back(std::move(items));
        break;
    }
    case atVar:
        AppendGroup(result, s.ResVarDefs);
        break;
    case atFlag:
        AppendGroup(result, s.ResFlagDefs);
        break;
    case atSObj:
        result.push_back(TDefine{info[giEgo].Name, "", info[giEgo].Value, atSObj, ""});
        break;
    case atStr:
        result.push_back(
            TDefine{info[giInputPrompt].Name, "", info[giInputPrompt].Value, atStr, ""});
        break;
    case atDefStr:
        // The texts are wrapped in quotes, so an empty version still yields a value of two quote
        // marks. The game ID is taken only while a game is loaded.
        result.push_back(
            TDefine{info[giGameVersionMsg].Name, "", Quoted(state.GameVersion), atDefStr, ""});
        result.push_back(
            TDefine{info[giGameAboutMsg].Name, "", Quoted(state.GameAbout), atDefStr, ""});
        result.push_back(TDefine{info[giGameID].Name, "",
                                 Quoted(state.GameLoaded ? state.GameID : std::string()), atDefStr,
                                 ""});
        break;
    case atMsg:
    case atIObj:
    case atWord:
    case atCtrl:
    case atVocWrd:
        // These types have no reserved defines and give one blank record, whereas an unknown type
        // gives an empty list.
        result.emplace_back();
        break;
    default:
        break;
    }
    return result;
}

// The letters are those of kArgTypePrefixes, in either case. The cast is needed because tolower is
// undefined for negative char values.
bool IsMarkerLetter(char Ch) {
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(Ch)));
    return std::string_view("cfimosvw").find(lower) != std::string_view::npos;
}

// Characters a reserved define name may not hold, by their ANSI code; control characters are
// refused too.
bool IsRefusedNameByte(unsigned char Code) {
    // What remains is the full stop (46), digits, letters and the underscore (95). So "my.var_1"
    // passes, while "my-var" fails on code 45.
    return Code <= 45 || Code == 47 || (Code >= 58 && Code <= 64) || (Code >= 91 && Code <= 94) ||
           Code == 96 || Code >= 123;
}

bool NamesACommand(const std::string &Name) {
    const LogicModuleState &s = LogicState();
    for (const CommandStruct &command : s.ActionCmdTable)
        if (EqualNoCase(command.Name, Name))
            return true;
    for (const CommandStruct &command : s.TestCmdTable)
        if (EqualNoCase(command.Name, Name))
            return true;
    return false;
}

// Another reserved define (one standing for a different value) already uses the name.
bool NameTakenByOtherValue(const TDefine &Define) {
    // Entries with an equal value are skipped, which keeps a define from clashing with itself. It
    // also lets numeric defines of the same value share a name, such as BLACK and STOPPED, both 0.
    for (ArgTypeEnum type : {atVar, atFlag, atNum, atSObj, atDefStr})
        for (const TDefine &other : BuildReservedDefines(type))
            if (other.Value != Define.Value && EqualNoCase(other.Name, Define.Name))
                return true;
    return false;
}

const AGILogicSourceSettings *Current() {
    return State().LogicSourceSettings.get();
}

} // namespace

// The built-in name is accepted before any other test. The empty test must stay ahead of the
// marker test, which reads the first character. The marker test refuses "v12", a letter followed
// by a number, but lets "v12a" through.
bool ValidateResDef(const TDefine &Define) {
    const std::string &name = Define.Name;
    if (name == Define.Default)
        return true;
    if (name.empty() || IsNumeric(name))
        return false;
    if (NamesACommand(name))
        return false;
    for (std::string_view keyword : {"if", "else", "goto"})
        if (EqualNoCase(name, keyword))
            return false;
    if (IsMarkerLetter(name[0]) && IsNumeric(std::string_view(name).substr(1)))
        return false;
    if (NameTakenByOtherValue(Define))
        return false;
    for (unsigned char code : Utf8ToWin1252(name))
        if (IsRefusedNameByte(code))
            return false;
    return true;
}

// With no settings object the fallback equals the initial value in Impl; the three functions below
// do the same with false.
LogicErrorLevel CurrentErrorLevel() {
    const auto *settings = Current();
    return settings ? settings->ErrorLevel() : leHigh;
}
bool CurrentSpecialSyntax() {
    const auto *settings = Current();
    return settings && settings->SpecialSyntax();
}
bool CurrentElseAsGoto() {
    const auto *settings = Current();
    return settings && settings->ElseAsGoto();
}
bool CurrentShowAllMessages() {
    const auto *settings = Current();
    return settings && settings->ShowAllMessages();
}

// Creating an object also resets the thread's shared source extension, prefixes and type names.
// Ignored warnings and the text option for reserved defines keep their present values.
AGILogicSourceSettings::AGILogicSourceSettings() : impl_(std::make_unique<Impl>()) {
    State().SourceExt = kDefaultSourceExt;
    LogicModuleState &s = LogicState();
    for (size_t i = 0; i < s.ArgTypePrefixes.size(); ++i) {
        s.ArgTypePrefixes[i] = kArgTypePrefixes[i];
        s.ArgTypeNames[i] = kArgTypeNames[i];
    }
}

AGILogicSourceSettings::~AGILogicSourceSettings() = default;

// Copies only the options in Impl; unlike the default constructor it leaves the shared state as it
// is.
AGILogicSourceSettings::AGILogicSourceSettings(const AGILogicSourceSettings &Source)
    : impl_(std::make_unique<Impl>(*Source.impl_)) {}

AGILogicSourceSettings &AGILogicSourceSettings::operator=(const AGILogicSourceSettings &Source) {
    *impl_ = *Source.impl_;
    return *this;
}

LogicErrorLevel AGILogicSourceSettings::ErrorLevel() const {
    return impl_->errorLevel_;
}
void AGILogicSourceSettings::ErrorLevel(LogicErrorLevel value) {
    impl_->errorLevel_ = value;
}

std::string AGILogicSourceSettings::ArgTypePrefix(uint8_t Index) const {
    const auto &prefixes = LogicState().ArgTypePrefixes;
    if (Index >= prefixes.size())
        RaisePlain(err::plain::SubscriptOutOfRange, impl_->errSource_);
    return prefixes[Index];
}

std::string AGILogicSourceSettings::ArgTypeName(uint8_t Index) const {
    const auto &names = LogicState().ArgTypeNames;
    if (Index >= names.size())
        RaisePlain(err::plain::SubscriptOutOfRange, impl_->errSource_);
    return names[Index];
}

bool AGILogicSourceSettings::IgnoreWarning(int32_t WarningNumber) const {
    if (WarningNumber < kFirstIgnorableWarning || WarningNumber > kLastIgnorableWarning)
        RaisePlain(err::plain::SubscriptOutOfRange, impl_->errSource_);
    // The table starts at the first ignorable warning, so 5001 is entry 0, 5003 entry 2 and 5107
    // entry 106.
    return LogicState().IgnoredWarnings[WarningNumber - kFirstIgnorableWarning];
}

void AGILogicSourceSettings::IgnoreWarning(int32_t WarningNumber, bool value) {
    if (WarningNumber < kFirstIgnorableWarning || WarningNumber > kLastIgnorableWarning)
        RaisePlain(err::plain::SubscriptOutOfRange, impl_->errSource_);
    LogicState().IgnoredWarnings[WarningNumber - kFirstIgnorableWarning] = value;
}

// A failure while building gives an empty list instead of an error.
std::vector<TDefine> AGILogicSourceSettings::ReservedDefines(ArgTypeEnum ArgType) const {
    std::vector<TDefine> result;
    if (!IgnoreErrors([&] { result = BuildReservedDefines(ArgType); }))
        result.clear();
    return result;
}

// No group has zero entries, so an empty span can only mean a number outside 1 to 8. The result is
// a copy; changing it does not alter the reserved names.
std::vector<TDefine> AGILogicSourceSettings::ResDefByGrp(int16_t Group) const {
    const std::span<TDefine> group = ReservedGroup(Group);
    if (group.empty())
        RaisePlain(err::plain::SubscriptOutOfRange, impl_->errSource_);
    return {group.begin(), group.end()};
}

void AGILogicSourceSettings::ResDef(int16_t DefType, int16_t DefIndex, const std::string &value) {
    const std::span<TDefine> group = ReservedGroup(DefType);
    // An unknown group has size 0, so this one test refuses bad groups as well as bad indexes.
    if (DefIndex < 0 || static_cast<size_t>(DefIndex) >= group.size())
        RaisePlain(err::plain::SubscriptOutOfRange, impl_->errSource_);
    // The name is stored without a check; ValidateResDefs is what puts unusable names back.
    group[DefIndex].Name = value;
}

void AGILogicSourceSettings::ResetResDefines() {
    AssignReservedDefines();
}

bool AGILogicSourceSettings::ReservedAsText() const {
    return LogicState().ReservedAsText;
}
void AGILogicSourceSettings::ReservedAsText(bool value) {
    LogicState().ReservedAsText = value;
}

std::string AGILogicSourceSettings::SourceExt() const {
    return State().SourceExt;
}
void AGILogicSourceSettings::SourceExt(const std::string &value) {
    if (value.empty())
        RaisePlain(err::plain::InvalidCallOrArgument, impl_->errSource_);
    // "txt" is stored as ".txt", while ".txt" is kept as given. The empty value is refused above,
    // before its first character is read.
    State().SourceExt = value[0] == '.' ? value : "." + value;
}

bool AGILogicSourceSettings::UseReservedNames() const {
    return State().UseReservedNames;
}
void AGILogicSourceSettings::UseReservedNames(bool value) {
    LibraryState &state = State();
    state.UseReservedNames = value;
    // The choice holds for the thread even without a game; only a loaded game has settings to
    // record it in.
    if (state.GameLoaded)
        WriteGameSetting("General", "UseResNames", BoolText(value), "");
}

bool AGILogicSourceSettings::SpecialSyntax() const {
    return impl_->specialSyntax_;
}
void AGILogicSourceSettings::SpecialSyntax(bool value) {
    impl_->specialSyntax_ = value;
}

bool AGILogicSourceSettings::ElseAsGoto() const {
    return impl_->elseAsGoto_;
}
void AGILogicSourceSettings::ElseAsGoto(bool value) {
    impl_->elseAsGoto_ = value;
}

bool AGILogicSourceSettings::ShowAllMessages() const {
    return impl_->showAllMessages_;
}
void AGILogicSourceSettings::ShowAllMessages(bool value) {
    impl_->showAllMessages_ = value;
}

// Returns false if at least one name had to be replaced. Each check reads the tables as they
// stand, so earlier replacements count: if v3 and f5 are both named "foo", v3 is visited first and
// goes back to currentScore, after which f5 no longer clashes and keeps "foo".
bool AGILogicSourceSettings::ValidateResDefs() {
    bool allValid = true;
    for (int group = 1; group <= kReservedGroupCount; ++group) {
        // The span refers to the thread's own table, so the assignment below changes the stored
        // define.
        for (TDefine &define : ReservedGroup(group)) {
            if (!ValidateResDef(define)) {
                define.Name = define.Default;
                allValid = false;
            }
        }
    }
    return allValid;
}

const std::string &AGILogicSourceSettings::ErrSource() const {
    return impl_->errSource_;
}

} // namespace halvex
