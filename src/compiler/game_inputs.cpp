// The inputs of a compile gathered from the open game, the logic module's tables and the current
// source settings.

#include <algorithm>
#include <memory>

#include "base/cp437.h"
#include "base/errors.h"
#include "base/library_state.h"
#include "base/text_codec.h"
#include "compiler/compiler.h"
#include "compiler/include_files.h"
#include "halvex/inventory.h"
#include "halvex/logic.h"
#include "halvex/picture.h"
#include "halvex/sound.h"
#include "halvex/view.h"
#include "halvex/words.h"
#include "logic/global_defines.h"
#include "logic/logic_state.h"
#include "logic/source_settings.h"
#include "words/word_list_impl.h"

namespace halvex {

namespace {

// ASCII text is copied as it is, without a converted temporary.
void AssignDosText(std::string &Out, const std::string &Utf8) {
    if (IsAscii(Utf8))
        Out = Utf8;
    else
        Out = UnicodeToDOSText(Utf8);
}

// The compiler reads a define's name, value and type only.
void AppendDosDefine(std::vector<TDefine> &Out, const TDefine &Define) {
    TDefine &out = Out.emplace_back();
    AssignDosText(out.Name, Define.Name);
    AssignDosText(out.Value, Define.Value);
    out.Type = Define.Type;
}

template <size_t N> std::vector<TDefine> DosGroup(const std::array<TDefine, N> &Group) {
    std::vector<TDefine> out;
    out.reserve(N);
    for (const TDefine &define : Group)
        AppendDosDefine(out, define);
    return out;
}

// Whether the defines kept from the last conversion are, by name, value and type, those of now.
template <size_t N>
bool SameDefines(const std::vector<TDefine> &Kept, const std::array<TDefine, N> &Now) {
    return std::equal(Kept.begin(), Kept.end(), Now.begin(), Now.end(),
                      [](const TDefine &a, const TDefine &b) {
                          return a.Type == b.Type && a.Name == b.Name && a.Value == b.Value;
                      });
}

template <size_t N> std::vector<TDefine> Copy(const std::array<TDefine, N> &Group) {
    return {Group.begin(), Group.end()};
}

// The reserved groups as the compiler reads them, shared by every compile until a reserved name
// or value changes; the groups they were converted from are kept to tell.
std::shared_ptr<const ReservedDefineGroups> SharedReservedGroups() {
    thread_local ReservedDefineGroups kept;
    thread_local std::shared_ptr<const ReservedDefineGroups> shared;
    const LogicModuleState &l = LogicState();
    if (shared && SameDefines(kept.ResVar, l.ResVarDefs) &&
        SameDefines(kept.ResFlag, l.ResFlagDefs) && SameDefines(kept.EdgeCode, l.EdgeCodeDefs) &&
        SameDefines(kept.ObjDir, l.ObjDirDefs) && SameDefines(kept.VideoMode, l.VideoModeDefs) &&
        SameDefines(kept.ComputerType, l.ComputerTypeDefs) &&
        SameDefines(kept.Color, l.ColorDefs) && SameDefines(kept.GameInfo, l.GameInfoDefs))
        return shared;
    // New groups, so that the inputs of earlier compiles keep theirs.
    shared = std::make_shared<const ReservedDefineGroups>(ReservedDefineGroups{
        DosGroup(l.ResVarDefs), DosGroup(l.ResFlagDefs), DosGroup(l.EdgeCodeDefs),
        DosGroup(l.ObjDirDefs), DosGroup(l.VideoModeDefs), DosGroup(l.ComputerTypeDefs),
        DosGroup(l.ColorDefs), DosGroup(l.GameInfoDefs)});
    kept = {Copy(l.ResVarDefs), Copy(l.ResFlagDefs),   Copy(l.EdgeCodeDefs),
            Copy(l.ObjDirDefs), Copy(l.VideoModeDefs), Copy(l.ComputerTypeDefs),
            Copy(l.ColorDefs),  Copy(l.GameInfoDefs)};
    return shared;
}

// A game text as a quoted define value: backslashes and quotes escaped.
std::string QuotedGameText(const std::string &Text) {
    std::string out = "\"";
    for (char c : Text) {
        if (c == '\\' || c == '"')
            out += '\\';
        out += c;
    }
    return out + "\"";
}

// The ID tables of the game's resources, rebuilt when a resource ID changed.
std::shared_ptr<ResourceIDTables> &IDTables() {
    thread_local std::shared_ptr<ResourceIDTables> tables;
    return tables;
}

template <class Collection>
void FillIDs(const std::shared_ptr<Collection> &Items, std::array<std::string, 256> &Table) {
    Table.fill(std::string());
    if (!Items)
        return;
    for (const auto &item : Items->NewEnum())
        Table[item->Number()] = UnicodeToDOSText(item->ID());
}

void SetResourceIDs() {
    LibraryState &s = State();
    if (s.ResourceIDsSet)
        return;
    // New tables, so that the inputs of earlier compiles keep theirs; they start as copies, so
    // that a failure part way leaves them as filling the old ones in place would.
    std::shared_ptr<ResourceIDTables> &shared = IDTables();
    shared =
        shared ? std::make_shared<ResourceIDTables>(*shared) : std::make_shared<ResourceIDTables>();
    ResourceIDTables &t = *shared;
    FillIDs(s.Logics, t.Logic);
    FillIDs(s.Pictures, t.Picture);
    FillIDs(s.Sounds, t.Sound);
    FillIDs(s.Views, t.View);
    s.ResourceIDsSet = true;
}

template <class Collection>
void FillExists(const std::shared_ptr<Collection> &Items, std::array<bool, 256> &Exists) {
    if (!Items)
        return;
    const Collection &items = *Items;
    for (size_t n = 0; n < Exists.size(); ++n)
        Exists[n] = items.Exists(static_cast<uint8_t>(n));
}

CompileViewShape GameViewShape(uint8_t Number) {
    CompileViewShape shape;
    const auto &views = State().Views;
    if (!views || !views->Exists(Number))
        return shape;
    const std::shared_ptr<AGIView> view = views->Item(Number);
    const bool wasLoaded = view->Loaded();
    shape.Loadable = IgnoreErrors([&] {
        if (!wasLoaded)
            view->Load();
        const auto loops = view->Loops();
        for (int32_t i = 0; i < loops->Count(); ++i)
            shape.CelCounts.push_back(loops->Item(static_cast<uint8_t>(i))->Cels()->Count());
    });
    if (!shape.Loadable)
        shape.CelCounts.clear();
    if (!wasLoaded)
        IgnoreErrors([&] { view->Unload(); });
    return shape;
}

void FillGameInfoDefines() {
    LibraryState &s = State();
    auto &info = LogicState().GameInfoDefs;
    info[giGameVersionMsg].Value = QuotedGameText(s.GameVersion);
    info[giGameAboutMsg].Value = QuotedGameText(s.GameAbout);
    info[giGameID].Value = QuotedGameText(s.GameID);
    const auto &items = s.InventoryObjects;
    info[giNumberOfItems].Value =
        items && items->Loaded() ? std::to_string(items->Count() - 1) : std::string("-1");
}

} // namespace

CompileInputs GameCompileInputs(uint8_t LogicNumber) {
    LibraryState &s = State();
    IgnoreErrors([] { RefreshGlobalDefines(); });
    IgnoreErrors([] { SetResourceIDs(); });
    FillGameInfoDefines();

    LogicModuleState &logic = LogicState();
    CompileInputs in;
    in.ActionCommands = logic.ActionCmdTable;
    in.TestCommands = logic.TestCmdTable;
    in.ActionCmdMax = logic.ActionCmdMax;
    in.TestCmdMax = logic.TestCmdMax;
    in.Reserved = SharedReservedGroups();
    for (int32_t i = 0; i < logic.GlobalDefCount; ++i)
        AppendDosDefine(in.GlobalDefines, logic.GlobalDefs[i]);
    in.UseReservedNames = s.UseReservedNames;
    in.ErrorLevel = CurrentErrorLevel();
    in.InterpreterVersion = s.InterpreterVersion;
    in.LogicNumber = LogicNumber;
    in.ScrambleKey = s.ScrambleKey;

    if (const auto &items = s.InventoryObjects; items && items->Loaded()) {
        in.MaxScreenObjects = items->MaxScreenObjects();
        in.InventoryLoaded = true;
        for (const auto &item : items->NewEnum())
            in.Items.push_back({UnicodeToDOSText(item->ItemName()), item->Unique()});
    }
    if (const auto words = s.WordList) {
        in.WordGroup = [words](const std::string &Word) {
            // An ASCII word is the same text in both code pages.
            const auto &list = ImplOf(*words);
            return IsAscii(Word) ? list.GroupOfWord(Word)
                                 : list.GroupOfWord(DOSBytesToUnicode(Word));
        };
        in.GroupExists = [words](int32_t Group) { return words->GroupExists(Group); };
    }

    in.ResourceIDs = IDTables();
    FillExists(s.Logics, in.LogicExists);
    FillExists(s.Views, in.ViewExists);
    FillExists(s.Sounds, in.SoundExists);
    in.ViewShape = GameViewShape;

    in.ReadInclude = [resDir = s.ResDir, gameDir = s.GameDir](const std::string &Name) {
        return ReadIncludeFile(Name, resDir, gameDir);
    };
    in.WarningIgnored = [](int32_t Number) {
        const auto &ignored = LogicState().IgnoredWarnings;
        const int32_t index = Number - kFirstIgnorableWarning;
        return index >= 0 && index < static_cast<int32_t>(ignored.size()) && ignored[index];
    };
    return in;
}

} // namespace halvex
