// The inventory text form (".ago") and the choice between the two inventory readers.

#include <gtest/gtest.h>

#include "halvex/inventory.h"
#include "words/inventory_objects_impl.h"
#include "words/words_fixture.h"

namespace halvex::test {
namespace {

using InventoryTextTest = WordsTest;

// Pairs each name with its room, in item order, for comparison with a literal list.
std::vector<std::pair<std::string, int>> Items(const AGIInventoryObjects &list) {
    std::vector<std::pair<std::string, int>> out;
    for (const auto &item : list.NewEnum())
        out.emplace_back(item->ItemName(), item->Room());
    return out;
}

TEST_F(InventoryTextTest, ListIsWrittenLineByLineAndReadBack) {
    AGIInventoryObjects list;
    list.NewObjects();
    list.Add("lamp", 5);
    // Type 1 selects the text form. The expected text shows its parts: the signature, the screen
    // object limit with a space on either side, then one line per item with a TAB between name and
    // room.
    list.Save(PathOf("inv.ago"), 1);
    EXPECT_EQ(ReadFileText(PathOf("inv.ago")), "2.1.1\r\n 16 \r\n?\t0\r\nlamp\t5\r\n");
    // Outside a game a successful Save makes the target the list's own file and clears the dirty
    // flag.
    EXPECT_EQ(list.ResFile(), PathOf("inv.ago"));
    EXPECT_FALSE(list.IsDirty());

    AGIInventoryObjects back;
    back.Load(PathOf("inv.ago"));
    EXPECT_EQ(Items(back), (std::vector<std::pair<std::string, int>>{{"?", 0}, {"lamp", 5}}));
    EXPECT_FALSE(back.Encrypted());
    EXPECT_FALSE(back.IsDirty());
}

TEST_F(InventoryTextTest, DescriptionFollowsTheMarkerLine) {
    AGIInventoryObjects list;
    list.NewObjects();
    // The two UTF-8 bytes of this letter become the single Windows-1252 byte E9 in the file and
    // have to come back as the same two bytes.
    list.Item(0)->ItemName("caf\xC3\xA9");
    // The line end inside the text does not survive unchanged: it is written as CR LF and comes
    // back as a lone CR, so "a\r\nb" is read as "a\rb".
    list.Description("a\r\nb");
    list.Export(PathOf("inv.ago"), 1);
    EXPECT_EQ(ReadFileText(PathOf("inv.ago")),
              "2.1.1\r\n 16 \r\ncaf\xE9\t0\r\n\xFF\xFF\r\na\r\nb\r\n");
    AGIInventoryObjects back;
    back.Load(PathOf("inv.ago"));
    EXPECT_EQ(back.Description(), "a\rb");
    EXPECT_EQ(back.Item(0)->ItemName(), "caf\xC3\xA9");
}

TEST_F(InventoryTextTest, NumbersAreClampedAndRoundedHalfToEven) {
    struct Case {
        std::string maxLine;
        std::string roomText;
        int max;
        int room;
    };
    // The limit ends up in 1 to 255 and the room in 0 to 255. Ties go to the even neighbour: 2.5
    // gives 2, 3.5 gives 4 and 0.5 gives 0. For 255.5 the tie would give 256, so the clamp has to
    // bring it back to 255. Text without a number counts as 0, which the limit raises to 1, while
    // "12 apples" keeps its leading 12.
    const std::vector<Case> cases = {
        {"300", "999", 255, 255},  {"0", "-3", 1, 0},        {"", "", 1, 0},
        {"2.5", "2.5", 2, 2},      {"3.5", "3.5", 4, 4},     {" 16 ", "7", 16, 7},
        {"x", "12 apples", 1, 12}, {"255.5", "0.5", 255, 0},
    };
    for (const auto &c : cases) {
        WriteFileText(PathOf("n.ago"),
                      "2.1.1\r\n" + c.maxLine + "\r\nrope\t" + c.roomText + "\r\n");
        AGIInventoryObjects list;
        list.Load(PathOf("n.ago"));
        EXPECT_EQ(list.MaxScreenObjects(), c.max) << c.maxLine;
        EXPECT_EQ(list.Item(0)->Room(), c.room) << c.roomText;
    }
}

TEST_F(InventoryTextTest, ReaderCases) {
    struct Case {
        const char *what;
        std::string file;
        std::vector<std::pair<std::string, int>> items;
    };
    // The "?" item is supplied only when there are no item lines. In the padded signature case the
    // single line "key" therefore becomes item 0, with no unused item put before it.
    const std::vector<Case> cases = {
        {"older signature 1.2.x", "1.2.7\r\n 16 \r\n?\t0\r\nkey\t3\r\n", {{"?", 0}, {"key", 3}}},
        {"padded older signature", "HALVEX v1.2     \r\n 16 \r\nkey\t3\r\n", {{"key", 3}}},
        {"no item lines gives the single unused item", "2.1.1\r\n 16 \r\n", {{"?", 0}}},
        {"a line without a TAB is a name in room 0",
         "2.1.1\r\n 16 \r\nbare name\r\n",
         {{"bare name", 0}}},
        {"an empty name is ?", "2.1.1\r\n 16 \r\n\t4\r\n", {{"?", 4}}},
        {"lone CR ends lines", "2.1.1\r 16 \rkey\t3\r", {{"key", 3}}},
    };
    for (const auto &c : cases) {
        WriteFileText(PathOf("c.ago"), c.file);
        AGIInventoryObjects list;
        list.Load(PathOf("c.ago"));
        EXPECT_EQ(Items(list), c.items) << c.what;
    }
}

TEST_F(InventoryTextTest, RefusedFilesEndIn692WithTheListEmpty) {
    std::string full = "2.1.1\r\n 16 \r\n";
    // Runs from item0 to item256, one line more than a list can hold. The same text is shortened
    // below to test the largest file that is accepted.
    for (int i = 0; i < 257; ++i)
        full += "item" + std::to_string(i) + "\t1\r\n";
    struct Case {
        const char *what;
        std::string file;
    };
    const std::vector<Case> cases = {
        {"unknown signature", "2.1.0\r\n 16 \r\nkey\t3\r\n"},
        {"signature only", "2.1.1\r\n"},
        {"empty file", ""},
        {"257 item lines", full},
    };
    for (const auto &c : cases) {
        WriteFileText(PathOf("bad.ago"), c.file);
        // A fresh list per case, so that the unloaded and clean state checked below is the result
        // of this one failed load.
        AGIInventoryObjects list;
        EXPECT_EQ(ErrorNumberOf([&] { list.Load(PathOf("bad.ago")); }), LibErrorNumber(692))
            << c.what;
        EXPECT_FALSE(list.Loaded()) << c.what;
        EXPECT_FALSE(list.IsDirty()) << c.what;
    }

    // 256 item lines are the most a list holds.
    full.resize(full.rfind("item256"));
    // The text was cut where "item256" starts, so the lines item0 to item255 remain, each still
    // complete with its line end.
    WriteFileText(PathOf("full.ago"), full);
    AGIInventoryObjects list;
    list.Load(PathOf("full.ago"));
    EXPECT_EQ(list.Count(), 256);
}

TEST_F(InventoryTextTest, WriterRefusesTextsThatWouldReadBackDifferently) {
    struct Case {
        const char *what;
        std::function<void(AGIInventoryObjects &)> change;
    };
    // A TAB separates name and room, and a lone CR ends a line for the reader, so either one
    // inside a name would come back as a different item. The Greek letter and the arrow have no
    // byte in Windows-1252.
    const std::vector<Case> cases = {
        {"a name holding a TAB", [](AGIInventoryObjects &l) { l.Add("brass\tlamp", 1); }},
        {"a name holding a CR", [](AGIInventoryObjects &l) { l.Add("brass\rlamp", 1); }},
        {"a name Windows-1252 cannot hold", [](AGIInventoryObjects &l) { l.Add("\xCE\xA9", 1); }},
        {"a description Windows-1252 cannot hold",
         [](AGIInventoryObjects &l) { l.Description("north \xE2\x86\x91"); }},
    };
    for (const auto &c : cases) {
        AGIInventoryObjects list;
        list.NewObjects();
        c.change(list);
        // The old content shows whether the target is touched: a writer that emptied the file
        // before finding the bad character would lose it. The failed save must also leave the list
        // dirty and without a file name.
        WriteFileText(PathOf("keep.ago"), "old");
        EXPECT_EQ(ErrorNumberOf([&] { list.Save(PathOf("keep.ago"), 1); }), LibErrorNumber(582))
            << c.what;
        EXPECT_EQ(ReadFileText(PathOf("keep.ago")), "old") << c.what;
        EXPECT_TRUE(list.IsDirty()) << c.what;
        EXPECT_EQ(list.ResFile(), "") << c.what;
    }
}

TEST_F(InventoryTextTest, TheOtherReaderIsTriedWhenTheFirstFails) {
    AGIInventoryObjects source;
    source.NewObjects();
    source.Add("lamp", 5);
    // Name and content are crossed on purpose: type 0 under the text form's extension here, type 1
    // under another one below. Whichever reader the name suggests, the content needs the other.
    source.Export(PathOf("binary.AGO"), 0);
    source.Export(PathOf("text.obj"), 1);
    for (const char *name : {"binary.AGO", "text.obj"}) {
        AGIInventoryObjects list;
        list.Load(PathOf(name));
        EXPECT_EQ(list.Item(1)->ItemName(), "lamp") << name;
        // The list keeps the name it was given, whichever reader succeeded in the end.
        EXPECT_EQ(list.ResFile(), PathOf(name)) << name;
    }
    AGIInventoryObjects list;
    // An empty name and a file that does not exist are told apart: 599 here, 524 below.
    EXPECT_EQ(ErrorNumberOf([&] { list.Load(""); }), LibErrorNumber(599));
    auto e = ErrorOf([&] { list.Load(PathOf("none.ago")); });
    EXPECT_EQ(e.Number(), LibErrorNumber(524));
    EXPECT_EQ(e.Description(), "File not found (" + PathOf("none.ago") + ")");
    // The failed loads above left the list unloaded, so this one succeeds. Loading again without
    // an Unload is then refused with 511, even for the same file.
    list.Load(PathOf("text.obj"));
    EXPECT_EQ(ErrorNumberOf([&] { list.Load(PathOf("text.obj")); }), LibErrorNumber(511));
}

TEST_F(InventoryTextTest, TextExportOutsideAGameMarksTheListSavedEvenWithoutReset) {
    AGIInventoryObjects list;
    list.NewObjects();
    // With false as the last argument the binary export leaves the list dirty, yet still makes the
    // target its file. The text export below clears the flag in spite of the same argument.
    list.Export(PathOf("copy.obj"), 0, false);
    EXPECT_TRUE(list.IsDirty());
    EXPECT_EQ(list.ResFile(), PathOf("copy.obj"));
    list.Export(PathOf("copy.ago"), 1, false);
    EXPECT_FALSE(list.IsDirty());
    EXPECT_EQ(list.ResFile(), PathOf("copy.ago"));
    // Set by hand because the text export has just cleared it, so the failing calls below start
    // from a changed list.
    list.IsDirty(true);
    EXPECT_EQ(ErrorNumberOf([&] { list.Export(PathOf("no/such/dir.ago"), 1); }),
              LibErrorNumber(582));
    EXPECT_EQ(ErrorNumberOf([&] { list.Save(PathOf("no/such/dir.ago"), 1); }), LibErrorNumber(582));
    // A failed write must not change the file name; the list still points at the last target that
    // worked.
    EXPECT_EQ(list.ResFile(), PathOf("copy.ago"));

    EnterGame();
    AGIInventoryObjects game;
    ImplOf(game).InitForGame(true);
    game.Add("lamp", 5);
    // In a game an export is a mere copy: the list stays dirty from Add and stays tied to the
    // game's own file, although the same call outside a game would change both.
    game.Export(PathOf("game copy.ago"), 1);
    EXPECT_TRUE(game.IsDirty());
    EXPECT_EQ(game.ResFile(), dir_.dir() + "OBJECT");
}

} // namespace
} // namespace halvex::test
