// DecodeLogic: the decoder with the inputs of the open game, the logic module's tables and the
// current source settings.

#include <algorithm>
#include <memory>

#include "base/errors.h"
#include "base/library_state.h"
#include "base/stringlist_impl.h"
#include "halvex/inventory.h"
#include "halvex/logic.h"
#include "halvex/picture.h"
#include "halvex/sound.h"
#include "halvex/source_settings.h"
#include "halvex/view.h"
#include "halvex/words.h"
#include "logic/decoder.h"
#include "logic/logic_state.h"

namespace halvex {

namespace {

template <class Collection>
std::optional<std::string> IDOf(const std::shared_ptr<Collection> &items, uint8_t number) {
    if (!items || !items->Exists(number))
        return std::nullopt;
    return items->Item(number)->ID();
}

std::optional<std::string> GameResourceID(AGIResType type, uint8_t number) {
    const LibraryState &s = State();
    switch (type) {
    case rtLogic:
        return IDOf(s.Logics, number);
    case rtPicture:
        return IDOf(s.Pictures, number);
    case rtSound:
        return IDOf(s.Sounds, number);
    case rtView:
        return IDOf(s.Views, number);
    default:
        return std::nullopt;
    }
}

std::optional<std::string> GameWordGroupName(int32_t group) {
    const auto &words = State().WordList;
    std::optional<std::string> name;
    if (words && words->Loaded() && words->GroupExists(group))
        IgnoreErrors([&] { name = words->GroupN(group)->GroupName(); });
    return name;
}

void GatherInventory(DecodeGame &game) {
    const auto &items = State().InventoryObjects;
    if (!items || !items->Loaded())
        return;
    game.InventoryLoaded = IgnoreErrors([&] {
        for (const auto &item : items->NewEnum())
            game.Inventory.push_back({item->ItemName(), item->Unique()});
    });
}

// The lines of a decode with the inputs of the library state; raises the decoder's error.
std::vector<std::string> DecodedLines(const std::vector<std::uint8_t> &data) {
    const LibraryState &s = State();
    const LogicModuleState &logic = LogicState();
    DecodeInputs in;
    in.Actions = logic.ActionCmdTable;
    in.ActionMax = logic.ActionCmdMax;
    in.Tests = logic.TestCmdTable;
    in.TestMax = logic.TestCmdMax;
    in.ScrambleKey = s.ScrambleKey;
    in.InterpreterVersion = s.InterpreterVersion;
    if (const auto &settings = s.LogicSourceSettings) {
        in.ErrorLevel = settings->ErrorLevel();
        in.SpecialSyntax = settings->SpecialSyntax();
        in.ElseAsGoto = settings->ElseAsGoto();
        in.ShowAllMessages = settings->ShowAllMessages();
    }
    in.NamedMode = logic.ReservedAsText && s.UseReservedNames;
    in.Reserved = {logic.ResVarDefs, logic.ResFlagDefs,   logic.EdgeCodeDefs,
                   logic.ObjDirDefs, logic.VideoModeDefs, logic.ComputerTypeDefs,
                   logic.ColorDefs,  logic.GameInfoDefs};
    const auto globals =
        std::min(static_cast<size_t>(std::max(logic.GlobalDefCount, 0)), logic.GlobalDefs.size());
    in.GlobalDefines = std::span<const TDefine>(logic.GlobalDefs).first(globals);
    in.Game.Loaded = s.GameLoaded;
    if (s.GameLoaded) {
        in.Game.WordGroupName = GameWordGroupName;
        in.Game.ResourceID = GameResourceID;
        GatherInventory(in.Game);
    }

    DecodeResult result;
    try {
        result = DecodeLogicText(data, in);
    } catch (const AGIError &) {
        throw;
    } catch (...) {
        throw CurrentAsAGIError("LogDecode");
    }
    if (!result.Ok)
        throw AGIError(LibErrorNumber(err::DecodeFailed), "LogDecode", result.ErrorText);
    return std::move(result.Lines);
}

} // namespace

StringList DecodeLogic(const std::vector<std::uint8_t> &data) {
    StringList lines;
    ImplOf(lines).TakeLines(DecodedLines(data));
    return lines;
}

std::string DecodeLogicJoined(const std::vector<std::uint8_t> &data, std::string_view separator) {
    const std::vector<std::string> lines = DecodedLines(data);
    if (lines.empty())
        return {};
    size_t size = separator.size() * (lines.size() - 1);
    for (const std::string &line : lines)
        size += line.size();
    // One allocation of the whole size, filled in place.
    std::string text(size, '\0');
    char *out = std::copy(lines[0].begin(), lines[0].end(), text.data());
    for (size_t i = 1; i < lines.size(); ++i) {
        out = std::copy(separator.begin(), separator.end(), out);
        out = std::copy(lines[i].begin(), lines[i].end(), out);
    }
    return text;
}

} // namespace halvex
