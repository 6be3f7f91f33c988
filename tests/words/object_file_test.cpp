// OBJECT: the exact bytes of both layouts, scrambling, what the reader refuses, and the real
// games' inventories.

#include <gtest/gtest.h>

#include <filesystem>

#include "halvex/inventory.h"
#include "words/inventory_objects_impl.h"
#include "words/words_fixture.h"

namespace halvex::test {
namespace {

using ObjectFileTest = WordsTest;

// Literal bytes, so that reader and writer are compared with fixed data and not with each other's
// output.
const std::vector<uint8_t> kDosEmpty = Bytes({0x03, 0x00, 0x10, 0x03, 0x00, 0x00, 0x3F, 0x00});
const std::vector<uint8_t> kAmigaEmpty =
    Bytes({0x04, 0x00, 0x10, 0x00, 0x04, 0x00, 0x00, 0x00, 0x3F, 0x00});
// Serves as input and as expected output. The game list test further down alters byte 8, the room
// of "lamp", so a change to these bytes has to be carried over there.
const std::vector<uint8_t> kDosLamp = Bytes({0x06, 0x00, 0x10, 0x06, 0x00, 0x00, 0x08, 0x00, 0x05,
                                             0x3F, 0x00, 0x6C, 0x61, 0x6D, 0x70, 0x00});

// The key repeats after 11 bytes from the start of the file, so byte 11 uses key byte 0 again. XOR
// undoes itself, which makes this the reverse operation too. The vector is taken by value to leave
// the constants alone, and the key is read from the shared state at the moment of the call.
std::vector<uint8_t> Scrambled(std::vector<uint8_t> bytes) {
    for (size_t p = 0; p < bytes.size(); ++p)
        bytes[p] ^= State().ScrambleKey[p % 11];
    return bytes;
}

// Name and room in item order, so that one comparison covers the count as well.
std::vector<std::pair<std::string, int>> Items(const AGIInventoryObjects &list) {
    std::vector<std::pair<std::string, int>> out;
    for (const auto &item : list.NewEnum())
        out.emplace_back(item->ItemName(), item->Room());
    return out;
}

TEST_F(ObjectFileTest, WriterProducesTheExactLayouts) {
    AGIInventoryObjects list;
    list.NewObjects();
    // Type 0 selects the binary form. The list is new and has no file of its own yet, so the name
    // must be passed.
    list.Save(PathOf("empty"), 0);
    EXPECT_EQ(ReadFileBytes(PathOf("empty")), kDosEmpty);

    list.Add("lamp", 5);
    list.Save(PathOf("lamp"), 0);
    EXPECT_EQ(ReadFileBytes(PathOf("lamp")), kDosLamp);

    // A list takes the Amiga layout only from a file it reads.
    WriteFileBytes(PathOf("amiga"), kAmigaEmpty);
    AGIInventoryObjects amiga;
    amiga.Load(PathOf("amiga"));
    EXPECT_TRUE(amiga.AmigaOBJ());
    // The layout is a property of the loaded list: the export names none, and still has to write
    // the bytes of the file that was read.
    amiga.Export(PathOf("amiga copy"), 0);
    EXPECT_EQ(ReadFileBytes(PathOf("amiga copy")), kAmigaEmpty);
}

TEST_F(ObjectFileTest, ReaderGivesBackTheItemsAndTheLayout) {
    struct Case {
        const char *what;
        std::vector<uint8_t> file;
        std::vector<std::pair<std::string, int>> items;
        bool encrypted;
        bool amiga;
        // Turned off where the reader tidies the data, so that writing gives other bytes than were
        // read. A file without records, for instance, gains the record of the unused item.
        bool writtenBackAsRead = true;
    };
    const std::vector<Case> cases = {
        {"plain DOS", kDosLamp, {{"?", 0}, {"lamp", 5}}, false, false},
        {"scrambled DOS", Scrambled(kDosLamp), {{"?", 0}, {"lamp", 5}}, true, false},
        {"plain Amiga", kAmigaEmpty, {{"?", 0}}, false, true},
        {"scrambled Amiga", Scrambled(kAmigaEmpty), {{"?", 0}}, true, true},
        {"an offset at a 0 byte names the item ?",
         Bytes({0x06, 0x00, 0x0A, 0x06, 0x00, 0x00, 0x08, 0x00, 0x07, 0x3F, 0x00, 0x00}),
         {{"?", 0}, {"?", 7}},
         false,
         false,
         false},
        {"a file without records keeps the single unused item",
         Bytes({0x00, 0x00, 0x10, 0x3F, 0x00}),
         {{"?", 0}},
         false,
         false,
         false},
        {"item 0 may have a name and a room",
         Bytes({0x03, 0x00, 0x10, 0x05, 0x00, 0x04, 0x3F, 0x00, 0x6B, 0x65, 0x79, 0x00}),
         {{"key", 4}},
         false,
         false},
        {"Windows-1252 names",
         Bytes({0x03, 0x00, 0x10, 0x05, 0x00, 0x01, 0x3F, 0x00, 0xE9, 0x00}),
         {{"\xC3\xA9", 1}},
         false,
         false},
    };
    for (const auto &c : cases) {
        WriteFileBytes(PathOf("OBJECT"), c.file);
        AGIInventoryObjects list;
        list.Load(PathOf("OBJECT"));
        EXPECT_EQ(Items(list), c.items) << c.what;
        EXPECT_EQ(list.Encrypted(), c.encrypted) << c.what;
        EXPECT_EQ(list.AmigaOBJ(), c.amiga) << c.what;
        // Byte 2 holds the limit in both layouts. In a scrambled file it was combined with key
        // byte 2, so the same XOR is needed to get the expected number; a plain file uses 0, which
        // changes nothing.
        EXPECT_EQ(list.MaxScreenObjects(), c.file[2] ^ (c.encrypted ? State().ScrambleKey[2] : 0))
            << c.what;
        EXPECT_FALSE(list.IsDirty()) << c.what;
        if (!c.writtenBackAsRead)
            continue;
        // The list still has its Encrypted and AmigaOBJ values from the load, so the comparison
        // also proves that scrambling and layout are applied again.
        list.Export(PathOf("again"), 0);
        EXPECT_EQ(ReadFileBytes(PathOf("again")), c.file) << c.what;
    }
}

TEST_F(ObjectFileTest, LoadTakesTheFileNameLiterally) {
    WriteFileBytes(PathOf(".hidden"), kDosLamp);
    // Exists so that "go?d" and "*" would find something if the name were treated as a pattern.
    WriteFileBytes(PathOf("good"), kDosLamp);
    // The name exists but is no file, and Load must report it as not found.
    std::filesystem::create_directory(PathOf("folder"));
    struct Case {
        const char *name;
        int32_t number;
    };
    const std::vector<Case> cases = {
        {".hidden", 0},
        {"folder", LibErrorNumber(524)},
        {"go?d", LibErrorNumber(524)},
        {"*", LibErrorNumber(524)},
    };
    for (const auto &c : cases) {
        AGIInventoryObjects list;
        // ErrorNumberOf gives 0 when the call raises nothing, so the same table can hold the
        // accepted name and the refused ones.
        EXPECT_EQ(ErrorNumberOf([&] { list.Load(PathOf(c.name)); }), c.number) << c.name;
        EXPECT_EQ(list.Loaded(), c.number == 0) << c.name;
    }
}

TEST_F(ObjectFileTest, ItemsNamedQuestionMarkShareOneName) {
    AGIInventoryObjects list;
    list.NewObjects();
    // Both records point at the same "?" and differ in the room. The file is therefore 3 + 2 * 3 +
    // 2 = 11 bytes long; a second copy of the name would make it 13.
    list.Add("?", 2);
    list.Save(PathOf("o"), 0);
    EXPECT_EQ(ReadFileBytes(PathOf("o")),
              Bytes({0x06, 0x00, 0x10, 0x06, 0x00, 0x00, 0x06, 0x00, 0x02, 0x3F, 0x00}));
}

TEST_F(ObjectFileTest, RefusedFilesEndIn692WithTheListEmpty) {
    struct Case {
        const char *what;
        std::vector<uint8_t> file;
    };
    const std::vector<Case> cases = {
        {"empty", {}},
        {"last byte neither 0 nor the key byte",
         Bytes({0x03, 0x00, 0x10, 0x03, 0x00, 0x00, 0x3F, 0x01})},
        {"no ? where either layout's names start",
         Bytes({0x03, 0x00, 0x10, 0x03, 0x00, 0x00, 0x41, 0x41, 0x00})},
        {"names start outside the file", Bytes({0x30, 0x00, 0x10, 0x00})},
        {"a name offset beyond the end",
         Bytes({0x06, 0x00, 0x10, 0x06, 0x00, 0x00, 0x40, 0x00, 0x05, 0x3F, 0x00})},
    };
    // A valid file for the second load, which shows that a refused file leaves nothing behind that
    // blocks or distorts the next one.
    WriteFileBytes(PathOf("good"), kDosLamp);
    for (const auto &c : cases) {
        WriteFileBytes(PathOf("bad"), c.file);
        AGIInventoryObjects list;
        auto e = ErrorOf([&] { list.Load(PathOf("bad")); });
        EXPECT_EQ(e.Number(), LibErrorNumber(692)) << c.what;
        // Number and text are the same for each defect in the table, so a host cannot tell from
        // the error which check failed.
        EXPECT_EQ(e.Description(), "Unable to load OBJECT file - invalid data") << c.what;
        EXPECT_FALSE(list.Loaded()) << c.what;
        EXPECT_FALSE(list.IsDirty()) << c.what;
        EXPECT_FALSE(list.AmigaOBJ()) << c.what;
        // The list is empty and unloaded, so it can be loaded again at once.
        list.Load(PathOf("good"));
        EXPECT_EQ(Items(list), (std::vector<std::pair<std::string, int>>{{"?", 0}, {"lamp", 5}}))
            << c.what;
    }
}

TEST_F(ObjectFileTest, OnlyTheFirst256RecordsAreRead) {
    const size_t records = 300;
    // A header of 3 bytes and 300 records of 3 bytes give 903 bytes; the single name follows
    // behind them.
    std::vector<uint8_t> file(3 * (records + 1), 0);
    // The header stores 900, low byte first: 0x84, then 0x03.
    file[0] = static_cast<uint8_t>((3 * records) & 0xFF);
    file[1] = static_cast<uint8_t>((3 * records) >> 8);
    file[2] = 16;
    const size_t names = 3 * (records + 1);
    for (size_t k = 0; k < records; ++k) {
        // Offsets count from the end of the 3-byte header. The name starts at byte 903, so the
        // records hold 900, and they can share it because they point at the same "?".
        file[3 * (k + 1)] = static_cast<uint8_t>((names - 3) & 0xFF);
        file[3 * (k + 1) + 1] = static_cast<uint8_t>((names - 3) >> 8);
        // The record number serves as the room, cut to one byte. Item 255 with room 255 shows that
        // the first records are kept: record 299, the last one, would show 299 - 256 = 43.
        file[3 * (k + 1) + 2] = static_cast<uint8_t>(k);
    }
    file.push_back('?');
    file.push_back(0);
    WriteFileBytes(PathOf("o"), file);
    AGIInventoryObjects list;
    list.Load(PathOf("o"));
    EXPECT_EQ(list.Count(), 256);
    EXPECT_EQ(list.Item(255)->Room(), 255);
}

TEST_F(ObjectFileTest, NameOffsetsAbove32767AreReadBack) {
    AGIInventoryObjects list;
    list.NewObjects();
    // 255 names of a little over 200 bytes take up about 52,000 bytes, so the later offsets no
    // longer fit a signed 16-bit number and would turn negative if read as one.
    for (int i = 1; i < 256; ++i)
        list.Add(std::to_string(i) + std::string(200, 'n'), 1);
    list.Save(PathOf("big"), 0);
    // Guards the premise: in a much smaller file no offset would pass 32767 and the comparison
    // below would prove nothing. ASSERT stops the test at this point.
    ASSERT_GT(ReadFileBytes(PathOf("big")).size(), 40000u);
    AGIInventoryObjects back;
    back.Load(PathOf("big"));
    EXPECT_EQ(Items(back), Items(list));
}

TEST_F(ObjectFileTest, WriterFailuresAreWrappedAndLeaveTheTargetAlone) {
    struct Case {
        const char *what;
        std::function<void(AGIInventoryObjects &)> fill;
    };
    const std::vector<Case> cases = {
        {"a name offset above 65535",
         [](AGIInventoryObjects &l) {
             // 255 names of a little over 300 bytes need about 77,000 bytes, which is more than a
             // 16-bit offset can reach.
             for (int i = 1; i < 256; ++i)
                 l.Add(std::to_string(i) + std::string(300, 'n'), 1);
         }},
        {"a character Windows-1252 lacks",
         [](AGIInventoryObjects &l) { l.Add("\xCE\xA9mega", 1); }},
        {"a 0 byte that would end the name early",
         [](AGIInventoryObjects &l) { l.Add(std::string("la\0mp", 5), 1); }},
    };
    for (const auto &c : cases) {
        AGIInventoryObjects list;
        list.NewObjects();
        c.fill(list);
        // One known byte in the target shows whether a failed save opened or emptied the file
        // before the error arose.
        WriteFileBytes(PathOf("keep"), Bytes({7}));
        auto e = ErrorOf([&] { list.Save(PathOf("keep"), 0); });
        EXPECT_EQ(e.Number(), LibErrorNumber(674)) << c.what;
        // The three causes end in the same overflow text, including the character that cannot be
        // encoded, so the text does not name the real cause.
        EXPECT_EQ(e.Description(), "OBJECT file compile error(6:Overflow)") << c.what;
        EXPECT_EQ(e.Source(), "HALVEX.agiObjectFile") << c.what;
        EXPECT_EQ(ReadFileBytes(PathOf("keep")), Bytes({7})) << c.what;
        EXPECT_TRUE(list.IsDirty()) << c.what;
        // The same failure has another number here: Save reports 674 and Export 582.
        EXPECT_EQ(ErrorNumberOf([&] { list.Export(PathOf("keep"), 0); }), LibErrorNumber(582))
            << c.what;
    }
}

TEST_F(ObjectFileTest, SaveAndExportRules) {
    AGIInventoryObjects list;
    list.NewObjects();
    // A new list has no file name, so a Save without arguments has nowhere to write.
    auto e = ErrorOf([&] { list.Save(); });
    EXPECT_EQ(e.Number(), LibErrorNumber(615));
    EXPECT_EQ(ErrorNumberOf([&] { list.Export("", 0); }), LibErrorNumber(582));
    EXPECT_TRUE(list.IsDirty());

    list.Export(PathOf("o"), 2); // unknown type: nothing at all
    // An unknown type raises no error either. The list must not take the name or count as saved,
    // since no file was written.
    list.Save(PathOf("o"), 5);
    EXPECT_FALSE(std::filesystem::exists(PathOf("o")));
    EXPECT_EQ(list.ResFile(), "");
    EXPECT_TRUE(list.IsDirty());

    list.Save(PathOf("o"));
    // Replaces the file behind the list's back: if this byte is still there after the next Save,
    // nothing was written.
    WriteFileBytes(PathOf("o"), Bytes({1}));
    // The name differs from the list's own in letter case alone, so the comparison that recognises
    // the file must ignore case.
    list.Save(PathOf("O"), 0); // unchanged list, its own file: not written
    EXPECT_EQ(ReadFileBytes(PathOf("o")), Bytes({1}));
    // Export writes even though the list is unchanged, and outside a game it also makes "other"
    // the list's file, which the last Save relies on.
    list.Export(PathOf("other"), 0);
    EXPECT_EQ(ReadFileBytes(PathOf("other")), kDosEmpty);
    std::string file;
    list.Add("x", 1);
    // The variable is empty, so Save falls back on the list's own file and hands the name it used
    // back through the argument.
    list.Save(file, 0);
    EXPECT_EQ(file, PathOf("other"));
}

TEST_F(ObjectFileTest, RealGameInventoriesLoadAndSaveToTheSameBytes) {
    HALVEX_COPY_GAME_OR_SKIP("demoquest", dir_.path() / "game");
    AGIInventoryObjects list;
    list.Load(PathOf("game/OBJECT"));
    EXPECT_TRUE(list.Encrypted());
    EXPECT_FALSE(list.AmigaOBJ());
    EXPECT_EQ(Items(list),
              (std::vector<std::pair<std::string, int>>{
                  {"?", 0}, {"Pocket Lint", 255}, {"Car Key", 2}, {"Wallet", 2}, {"Car Part", 6}}));
    // The bytes can match only if item order, offsets, shared names, limit and scrambling are all
    // written as the game's file has them.
    list.Export(PathOf("again"), 0);
    EXPECT_EQ(ReadFileBytes(PathOf("again")), ReadFileBytes(PathOf("game/OBJECT")));

    AGIInventoryObjects back;
    back.Load(PathOf("again"));
    EXPECT_EQ(Items(back), Items(list));
}

TEST_F(ObjectFileTest, ListMadeBeforeAnyGameHasTheScramblingKey) {
    HALVEX_COPY_GAME_OR_SKIP("ocanada", dir_.path() / "game");
    State().ScrambleKey = {};
    AGIInventoryObjects list;
    list.Load(PathOf("game/OBJECT"));
    EXPECT_TRUE(list.Encrypted());
    EXPECT_EQ(Items(list), (std::vector<std::pair<std::string, int>>{{"?", 0}, {"?", 0}}));
}

TEST_F(ObjectFileTest, GameListReadsAndWritesTheGameFile) {
    EnterGame();
    WriteFileBytes(PathOf("object"), Scrambled(kDosLamp)); // found whatever its letter case
    WriteFileText(PathOf("test.mox"), "");
    AGIInventoryObjects list;
    // With false the list belongs to the game but stays unloaded, so the Load below is not refused
    // as a second one.
    ImplOf(list).InitForGame(false);
    std::string file;
    list.Load(file);
    EXPECT_EQ(file, PathOf("object"));
    EXPECT_EQ(list.Item(1)->ItemName(), "lamp");
    EXPECT_EQ(list.Description(), "");
    EXPECT_EQ(GameSetting("OBJECT", "Description"), "");

    list.Item(1)->Room(9);
    // Reset so that a value other than 0 after the Save proves that the save recorded an edit.
    State().LastEdit = 0;
    // In a game both arguments are ignored: "elsewhere" is not created, and the game's binary file
    // is written although type 1 asks for text.
    list.Save(PathOf("elsewhere"), 1);
    EXPECT_NE(State().LastEdit, 0);
    EXPECT_FALSE(list.IsDirty());
    EXPECT_FALSE(std::filesystem::exists(PathOf("elsewhere")));
    auto expected = kDosLamp;
    // The room of "lamp" changes from 5 to 9 and no other byte may differ. The comparison
    // scrambles the result because the list stays encrypted, as it was loaded.
    expected[8] = 9;
    EXPECT_EQ(ReadFileBytes(PathOf("object")), Scrambled(expected));
}

TEST_F(ObjectFileTest, GameFileOfUnknownLayoutLeavesAnEmptyLoadedListTheHostCanRepair) {
    EnterGame();
    // Plain (last byte 0), but neither record size finds the "?" that starts the names.
    const auto bad = Bytes({0x03, 0x00, 0x10, 0x03, 0x00, 0x00, 0x41, 0x41, 0x00});
    WriteFileBytes(PathOf("OBJECT"), bad);
    AGIInventoryObjects list;
    ImplOf(list).InitForGame(false);
    // Unlike a list outside a game, which ends up unloaded after such a file, the game list stays
    // loaded with the unused item, so the host can edit it and save.
    EXPECT_EQ(ErrorNumberOf([&] { list.Load(); }), LibErrorNumber(692));
    EXPECT_TRUE(list.Loaded());
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Item(0)->ItemName(), "?");
    // The clean flag protects the unreadable file: it is what makes the Save below skip writing.
    EXPECT_FALSE(list.IsDirty());
    // Saving the unchanged list writes nothing over the file; an edited list replaces it.
    list.Save();
    EXPECT_EQ(ReadFileBytes(PathOf("OBJECT")), bad);
    // Add marks the list dirty, and from then on Save replaces the file.
    list.Add("lamp", 2);
    list.Save();
    // A separate list outside the game reads the file by its path, so the check covers what is on
    // disk and not what the first list holds in memory.
    AGIInventoryObjects reread;
    reread.Load(PathOf("OBJECT"));
    ASSERT_EQ(reread.Count(), 2);
    EXPECT_EQ(reread.Item(1)->ItemName(), "lamp");
}

TEST_F(ObjectFileTest, GameFileFailingTheScramblingTestLeavesTheListUnloaded) {
    EnterGame();
    // The last byte is neither 0 nor the matching key byte, so the file fails before its layout
    // matters. This earlier failure leaves the list unloaded, whereas an unknown layout leaves it
    // loaded.
    const auto bad = Bytes({0x03, 0x00, 0x10, 0x03, 0x00, 0x00, 0x3F, 0x00, 0x77});
    WriteFileBytes(PathOf("OBJECT"), bad);
    AGIInventoryObjects list;
    ImplOf(list).InitForGame(false);
    EXPECT_EQ(ErrorNumberOf([&] { list.Load(); }), LibErrorNumber(692));
    EXPECT_FALSE(list.Loaded());
    // Without a loaded list there is nothing to save. The refusal keeps the damaged file as it
    // was.
    EXPECT_EQ(ErrorNumberOf([&] { list.Save(); }), LibErrorNumber(563));
    EXPECT_EQ(ReadFileBytes(PathOf("OBJECT")), bad);
}

} // namespace
} // namespace halvex::test
