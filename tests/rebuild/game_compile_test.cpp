// Compiling the logics of an open game: the stored bytes, CRCs and properties, the raised error,
// warnings as events, include files, and the whole-game rebuild.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "base/library_state.h"
#include "base/property_file.h"
#include "compiler/compiler.h"
#include "compiler/compiler_fixture.h"
#include "halvex/events.h"
#include "halvex/game.h"
#include "halvex/inventory.h"
#include "halvex/logic.h"
#include "halvex/picture.h"
#include "halvex/sound.h"
#include "halvex/source_settings.h"
#include "halvex/view.h"
#include "storage/resource_impl.h"
#include "support/test_support.h"

namespace halvex::testing {
namespace {

namespace fs = std::filesystem;

// Keeps events as text with the logic or resource number in front, such as "1:5036|...". The
// onWarning hook runs inside the event, so while the compile that raised the warning is still
// under way.
struct Recorder : AGIGameEventsListener {
    void LogCompWarning(std::string &Warning, uint8_t &LogNum) override {
        warnings.push_back(std::to_string(LogNum) + ":" + Warning);
        if (onWarning)
            onWarning();
    }
    void CompileGameStatus(ECStatus &cStatus, AGIResType &, uint8_t &ResNum,
                           std::string &ErrString) override {
        // Other statuses are ignored, so an empty list means that no error was reported.
        if (cStatus == csLogicError || cStatus == csResError)
            failures.push_back(std::to_string(ResNum) + ":" + ErrString);
    }
    std::vector<std::string> warnings;
    std::vector<std::string> failures;
    std::function<void()> onWarning;
};

// Each test works on its own copy of demoquest, opened by directory with logic 1 loaded, so edits
// and rebuilds do not carry over to the next test's files.
class GameCompile : public ::testing::Test {
protected:
    void SetUp() override {
        if (!test::CopySampleGame("demoquest", dir.path()))
            GTEST_SKIP() << "sample game demoquest not available";
        // The only subfolder of the game folder becomes its resource folder on open.
        fs::create_directory(dir.path() / "src");
        game.GameEvents()->AddListener(recorder);
        game.OpenGameDIR(dir.dir());
        logic = game.Logics()->Item(1);
        logic->Load();
    }
    void TearDown() override { game.CloseGame(); }

    // Reads the open game's property list in memory, not the file; "none" stands for a missing
    // key.
    std::string Setting(const std::string &Key) {
        return ReadSettingString(State().GamePropList.get(), "Logic1", Key, "none");
    }

    // Compiles `Source` as logic 1 and returns the raised error's description ("" on success).
    std::string CompileError(const std::string &Source) {
        logic->SourceText(Source);
        try {
            logic->Compile();
        } catch (const AGIError &e) {
            // Each failed compile must carry this number and source. The description reads
            // "line|file|number: text", with the file left empty when the error is in the logic
            // itself.
            EXPECT_EQ(e.Number(), LibErrorNumber(635));
            EXPECT_EQ(e.Source(), "LogCompile");
            return e.Description();
        }
        return {};
    }

