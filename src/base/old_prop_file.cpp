/*
 * Turns a property file made of binary records into the text setting list kept as GamePropList in
 * State(). DecodeOldPropRecords checks the signature at the end of the file and splits the bytes
 * before it into records. ConvertOldPropRecords then cuts the list back to its name line, adds
 * fixed header lines and replays the records in file order through WriteGameSetting. That function
 * writes to the list held in State(), so the list must be in place before the first record is
 * replayed. Records only view the file's bytes, so the buffer must outlive them.
 */
#include "base/old_prop_file.h"

#include <algorithm>
#include <array>
#include <map>
#include <string_view>
#include <vector>

#include "base/byte_reader.h"
#include "base/errors.h"
#include "base/file_helpers.h"
#include "base/library_state.h"
#include "base/numbers.h"
#include "base/property_file.h"
#include "base/text_codec.h"
#include "halvex/stringlist.h"

namespace halvex {

namespace {

constexpr size_t kSignatureSize = 16;
constexpr uint8_t kPaletteCode = 172;
constexpr uint8_t kFirstResourceCode = 192;

// Compared as whole 16-byte blocks, so the trailing spaces are part of each signature.
constexpr std::array<std::string_view, 3> kSignatures = {"HALVEX v1.2     ", "HALVEX v1.0     ",
                                                         "1.0 BETA        "};

// "[General]" comes last with one key under it, so later General keys are inserted into this
// section instead of starting a new one.
constexpr std::array<const char *, 6> kHeaderLines = {
    "#",         "# Halvex Game Property File", "# converted from version 1.2.1", "#",
    "[General]", "   HalvexVersion = 2.1.1"};

struct GameKey {
    const char *section;
    const char *key;
};

// Searched only for codes below 192 other than 172; a code absent from the map is skipped without
// error.
const std::map<uint8_t, GameKey> kGameRecords = {
    {129, {"General", "Description"}}, {130, {"General", "Author"}},
    {131, {"General", "GameID"}},      {132, {"General", "Interpreter"}},
    {133, {"General", "LastEdit"}},    {134, {"General", "GameVersion"}},
    {135, {"General", "About"}},       {137, {"General", "ResDir"}},
    {144, {"OBJECT", "Description"}},  {160, {"WORDS.TOK", "Description"}},
    {180, {"General", "UseResNames"}},
};

struct ResourceKind {
    const char *section;
    const char *group;
    int type; // index into kResourceKeys' columns: logic, picture, sound, view
};

const std::map<uint8_t, ResourceKind> kResourceRecords = {
    {192, {"Logic", "Logics", 0}},
    {208, {"Picture", "Pictures", 1}},
    {224, {"Sound", "Sounds", 2}},
    {240, {"View", "Views", 3}},
};

// Key of each sub-code per resource type (logic, picture, sound, view); nullptr = passed over.
const std::map<uint8_t, std::array<const char *, 4>> kResourceKeys = {
    {0, {"ID", "ID", "ID", "ID"}},
    {1, {"Description", "Description", "Description", "Description"}},
    {2, {"CompCRC32", nullptr, nullptr, nullptr}},
    {3, {"CRC32", nullptr, nullptr, nullptr}},
    {4, {nullptr, nullptr, "Key", nullptr}},
    {5, {nullptr, nullptr, "Inst0", nullptr}},
    {6, {nullptr, nullptr, "Inst1", nullptr}},
    {7, {nullptr, nullptr, "Inst2", nullptr}},
    {8, {nullptr, nullptr, "Mute0", nullptr}},
    {9, {nullptr, nullptr, "Mute1", nullptr}},
    {10, {nullptr, nullptr, "Mute2", nullptr}},
    {11, {nullptr, nullptr, "Mute3", nullptr}},
    {12, {nullptr, nullptr, "TPQN", nullptr}},
    {13, {"IsRoom", nullptr, nullptr, nullptr}},
    {14, {nullptr, nullptr, "Visible0", nullptr}},
    {15, {nullptr, nullptr, "Visible1", nullptr}},
    {16, {nullptr, nullptr, "Visible2", nullptr}},
    {17, {nullptr, nullptr, "Visible3", nullptr}},
    {18, {nullptr, "BkgdImg", nullptr, nullptr}},
    {19, {nullptr, "BkgdTrans", nullptr, nullptr}},
    {20, {nullptr, "BkgdPosn", nullptr, nullptr}},
    {21, {nullptr, "BkgdSize", nullptr, nullptr}},
    {254, {"Size", "Size", "Size", "Size"}},
};

// Each colour takes four bytes, written in stored order: 00 AA 00 FF becomes "&H00AA00FF", the
// ten-character form PaletteValue accepts. A trailing group of fewer than four bytes is dropped,
// so 10 bytes give two colours.
void WritePalette(std::string_view bytes) {
    for (size_t i = 0; i < 16 && 4 * i + 4 <= bytes.size(); ++i) {
        std::string value = "&H";
        // The cast to uint8_t keeps a byte such as FF from turning negative where char is signed,
        // which would give eight digits instead of two.
        for (size_t k = 0; k < 4; ++k)
            value += HexPad(static_cast<uint8_t>(bytes[4 * i + k]), 2);
        WriteGameSetting("Palette", "Color" + std::to_string(i), value);
    }
}

void WriteResource(const OldPropRecord &r, const ResourceKind &kind, const std::string &text) {
    const auto keys = kResourceKeys.find(r.subCode);
    if (keys == kResourceKeys.end() || !keys->second[kind.type])
        return;
    const std::string key = keys->second[kind.type];
    std::string value = text;
    // The record holds bare digits; with "&H" in front ParseNumber takes them as hexadecimal.
    if (key == "CRC32" || key == "CompCRC32")
        value = "&H" + text;
    // Logic 0 is stored as no room, whatever its record says.
    if (key == "IsRoom" && r.number == 0)
        value = "False";
    // A record with code 192 and number 5 goes to section "Logic5" inside the "Logics" block.
    WriteGameSetting(kind.section + std::to_string(r.number), key, value, kind.group);
}

} // namespace

std::optional<std::vector<OldPropRecord>> DecodeOldPropRecords(std::span<const uint8_t> file) {
    if (file.size() < kSignatureSize)
        return std::nullopt;
    // A file of exactly 16 bytes with a known signature gives an empty vector, which counts as
    // decoded, unlike nullopt.
    const std::span<const uint8_t> tail = file.last(kSignatureSize);
    const std::string_view signature(reinterpret_cast<const char *>(tail.data()), tail.size());
    if (std::find(kSignatures.begin(), kSignatures.end(), signature) == kSignatures.end())
        return std::nullopt;
    // Every record takes at least its header, so the count stays below the file size / 5.
    ByteReader data(file.first(file.size() - kSignatureSize));
    std::vector<OldPropRecord> records;
    while (!data.AtEnd()) {
        // Header bytes missing at the end of the data read as 0, and text bytes missing there
        // as absent: a record cut short keeps what it has.
        OldPropRecord r;
        r.code = data.U8().value_or(0);
        r.subCode = data.U8().value_or(0);
        r.number = data.U8().value_or(0);
        const uint8_t low = data.U8().value_or(0);
        const uint8_t high = data.U8().value_or(0);
        // Low byte first: 2C 01 means 300 bytes.
        const size_t length = low | (size_t{high} << 8);
        const auto text = data.Bytes(std::min(length, data.Remaining()));
        if (text)
            r.bytes = std::string_view(reinterpret_cast<const char *>(text->data()), text->size());
        records.push_back(r);
    }
    return records;
}

void ConvertOldPropFile() {
    const auto &s = State();
    std::vector<uint8_t> file;
    // Stays empty when reading fails, which makes ConvertOldPropRecords drop the list.
    std::optional<std::vector<OldPropRecord>> records;
    if (IgnoreErrors([&] {
            file = ReadWholeFile(FindInDir(JustPath(s.GameFile), JustFileName(s.GameFile)));
        }))
        records = DecodeOldPropRecords(file);
    ConvertOldPropRecords(records);
}

void ConvertOldPropRecords(const std::optional<std::vector<OldPropRecord>> &records) {
    auto &s = State();
    if (!s.GamePropList) {
        s.GamePropList = std::make_shared<StringList>();
        s.GamePropList->Add(s.GameFile);
    }
    StringList &list = *s.GamePropList;
    while (list.Count() > 1)
        list.Delete(list.Count() - 1);
    for (const char *line : kHeaderLines)
        list.Add(line);
    if (!records) {
        s.GamePropList.reset();
        return;
    }
    bool hasGameID = false;
    bool hasInterpreter = false;
    for (const OldPropRecord &r : *records) {
        const std::string text = Win1252ToUtf8(r.bytes);
        if (r.code >= kFirstResourceCode) {
            const auto kind = kResourceRecords.find(r.code);
            if (kind != kResourceRecords.end())
                WriteResource(r, kind->second, text);
        } else if (r.code == kPaletteCode) {
            // Takes the raw bytes, since converting to UTF-8 would change values above 7F.
            WritePalette(r.bytes);
        } else if (const auto game = kGameRecords.find(r.code); game != kGameRecords.end()) {
            WriteGameSetting(game->second.section, game->second.key, text);
            const std::string key = game->second.key;
            // The last record of a key decides, so a later empty GameID clears the flag again.
            if (key == "GameID")
                hasGameID = !text.empty();
            if (key == "Interpreter")
                hasInterpreter = !text.empty();
        }
    }
    if (!hasGameID || !hasInterpreter)
        s.GamePropList.reset();
}

} // namespace halvex
