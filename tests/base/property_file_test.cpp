#include <gtest/gtest.h>

#include <sys/stat.h>

#include "base/dates.h"
#include "base/library_state.h"
#include "base/property_file.h"
#include "halvex/stringlist.h"
#include "support/test_support.h"

namespace halvex {
namespace {

using Lines = std::vector<std::string>;
using test::ReadFileText;
using test::TempDir;
using test::WriteFileText;

// A list with the path "p" in line 0 and `lines` after it.
std::shared_ptr<StringList> ListOf(const Lines &lines) {
    auto list = std::make_shared<StringList>();
    // Because of the path, entry n of `lines` (counted from 0) sits at line n + 1, which the
    // StringLine checks below rely on.
    list->Add("p");
    for (const auto &line : lines)
        list->Add(line);
    return list;
}

// The lines after line 0.
Lines Body(StringList &list) {
    Lines all = list.AllLines();
    return Lines(all.begin() + 1, all.end());
}

TEST(PropertyFile, SuccessiveWritesBuildTheExampleFile) {
    TempDir dir;
    const std::string file = dir.dir() + "DEMO.mox";
    // The file does not exist yet, so the list starts with the path and a single "#", which is the
    // first expected line.
    auto list = OpenSettingList(file);
    list->Add("# Halvex Game Property File");
    list->Add("#");
    StringList *l = list.get();
    WriteAppSetting(l, "General", "HalvexVersion", "2.1.1");
    WriteAppSetting(l, "General", "GameID", "DEMO");
    WriteAppSetting(l, "General", "Description", "A demo game");
    // A line break is stored as a backslash and an "n", so that the value stays on one line; the
    // spaces cause the quotes.
    WriteAppSetting(l, "General", "About", "Line one\r\nLine two");
    WriteAppSetting(l, "Palette", "Color0", "&H00000000");
    WriteAppSetting(l, "Palette", "Color1", "&H00A00000");
    // The last argument names a group: the section goes between its BEGIN and END lines, which are
    // created on first use.
    WriteAppSetting(l, "Logic0", "ID", "Start", "Logics");
    // An empty value is stored as a pair of quotes.
    WriteAppSetting(l, "Logic0", "Description", "", "Logics");
    WriteAppSetting(l, "Logic1", "ID", "Second", "Logics");
    const Lines expected = {
        "#",
        "# Halvex Game Property File",
        "#",
        "",
        "[General]",
        "   HalvexVersion = 2.1.1",
        "   GameID = DEMO",
        "   Description = \"A demo game\"",
        "   About = \"Line one\\nLine two\"",
        "",
        "[Palette]",
        "   Color0 = &H00000000",
        "   Color1 = &H00A00000",
        "",
        "[::BEGIN Logics::]",
        "",
        "[Logic0]",
        "   ID = Start",
        "   Description = \"\"",
        "",
        "[Logic1]",
        "   ID = Second",
        "[::END Logics::]",
    };
    EXPECT_EQ(Body(*list), expected);

    SaveSettingList(l);
    std::string text;
    // Breaks go between lines only, so the file does not end with one unless the last line is
    // empty.
    for (size_t i = 0; i < expected.size(); ++i)
        text += (i ? "\r\n" : "") + expected[i];
    EXPECT_EQ(ReadFileText(file), text);
    // The path is left out of the file but must still be in the list, as the next save needs it.
    EXPECT_EQ(list->StringLine(0), file);

    auto reopened = OpenSettingList(file);
    EXPECT_EQ(Body(*reopened), expected);
    // Section names match in any letter case, and the stored \n comes back as CR LF.
    EXPECT_EQ(ReadAppSetting(reopened.get(), "general", "About", "x"), "Line one\r\nLine two");
    // A key with an empty value counts as present, so the default "x" is not used.
    EXPECT_EQ(ReadAppSetting(reopened.get(), "Logic0", "Description", "x"), "");
}

TEST(PropertyFile, ReadsKeyLineForms) {
    struct Case {
        std::string line;
        std::string value;
    };
    // An unquoted value ends at "#", even without a space before it, so "a#b" gives "a"; a "#" in
    // first place belongs to the value. Inside quotes a doubled quote stands for one, and a
    // missing closing quote lets the value run to the end of the line.
    const Case cases[] = {
        {"   GameID = ABC   # the id", "ABC"},
        {"GameID=ABC", "ABC"},
        {"gameid = ABC", "ABC"},
        {"\tGameID\t=\tABC", "ABC"},
        {"GameID ABC", "ABC"},
        {"GameID = \"a b\"  # note", "a b"},
        {"GameID = a#b", "a"},
        {"GameID = #first", "#first"},
        {"GameID = \"open", "open"},
        {"GameID = x\\ny", "x\r\ny"},
        {"GameID =", ""},
        {"GameID = \"say \"\"hi\"\"\"", "say \"hi\""},
    };
    for (const auto &c : cases) {
        auto list = ListOf({"[General]", c.line});
        EXPECT_EQ(ReadAppSetting(list.get(), "General", "GameID", "default"), c.value) << c.line;
        EXPECT_EQ(list->Count(), 3) << "a found key is not written again: " << c.line;
    }
    // A longer key name, a commented key and the same key in another section must all be passed
    // over, which leaves the default.
    auto list = ListOf({"[General]", "   GameIDX = 1", "   # GameID = 2", "[Other]", "GameID = 3"});
    EXPECT_EQ(ReadAppSetting(list.get(), "General", "GameID", "d"), "d");
}

TEST(PropertyFile, ALineHoldsAKeyOnlyWithTextAfterIt) {
    // The key must be followed by "=", or by spaces or tabs and more text; a line that is the
    // key alone, or a longer name, does not hold it and the read adds the key.
    struct Case {
        std::string line;
        std::string value;
    };
    // The value "d" marks the cases where the line does not hold the key, as it is the default
    // passed below. Spaces and tabs alone after the name are not enough, but "GameID=" holds an
    // empty value.
    const Case cases[] = {
        {"   GameID", "d"}, {"   GameID   ", "d"},      {"GameID \t ", "d"}, {"GameIDs = 1", "d"},
        {"GameID#x", "d"},  {"GameID-x", "d"},          {"GameID\tx", "x"},  {"GAMEID  =  v", "v"},
        {"GameID=", ""},    {"\t \tgameID \t= w", "w"},
    };
    for (const auto &c : cases) {
        auto list = ListOf({"[General]", c.line});
        EXPECT_EQ(ReadAppSetting(list.get(), "General", "GameID", "d"), c.value) << c.line;
        // The list starts with three lines: path, section and the tested line. A fourth is the key
        // that the read added.
        EXPECT_EQ(list->Count(), c.value == "d" ? 4 : 3) << c.line;
    }
}

TEST(PropertyFile, ValuesSurviveWriteAndRead) {
    struct Case {
        std::string value;
        std::string stored; // "" when only the round trip matters
    };
    // Quotes are added for spaces, "#", an empty value or a leading quote, and the quotes inside
    // are then doubled. A quote in the middle, as in a"b, needs none of this. The accented letters
    // and the euro sign have Windows-1252 codes, so they survive the file.
    const Case cases[] = {
        {"a b", "\"a b\""},
        {"", "\"\""},
        {"x\r\ny", "x\\ny"},
        {"Room#5", "\"Room#5\""},
        {"The \"big\" room", "\"The \"\"big\"\" room\""},
        {"\"quoted\"", "\"\"\"quoted\"\"\""},
        {"a\"b", "a\"b"},
        {"#first", "\"#first\""},
        {" lead", ""},
        {"trail  ", ""},
        {"plain", "plain"},
        {"&HFFFFFFFF", "&HFFFFFFFF"},
        {"\u00E9t\u00E9 \u20AC", ""},
    };
    TempDir dir;
    const std::string file = dir.dir() + "g.mox";
    for (const auto &c : cases) {
        auto list = OpenSettingList(file, false);
        WriteAppSetting(list.get(), "General", "Key", c.value);
        if (!c.stored.empty()) {
            // Key is the only key written, so its line is the last one in the list.
            EXPECT_EQ(list->StringLine(list->Count() - 1), "   Key = " + c.stored);
        }
        SaveSettingList(list.get());
        // Opened again from disk, so the value passes through the file encoding as well as the
        // quoting.
        auto back = OpenSettingList(file);
        EXPECT_EQ(ReadSettingString(back.get(), "General", "Key", "?"), c.value) << c.stored;
    }
}

TEST(PropertyFile, MissingKeysAreWrittenBack) {
    auto list =
        ListOf({"[General]", "   A = 1", "   # last comment", "", "", "[Next]", "   B = 2"});
    // The new key goes after the last line of the section that is not blank, here the comment, so
    // the blank lines before [Next] stay where they were.
    EXPECT_EQ(ReadAppSetting(list.get(), "General", "Size", "a b"), "a b");
    EXPECT_EQ(Body(*list), (Lines{"[General]", "   A = 1", "   # last comment", "   Size = \"a b\"",
                                  "", "", "[Next]", "   B = 2"}));

    // A missing section is added at the end with a blank line before it, and its first key right
    // after the header.
    EXPECT_EQ(ReadSettingLong(list.get(), "Missing", "N", -4), -4);
    EXPECT_EQ(Body(*list), (Lines{"[General]", "   A = 1", "   # last comment", "   Size = \"a b\"",
                                  "", "", "[Next]", "   B = 2", "", "[Missing]", "   N = -4"}));
    // Without a list there is nowhere to write the default, so it is only returned.
    EXPECT_EQ(ReadAppSetting(nullptr, "General", "A", "none"), "none");
}

TEST(PropertyFile, TypedReads) {
    // Numbers must convert as a whole and fit their type, otherwise the default is returned:
    // "12abc", an empty value, 99999999999 as a long, and 256 or -1 as a byte. Halves round to the
    // even neighbour, so 2.5 gives 2 and 3.5 gives 4. Flags accept True and False in any case as
    // well as numbers, where 0 is false and -1 is true.
    auto list = ListOf({"[S]", "   L1 = 42", "   L2 = &HFFFFFFFF", "   L3 = 2.5", "   L4 = 3.5",
                        "   L5 = 12abc", "   L6 = \"\"", "   L7 = 99999999999", "   B1 = 255",
                        "   B2 = 256", "   B3 = -1", "   T1 = TRUE", "   T2 = false", "   T3 = 0",
                        "   T4 = -1", "   T5 = maybe", "   T6 = \"\""});
    StringList *l = list.get();
    EXPECT_EQ(ReadSettingLong(l, "S", "L1", 7), 42);
    EXPECT_EQ(ReadSettingLong(l, "S", "L2", 7), -1);
    EXPECT_EQ(ReadSettingLong(l, "S", "L3", 7), 2);
    EXPECT_EQ(ReadSettingLong(l, "S", "L4", 7), 4);
    EXPECT_EQ(ReadSettingLong(l, "S", "L5", 7), 7);
    EXPECT_EQ(ReadSettingLong(l, "S", "L6", 7), 7);
    EXPECT_EQ(ReadSettingLong(l, "S", "L7", 7), 7);
    EXPECT_EQ(ReadSettingByte(l, "S", "B1", 3), 255);
    EXPECT_EQ(ReadSettingByte(l, "S", "B2", 3), 3);
    EXPECT_EQ(ReadSettingByte(l, "S", "B3", 3), 3);
    EXPECT_TRUE(ReadSettingBool(l, "S", "T1", false));
    EXPECT_FALSE(ReadSettingBool(l, "S", "T2", true));
    EXPECT_FALSE(ReadSettingBool(l, "S", "T3", true));
    EXPECT_TRUE(ReadSettingBool(l, "S", "T4", false));
    EXPECT_TRUE(ReadSettingBool(l, "S", "T5", true));
    EXPECT_FALSE(ReadSettingBool(l, "S", "T6", false));
    // Lines count from 0, so the old count is also the index of the first line added.
    const int32_t before = l->Count();
    EXPECT_TRUE(ReadSettingBool(l, "S", "NewFlag", true));
    EXPECT_EQ(ReadSettingByte(l, "S", "NewByte", 9), 9);
    EXPECT_EQ(l->Count(), before + 2);
    EXPECT_EQ(l->StringLine(before), "   NewFlag = True");
    EXPECT_EQ(l->StringLine(before + 1), "   NewByte = 9");
    // Index 6 is the path, the section header and L1 to L4 ahead of it. The default was returned
    // for L5, but the user's text must not be overwritten.
    EXPECT_EQ(l->StringLine(6), "   L5 = 12abc") << "a failed conversion leaves the text";
}

TEST(PropertyFile, MissingNumbersAndFlagsReadBackAsTheirDefaults) {
    // A missing key gives its default and is written back; read again, its line gives the same.
    auto list = ListOf({"[S]"});
    StringList *l = list.get();
    for (const int32_t value : {INT32_MIN, -1, 0, 7, INT32_MAX}) {
        const std::string key = "L" + std::to_string(value);
        EXPECT_EQ(ReadSettingLong(l, "S", key, value), value);
        // The second read passes a default that differs from the expected value, so the result can
        // only come from the line the first read wrote.
        EXPECT_EQ(ReadSettingLong(l, "S", key, 3), value) << key;
    }
    for (const int value : {0, 1, 254, 255}) {
        const std::string key = "B" + std::to_string(value);
        EXPECT_EQ(ReadSettingByte(l, "S", key, static_cast<uint8_t>(value)), value);
        EXPECT_EQ(ReadSettingByte(l, "S", key, 3), value) << key;
    }
    for (const bool value : {false, true}) {
        const std::string key = value ? "Yes" : "No";
        EXPECT_EQ(ReadSettingBool(l, "S", key, value), value);
        // The opposite default shows that the stored text is used.
        EXPECT_EQ(ReadSettingBool(l, "S", key, !value), value) << key;
    }
    EXPECT_EQ(ReadSettingLong(nullptr, "S", "L", -9), -9);
    EXPECT_EQ(ReadSettingByte(nullptr, "S", "B", 200), 200);
    EXPECT_TRUE(ReadSettingBool(nullptr, "S", "F", true));
    // Path, section header, five longs, four bytes and two flags. The repeated reads and the reads
    // without a list add nothing.
    EXPECT_EQ(l->Count(), 1 + 1 + 5 + 4 + 2);
}

TEST(PropertyFile, GroupBlocksAreCreatedAndRepaired) {
    struct Case {
        const char *name;
        Lines before;
        Lines after;
    };
    // A lone END line gets a BEGIN line in front of it, but an END above its BEGIN is removed and
    // a new one is written. A missing END goes before the next BEGIN line, or at the end of the
    // list. A section found outside its block moves in with its keys and any blank lines that
    // belong to it, which is why one case has a blank line before END. Group lines in other letter
    // case do not count as the block, unlike section names.
    const Case cases[] = {
        {"no block",
         {"#"},
         {"#", "", "[::BEGIN Logics::]", "", "[Logic3]", "   ID = x", "[::END Logics::]"}},
        {"only the end line",
         {"#", "[::END Logics::]"},
         {"#", "[::BEGIN Logics::]", "", "[Logic3]", "   ID = x", "[::END Logics::]"}},
        {"end before begin",
         {"#", "[::END Logics::]", "[A]", "[::BEGIN Logics::]"},
         {"#", "[A]", "[::BEGIN Logics::]", "", "[Logic3]", "   ID = x", "[::END Logics::]"}},
        {"no end line, another block follows",
         {"#", "[::BEGIN Logics::]", "[::BEGIN Views::]", "[::END Views::]"},
         {"#", "[::BEGIN Logics::]", "", "[Logic3]", "   ID = x", "[::END Logics::]", "",
          "[::BEGIN Views::]", "[::END Views::]"}},
        {"no end line at the end",
         {"#", "[::BEGIN Logics::]", "[Logic1]", "   ID = a"},
         {"#", "[::BEGIN Logics::]", "[Logic1]", "   ID = a", "", "[Logic3]", "   ID = x",
          "[::END Logics::]"}},
        {"section outside the block is moved in",
         {"#", "[::BEGIN Logics::]", "[::END Logics::]", "", "[Logic3]", "   Size = 5"},
         {"#", "[::BEGIN Logics::]", "", "[Logic3]", "   Size = 5", "   ID = x", "[::END Logics::]",
          ""}},
        {"section above the block is moved in",
         {"#", "[Logic3]", "   Size = 5", "", "[::BEGIN Logics::]", "[Logic1]", "[::END Logics::]"},
         {"#", "[::BEGIN Logics::]", "[Logic1]", "", "[Logic3]", "   Size = 5", "   ID = x", "",
          "[::END Logics::]"}},
        {"group lines are exact",
         {"#", "[::begin logics::]", "[::end logics::]"},
         {"#", "[::begin logics::]", "[::end logics::]", "", "[::BEGIN Logics::]", "", "[Logic3]",
          "   ID = x", "[::END Logics::]"}},
    };
    for (const auto &c : cases) {
        auto list = ListOf(c.before);
        // The write is the same in each case, so the results differ only through the lines present
        // before.
        WriteAppSetting(list.get(), "Logic3", "ID", "x", "Logics");
        EXPECT_EQ(Body(*list), c.after) << c.name;
    }
    // Lone CR and LF are stored as line breaks too and come back as CR LF.
    auto list = ListOf({"[S]"});
    WriteAppSetting(list.get(), "S", "K", "a\rb\nc");
    EXPECT_EQ(list->StringLine(2), "   K = a\\nb\\nc");
    EXPECT_EQ(ReadAppSetting(list.get(), "S", "K", ""), "a\r\nb\r\nc");

    // The second section goes into the existing block, after a blank line and ahead of END,
    // instead of starting another block.
    list = ListOf({"#"});
    WriteAppSetting(list.get(), "Logic3", "ID", "x", "Logics");
    WriteAppSetting(list.get(), "Logic4", "ID", "y", "Logics");
    EXPECT_EQ(Body(*list), (Lines{"#", "", "[::BEGIN Logics::]", "", "[Logic3]", "   ID = x", "",
                                  "[Logic4]", "   ID = y", "[::END Logics::]"}));
}

TEST(PropertyFile, ReplacingKeepsComment) {
    struct Case {
        std::string old, replaced;
    };
    // The line is written anew with three spaces of indent and the caller's spelling of the key.
    // What follows the old value is kept, three spaces after the new one, and gets a "#" if it had
    // none: "10 old" becomes "12   #old". Finding the end of a quoted value means stepping over
    // doubled quotes, as in the last case.
    const Case cases[] = {
        {"   Size = 10   # bytes", "   Size = 12   # bytes"},
        {"   Size = 10 old", "   Size = 12   #old"},
        {"size=10", "   Size = 12"},
        {"Size = \"a b\" # c", "   Size = 12   # c"},
        {"Size = 10#x", "   Size = 12   #x"},
        {"Size = \"a \"\"b\"\" c\" tail", "   Size = 12   #tail"},
    };
    for (const auto &c : cases) {
        // The second Size line shows that only the first match is replaced.
        auto list = ListOf({"[Picture1]", "   ID = p", c.old, "   Size = 99"});
        WriteAppSetting(list.get(), "Picture1", "Size", "12");
        EXPECT_EQ(list->StringLine(3), c.replaced) << c.old;
        EXPECT_EQ(list->StringLine(4), "   Size = 99") << "a second line of the key stays";
    }
}

TEST(PropertyFile, WritersFindSectionsWhateverTheirCase) {
    auto list = ListOf({"#", "", "[general]", "   GameID = A"});
    // Finding [general] must not create a second [General], and the header keeps its spelling.
    WriteAppSetting(list.get(), "General", "GameID", "B");
    WriteAppSetting(list.get(), "General", "Author", "me");
    EXPECT_EQ(Body(*list), (Lines{"#", "", "[general]", "   GameID = B", "   Author = me"}));

    auto stale = ListOf({"[logic3]", "   ID = x", "   BkgdImg = a", "[Logic4]", "   ID = y"});
    // The key is matched by its beginning, so "Bkgd" removes the BkgdImg line.
    DeleteSettingKey(stale.get(), "Logic3", "Bkgd");
    EXPECT_EQ(Body(*stale), (Lines{"[logic3]", "   ID = x", "[Logic4]", "   ID = y"}));
    DeleteSettingSection(stale.get(), "Logic3");
    EXPECT_EQ(Body(*stale), (Lines{"[Logic4]", "   ID = y"}));
}

TEST(PropertyFile, Deletes) {
    auto list = ListOf({"[Picture1]", "   ID = p", "   # BkgdX", "   bkgdImg = lower",
                        "   BkgdImg = a", "   BkgdShow = True", "", "[Logic3]", "   ID = x",
                        "   # note", "", "[Logic4]", "   ID = y"});
    // One call removes one line, the first that matches: the comment and the lower-case bkgdImg
    // are passed over, BkgdImg goes, and BkgdShow moves up from index 6 to 5.
    DeleteSettingKey(list.get(), "Picture1", "Bkgd");
    EXPECT_EQ(list->StringLine(5), "   BkgdShow = True") << "prefix match, exact case";
    EXPECT_EQ(list->StringLine(4), "   bkgdImg = lower");
    // Deleting a key or section that does not exist leaves the list as it is; unlike a read, it
    // adds nothing.
    DeleteSettingKey(list.get(), "Picture1", "Missing");
    DeleteSettingKey(list.get(), "Nowhere", "ID");
    // The section runs up to the next header, so its comment and trailing blank line go with it.
    DeleteSettingSection(list.get(), "Logic3");
    EXPECT_EQ(Body(*list), (Lines{"[Picture1]", "   ID = p", "   # BkgdX", "   bkgdImg = lower",
                                  "   BkgdShow = True", "", "[Logic4]", "   ID = y"}));
    DeleteSettingSection(list.get(), "Nowhere");
    DeleteSettingSection(nullptr, "Logic4");
    // The path and the eight lines compared above, so the last two calls changed nothing.
    EXPECT_EQ(list->Count(), 9);
}

TEST(PropertyFile, OpenAndSaveFiles) {
    TempDir dir;
    const std::string empty = dir.dir() + "empty.mox";
    WriteFileText(empty, "");
    // An empty file is filled with "#" on disk as soon as it is opened.
    EXPECT_EQ(OpenSettingList(empty)->AllLines(), (Lines{empty, "#"}));
    EXPECT_EQ(ReadFileText(empty), "#");

    const std::string missing = dir.dir() + "missing.mox";
    // A missing file gives the same list but is not created, unless the second argument is true as
    // below.
    EXPECT_EQ(OpenSettingList(missing)->AllLines(), (Lines{missing, "#"}));
    EXPECT_FALSE(std::filesystem::exists(missing));
    EXPECT_EQ(OpenSettingList(missing, true)->AllLines(), (Lines{missing, "#"}));
    EXPECT_EQ(ReadFileText(missing), "#");

    const std::string mixed = dir.dir() + "mixed.mox";
    // CR LF, LF, CR and a vertical tab each end a line. The break at the end gives an empty last
    // line, and that line makes the saved file end with CR LF again.
    WriteFileText(mixed, "a\r\nb\nc\rd\ve\r\n");
    auto list = OpenSettingList(mixed);
    EXPECT_EQ(list->AllLines(), (Lines{mixed, "a", "b", "c", "d", "e", ""}));
    SaveSettingList(list.get());
    EXPECT_EQ(ReadFileText(mixed), "a\r\nb\r\nc\r\nd\r\ne\r\n");

    // Text is stored in Windows-1252.
    WriteFileText(mixed, "[General]\r\nAuthor = Jos\xE9");
    list = OpenSettingList(mixed);
    EXPECT_EQ(ReadSettingString(list.get(), "General", "Author", ""), "Jos\u00E9");
    // The euro sign is the single byte 0x80 in Windows-1252, whereas the list holds it as UTF-8.
    WriteAppSetting(list.get(), "General", "Author", "\u20AC");
    SaveSettingList(list.get());
    EXPECT_EQ(ReadFileText(mixed), "[General]\r\n   Author = \x80");

    // A file stored under other letter case is read and saved under its own name.
    WriteFileText(dir.path() / "DEMO.MOX", "[General]\r\n   GameID = DEMO");
    list = OpenSettingList(dir.dir() + "demo.mox");
    EXPECT_EQ(list->StringLine(0), dir.dir() + "DEMO.MOX");
    EXPECT_EQ(ReadSettingString(list.get(), "General", "GameID", ""), "DEMO");

    auto only = ListOf({});
    // With a second argument StringLine replaces the line, here to give the list a real path.
    only->StringLine(0, dir.dir() + "only.mox");
    // Only the path is present, so an empty file is written, and no "#" is added to the list.
    SaveSettingList(only.get());
    EXPECT_EQ(ReadFileText(dir.path() / "only.mox"), "");
    EXPECT_EQ(only->Count(), 1);
}

TEST(PropertyFile, FailedSaveKeepsOldFile) {
    TempDir dir;
    const std::string file = dir.dir() + "game.mox";
    WriteFileText(file, "[General]\r\n   GameID = OLD");
    auto list = OpenSettingList(file);
    WriteAppSetting(list.get(), "General", "GameID", "NEW");
    // The directory "gone" does not exist, so the save cannot write there and must raise the
    // error.
    list->StringLine(0, dir.dir() + "gone/game.mox");
    HALVEX_EXPECT_AGI_ERROR(SaveSettingList(list.get()), 75);
    EXPECT_EQ(ReadFileText(file), "[General]\r\n   GameID = OLD");
    // After the failure the list still has its path, so the caller can try again.
    EXPECT_EQ(list->StringLine(0), dir.dir() + "gone/game.mox");
}

// Runs the game-level functions on a list placed directly in the thread's state, without a file
// behind it.
class GameSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        InitLibraryGlobals();
        State().GamePropList = ListOf({"#"});
    }
    void TearDown() override {
        State().GamePropList.reset();
        // The state is shared with later tests on this thread, so the stamp must not stay behind.
        State().LastEdit = 0;
    }
};

