/*
 * Checks the conversion of the older binary property file into the text setting list held in
 * State().GamePropList. A small builder assembles record bytes and a signature, the fixture writes
 * them to State().GameFile and runs ConvertOldPropFile, and the tests compare the resulting lines.
 * A rejected or missing file leaves no list at all, so the tests check the pointer before they
 * read from it. One test goes on to ReadGameProperties, to show that a converted palette is
 * understood by the normal reader.
 */
#include <gtest/gtest.h>

#include "base/library_state.h"
#include "base/old_prop_file.h"
#include "base/property_file.h"
#include "halvex/stringlist.h"
#include "support/test_support.h"

namespace halvex {
namespace {

using Lines = std::vector<std::string>;

// Builds the older record layout: records, then a 16-byte signature.
class OldFile {
public:
    // Records about the whole game have no resource, so their sub code and number are zero.
    OldFile &Game(uint8_t code, const std::string &text) { return Record(code, 0, 0, text); }
    OldFile &Resource(uint8_t code, uint8_t subCode, uint8_t number, const std::string &text) {
        return Record(code, subCode, number, text);
    }
    // A record is a 5-byte header followed by its text. The last two header bytes hold the text
    // length, low byte first, so 200 is stored as C8 00. Returning *this lets the tests chain
    // records in file order, which matters when a code is repeated.
    OldFile &Record(uint8_t code, uint8_t subCode, uint8_t number, const std::string &text) {
        bytes_ += static_cast<char>(code);
        bytes_ += static_cast<char>(subCode);
        bytes_ += static_cast<char>(number);
        bytes_ += static_cast<char>(text.size() & 0xFF);
        bytes_ += static_cast<char>(text.size() >> 8);
        bytes_ += text;
        return *this;
    }
    // Adds bytes without a header, for records whose length or header does not match what follows.
    OldFile &Raw(const std::string &bytes) {
        bytes_ += bytes;
        return *this;
    }
    std::string With(const std::string &signature) const { return bytes_ + signature; }

private:
    std::string bytes_;
};

const std::string kV12 = "HALVEX v1.2     ";
// The top of each converted list when the signature is kV12. It ends inside [General], so the
// game's own keys follow without a new section line.
const Lines kHeader = {
    "#",         "# Halvex Game Property File", "# converted from version 1.2.1", "#",
    "[General]", "   HalvexVersion = 2.1.1"};

// Gives each test its own directory and a game file path in the thread's state. Tests that need a
// file write it themselves, since SetUp creates only the list.
class OldPropFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        InitLibraryGlobals();
        State().GameFile = dir.dir() + "DEMO.mox";
        State().GamePropList = OpenSettingList(State().GameFile);
        // A successful conversion must replace the list's contents, so this line may not show up
        // in the results.
        State().GamePropList->Add("stale line");
    }
    void TearDown() override {
        // The state outlives the test, so the list and path are dropped before the temporary
        // directory goes away.
        State().GamePropList.reset();
        State().GameFile.clear();
    }
    // Converts `bytes`; the converted lines after line 0, or nullopt when the list was dropped.
    std::optional<Lines> Convert(const std::string &bytes) {
        test::WriteFileText(State().GameFile, bytes);
        ConvertOldPropFile();
        if (!State().GamePropList)
            return std::nullopt;
        Lines all = State().GamePropList->AllLines();
        EXPECT_EQ(all[0], State().GameFile);
        return Lines(all.begin() + 1, all.end());
    }
    static Lines With(Lines extra) {
        Lines lines = kHeader;
        lines.insert(lines.end(), extra.begin(), extra.end());
        return lines;
    }
    test::TempDir dir;
};

