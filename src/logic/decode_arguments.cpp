// The decoder's argument texts: markers and numbers in plain mode; reserved names, value names,
// inventory item names and resource IDs in named mode; message texts in both.

#include <array>
#include <charconv>
#include <string>
#include <string_view>

#include "base/numbers.h"
#include "base/text_codec.h"
#include "logic/decode_state.h"

namespace halvex {

namespace {

// The marker letters of argument types 0 to 8.
constexpr const char *kPrefixes[9] = {"", "v", "f", "m", "o", "i", "s", "w", "c"};

// The version from which flag 20 has a reserved name.
constexpr double kForceAutoloopVersion = 3.002102;

// The marker text of every argument type 0 to 8 and value 0 to 256 (a word marker counts from
// 1): the letter and the decimal number.
struct MarkerText {
    std::array<char, 6> Text{};
    uint8_t Size = 0;
};
using MarkerTable = std::array<std::array<MarkerText, 257>, 9>;

MarkerTable BuildMarkers() {
    MarkerTable table;
    for (size_t type = 0; type < table.size(); ++type)
        for (int value = 0; value <= 256; ++value) {
            MarkerText &m = table[type][static_cast<size_t>(value)];
            char *end = m.Text.data();
            for (const char *p = kPrefixes[type]; *p; ++p)
                *end++ = *p;
            end = std::to_chars(end, m.Text.data() + m.Text.size(), value).ptr;
            m.Size = static_cast<uint8_t>(end - m.Text.data());
        }
    return table;
}

const MarkerTable &Markers() {
    static const MarkerTable table = BuildMarkers();
    return table;
}

// The marker of argument type `type` (0 to 8) and value `value` (0 to 256).
std::string Marker(ArgTypeEnum type, int value) {
    const MarkerText &m = Markers()[type][static_cast<size_t>(value)];
    return std::string(m.Text.data(), m.Size);
}

// The name of record `index` of a reserved group, or the fallback when the group lacks it or the
// host left the name empty.
std::string Reserved(std::span<const TDefine> group, size_t index, std::string fallback) {
    if (index < group.size() && !group[index].Name.empty())
        return group[index].Name;
    return fallback;
}

// Characters that end a word in logic source.
bool IsTerminator(char c) {
    return std::string_view(" !\"&'()*+,-/:;<=>?[\\]^`{|}~").find(c) != std::string_view::npos;
}

} // namespace

std::string LogicDecoder::ValueName(uint8_t n, int var) const {
    const DecodeReservedNames &r = in_.Reserved;
    const std::string number = std::to_string(n);
    switch (var) {
    case 2:
    case 5:
        return Reserved(r.Edges, n, number);
    case 6:
        return Reserved(r.Dirs, n, number);
    case 20:
        return Reserved(r.Computers, n, number);
    case 26:
        return Reserved(r.Videos, n, number);
    default:
        return number;
    }
}

bool LogicDecoder::AppendArg(std::string &line, uint8_t arg, ArgTypeEnum type, int var) {
    const bool plainMarker =
        type >= atNum && type <= atCtrl && type != atMsg && (!in_.NamedMode || type == atWord);
    if (plainMarker) {
        const MarkerText &m = Markers()[type][type == atWord ? arg + 1u : arg];
        line.append(m.Text.data(), m.Size);
        return true;
    }
    const std::string text = ArgValue(arg, type, var);
    line += text;
    return !text.empty();
}

std::string LogicDecoder::ArgValue(uint8_t arg, ArgTypeEnum type, int var) {
    if (type == atMsg)
        return std::string(MessageArg(arg));
    if (type < atNum || type > atCtrl) {
        Fail("Unknown argument type (" + std::to_string(type) + ") at position " +
             std::to_string(Pos()));
        return {};
    }
    if (type == atWord)
        return Marker(atWord, arg + 1);
    if (!in_.NamedMode)
        return Marker(type, arg);
    const DecodeReservedNames &r = in_.Reserved;
    switch (type) {
    case atNum:
        return ValueName(arg, var);
    case atVar:
        return arg <= 26 ? Reserved(r.Vars, arg, Marker(atVar, arg)) : Marker(atVar, arg);
    case atFlag:
        if (arg <= 16)
            return Reserved(r.Flags, arg, Marker(atFlag, arg));
        if (arg == 20 && Val(in_.InterpreterVersion) >= kForceAutoloopVersion)
            return Reserved(r.Flags, 17, Marker(atFlag, arg));
        return Marker(atFlag, arg);
    case atSObj:
        return arg == 0 ? Reserved(r.GameInfo, 0, "o0") : Marker(atSObj, arg);
    case atIObj:
        return InventoryArg(arg);
    case atStr:
        return arg == 0 ? Reserved(r.GameInfo, 5, "s0") : Marker(atStr, arg);
    default:
        return Marker(type, arg);
    }
}

std::string_view LogicDecoder::MessageArg(uint8_t n) {
    if (msgExists_[n]) {
        // Texts written in place are bounded by the size of the data; past that a message is
        // written as its marker and stays in the message list.
        const std::string_view text = messages_[n - 1];
        if (static_cast<int64_t>(text.size()) <= inlineBudget_) {
            inlineBudget_ -= static_cast<int64_t>(text.size());
            msgUsed_[n] = true;
            return text;
        }
        msgAsMarker_[n] = true;
    } else if (Level() == leHigh) {
        Fail("Undefined message (" + std::to_string(n) + ")  at position " + std::to_string(Pos()));
        return {};
    } else {
        if (Level() == leMedium)
            AddWarning("unknown message: " + std::to_string(n) + " at position " +
                       std::to_string(Pos()));
        msgUsed_[n] = true;
    }
    msgMarker_ = "m" + std::to_string(n);
    return msgMarker_;
}

std::string LogicDecoder::InventoryArg(uint8_t n) {
    const DecodeGame &game = in_.Game;
    const std::string marker = Marker(atIObj, n);
    if (!game.Loaded || !game.InventoryLoaded)
        return marker;
    if (n >= game.Inventory.size()) {
        if (Level() == leHigh) {
            Fail("Unknown inventory item (" + std::to_string(n) + ")");
            return {};
        }
        if (Level() == leMedium)
            AddWarning("unknown inventory item: " + std::to_string(n));
        return marker;
    }
    const DecodeInventoryItem &item = game.Inventory[n];
    if (!item.Unique) {
        if (Level() != leLow)
            AddWarning("non-unique object: '" + item.Name + "'");
        return marker;
    }
    if (item.Name == "?") {
        AddWarning("reference to invalid inventory object ('?')");
        return marker;
    }
    // A backslash cannot be written so that the compiler finds the same item again.
    if (item.Name.find('\\') != std::string::npos)
        return marker;
    std::string text = "\"";
    for (char c : item.Name) {
        if (c == '"')
            text += '\\';
        text += c;
    }
    return text + "\"";
}

namespace {

struct ResourceArg {
    uint8_t code;
    uint8_t argIndex;
    AGIResType type;
    const char *kind;
    const char *command;
};

constexpr ResourceArg kResourceArgs[] = {
    {18, 0, rtLogic, "logic", "new.room"},    {20, 0, rtLogic, "logic", "loadlogics"},
    {22, 0, rtLogic, "logic", "call"},        {30, 0, rtView, "view", "load.view"},
    {32, 0, rtView, "view", "discard.view"},  {41, 1, rtView, "view", "set.view"},
    {98, 0, rtSound, "sound", "load.sound"},  {99, 0, rtSound, "sound", "sound"},
    {122, 0, rtView, "view", "add.to.pic"},   {129, 0, rtView, "view", "show.obj"},
    {150, 0, rtLogic, "logic", "trace.info"}, {175, 0, rtSound, "sound", "discard.sound"},
};

} // namespace

// An ID is written in place of the number only when the compiler turns it back into the same
// number: a word token that is not numeric, not shadowed by a numeric global define, and not the
// ID of a resource with a lower number (the lowest number wins there).
bool LogicDecoder::IsUsableResourceID(const std::string &id, uint8_t n) const {
    if (id.empty() || ParseNumber(id))
        return false;
    for (char c : id) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 32 || u > 126 || IsTerminator(c))
            return false;
    }
    for (const TDefine &def : in_.GlobalDefines) {
        if (def.Type == atNum && EqualNoCase(def.Name, id))
            return false;
    }
    if (!in_.Game.ResourceID)
        return false;
    constexpr AGIResType kTypes[] = {rtLogic, rtPicture, rtSound, rtView};
    for (int k = 0; k < n; ++k) {
        for (AGIResType t : kTypes) {
            const auto other = in_.Game.ResourceID(t, static_cast<uint8_t>(k));
            if (other && EqualNoCase(*other, id))
                return false;
        }
    }
    return true;
}

void LogicDecoder::NameResource(uint8_t code, int argIndex, uint8_t n, std::string &text) {
    for (const ResourceArg &r : kResourceArgs) {
        if (r.code != code || r.argIndex != argIndex)
            continue;
        std::optional<std::string> id;
        if (in_.Game.Loaded && in_.Game.ResourceID)
            id = in_.Game.ResourceID(r.type, n);
        if (!id) {
            if (Level() != leLow)
                AddWarning(std::string(r.kind) + " " + std::to_string(n) + " in " + r.command +
                           "() does not exist");
        } else if (IsUsableResourceID(*id, n)) {
            text = *id;
        }
        return;
    }
}

} // namespace halvex