TEST_F(GameSettingsTest, WriteGameSettingStampsLastEdit) {
    struct Case {
        std::string section, key;
        bool stamps;
    };
    // Writing LastEdit or HalvexVersion itself does not stamp, and neither does the Palette
    // section. That name is compared with its exact case here, so "palette" does stamp.
    const Case cases[] = {
        {"General", "Author", true},         {"General", "LastEdit", false},
        {"General", "HalvexVersion", false}, {"Palette", "Color3", false},
        {"palette", "Color3", true},         {"Logic1", "ID", true},
    };
    for (const auto &c : cases) {
        // A known old value, so that any change shows a stamp.
        State().LastEdit = 1.0;
        WriteGameSetting(c.section, c.key, "v");
        EXPECT_EQ(State().LastEdit != 1.0, c.stamps) << c.section << " " << c.key;
    }
    State().GamePropList.reset();
    State().LastEdit = 1.0;
    WriteGameSetting("General", "Author", "v");
    EXPECT_NE(State().LastEdit, 1.0) << "stamped without a list too";
}

TEST_F(GameSettingsTest, ReadGamePropertiesPalette) {
    struct Case {
        std::string entry; // "" = key missing
        uint32_t colour;
        std::string written; // the line afterwards
    };
    // Accepted are "&H" with eight hex digits, or four "&H" bytes joined in order: 00, A0, 00, A0
    // gives 00A000A0, which is written back in the short form. A missing prefix, a lower-case "h",
    // three parts or a first byte of FF give the default for colour 1, and the entry is replaced
    // by it. The last entry has the right shape but no valid digits: the default is used while the
    // text stays.
    const Case cases[] = {
        {"&H00A000A0", 0x00A000A0, "&H00A000A0"},
        {"&H00,&HA0,&H00,&HA0", 0x00A000A0, "&H00A000A0"},
        {"00A000A0", 0x00A00000, "&H00A00000"},
        {"&h00a000a0", 0x00A00000, "&H00A00000"},
        {"", 0x00A00000, "&H00A00000"},
        {"&H1,&H2,&H3", 0x00A00000, "&H00A00000"},
        {"&HFF,&H00,&H00,&H00", 0x00A00000, "&H00A00000"},
        {"&HZZZZZZZZ", 0x00A00000, "&HZZZZZZZZ"},
    };
    for (const auto &c : cases) {
        Lines lines = {"[Palette]"};
        if (!c.entry.empty())
            lines.push_back("   Color1 = " + c.entry);
        State().GamePropList = ListOf(lines);
        State().LastEdit = 1.0;
        ReadGameProperties();
        EXPECT_EQ(State().EGAColor[1], c.colour) << c.entry;
        EXPECT_EQ(ReadAppSetting(State().GamePropList.get(), "Palette", "Color1", "?"), c.written)
            << c.entry;
        const uint32_t colour = State().EGAColor[1];
        // Swaps the lowest and third bytes and keeps the other two, so 0x00A00000 becomes
        // 0x000000A0.
        EXPECT_EQ(State().EGARevColor[1],
                  ((colour & 0xFF) << 16) | (colour & 0xFF00FF00u) | ((colour >> 16) & 0xFF));
        // Color0 was in none of the lists, so its default must have been written.
        EXPECT_EQ(ReadAppSetting(State().GamePropList.get(), "Palette", "Color0", "?"),
                  "&H00000000");
    }
}