TEST_F(OldPropFileTest, GameRecords) {
    // Codes 136 and 99 leave no line behind. Codes 144 and 160 both become a Description, but in
    // sections of their own, while 180 lands in [General] although its record comes after them.
    // The game description has spaces and is therefore quoted; "Items" is not.
    const auto lines = Convert(OldFile()
                                   .Game(131, "DEMO")
                                   .Game(132, "2.917")
                                   .Game(129, "A small demo")
                                   .Game(136, "skipped")
                                   .Game(99, "unknown")
                                   .Game(144, "Items")
                                   .Game(160, "Words")
                                   .Game(180, "True")
                                   .With(kV12));
    ASSERT_TRUE(lines);
    EXPECT_EQ(*lines,
              With({"   GameID = DEMO", "   Interpreter = 2.917",
                    "   Description = \"A small demo\"", "   UseResNames = True", "", "[OBJECT]",
                    "   Description = Items", "", "[WORDS.TOK]", "   Description = Words"}));
}

TEST_F(OldPropFileTest, SignaturesAndRequiredKeys) {
    // Built without a signature, so that each case can append its own.
    const std::string game = OldFile().Game(131, "DEMO").Game(132, "2.917").With("");
    struct Case {
        std::string bytes;
        bool kept;
    };
    // The signature must match in all 16 bytes, including case and trailing spaces; a NUL in place
    // of the last space is enough to reject the file. Both the game ID and the interpreter must be
    // present and not empty. When a code is repeated the last record counts: an empty ID followed
    // by "X" is kept, while "X" followed by an empty ID drops the list.
    const Case cases[] = {
        {game + "1.0 BETA        ", true},
        {game + "HALVEX v1.0     ", true},
        {game + kV12, true},
        {game + std::string("HALVEX v1.2    \0", 16), false},
        {game + "halvex v1.2     ", false},
        {"short", false},
        {kV12, false},
        {OldFile().Game(131, "DEMO").With(kV12), false},
        {OldFile().Game(131, "DEMO").Game(132, "").With(kV12), false},
        {OldFile().Game(131, "").Game(132, "2.917").Game(131, "X").With(kV12), true},
        {OldFile().Game(131, "X").Game(132, "2.917").Game(131, "").With(kV12), false},
    };
    for (const auto &c : cases) {
        // An earlier case may have dropped the list or filled it, so each case starts from a new
        // one. The directory stays the same and the game file is overwritten.
        SetUp();
        EXPECT_EQ(Convert(c.bytes).has_value(), c.kept) << c.bytes;
    }
}

TEST_F(OldPropFileTest, ResourceRecords) {
    // The code selects the group, the sub code the key, and the number the resource: 192, 3, 5
    // becomes CRC32 of Logic5. Groups appear in the order of their first record. Logic0 gets
    // IsRoom = False although its record says True, while Logic7 keeps True. Sub code 4 of a logic
    // and the code 200 produce nothing, not even an empty section.
    const auto lines = Convert(OldFile()
                                   .Game(131, "DEMO")
                                   .Game(132, "2.917")
                                   .Resource(192, 3, 5, "1A2B3C4D")
                                   .Resource(192, 2, 5, "00FF")
                                   .Resource(192, 13, 0, "True")
                                   .Resource(192, 13, 7, "True")
                                   .Resource(192, 4, 7, "no such key for logics")
                                   .Resource(224, 12, 2, "120")
                                   .Resource(224, 15, 2, "False")
                                   .Resource(208, 18, 1, "back.bmp")
                                   .Resource(240, 0, 9, "ego")
                                   .Resource(240, 254, 9, "1234")
                                   .Resource(200, 0, 1, "unknown type")
                                   .With(kV12));
    ASSERT_TRUE(lines);
    EXPECT_EQ(*lines, With({"   GameID = DEMO",
                            "   Interpreter = 2.917",
                            "",
                            "[::BEGIN Logics::]",
                            "",
                            "[Logic5]",
                            "   CRC32 = &H1A2B3C4D",
                            "   CompCRC32 = &H00FF",
                            "",
                            "[Logic0]",
                            "   IsRoom = False",
                            "",
                            "[Logic7]",
                            "   IsRoom = True",
                            "[::END Logics::]",
                            "",
                            "[::BEGIN Sounds::]",
                            "",
                            "[Sound2]",
                            "   TPQN = 120",
                            "   Visible1 = False",
                            "[::END Sounds::]",
                            "",
                            "[::BEGIN Pictures::]",
                            "",
                            "[Picture1]",
                            "   BkgdImg = back.bmp",
                            "[::END Pictures::]",
                            "",
                            "[::BEGIN Views::]",
                            "",
                            "[View9]",
                            "   ID = ego",
                            "   Size = 1234",
                            "[::END Views::]"}));
}

