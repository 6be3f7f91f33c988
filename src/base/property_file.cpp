#include "base/property_file.h"

#include <algorithm>
#include <array>
#include <optional>

#include <sys/stat.h>

#include "base/dates.h"
#include "base/errors.h"
#include "base/file_helpers.h"
#include "base/library_state.h"
#include "base/numbers.h"
#include "base/property_index.h"
#include "base/stringlist_impl.h"
#include "base/text_codec.h"

namespace halvex {

namespace {

const std::string kIndent = "   ";
constexpr const char *kSaveSource = "SaveSettingList";

std::string_view TrimmedView(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

std::string TrimSpaces(std::string_view text) {
    return std::string(TrimmedView(text));
}

void ReplaceAll(std::string &text, std::string_view from, std::string_view to) {
    size_t pos = text.find(from);
    if (pos == std::string::npos)
        return;
    std::string out;
    size_t start = 0;
    for (; pos != std::string::npos; pos = text.find(from, start)) {
        out.append(text, start, pos - start);
        out += to;
        start = pos + from.size();
    }
    out.append(text, start);
    text = std::move(out);
}

// The bytes SaveSettingList writes for `list`: lines 1 on, CR LF between them, in Windows-1252.
std::string SavedText(const StringList &list) {
    // The lines are walked a storage run at a time: once to measure them, once to join them.
    const auto each = [&](auto &&use) {
        for (int32_t i = 1; i < list.Count();)
            for (const std::string &line : ImplOf(list).LinesFrom(i))
                use(i++, line);
    };
    size_t length = 0;
    each([&](int32_t i, const std::string &line) { length += line.size() + (i > 1 ? 2 : 0); });
    std::string text(length, '\r');
    char *out = text.data();
    each([&](int32_t i, const std::string &line) {
        if (i > 1) {
            out[1] = '\n';
            out += 2;
        }
        out = std::copy(line.begin(), line.end(), out);
    });
    return Utf8ToWin1252(text);
}

// Whether saving the lines read from `text` gives `text` back. Plain ASCII whose line breaks are
// all CR LF does, which is seen without building the saved text.
bool SavesAsRead(const StringList &list, std::string_view text) {
    // ASCII, and CR LF breaks only: no vertical tab, every LF after a CR and every CR before an
    // LF.
    bool plain = IsAscii(text) && text.find('\v') == std::string_view::npos;
    for (size_t lf = text.find('\n'); plain && lf != std::string_view::npos;
         lf = text.find('\n', lf + 1))
        plain = lf > 0 && text[lf - 1] == '\r';
    for (size_t cr = text.find('\r'); plain && cr != std::string_view::npos;
         cr = text.find('\r', cr + 1))
        plain = cr + 1 < text.size() && text[cr + 1] == '\n';
    return plain || SavedText(list) == text;
}

// A property file as stat sees it; `known` is false when it is not a regular file.
struct FileState {
    bool known = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};

    bool operator==(const FileState &other) const {
        return known && other.known && device == other.device && inode == other.inode &&
               size == other.size && modified.tv_sec == other.modified.tv_sec &&
               modified.tv_nsec == other.modified.tv_nsec;
    }
};

FileState StateOfFile(const std::string &path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return {};
    return {true, st.st_dev, st.st_ino, st.st_size, st.st_mtim};
}

// The property file last known to hold the text of a list revision: as it was found just after
// that text was written to it, or just before it was read into a list whose text it is.
struct FileOfRevision {
    uint64_t revision = 0; // no list revision is 0
    FileState file;
};

FileOfRevision &LastFileOfRevision() {
    thread_local FileOfRevision known;
    return known;
}

// Whether the file named by line 0 still holds the text of the list's lines, as it did when it was
// last written from (or read into) this revision of them, with the same inode, size and time.
bool FileHoldsList(const StringList &list) {
    const FileOfRevision &known = LastFileOfRevision();
    return known.revision == list.Revision() && StateOfFile(list.LineAt(0)) == known.file;
}

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

bool IsBlank(const StringList &list, int32_t index) {
    return index >= 0 && index < list.Count() && IsBlankLine(list.LineAt(index));
}

// Whether a normalised key line holds `key` (letter case ignored, then a space or "=").
bool HoldsKey(std::string_view line, const std::string &key) {
    if (line.size() <= key.size() || (line[key.size()] != ' ' && line[key.size()] != '='))
        return false;
    // Characters are compared while both are ASCII: a difference there is a difference once
    // folded; from the first other character on EqualNoCase decides.
    for (size_t i = 0; i < key.size(); ++i) {
        const char a = line[i], b = key[i];
        if (static_cast<unsigned char>(a) >= 0x80 || static_cast<unsigned char>(b) >= 0x80)
            return EqualNoCase(line.substr(0, key.size()), key);
        if (AsciiLower(a) != AsciiLower(b))
            return false;
    }
    return true;
}

// The normalised form of a line, copied only when the line holds a tab.
class NormalisedText {
public:
    explicit NormalisedText(const std::string &line) {
        if (line.find('\t') == std::string::npos) {
            const size_t first = line.find_first_not_of(' ');
            if (first != std::string::npos)
                view_ =
                    std::string_view(line).substr(first, line.find_last_not_of(' ') - first + 1);
        } else {
            copy_ = NormalisedLine(line);
            view_ = copy_;
        }
    }
    NormalisedText(const NormalisedText &) = delete;
    NormalisedText &operator=(const NormalisedText &) = delete;
    std::string_view view() const { return view_; }

private:
    std::string copy_;
    std::string_view view_;
};

// Whether a stored line, whose first character that is not a space or tab is at `start`, holds
// `key`, as HoldsKey has it for the line normalised. A line whose characters up to the key's end
// are ASCII is looked at as it is stored; any other is normalised.
bool StoredLineHoldsKey(const std::string &stored, size_t start, const std::string &key) {
    const size_t end = start + key.size();
    if (stored.size() <= end || (stored[end] != ' ' && stored[end] != '\t' && stored[end] != '='))
        return false;
    for (size_t i = 0; i < key.size(); ++i) {
        const char a = stored[start + i] == '\t' ? ' ' : stored[start + i], b = key[i];
        if (static_cast<unsigned char>(a) >= 0x80 || static_cast<unsigned char>(b) >= 0x80)
            return HoldsKey(NormalisedText(stored).view(), key);
        if (AsciiLower(a) != AsciiLower(b))
            return false;
    }
    // The key is there, followed by "=", or by spaces or tabs before more text.
    return stored[end] == '=' || stored.find_first_not_of(" \t", end) != std::string::npos;
}

// The line of a key in its section, or -1 with the place where the missing key's line goes:
// after the section's last line that is not blank.
struct KeyPlace {
    int32_t line = -1;
    int32_t insertAt = -1;
    const std::string *text = nullptr; // the line's text, until the list changes
};

// The place of `key` in the section that starts at `header`. `first` is the first character a
// line that holds the key begins with (letter case ignored), or 0 when any may: a line beginning
// otherwise is passed over without being normalised. That character is the line's first that is
// not a space or tab. `holdsKey` is given the line and the place of that character. The section
// ends before the next line that begins with "[" (after spaces and tabs), as the property index
// has it.
template <class Match>
KeyPlace FindKeyLine(const StringList &list, int32_t header, char first, Match holdsKey) {
    const bool filtered = first != 0 && static_cast<unsigned char>(first) < 0x80;
    int32_t lastFilled = header;
    for (int32_t i = header + 1; i < list.Count();) {
        for (const std::string &stored : ImplOf(list).LinesFrom(i)) {
            // Key lines are written indented by three spaces: those are passed over at once.
            size_t start =
                stored.size() > 3 && stored[0] == ' ' && stored[1] == ' ' && stored[2] == ' ' ? 3
                                                                                              : 0;
            while (start < stored.size() && (stored[start] == ' ' || stored[start] == '\t'))
                ++start;
            if (start < stored.size()) {
                const char c = stored[start];
                if (c == '[')
                    return {-1, lastFilled + 1};
                const bool passed = c == '#' || (filtered && static_cast<unsigned char>(c) < 0x80 &&
                                                 AsciiLower(c) != AsciiLower(first));
                if (!passed && holdsKey(stored, start))
                    return {i, -1, &stored};
                lastFilled = i;
            }
            ++i;
        }
    }
    return {-1, lastFilled + 1};
}

// The character a key line of `key` begins with, for FindKeyLine.
char FirstOfKey(const std::string &key) {
    return key.empty() ? 0 : key[0];
}

// The text of a key line after the key, with a leading "=" removed.
std::string TextAfterKey(std::string_view normalised, size_t keyLength) {
    std::string_view text = TrimmedView(normalised.substr(keyLength));
    if (StartsWith(text, "="))
        text = TrimmedView(text.substr(1));
    return std::string(text);
}

// Position of the closing quote of a quoted value (doubled quotes belong to the value), or npos.
size_t ClosingQuote(const std::string &text) {
    for (size_t i = 1; i < text.size(); ++i) {
        if (text[i] != '"')
            continue;
        if (i + 1 < text.size() && text[i + 1] == '"') {
            ++i;
            continue;
        }
        return i;
    }
    return std::string::npos;
}

// A value as it is stored. Values holding a space or "#", or beginning or ending with a double
// quote, are quoted, with every double quote inside written twice; line breaks become "\n".
std::string ValueText(const std::string &value) {
    if (value.empty())
        return "\"\"";
    std::string text = value;
    const bool quoted =
        text.find_first_of(" #") != std::string::npos || text.front() == '"' || text.back() == '"';
    if (quoted)
        ReplaceAll(text, "\"", "\"\"");
    ReplaceAll(text, "\r\n", "\\n");
    ReplaceAll(text, "\r", "\\n");
    ReplaceAll(text, "\n", "\\n");
    return quoted ? "\"" + text + "\"" : text;
}

// The value of a key line's text after the key.
std::string ReadValue(const std::string &text) {
    if (text.empty())
        return {};
    std::string value;
    if (text[0] == '"') {
        const size_t close = ClosingQuote(text);
        value = text.substr(1, close == std::string::npos ? std::string::npos : close - 1);
        ReplaceAll(value, "\"\"", "\"");
    } else {
        value = TrimSpaces(text.substr(0, text.find('#', 1)));
        if (StartsWith(value, "\""))
            value.erase(0, 1);
        if (!value.empty() && value.back() == '"')
            value.pop_back();
    }
    ReplaceAll(value, "\\n", "\r\n");
    return value;
}

// The comment of an old key line (its text after the key), "#" in front; "" when it has none.
std::string OldComment(const std::string &text) {
    if (text.empty())
        return {};
    size_t valueEnd = text[0] == '"' ? ClosingQuote(text) : text.find(' ', 1);
    if (valueEnd != std::string::npos) {
        if (text[0] == '"')
            ++valueEnd;
    } else {
        valueEnd = text.find('#', 1);
        if (valueEnd == std::string::npos)
            return {};
    }
    std::string comment = TrimSpaces(std::string_view(text).substr(valueEnd));
    if (comment.empty())
        return {};
    return comment[0] == '#' ? comment : "#" + comment;
}

std::string KeyLine(const std::string &key, const std::string &value) {
    std::string line;
    line.reserve(kIndent.size() + key.size() + 3 + value.size());
    line += kIndent;
    line += key;
    line += " = ";
    // A value that needs neither quotes nor line break marks is stored as it is.
    const auto plain = [](char c) { return c != ' ' && c != '#' && c != '\r' && c != '\n'; };
    if (!value.empty() && value.front() != '"' && value.back() != '"' &&
        std::all_of(value.begin(), value.end(), plain))
        line += value;
    else
        line += ValueText(value);
    return line;
}

// The begin and end lines of a group block, kept in order and updated as lines move.
struct GroupBlock {
    int32_t begin = -1;
    int32_t end = -1;
};

// The begin and end lines of the block of `group`, kept for the group written last: the
// settings of one group are mostly written one after another.
struct GroupLines {
    std::string group;
    std::string begin;
    std::string end;
};

const GroupLines &LinesOfGroup(const std::string &group) {
    thread_local GroupLines lines;
    if (lines.begin.empty() || lines.group != group)
        lines = {group, "[::BEGIN " + group + "::]", "[::END " + group + "::]"};
    return lines;
}

// Makes sure the list holds a well-formed block for `group` and returns its place.
GroupBlock EnsureGroupBlock(PropertyIndex &index, const std::string &group) {
    const GroupLines &lines = LinesOfGroup(group);
    const std::string &beginLine = lines.begin;
    const std::string &endLine = lines.end;
    StringList &list = index.List();
    GroupBlock block{index.FindExact(beginLine), index.FindExact(endLine)};
    if (block.begin >= 0 && block.end >= 0) {
        if (block.end < block.begin) {
            index.Insert(block.begin + 1, list.LineAt(block.end));
            index.Erase(block.end);
            block.end = block.begin;
            --block.begin;
        }
    } else if (block.begin >= 0) {
        const int32_t nextBlock = index.NextWithPrefix(block.begin, "[::BEGIN ");
        if (nextBlock >= 0) {
            index.Insert(nextBlock, endLine);
            index.Insert(nextBlock + 1, "");
            block.end = nextBlock;
        } else {
            index.Insert(list.Count(), endLine);
            block.end = list.Count() - 1;
        }
    } else if (block.end >= 0) {
        index.Insert(block.end, beginLine);
        block.begin = block.end++;
    } else {
        if (!IsBlank(list, list.Count() - 1))
            index.Insert(list.Count(), "");
        index.Insert(list.Count(), beginLine);
        index.Insert(list.Count(), endLine);
        block.begin = list.Count() - 2;
        block.end = list.Count() - 1;
    }
    return block;
}

// Moves the section at `header` in front of the block's end line unless it lies inside the
// block already.
void MoveIntoBlock(PropertyIndex &index, int32_t header, GroupBlock block) {
    if (header > block.begin && header < block.end)
        return;
    StringList &list = index.List();
    const int32_t end = index.NextBracketLine(header);
    std::vector<std::string> lines = index.TakeLines(header, end);
    if (header < block.begin)
        block.end -= end - header;
    if (!IsBlank(list, block.end - 1))
        index.Insert(block.end++, "");
    index.PutLines(block.end, std::move(lines));
}

// Inserts at `pos` the section `section` holding `key`, after a blank line.
void AddSection(PropertyIndex &index, int32_t pos, const std::string &section,
                const std::string &key, const std::string &value) {
    if (!IsBlank(index.List(), pos - 1))
        index.Insert(pos++, "");
    index.Insert(pos, "[" + section + "]");
    index.Insert(pos + 1, KeyLine(key, value));
}

void WriteSetting(StringList &list, const std::string &section, const std::string &key,
                  const std::string &value, const std::string &group) {
    PropertyIndex &index = PropertyIndex::Of(list);
    GroupBlock block;
    if (!group.empty())
        block = EnsureGroupBlock(index, group);
    const int32_t header = index.FindSection(section);
    if (header < 0) {
        AddSection(index, group.empty() ? list.Count() : block.end, section, key, value);
        return;
    }
    const auto [line, insertAt, stored] =
        FindKeyLine(list, header, FirstOfKey(key), [&](const std::string &l, size_t start) {
            return StoredLineHoldsKey(l, start, key);
        });
    if (line >= 0) {
        const std::string comment =
            OldComment(TextAfterKey(NormalisedText(*stored).view(), key.size()));
        std::string text = KeyLine(key, value) + (comment.empty() ? "" : kIndent + comment);
        // A line that reads so already is left alone, so that the list keeps its revision.
        if (text != *stored)
            index.Replace(line, std::move(text));
    } else {
        index.Insert(insertAt, KeyLine(key, value));
        if (insertAt <= block.begin)
            ++block.begin;
        if (insertAt <= block.end)
            ++block.end;
    }
    if (!group.empty())
        MoveIntoBlock(index, header, block);
}

// The palette entry `text` as a colour, when it is in one of the two stored forms.
std::optional<int32_t> PaletteValue(const std::string &text, bool &eightDigitForm) {
    eightDigitForm = StartsWith(text, "&H") && text.size() == 10;
    if (eightDigitForm) {
        const auto number = ParseNumber(text);
        return number ? ToLong(*number) : std::nullopt;
    }
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t comma = text.find(',');; comma = text.find(',', start)) {
        parts.push_back(TrimSpaces(std::string_view(text).substr(
            start, comma == std::string::npos ? std::string::npos : comma - start)));
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    if (parts.size() != 4)
        return std::nullopt;
    double sum = 0;
    for (const auto &part : parts) {
        const auto number = StartsWith(part, "&H") ? ParseNumber(part) : std::nullopt;
        if (!number)
            return std::nullopt;
        sum = sum * 256.0 + *number;
    }
    return ToLong(sum);
}

} // namespace

std::shared_ptr<StringList> OpenSettingList(const std::string &FileName, bool CreateNew) {
    auto list = std::make_shared<StringList>();
    // An existing file whose name differs only in letter case is used under its own name.
    std::string file = FileName;
    bool named = false; // whether line 0 is in place
    IgnoreErrors([&] {
        if (FileExists(FileName, faNormal)) {
            file = FindInDir(JustPath(FileName), JustFileName(FileName));
            // Measured before it is read: a change made meanwhile then shows as a newer time.
            const FileState found = StateOfFile(file);
            const auto bytes = ReadWholeFile(file);
            if (!bytes.empty()) {
                const std::string_view text(reinterpret_cast<const char *>(bytes.data()),
                                            bytes.size());
                list->Assign(Win1252ToUtf8(text), "\r\n");
                list->Add(file, 0);
                named = true;
                if (found.known && static_cast<size_t>(found.size) == bytes.size() &&
                    SavesAsRead(*list, text))
                    LastFileOfRevision() = {list->Revision(), found};
                return;
            }
            list->Add("#");
            WriteWholeFile(file, std::string_view("#"));
        } else {
            list->Add("#");
            if (CreateNew)
                WriteWholeFile(file, std::string_view("#"));
        }
    });
    if (!named) {
        if (list->Count() == 0)
            list->Add("#");
        list->Add(file, 0);
    }
    return list;
}

void SaveSettingList(StringList *List) {
    if (!List || List->Count() == 0)
        return;
    // Source files are written without waiting for the disk (Durability::Deferred): they become
    // durable here, before the property file that records them, and so at the latest when the
    // game closes or a rebuild or compile finishes. One sync of each folder replaces a sync of
    // every file.
    if (!SyncDeferredWrites())
        RaisePlain(err::plain::PathFileAccessError, kSaveSource);
    // A file that holds the lines already is left as it is: writing would give the same bytes.
    if (FileHoldsList(*List))
        return;
    WriteWholeFile(List->LineAt(0), SavedText(*List), kSaveSource);
    LastFileOfRevision() = {List->Revision(), StateOfFile(List->LineAt(0))};
}

namespace {

// The stored text of `Key` of `Section`; none when the key (or section) is missing, which is then
// written back with `Default`, or when there is no list.
std::optional<std::string> StoredSetting(StringList *List, const std::string &Section,
                                         const std::string &Key, const std::string &Default) {
    if (!List)
        return std::nullopt;
    PropertyIndex &index = PropertyIndex::Of(*List);
    const int32_t header = index.FindSection(Section);
    if (header < 0) {
        AddSection(index, List->Count(), Section, Key, Default);
        return std::nullopt;
    }
    const auto [line, insertAt, stored] =
        FindKeyLine(*List, header, FirstOfKey(Key), [&](const std::string &l, size_t start) {
            return StoredLineHoldsKey(l, start, Key);
        });
    if (line >= 0)
        return ReadValue(TextAfterKey(NormalisedText(*stored).view(), Key.size()));
    index.Insert(insertAt, KeyLine(Key, Default));
    return std::nullopt;
}

} // namespace

std::string ReadAppSetting(StringList *List, const std::string &Section, const std::string &Key,
                           const std::string &Default) {
    std::optional<std::string> stored = StoredSetting(List, Section, Key, Default);
    return stored ? std::move(*stored) : Default;
}

std::string ReadSettingString(StringList *List, const std::string &Section, const std::string &Key,
                              const std::string &Default) {
    return ReadAppSetting(List, Section, Key, Default);
}

// A missing number or flag reads as its default, which is written back in a form that reads so.

int32_t ReadSettingLong(StringList *List, const std::string &Section, const std::string &Key,
                        int32_t Default) {
    const auto text = StoredSetting(List, Section, Key, std::to_string(Default));
    const auto number = text ? ParseNumber(*text) : std::nullopt;
    return number ? ToLong(*number).value_or(Default) : Default;
}

uint8_t ReadSettingByte(StringList *List, const std::string &Section, const std::string &Key,
                        uint8_t Default) {
    const auto text = StoredSetting(List, Section, Key, std::to_string(Default));
    const auto number = text ? ParseNumber(*text) : std::nullopt;
    return number ? ToByte(*number).value_or(Default) : Default;
}

bool ReadSettingBool(StringList *List, const std::string &Section, const std::string &Key,
                     bool Default) {
    const auto value = StoredSetting(List, Section, Key, BoolText(Default));
    if (!value)
        return Default;
    const std::string_view text = TrimmedView(*value);
    if (EqualNoCase(text, "True"))
        return true;
    if (EqualNoCase(text, "False"))
        return false;
    const auto number = ParseNumber(text);
    return number ? *number != 0.0 : Default;
}

void WriteAppSetting(StringList *List, const std::string &Section, const std::string &Key,
                     const std::string &Value, const std::string &Group) {
    if (List)
        WriteSetting(*List, Section, Key, Value, Group);
}

void DeleteSettingKey(StringList *List, const std::string &Section, const std::string &Key) {
    if (!List)
        return;
    PropertyIndex &index = PropertyIndex::Of(*List);
    const int32_t header = index.FindSection(Section);
    if (header < 0)
        return;
    const int32_t line = FindKeyLine(*List, header, 0, [&](const std::string &l, size_t) {
                             return StartsWith(NormalisedText(l).view(), Key);
                         }).line;
    if (line >= 0)
        index.Erase(line);
}

void DeleteSettingSection(StringList *List, const std::string &Section) {
    if (!List)
        return;
    PropertyIndex &index = PropertyIndex::Of(*List);
    const int32_t header = index.FindSection(Section);
    if (header < 0)
        return;
    for (int32_t i = index.NextBracketLine(header) - 1; i >= header; --i)
        index.Erase(i);
}

void WriteGameSetting(const std::string &Section, const std::string &Key, const std::string &Value,
                      const std::string &Group) {
    auto &state = State();
    IgnoreErrors([&] { WriteAppSetting(state.GamePropList.get(), Section, Key, Value, Group); });
    if (Key != "LastEdit" && Key != "HalvexVersion" && Section != "Palette")
        state.LastEdit = OleNow();
}

void ReadGameProperties() {
    auto &s = State();
    StringList *list = s.GamePropList.get();
    ResetDefaultPalette();
    for (int i = 0; i < 16; ++i) {
        IgnoreErrors([&] {
            const std::string key = "Color" + std::to_string(i);
            const std::string text = TrimSpaces(ReadSettingString(
                list, "Palette", key, "&H" + HexPad(static_cast<int32_t>(s.EGAColor[i]), 1)));
            bool eightDigitForm = false;
            const auto colour = PaletteValue(text, eightDigitForm);
            if (colour)
                s.EGAColor[i] = static_cast<uint32_t>(*colour);
            if (!eightDigitForm)
                WriteGameSetting("Palette", key,
                                 "&H" + HexPad(static_cast<int32_t>(s.EGAColor[i]), 8));
        });
        const uint32_t c = s.EGAColor[i];
        s.EGARevColor[i] = (c & 0xFF00FF00u) | ((c & 0xFFu) << 16) | ((c >> 16) & 0xFFu);
    }
    // Each key is its own step: one that fails leaves its variable and the next key is read.
    const auto text = [&](const char *key, std::string &variable) {
        IgnoreErrors([&] { variable = ReadSettingString(list, "General", key, ""); });
    };
    text("Description", s.GameDescription);
    text("Author", s.GameAuthor);
    text("About", s.GameAbout);
    text("GameVersion", s.GameVersion);
    IgnoreErrors([&] {
        const auto lastEdit =
            ParseDateTime(ReadSettingString(list, "General", "LastEdit", FormatDateTime(OleNow())));
        if (lastEdit)
            s.LastEdit = *lastEdit;
    });
    IgnoreErrors([&] { s.PlatformType = ReadSettingLong(list, "General", "PlatformType", 0); });
    text("Platform", s.Platform);
    text("DOSExec", s.DOSExec);
    text("PlatformOpts", s.PlatformOpts);
    IgnoreErrors([&] {
        s.UseReservedNames = ReadSettingBool(list, "General", "UseResNames", s.UseReservedNames);
    });
    IgnoreErrors([&] { s.UseLE = ReadSettingBool(list, "General", "UseLE", false); });
}

} // namespace halvex
