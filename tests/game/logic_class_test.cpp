// The logic class on its own and in a game: source text, source files, CRCs, properties, the
// change handler, export and import.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "base/cp437.h"
#include "base/library_state.h"
#include "base/property_file.h"
#include "game/game_fixture.h"
#include "halvex/error_ids.h"
#include "halvex/game.h"
#include "halvex/logic.h"
#include "halvex/source_settings.h"
#include "logic/logic_impl.h"
#include "logic/logic_internal.h"
#include "support/test_support.h"

namespace halvex {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

const Bytes kEmptyLogic = {1, 0, 0, 0, 2, 0};

std::string Prop(const std::string &section, const std::string &key) {
    return ReadSettingString(State().GamePropList.get(), section, key, "<none>");
}

// Source files hold code page 437 while SourceText() gives UTF-8, so the bytes are converted
// before the two are compared. Byte 0x82, for example, comes back as the two bytes C3 A9.
std::string FileText(const std::string &path) {
    const Bytes bytes = test::ReadFileBytes(path);
    return DOSBytesToUnicode(
        std::string_view(reinterpret_cast<const char *>(bytes.data()), bytes.size()));
}

// The game object here is never opened, so the logic stays outside a game and shows its plain
// defaults. A new logic counts as loaded and holds the smallest resource: a code length of 1, one
// return byte, no messages.
TEST(LogicAlone, NewLogicDefaults) {
    AGIGame game;
    AGILogic logic;
    EXPECT_EQ(logic.AllData(), kEmptyLogic);
    EXPECT_EQ(logic.ID(), "NewLogic");
    EXPECT_TRUE(logic.Loaded());
    EXPECT_EQ(logic.SourceText(), "");
    EXPECT_EQ(logic.CRC(), 0);
    EXPECT_EQ(logic.CompiledCRC(), 0); // outside a game
    // The stored value is -1 while the public getter above gives 0, so code that needs the raw
    // value must ask the implementation.
    EXPECT_EQ(ImplOf(logic).StoredCompiledCRC(), -1);
    EXPECT_FALSE(logic.IsDirty());
}

// The setter strips carriage returns from the end but leaves at least one character: "a\r\r"
// becomes "a", while "\r\r\r" stops at "\r". A line feed ends the stripping, so "a\r\n\r" loses
// just its last character.
TEST(LogicAlone, SourceTextDropsTrailingCarriageReturns) {
    AGIGame game;
    AGILogic logic;
    const std::pair<std::string, std::string> cases[] = {
        {"a\r\r", "a"}, {"\r\r\r", "\r"}, {"a\r\n", "a\r\n"}, {"a\r\n\r", "a\r\n"},
        {"\r", "\r"},   {"", ""},         {"x\ry\r", "x\ry"},
    };
    for (const auto &[in, out] : cases) {
        logic.SourceText(in);
        EXPECT_EQ(logic.SourceText(), out) << testing::PrintToString(in);
    }
    EXPECT_TRUE(logic.SourceDirty());
    EXPECT_TRUE(logic.IsDirty());
    EXPECT_EQ(logic.CRC(), 0) << "the CRC is kept only for game logics";
}

TEST(LogicAlone, IdentityRules) {
    AGIGame game;
    AGILogic logic;
    // An ID that is too long is cut to 64 characters without an error; an empty one is refused.
    logic.ID(std::string(70, 'x'));
    EXPECT_EQ(logic.ID(), std::string(64, 'x'));
    HALVEX_EXPECT_AGI_ERROR(logic.ID(""), LibErrorNumber(err::NullResourceID));
    logic.Description("Hall");
    logic.Description("HALL");
    EXPECT_EQ(logic.Description(), "HALL") << "a change of letter case is a change";
    logic.IsRoom(true);
    EXPECT_TRUE(logic.IsRoom()) << "number 0 outside a game may be a room";
    logic.SourceFile("some/file.lgc");
    // The relative path comes back absolute and normalized, so a later change of the working
    // directory does not alter which file it names.
    EXPECT_EQ(logic.SourceFile(), fs::absolute("some/file.lgc").lexically_normal().string());
}

// Outside a game Clear replaces the source text and leaves the resource bytes alone. A logic in a
// game has its bytes reset as well, as ClearAndExportOfAGameLogic shows.
TEST(LogicAlone, ClearKeepsBytesAndSetsTheSourceText) {
    AGIGame game;
    AGILogic logic;
    // The extra 7 at the end makes these bytes differ from those of a new logic, so a reset to the
    // default would be noticed.
    logic.SetData({1, 0, 0, 0, 2, 0, 7});
    logic.Clear();
    EXPECT_EQ(logic.AllData(), (Bytes{1, 0, 0, 0, 2, 0, 7}));
    EXPECT_EQ(logic.SourceText(), "return();\r\r[ messages");
    EXPECT_TRUE(logic.SourceDirty());
}

TEST(LogicAlone, GameOnlyMembersRefuse) {
    AGIGame game;
    AGILogic logic;
    // This call and the next run while the logic is still loaded, so their errors come from its
    // being outside a game and having no source file, not from the loaded check that follows.
    HALVEX_EXPECT_AGI_ERROR(logic.Export("x.lgc", true), LibErrorNumber(err::ExportNotInGame));
    HALVEX_EXPECT_AGI_ERROR(logic.SaveSource(), LibErrorNumber(err::NoResourceFilename));
    // From here on the logic has no data: reading the text and saving both raise 563.
    logic.Unload();
    HALVEX_EXPECT_AGI_ERROR(logic.SourceText(), LibErrorNumber(563));
    HALVEX_EXPECT_AGI_ERROR(logic.Save(), LibErrorNumber(563));
}

// The text is the 32-bit pattern in capital hex digits without leading zeros. Negative values
// appear in two's complement, so -1 gives &HFFFFFFFF and 0x00ABCDEF gives &HABCDEF.
TEST(LogicAlone, CRCText) {
    EXPECT_EQ(CRCText(0), "&H0");
    EXPECT_EQ(CRCText(0x1234), "&H1234");
    EXPECT_EQ(CRCText(0x00ABCDEF), "&HABCDEF");
    EXPECT_EQ(CRCText(-1), "&HFFFFFFFF");
    EXPECT_EQ(CRCText(static_cast<int32_t>(0x80000000u)), "&H80000000");
}

TEST(LogicAlone, SaveSourceWritesCodePage437AndNamesTheLogic) {
    AGIGame game;
    test::TempDir dir;
    AGILogic logic;
    // The two UTF-8 bytes C3 A9 become the single byte 0x82 in the file, and the setter has
    // already dropped the final carriage return, which leaves 14 bytes.
    logic.SourceText("print(\"caf\xc3\xa9\");\r");
    const std::string file = dir.dir() + "room.lgc";
    logic.SaveSource(file);
    EXPECT_EQ(test::ReadFileBytes(file),
              (Bytes{'p', 'r', 'i', 'n', 't', '(', '"', 'c', 'a', 'f', 0x82, '"', ')', ';'}));
    // Saving to a named file makes the whole file name the ID, extension included. Import drops
    // the extension instead.
    EXPECT_EQ(logic.ID(), "room.lgc");
    EXPECT_FALSE(logic.SourceDirty());
    // Exporting leaves the name and the flag.
    logic.SourceText("x");
    logic.SaveSource(dir.dir() + "copy.txt", true);
    EXPECT_EQ(logic.ID(), "room.lgc");
    EXPECT_TRUE(logic.SourceDirty());
    // Save outside a game writes only the source file, and ignores a failure there.
    logic.Save(dir.dir() + "saved.lgc");
    EXPECT_EQ(test::ReadFileText(dir.path() / "saved.lgc"), "x");
    logic.SourceText("y");
    // The directories in this path do not exist, so the file cannot be written. SaveSource raises
    // an error in such a case, as the next test shows, but Save outside a game swallows it.
    EXPECT_NO_THROW(logic.Save(dir.dir() + "missing/dir/saved.lgc"));
}

TEST(LogicAlone, SaveSourceFailureIsFileAccessError) {
    AGIGame game;
    test::TempDir dir;
    AGILogic logic;
    logic.SourceText("x");
    // A directory that already has the target's name makes the write fail without any change to
    // access rights.
    fs::create_directory(dir.path() / "taken");
    HALVEX_EXPECT_AGI_ERROR(logic.SaveSource(dir.dir() + "taken"),
                            LibErrorNumber(err::SaveResourceFileError));
}

TEST(LogicAlone, ImportAsSourceAndAsBytes) {
    AGIGame game;
    test::TempDir dir;
    // Byte 0x82 must arrive as C3 A9 in the text, and the lone carriage return must stay as it is.
    test::WriteFileBytes(dir.path() / "intro.txt", Bytes{'a', 0x82, '\r', 'b'});
    AGILogic logic;
    logic.Import(dir.dir() + "intro.txt", true);
    EXPECT_EQ(logic.SourceText(), "a\xc3\xa9\rb");
    EXPECT_EQ(logic.ID(), "intro");
    // Setting SourceText marks a logic dirty, but reading the same kind of text through Import
    // does not.
    EXPECT_FALSE(logic.IsDirty());

    // A missing source file is no file: the bytes are decoded instead.
    AGILogic missing;
    missing.Import(dir.dir() + "nothing.txt", true);
    // A new logic's bytes hold just a return, so the decoded text has to begin with it; rfind with
    // position 0 is a starts-with test.
    EXPECT_EQ(missing.SourceText().rfind("return();", 0), 0u) << missing.SourceText();

    // The first two bytes give the code length, 3. The code is 0C 05 for set(f5) and 00 for the
    // return, and the last three bytes are the empty message part.
    test::WriteFileBytes(dir.path() / "bytes.lgo", Bytes{3, 0, 0x0C, 0x05, 0x00, 0, 2, 0});
    AGILogic compiled;
    compiled.Import(dir.dir() + "bytes.lgo", false);
    EXPECT_EQ(compiled.AllData(), (Bytes{3, 0, 0x0C, 0x05, 0x00, 0, 2, 0}));
    EXPECT_NE(compiled.SourceText().find("set(f5);"), std::string::npos) << compiled.SourceText();
    EXPECT_EQ(compiled.ID(), "bytes");
    // Importing bytes takes the ID from the file name but assigns no source file.
    EXPECT_EQ(compiled.SourceFile(), "");

    HALVEX_EXPECT_AGI_ERROR(compiled.Import(dir.dir() + "absent.lgo", false), LibErrorNumber(524));
    // The failed import also costs the logic the data it had: it was loaded before the call and is
    // not afterwards.
    EXPECT_FALSE(compiled.Loaded());
}

// The sample is copied into the fixture's temporary directory, so tests may change and save the
// game freely. Tests that need one begin with OpenSample and skip when it returns false; at that
// point no game has been opened.
class LogicInGame : public test::GameInTempDirTest {
protected:
    // Opens a copy of a sample game; false when it is not available.
    bool OpenSample(const std::string &name) {
        if (!test::CopySampleGame(name, dir_.path()))
            return false;
        game_.OpenGameDIR(dir_.dir());
        return true;
    }
};

TEST_F(LogicInGame, LoadWithoutSourceFileDecodesAndWritesIt) {
    if (!OpenSample("demoquest"))
        GTEST_SKIP() << "sample game not available";
    auto logic = game_.Logics()->Item(1);
    const std::string file = logic->SourceFile();
    EXPECT_EQ(file, game_.ResDir() + "Logic1.lgc");
    // Load decodes the bytes only if it finds no source file, so the copy must start without one
    // for the rest of the test to mean anything.
    ASSERT_FALSE(fs::exists(file));
    logic->Load();
    ASSERT_TRUE(fs::exists(file));
    EXPECT_EQ(FileText(file), logic->SourceText());
    EXPECT_EQ(logic->CRC(), SourceCRC(logic->SourceText()));
    EXPECT_EQ(Prop("Logic1", "CRC32"), CRCText(logic->CRC()));
    // Text decoded from the bytes counts as their compiled source, so both stored CRCs are equal
    // and Compiled() is true.
    EXPECT_EQ(Prop("Logic1", "CompCRC32"), CRCText(logic->CRC()));
    EXPECT_TRUE(logic->Compiled());
    EXPECT_FALSE(logic->IsDirty());
    EXPECT_FALSE(logic->SourceDirty());

    // Next time the file is read, and a change to it shows.
    logic->Unload();
    test::WriteFileText(file, "return();\r");
    logic->Load();
    EXPECT_EQ(logic->SourceText(), "return();\r");
    // The new text has another CRC than the stored compiled one, which was not touched, so the
    // logic now needs compiling.
    EXPECT_FALSE(logic->Compiled());

    // The source file follows a change of the source extension.
    game_.LogicSourceSettings()->SourceExt(".src");
    logic->SaveSource();
    EXPECT_EQ(FileText(game_.ResDir() + "Logic1.src"), "return();\r");
    game_.LogicSourceSettings()->SourceExt(".lgc");
}

TEST_F(LogicInGame, OlderSourceFileIsAdoptedOnlyWithTheStandardExtension) {
    if (!OpenSample("demoquest"))
        GTEST_SKIP() << "sample game not available";
    const std::string resDir = game_.ResDir();
    // The file name is in capitals while the ID is Logic2, so the lookup must find it whatever its
    // letter case.
    test::WriteFileText(resDir + "LOGIC2.TXT", "older();\r");
    auto logic = game_.Logics()->Item(2);
    logic->Load();
    EXPECT_EQ(logic->SourceText(), "older();\r");
    // Adopting moves the file: the old name is gone and its text is found under the standard name.
    EXPECT_FALSE(fs::exists(resDir + "LOGIC2.TXT"));
    EXPECT_EQ(FileText(resDir + "Logic2.lgc"), "older();\r");

    // With another extension the older file is ignored and left in place. Load decodes the bytes
    // and writes Logic3.src, which is why the two CRCs agree again.
    game_.LogicSourceSettings()->SourceExt(".src");
    test::WriteFileText(resDir + "logic3.txt", "older();\r");
    auto other = game_.Logics()->Item(3);
    other->Load();
    EXPECT_NE(other->SourceText(), "older();\r");
    EXPECT_TRUE(fs::exists(resDir + "logic3.txt"));
    EXPECT_TRUE(fs::exists(resDir + "Logic3.src"));
    EXPECT_EQ(Prop("Logic3", "CompCRC32"), Prop("Logic3", "CRC32"));
    game_.LogicSourceSettings()->SourceExt(".lgc");
}

TEST_F(LogicInGame, UnsafeIDHasNoSourceFile) {
    if (!OpenSample("demoquest"))
        GTEST_SKIP() << "sample game not available";
    auto logic = game_.Logics()->Item(4);
    // The IDs hold a backslash, a slash, a colon and an embedded NUL. The length of 3 given to the
    // last string keeps the NUL and the b behind it, which a plain literal would lose.
    for (const std::string &id :
         std::vector<std::string>{"..\\outside", "../outside", "c:x", std::string("a\0b", 3)}) {
        // The ID is set on the implementation, so the checks of the public setter play no part
        // here.
        ImplOf(*logic).SetID(id);
        EXPECT_EQ(logic->SourceFile(), "");
        // An empty source path does not stop loading: the text is decoded from the bytes, and
        // SaveSource alone refuses.
        logic->Load();
        EXPECT_FALSE(logic->SourceText().empty());
        HALVEX_EXPECT_AGI_ERROR(logic->SaveSource(), LibErrorNumber(err::NoResourceFilename));
        logic->Unload();
    }
    // Both the game directory and its parent are searched, since these are the places a relative
    // ".." could reach from the resource or the game directory.
    EXPECT_FALSE(fs::exists(dir_.path().parent_path() / "outside.lgc"));
    EXPECT_FALSE(fs::exists(dir_.path() / "outside.lgc"));
}

TEST_F(LogicInGame, RoomFlagAndReadOnlyMembers) {
    if (!OpenSample("ocanada"))
        GTEST_SKIP() << "sample game not available";
    auto logic0 = game_.Logics()->Item(0);
    // The property is written past the setter, which would refuse it. Logic 0 must still report
    // that it is no room.
    WriteGameSetting("Logic0", "IsRoom", "True");
    EXPECT_FALSE(logic0->IsRoom());
    // Error 450 is compared as a bare number, not through LibErrorNumber, so callers see it
    // without the library's conversion.
    HALVEX_EXPECT_AGI_ERROR(logic0->IsRoom(true), 450);
    HALVEX_EXPECT_AGI_ERROR(logic0->SourceFile("x.lgc"), 450);
    auto logic1 = game_.Logics()->Item(1);
    logic1->IsRoom(true);
    // The setter writes the property at once; no Save is needed.
    EXPECT_EQ(Prop("Logic1", "IsRoom"), "True");
    EXPECT_TRUE(logic1->IsRoom());
}

TEST_F(LogicInGame, IDLetRefusesAnotherLogicsIDInAnyCase) {
    if (!OpenSample("ocanada"))
        GTEST_SKIP() << "sample game not available";
    auto logic1 = game_.Logics()->Item(1);
    HALVEX_EXPECT_AGI_ERROR(logic1->ID("LOGIC0"), LibErrorNumber(err::DuplicateResourceID));
    // A logic may change the letter case of its own ID, although the same spelling would be
    // refused to another logic.
    logic1->ID("LOGIC1");
    EXPECT_EQ(logic1->ID(), "LOGIC1");
    // The section stays Logic1 because it is named after the number, while the source file name
    // follows the ID.
    EXPECT_EQ(Prop("Logic1", "ID"), "LOGIC1");
    EXPECT_EQ(logic1->SourceFile(), game_.ResDir() + "LOGIC1.lgc");
}

TEST_F(LogicInGame, ChangeThroughTheResourceInterfaceIsSaved) {
    if (!OpenSample("ocanada"))
        GTEST_SKIP() << "sample game not available";
    auto logic = game_.Logics()->Item(1);
    logic->Load();
    EXPECT_FALSE(logic->IsDirty());
    const Bytes before = logic->AllData();
    logic->InsertData(int64_t{0}, 2); // a return in front of the bytecode
    EXPECT_TRUE(logic->IsDirty());
    logic->Save();
    EXPECT_FALSE(logic->IsDirty());
    // Closing and reopening makes the check read the game files instead of the objects still in
    // memory.
    game_.CloseGame();
    game_.OpenGameDIR(dir_.dir());
    auto reopened = game_.Logics()->Item(1);
    reopened->Load();
    ASSERT_EQ(reopened->Size(), static_cast<int32_t>(before.size()) + 1);
    EXPECT_EQ(reopened->Data(2), 0);
}

TEST_F(LogicInGame, SaveWritesSizeEvenWhenUnchanged) {
    if (!OpenSample("ocanada"))
        GTEST_SKIP() << "sample game not available";
    auto logic = game_.Logics()->Item(1);
    logic->Load();
    // With the key gone and the logic unchanged, only Save can bring Size back.
    DeleteSettingKey(State().GamePropList.get(), "Logic1", "Size");
    logic->Save();
    EXPECT_EQ(Prop("Logic1", "Size"), std::to_string(logic->Size()));
}

TEST_F(LogicInGame, SavePropsWritesEveryKey) {
    if (!OpenSample("ocanada"))
        GTEST_SKIP() << "sample game not available";
    auto logic = game_.Logics()->Item(1);
    logic->Load();
    // These setters work on the implementation directly, so the CRCs need not match any text. As
    // hex, -2 is &HFFFFFFFE and 0x10 is &H10.
    ImplOf(*logic).SetCRC(-2);
    ImplOf(*logic).SetCompiledCRC(0x10);
    ImplOf(*logic).SetPropsDirty(true);
    logic->Save();
    EXPECT_EQ(Prop("Logic1", "CRC32"), "&HFFFFFFFE");
    EXPECT_EQ(Prop("Logic1", "CompCRC32"), "&H10");
    EXPECT_EQ(Prop("Logic1", "IsRoom"), "False");
    EXPECT_EQ(Prop("Logic1", "ID"), "Logic1");
    // Both flags start as true, so a false below must come from GetDirtyFlags.
    bool dirty = true, propsDirty = true;
    ImplOf(*logic).GetDirtyFlags(dirty, propsDirty);
    EXPECT_FALSE(dirty);
    EXPECT_FALSE(propsDirty);
}

TEST_F(LogicInGame, ClearAndExportOfAGameLogic) {
    if (!OpenSample("ocanada"))
        GTEST_SKIP() << "sample game not available";
    auto logic = game_.Logics()->Item(1);
    // Clear needs loaded data and raises 563 without it, so Load has to come first.
    HALVEX_EXPECT_AGI_ERROR(logic->Clear(), LibErrorNumber(563));
    logic->Load();
    logic->Clear();
    EXPECT_EQ(logic->AllData(), kEmptyLogic);
    EXPECT_EQ(logic->CRC(), SourceCRC("return();\r\r[ messages"));
    // A cleared logic is compiled and dirty at once: its text and bytes belong together, but
    // neither has been saved.
    EXPECT_TRUE(logic->Compiled());
    EXPECT_TRUE(logic->IsDirty());
    const std::string file = dir_.dir() + "out.lgo";
    logic->Export(file, true);
    // The export holds the unsaved bytes from memory, with no header in front of them.
    EXPECT_EQ(test::ReadFileBytes(file), kEmptyLogic);
}

TEST_F(LogicInGame, ImportAsSourceReadsTheGivenFileAndKeepsIDsUnique) {
    if (!OpenSample("ocanada"))
        GTEST_SKIP() << "sample game not available";
    // The file name would give the ID Logic0, which another logic already has. The import goes on
    // and the old ID stays.
    test::WriteFileText(dir_.path() / "Logic0.txt", "imported();\r");
    auto logic = game_.Logics()->Item(1);
    logic->Load();
    logic->Import(dir_.dir() + "Logic0.txt", true);
    EXPECT_EQ(logic->SourceText(), "imported();\r");
    EXPECT_EQ(logic->ID(), "Logic1") << "Logic0 belongs to another logic";
    // Importing into a game logic also writes the text to the logic's own source file and stores
    // its CRC.
    EXPECT_EQ(FileText(game_.ResDir() + "Logic1.lgc"), "imported();\r");
    EXPECT_EQ(Prop("Logic1", "CRC32"), CRCText(SourceCRC("imported();\r")));

    test::WriteFileText(dir_.path() / "Fresh.txt", "fresh();\r");
    logic->Import(dir_.dir() + "Fresh.txt", true);
    EXPECT_EQ(logic->ID(), "Fresh");
    // The new ID is stored in the section of the same number, so the section name does not change
    // with it.
    EXPECT_EQ(Prop("Logic1", "ID"), "Fresh");
}

TEST_F(LogicInGame, NewGameWritesLogic0Source) {
    game_.NewGame("NEWG", "2.917", dir_.dir(), "src");
    const std::string file = game_.ResDir() + "Logic0.lgc";
    ASSERT_TRUE(fs::exists(file));
    auto logic = game_.Logics()->Item(0);
    EXPECT_EQ(Prop("Logic0", "CRC32"), CRCText(logic->CRC()));
    EXPECT_NE(FileText(file).find("return();"), std::string::npos) << FileText(file);
}

TEST_F(LogicInGame, EverySampleLogicLoadsAndMatchesAcrossVersions) {
    // The two games get a directory each and are opened one after the other, because NewGame and
    // OpenGameDIR work on one open game at a time.
    test::TempDir v2Dir;
    if (!test::CopySampleGame("demoquest", v2Dir.path()) ||
        !test::CopySampleGame("demoquest-v3", dir_.path()))
        GTEST_SKIP() << "sample games not available";
    std::map<int, std::string> v2Texts;
    game_.OpenGameDIR(v2Dir.dir());
    for (const auto &logic : game_.Logics()->NewEnum()) {
        logic->Load();
        EXPECT_TRUE(logic->Compiled()) << int(logic->Number());
        v2Texts[logic->Number()] = logic->SourceText();
        logic->Unload();
    }
    game_.CloseGame();
    game_.OpenGameDIR(dir_.dir());
    // The counts are compared first because the map lookup below adds an empty text for a number
    // it does not know.
    ASSERT_EQ(game_.Logics()->Count(), static_cast<int32_t>(v2Texts.size()));
    for (const auto &logic : game_.Logics()->NewEnum()) {
        logic->Load();
        EXPECT_EQ(logic->SourceText(), v2Texts[logic->Number()]) << int(logic->Number());
        // The copies come without source files, so Load must have written each of these.
        EXPECT_TRUE(fs::exists(logic->SourceFile()));
        logic->Unload();
    }
}

} // namespace
} // namespace halvex