    // Declared before the game so that it is destroyed after it, as the game's files lie in this
    // folder.
    test::TempDir dir;
    AGIGame game;
    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
    std::shared_ptr<AGILogic> logic;
};

TEST_F(GameCompile, ConvertArgGivesThePlainFormInLowerCase) {
    test::WriteFileText(dir.path() / "globals.txt", "#define doorOpen f40\n");
    const auto logics = game.Logics();
    std::string name = "currentRoom";
    game.LogicSourceSettings()->UseReservedNames(false);
    EXPECT_EQ(logics->ConvertArg(name, atVar), "currentroom");
    game.LogicSourceSettings()->UseReservedNames(true);
    EXPECT_EQ(logics->ConvertArg(name, atVar), "v0");
    // A name that was resolved is also replaced in the caller's string, unlike the unknown name
    // further down.
    EXPECT_EQ(name, "v0");
    // The define is spelled doorOpen in the file, so this lookup also shows that letter case does
    // not matter.
    EXPECT_EQ(logics->ConvertArg(std::string("DOOROPEN"), atFlag), "f40");

    const auto picture = game.Pictures()->NewEnum().front();
    EXPECT_EQ(logics->ConvertArg(picture->ID(), atNum), std::to_string(picture->Number()));

    // A text that names nothing comes back lower case; the argument keeps its letters.
    std::string unknown = "NoSuchName";
    EXPECT_EQ(logics->ConvertArg(unknown, atNum), "nosuchname");
    EXPECT_EQ(unknown, "NoSuchName");
}

TEST_F(GameCompile, ARenamedResourceReachesLaterInputsOnly) {
    const auto picture = game.Pictures()->NewEnum().front();
    const std::string source = "v40 = renamedPic;\rreturn();";
    // Gathered before the rename, these inputs do not know renamedPic; the same source compiles
    // only with the second set.
    const CompileInputs before = GameCompileInputs(1);
    picture->ID("renamedPic");
    const CompileInputs after = GameCompileInputs(1);
    EXPECT_FALSE(CompileLogicSource(source, before).Success)
        << "inputs gathered before the change keep the IDs they were given";
    const CompileOutcome renamed = CompileLogicSource(source, after);
    ASSERT_TRUE(renamed.Success) << renamed.ErrorMessage;
    ASSERT_GE(renamed.Data.size(), 5u);
    // Two bytes of code length come first, so index 2 is the first command, 3 its variable and 4
    // the assigned value.
    EXPECT_EQ(renamed.Data[2], 3) << "assignn";
    EXPECT_EQ(renamed.Data[4], picture->Number());
}

TEST_F(GameCompile, StoresTheBytesAndBothCRCs) {
    ASSERT_EQ(CompileError("v40 = 1;\rreturn();"), "");
    // The code length is 4, low byte first: 03 28 01 assigns 1 to v40 (0x28 is 40) and 00 is the
    // return. The last three bytes are a message section without messages.
    EXPECT_EQ(ToHex(logic->Resource()->AllData()), "04 00 03 28 01 00 00 02 00");
    EXPECT_EQ(logic->CompiledCRC(), logic->CRC());
    EXPECT_TRUE(logic->Compiled());
    char hex[16];
    // The cast prints a negative CRC as its 32-bit pattern, without a minus sign.
    std::snprintf(hex, sizeof hex, "&H%X", static_cast<uint32_t>(logic->CRC()));
    EXPECT_EQ(Setting("CRC32"), hex);
    EXPECT_EQ(Setting("CompCRC32"), hex);
    // Saved into the game: the bytes are read back from the new VOL record.
    logic->Unload();
    logic->Load();
    EXPECT_EQ(ToHex(logic->Resource()->AllData()), "04 00 03 28 01 00 00 02 00");
}

TEST_F(GameCompile, AFailedCompileLeavesTheLogicAsItWas) {
    const std::vector<uint8_t> before = logic->Resource()->AllData();
    const int32_t compiledCRC = logic->CompiledCRC();
    const std::string crcKey = Setting("CompCRC32");
    EXPECT_EQ(CompileError("v40 = 1;\rfoo();\rreturn();"), "2||4116: Unknown action command 'foo'");
    EXPECT_EQ(logic->Resource()->AllData(), before);
    EXPECT_EQ(logic->CompiledCRC(), compiledCRC);
    EXPECT_EQ(Setting("CompCRC32"), crcKey);
}

TEST_F(GameCompile, WarningsReachTheHostWithTheLogicNumber) {
    State().LogicSourceSettings->ErrorLevel(leMedium);
    ASSERT_EQ(CompileError("v40 = v40;\rreturn();"), "");
    // The leading 1 is the logic number added by the recorder; the 1 near the end is the source
    // line, followed by an empty file field.
    EXPECT_EQ(recorder->warnings,
              std::vector<std::string>{"1:5036|Variable is being assigned to itself|1|"});
    State().LogicSourceSettings->IgnoreWarning(5036, true);
    // Without this the warning from the first compile would still be in the list.
    recorder->warnings.clear();
    ASSERT_EQ(CompileError("v40 = v40;\rreturn();"), "");
    EXPECT_TRUE(recorder->warnings.empty());
    State().LogicSourceSettings->IgnoreWarning(5036, false);
}

TEST_F(GameCompile, ACompileStartedFromAWarningHandlerIsRefused) {
    State().LogicSourceSettings->ErrorLevel(leMedium);
    int refused = 0;
    // The handler catches the error itself, so it does not travel through the outer compile, which
    // must still finish and store its bytes.
    recorder->onWarning = [&] {
        try {
            CompileLogic(*game.Logics()->Item(0));
        } catch (const AGIError &e) {
            // Adds 1 only for error 634; another AGIError adds 0 and makes the count below fail.
            refused += e.Number() == LibErrorNumber(634);
        }
    };
    ASSERT_EQ(CompileError("v40 = v40;\rreturn();"), "");
    EXPECT_EQ(refused, 1);
    // The command is 04 here instead of 03 because the right side is a variable, and both operands
    // are 0x28, v40.
    EXPECT_EQ(ToHex(logic->Resource()->AllData()), "04 00 04 28 28 00 00 02 00");
}

TEST_F(GameCompile, GameTextsAndTheItemCountBecomeDefines) {
    State().LogicSourceSettings->UseReservedNames(true);
    // Quotes and a backslash are characters with a meaning inside a source string, so the text
    // survives only if it is escaped on its way into the define.
    game.GameAbout("say \"hi\" \\ bye");
    ASSERT_EQ(CompileError("print(gameAboutMsg);\rv40 = numberOfItems;\rreturn();"), "");
    const std::vector<uint8_t> data = logic->Resource()->AllData();
    const int items = game.InventoryObjects()->Count();
    ASSERT_GT(items, 1);
    // print takes bytes 2 and 3 and the assignment 4 to 6, so byte 6 is the value given to v40.
    EXPECT_EQ(data[6], items - 1);
    // The message text comes back exactly as the game holds it.
    const size_t s = data[0] + 2;
    std::string text;
    // With one message, the text starts after a count byte, a two-byte end offset and one two-byte
    // pointer, 5 bytes in. It is XORed with an 11-byte key that repeats from the first character,
    // and a decoded zero ends it.
    for (size_t p = s + 5; p < data.size() && (data[p] ^ State().ScrambleKey[(p - s - 5) % 11]);
         ++p)
        text += static_cast<char>(data[p] ^ State().ScrambleKey[(p - s - 5) % 11]);
    EXPECT_EQ(text, "say \"hi\" \\ bye");
}

TEST_F(GameCompile, AnErrorInAnIncludeFileNamesTheFileAndItsLine) {
    test::WriteFileText(fs::path(State().ResDir) / "defs.txt", "#define a v40\r\rfoo();");
    const std::string resDir = State().ResDir;
    EXPECT_EQ(CompileError("\r#include \"defs.txt\"\rreturn();"),
              "3|" + resDir + "defs.txt|4116: Unknown action command 'foo'");
    // Lines after the include keep their own numbers.
    test::WriteFileText(fs::path(State().ResDir) / "defs.txt", "#define a v40\rv41 = 1;");
    EXPECT_EQ(CompileError("#include \"DEFS.TXT\"\ra = 1;\rfoo();\rreturn();"),
              "3||4116: Unknown action command 'foo'");
    // The leading spaces show that an indented include is recognised as well.
    test::WriteFileText(fs::path(State().ResDir) / "nested.txt", "  #include \"defs.txt\"");
    EXPECT_EQ(CompileError("#include \"nested.txt\"\rreturn();"),
              "1|" + resDir + "nested.txt|4061: Include files cannot contain other include files");
}

TEST_F(GameCompile, IncludeFilesComeOnlyFromInsideTheGameDirectory) {
    fs::create_directories(fs::path(State().ResDir) / "inc");
    test::WriteFileText(fs::path(State().ResDir) / "inc" / "more.txt", "v41 = 2;");
    const std::string resDir = State().ResDir;
    // A backslash works as a folder separator, whatever the platform uses.
    EXPECT_EQ(CompileError("#include \"inc\\more.txt\"\rreturn();"), "");
    // ResDir ends with a separator, so parent_path() only strips that and filename() gives the
    // folder's name.
    const std::string resName = fs::path(resDir).parent_path().filename().string();
    // The path leaves the resource folder and comes back into it, and is accepted for where it
    // ends up.
    EXPECT_EQ(CompileError("#include \"../" + resName + "/inc/more.txt\"\rreturn();"), "");
    EXPECT_EQ(CompileError("#include \"" + resDir + "inc/more.txt\"\rreturn();"), "");
    test::TempDir outside;
    test::WriteFileText(outside.path() / "secret.txt", "v41 = 2;");
    const std::string outsidePath = (outside.path() / "secret.txt").string();
    // The file exists, yet the error is the same as for a missing one.
    EXPECT_EQ(CompileError("#include \"" + outsidePath + "\"\rreturn();"),
              "1||4050: Could not find include file '" + outsidePath + "'");
    // Only the line and error number are compared; the first 9 characters end just before the
    // message text.
    EXPECT_EQ(CompileError("#include \"..\\..\\..\\..\\etc\\passwd\"\rreturn();").substr(0, 9),
              "1||4050: ");
    // A folder is not accepted as an include file, even inside the resource folder.
    EXPECT_EQ(CompileError("#include \"inc\"\rreturn();"),
              "1||4050: Could not find include file '" + resDir + "inc'");
    // The link lies inside the game folder but its target does not, and the target decides.
    fs::create_symlink(outsidePath, fs::path(State().ResDir) / "link.txt");
    EXPECT_EQ(CompileError("#include \"link.txt\"\rreturn();"),
              "1||4050: Could not find include file '" + resDir + "link.txt'");
}

TEST_F(GameCompile, AGameWithoutAResourceFolderIncludesFilesOfTheGameDirectory) {
    // Opened without a subfolder, the game keeps its sources in the game directory itself.
    game.CloseGame();
    fs::remove_all(dir.path() / "src");
    game.OpenGameDIR(dir.dir());
    ASSERT_EQ(game.ResDir(), game.GameDir());
    logic = game.Logics()->Item(1);
    logic->Load();
    test::WriteFileText(dir.path() / "inc.txt", "#define a v40");
    // Quoted, bare, in other letter case and as a full path: each spelling must find the same
    // file, or the define a is unknown and the compile fails.
    const std::string names[] = {"\"inc.txt\"", "inc.txt", "\"INC.TXT\"",
                                 "\"" + dir.dir() + "inc.txt\""};
    for (const std::string &name : names)
        EXPECT_EQ(CompileError("#include " + name + "\ra = 1;\rreturn();"), "") << name;
    EXPECT_EQ(ToHex(logic->Resource()->AllData()), "04 00 03 28 01 00 00 02 00");
}

using ResourceBytes = std::map<std::pair<int, int>, std::vector<uint8_t>>;

// Leaves each resource loaded or unloaded as it was found, so logic 1, loaded in SetUp, stays
// loaded. An error is not caught here and ends the test.
template <class Collection> void Collect(Collection &Items, int Type, ResourceBytes &Out) {
    for (const auto &item : Items.NewEnum()) {
        auto res = item->Resource();
        const bool loaded = res->Loaded();
        if (!loaded)
            ImplOf(*res).Load();
        Out[{Type, item->Number()}] = res->AllData();
        if (!loaded)
            ImplOf(*res).Unload();
    }
}

// The type is part of the key because resources of different types can share a number.
ResourceBytes AllBytes(AGIGame &Game) {
    ResourceBytes out;
    Collect(*Game.Logics(), 0, out);
    Collect(*Game.Pictures(), 1, out);
    Collect(*Game.Sounds(), 2, out);
    Collect(*Game.Views(), 3, out);
    return out;
}

TEST_F(GameCompile, AFullRebuildCompilesTheDecodedSourcesIntoTheSameBytes) {
    const ResourceBytes original = AllBytes(game);
    // Loading a logic without a source file decodes its bytes and writes the source file.
    for (const auto &item : game.Logics()->NewEnum()) {
        // The rebuild below needs these source files, so every logic is loaded once first.
        item->Load();
        item->Unload();
        EXPECT_TRUE(fs::exists(item->SourceFile())) << item->SourceFile();
    }
    game.CompileGame(false);
    // The streamed text is evaluated only when the expectation fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(recorder->failures.empty()) << recorder->failures.front();
    EXPECT_EQ(AllBytes(game), original);
    const std::string gameFile = game.GameFile();
    game.CloseGame();
    // Opening the game again drops what was held in memory, so the last comparison covers what the
    // rebuild wrote to disk.
    game.OpenGameMOX(gameFile);
    EXPECT_EQ(AllBytes(game), original);
}

TEST_F(GameCompile, ALogicThatFailsToCompileInARebuildKeepsItsBytes) {
    const ResourceBytes original = AllBytes(game);
    logic->SourceText("foo();\rreturn();");
    // The faulty text must reach the source file before the unload, as the rebuild takes it from
    // there.
    logic->SaveSource();
    logic->Unload();
    game.CompileGame(false);
    // Exactly one entry: the first 1 is the logic number, the second the line, and no other logic
    // is reported as failed.
    EXPECT_EQ(recorder->failures,
              std::vector<std::string>{"1:1||4116: Unknown action command 'foo'"});
    EXPECT_EQ(AllBytes(game), original);
}

} // namespace
} // namespace halvex::testing