TEST_F(OldPropFileTest, PaletteRecordReadsBackUnchanged) {
    std::string palette;
    // Four bytes per colour, 64 in all. The length 3 is needed because the literal starts with a
    // NUL.
    for (int i = 0; i < 16; ++i)
        palette += std::string("\x00\xA0\x00", 3) + static_cast<char>(i);
    palette[4] = 0; // colour 1: 00 A0 00 00
    palette[5] = '\xA0';
    palette[6] = 0;
    palette[7] = 0;
    const auto lines = Convert(
        OldFile().Game(131, "DEMO").Game(132, "2.917").Record(172, 0, 0, palette).With(kV12));
    ASSERT_TRUE(lines);
    auto *list = State().GamePropList.get();
    // The four bytes are written as hex digits in stored order: 00 A0 00 00 becomes &H00A00000.
    EXPECT_EQ(ReadAppSetting(list, "Palette", "Color1", "?"), "&H00A00000");
    EXPECT_EQ(ReadAppSetting(list, "Palette", "Color15", "?"), "&H00A0000F");
    const int32_t count = list->Count();
    ReadGameProperties();
    EXPECT_EQ(State().EGAColor[1], 0x00A00000u);
    EXPECT_EQ(State().EGAColor[15], 0x00A0000Fu);
    EXPECT_EQ(ReadAppSetting(list, "Palette", "Color1", "?"), "&H00A00000");
    EXPECT_GT(list->Count(), count) << "the General keys were added, the palette was kept";
}

TEST_F(OldPropFileTest, TruncatedRecordReadsOnlyWhatExists) {
    // The last record claims 200 bytes of text but only "2.9" is there.
    const std::string bytes =
        OldFile().Game(131, "DEMO").Raw(std::string("\x84\0\0\xC8\0", 5)).Raw("2.9").With(kV12);
    // 0x84 is 132, the interpreter code, and C8 00 is a length of 200. The text ends where the
    // signature begins, so the value is "2.9" and the signature does not leak into it.
    const auto lines = Convert(bytes);
    ASSERT_TRUE(lines);
    EXPECT_EQ(ReadAppSetting(State().GamePropList.get(), "General", "Interpreter", "?"), "2.9");
    // The first conversion filled the list, so a new one is needed. The lone code byte below
    // yields no interpreter, and without that key the list is dropped.
    SetUp();
    // A header cut short after its code byte.
    EXPECT_FALSE(Convert(OldFile().Game(131, "DEMO").Raw("\x84").With(kV12)));
}

TEST_F(OldPropFileTest, FileUnderOtherLetterCaseIsRead) {
    test::WriteFileText(dir.path() / "DEMO.MOX",
                        OldFile().Game(131, "DEMO").Game(132, "2.917").With(kV12));
    // Only DEMO.MOX exists on disk, so on a case-sensitive file system the exact path would not be
    // found.
    State().GameFile = dir.dir() + "demo.mox";
    ConvertOldPropFile();
    ASSERT_TRUE(State().GamePropList);
    EXPECT_EQ(ReadAppSetting(State().GamePropList.get(), "General", "GameID", "?"), "DEMO");
}

TEST_F(OldPropFileTest, MissingFileDropsList) {
    // SetUp left a list in place, so a null pointer afterwards shows that the conversion removed
    // it.
    State().GameFile = dir.dir() + "none.mox";
    ConvertOldPropFile();
    EXPECT_FALSE(State().GamePropList);
}

} // namespace
} // namespace halvex