TEST_F(GameSettingsTest, ReadGamePropertiesGeneral) {
    State().GamePropList = ListOf({"[General]", "   Description = \"A game\"", "   Author = Me",
                                   "   LastEdit = 2024-03-05 14:07:09", "   PlatformType = 2",
                                   "   UseResNames = True", "   UseLE = 1", "   DOSExec = dosbox"});
    // Set to false so that the True below can only come from the file.
    State().UseReservedNames = false;
    ReadGameProperties();
    const auto &s = State();
    EXPECT_EQ(s.GameDescription, "A game");
    EXPECT_EQ(s.GameAuthor, "Me");
    EXPECT_EQ(s.GameAbout, "");
    EXPECT_EQ(s.LastEdit, OleDate(2024, 3, 5, 14, 7, 9));
    EXPECT_EQ(s.PlatformType, 2);
    EXPECT_EQ(s.DOSExec, "dosbox");
    EXPECT_TRUE(s.UseReservedNames);
    EXPECT_TRUE(s.UseLE);
    auto *list = s.GamePropList.get();
    // These keys were absent. An empty result instead of "?" shows that the read wrote them with
    // an empty value.
    EXPECT_EQ(ReadAppSetting(list, "General", "Platform", "?"), "");
    EXPECT_EQ(ReadAppSetting(list, "General", "GameVersion", "?"), "");

    // Missing keys get their defaults; an unreadable date leaves LastEdit as it was.
    State().GamePropList = ListOf({"[General]", "   LastEdit = someday"});
    // A recognisable value, to see that "someday" neither changes nor clears it.
    State().LastEdit = 5.0;
    State().UseReservedNames = true;
    ReadGameProperties();
    EXPECT_EQ(State().LastEdit, 5.0);
    EXPECT_EQ(ReadAppSetting(State().GamePropList.get(), "General", "UseResNames", "?"), "True");
    // The first read left UseLE true, yet the missing key is written as False, so the earlier
    // value is not carried over.
    EXPECT_EQ(ReadAppSetting(State().GamePropList.get(), "General", "UseLE", "?"), "False");

    State().GamePropList = ListOf({"[General]"});
    ReadGameProperties();
    // With no LastEdit key a date is written. The state must equal the date parsed from that text
    // exactly, so it cannot hold a finer time than the text can express.
    const auto stored = ReadAppSetting(State().GamePropList.get(), "General", "LastEdit", "?");
    EXPECT_TRUE(ParseDateTime(stored).has_value()) << stored;
    EXPECT_EQ(State().LastEdit, *ParseDateTime(stored));
}

// The inode of `file`: a save that writes gives the file a new one, as it renames a new file
// into its place.
ino_t InodeOf(const std::string &file) {
    // The keyword struct is needed because stat is also a function. Zeroing it gives inode 0 if
    // the call fails.
    struct stat st {};
    EXPECT_EQ(::stat(file.c_str(), &st), 0) << file;
    return st.st_ino;
}

TEST(PropertyFile, SaveLeavesAFileThatHoldsTheLinesAlready) {
    TempDir dir;
    struct Case {
        const char *what;
        std::string text;
    };
    // Plain ASCII, and text whose saved form is checked by building it (Windows-1252).
    for (const Case &c : {Case{"ascii", "[General]\r\n   GameID = OLD\r\n"},
                          Case{"win1252", "[General]\r\n   Author = Jos\xE9"}}) {
        // Names the case in failure messages, since the checks below do not print it.
        SCOPED_TRACE(c.what);
        const std::string file = dir.dir() + c.what + ".mox";
        WriteFileText(file, c.text);
        auto list = OpenSettingList(file);
        // Taken after opening, so that only the save can account for a change.
        const ino_t read = InodeOf(file);
        SaveSettingList(list.get());
        EXPECT_EQ(InodeOf(file), read) << "read and saved unchanged: not written";

        // The ASCII case replaces its GameID line, while the other case has no such key and gains
        // one.
        WriteAppSetting(list.get(), "General", "GameID", "NEW");
        SaveSettingList(list.get());
        const ino_t written = InodeOf(file);
        EXPECT_NE(written, read);
        const std::string saved = ReadFileText(file);
        EXPECT_NE(saved.find("GameID = NEW"), std::string::npos);
        SaveSettingList(list.get());
        EXPECT_EQ(InodeOf(file), written) << "saved twice: written once";

        // A file changed, replaced or removed since is written again.
        WriteFileText(file, "[General]\r\n   GameID = OTHER, longer");
        // The list has not changed since the last save, but the file on disk has, so remembering
        // the last save alone is not enough to skip this one.
        SaveSettingList(list.get());
        EXPECT_EQ(ReadFileText(file), saved);
        std::filesystem::remove(file);
        SaveSettingList(list.get());
        // Text is compared here instead of inodes, since a file system may give a removed file's
        // number to the new one.
        EXPECT_EQ(ReadFileText(file), saved);
    }

    // A file whose lines save differently (LF breaks) is written on the first save.
    const std::string lf = dir.dir() + "lf.mox";
    WriteFileText(lf, "[General]\n   GameID = LF");
    auto list = OpenSettingList(lf);
    // Nothing was edited, but the bytes on disk differ from the saved form, so the save may not be
    // skipped.
    SaveSettingList(list.get());
    EXPECT_EQ(ReadFileText(lf), "[General]\r\n   GameID = LF");

    // So is one with a CR alone, or a vertical tab, as a break.
    struct Breaks {
        std::string text;
        std::string saved;
    };
    // The first text mixes a lone CR with a correct CR LF, so one good break does not prove that
    // the file already has its saved form.
    for (const Breaks &c :
         {Breaks{"[General]\r   GameID = CR\r\n", "[General]\r\n   GameID = CR\r\n"},
          Breaks{"[General]\v   GameID = VT", "[General]\r\n   GameID = VT"}}) {
        const std::string file = dir.dir() + "breaks.mox";
        WriteFileText(file, c.text);
        auto breaks = OpenSettingList(file);
        SaveSettingList(breaks.get());
        EXPECT_EQ(ReadFileText(file), c.saved) << c.text;
    }
}

} // namespace
} // namespace halvex
