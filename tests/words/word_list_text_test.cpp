// The word list text form (".agw"), the choice between the two readers, and Export and Save.

#include <gtest/gtest.h>

#include <filesystem>

#include "halvex/words.h"
#include "words/word_list_impl.h"
#include "words/words_fixture.h"

namespace halvex::test {
namespace {

using WordListTextTest = WordsTest;

// The signature line comes first, then one line per group: the number, a TAB and the group's
// words, with CR LF after each line. Groups 0, 1 and 9999 with one word each are what NewWords
// sets up.
const std::string kDefaultText = "2.1.1\r\n0\ta\r\n1\tanyword\r\n9999\trol\r\n";

TEST_F(WordListTextTest, DefaultListIsWrittenAsFourLines) {
    AGIWordList list;
    list.NewWords();
    list.Save(PathOf("w.agw"), 1);
    EXPECT_EQ(ReadFileText(PathOf("w.agw")), kDefaultText);
    EXPECT_EQ(list.ResFile(), PathOf("w.agw"));
    EXPECT_FALSE(list.IsDirty());
}

// Words are UTF-8 in the list and Windows-1252 in the file, so the two bytes C3 A9 become the
// single byte E9. The words go in as key, door, box and come out sorted on the group's line. A
// line of the two bytes FF FF separates the groups from the description.
TEST_F(WordListTextTest, GroupsDescriptionAndCharactersSurviveARoundTrip) {
    AGIWordList list;
    list.NewWords();
    for (const char *w : {"key", "door", "box", "caf\xC3\xA9"})
        list.AddWord(w, 5);
    list.AddGroup(6); // no words: not written
    list.Description("first\r\nsecond");
    list.Export(PathOf("w.agw"), 1);
    EXPECT_EQ(ReadFileText(PathOf("w.agw")),
              "2.1.1\r\n0\ta\r\n1\tanyword\r\n5\tbox\tcaf\xE9\tdoor\tkey"
              "\r\n9999\trol\r\n\xFF\xFF\r\nfirst\r\nsecond\r\n");
    AGIWordList back;
    back.Load(PathOf("w.agw"));
    // The description does not come back byte for byte: CR LF between its lines turns into a lone
    // CR, and the line end the writer puts after the last line is dropped.
    EXPECT_EQ(back.Description(), "first\rsecond");
    EXPECT_EQ(back.WordCount(), list.WordCount());
    EXPECT_EQ(back.Item("caf\xC3\xA9").Group, 5);
    EXPECT_FALSE(back.GroupExists(6));
}

TEST_F(WordListTextTest, ReaderCases) {
    struct Case {
        const char *what;
        std::string file;
        std::vector<std::pair<std::string, int32_t>> words;
        std::string description;
    };
    // A file with a usable word line yields just its own words. In this table the three default
    // words appear only for the two files that have a signature but no group line.
    const std::vector<Case> cases = {
        {"older signature 1.2.x", "1.2.7 anything\r\n4\tfour\r\n", {{"four", 4}}, ""},
        {"padded older signature", "HALVEX v1.0     \r\n4\tfour\r\n", {{"four", 4}}, ""},
        {"beta signature", "1.0 BETA        \r\n4\tfour\r\n", {{"four", 4}}, ""},
        {"signature only gives the default words",
         "2.1.1\r\n",
         {{"a", 0}, {"anyword", 1}, {"rol", 9999}},
         ""},
        {"signature and description",
         "2.1.1\r\n\xFF\xFF\r\nnotes\r\n",
         {{"a", 0}, {"anyword", 1}, {"rol", 9999}},
         "notes"},
        {"lines without a TAB are skipped",
         "2.1.1\r\n\r\njunk\r\n3\tthree\r\n",
         {{"three", 3}},
         ""},
        {"a first number field that is no number is group 0",
         "2.1.1\r\nx\tzero\r\n",
         {{"zero", 0}},
         ""},
        {"lone CR ends lines; empty fields are skipped",
         "2.1.1\r7\tup\t\tdown\t\r",
         {{"down", 7}, {"up", 7}},
         ""},
        {"upper case is stored in lower case", "2.1.1\r\n2\tLAMP\r\n", {{"lamp", 2}}, ""},
    };
    for (const auto &c : cases) {
        WriteFileText(PathOf("c.agw"), c.file);
        AGIWordList list;
        list.Load(PathOf("c.agw"));
        // NewEnum walks the words alphabetically, not in file order: the line for group 7 names up
        // before down, yet down comes first. The expected pairs of a case must therefore be sorted
        // by word.
        std::vector<std::pair<std::string, int32_t>> words;
        for (const auto &w : list.NewEnum())
            words.emplace_back(w.WordText, w.Group);
        EXPECT_EQ(words, c.words) << c.what;
        EXPECT_EQ(list.Description(), c.description) << c.what;
        EXPECT_FALSE(list.IsDirty()) << c.what;
    }
}

TEST_F(WordListTextTest, RefusedFilesEndIn529WithTheListEmpty) {
    struct Case {
        const char *what;
        std::string file;
    };
    // A number field that cannot be read takes the group of the line before it, or 0 on the first
    // line. So after "1 TAB one" the line "x TAB two" counts as group 1 again and is refused as a
    // repeated group. 65536 is one more than 16 bits can hold.
    const std::vector<Case> cases = {
        {"unknown signature", "2.1.0\r\n1\tone\r\n"},
        {"unpadded older signature", "HALVEX v1.2\r\n1\tone\r\n"},
        {"LF line ends make one long first line", "2.1.1\n1\tone\n"},
        {"two lines with the same group", "2.1.1\r\n1\tone\r\n1\ttwo\r\n"},
        {"a word on two lines", "2.1.1\r\n1\tone\r\n2\tone\r\n"},
        {"a later number field that is no number repeats the group",
         "2.1.1\r\n1\tone\r\nx\ttwo\r\n"},
        {"group number out of range", "2.1.1\r\n65536\tbig\r\n"},
        {"empty file", ""},
    };
    for (const auto &c : cases) {
        WriteFileText(PathOf("bad.agw"), c.file);
        AGIWordList list;
        EXPECT_EQ(ErrorNumberOf([&] { list.Load(PathOf("bad.agw")); }), LibErrorNumber(529))
            << c.what;
        EXPECT_FALSE(list.Loaded()) << c.what;
        EXPECT_FALSE(list.IsDirty()) << c.what;
        // In the cases that fail on a second word line, the word one and group 1 stand before the
        // bad line, so these checks show that a partly read list is emptied.
        EXPECT_FALSE(list.WordExists("one")) << c.what;
        EXPECT_FALSE(list.GroupExists(1)) << c.what;
    }
}

// The name only settles which reader goes first. Each file holds the opposite form, so it loads
// only if the failure of one reader leads to a try with the other.
TEST_F(WordListTextTest, TheOtherReaderIsTriedWhenTheFirstFails) {
    AGIWordList source;
    source.NewWords();
    source.AddWord("binary", 8);
    source.Export(PathOf("binary.AGW"), 0); // WORDS.TOK bytes under a text-form name
    source.Export(PathOf("text.tok"), 1);   // text under another name

    for (const char *name : {"binary.AGW", "text.tok"}) {
        AGIWordList list;
        list.Load(PathOf(name));
        EXPECT_EQ(list.Item("binary").Group, 8) << name;
        EXPECT_EQ(list.ResFile(), PathOf(name)) << name;
    }
}

TEST_F(WordListTextTest, UnknownFileTypeChangesNothing) {
    AGIWordList list;
    list.NewWords();
    // Types 0 and 1 are the two known forms; 7 and 2 return without an error. ResFile is set first
    // so that a path wrongly taken over from Save would show.
    list.ResFile(PathOf("own.agw"));
    list.Export(PathOf("x.agw"), 7);
    list.Save(PathOf("y.agw"), 2);
    EXPECT_FALSE(std::filesystem::exists(PathOf("x.agw")));
    EXPECT_FALSE(std::filesystem::exists(PathOf("y.agw")));
    EXPECT_EQ(list.ResFile(), PathOf("own.agw"));
    EXPECT_TRUE(list.IsDirty());
}

TEST_F(WordListTextTest, ExportWrapsWriterFailuresAndKeepsTheListAsItWas) {
    AGIWordList list;
    list.NewWords();
    const std::string noText = "Can't save resource; no filename specified";
    // Export raises its own number, 671, and packs the cause into the description as number:text.
    // The cause of a failed export can be read only there, not from Number().
    auto e = ErrorOf([&] { list.Export("", 1); });
    EXPECT_EQ(e.Number(), LibErrorNumber(671));
    EXPECT_EQ(e.Description(), "Unhandled error in Export method(" +
                                   std::to_string(LibErrorNumber(615)) + ":" + noText + ")");
    EXPECT_EQ(e.Source(), "HALVEX.AGIWordList");

    auto access = ErrorOf([&] { list.Export(PathOf("missing/dir/w.agw"), 1); });
    EXPECT_EQ(access.Description(), "Unhandled error in Export method(" +
                                        std::to_string(LibErrorNumber(582)) +
                                        ":File access error while trying to save resource)");
    EXPECT_TRUE(list.IsDirty());
    EXPECT_EQ(list.ResFile(), "");

    auto direct = ErrorOf([&] { list.Save(PathOf("missing/dir/w.agw"), 1); });
    EXPECT_EQ(direct.Number(), LibErrorNumber(582)); // Save passes writer errors on unchanged

    // With false as third argument a successful export still takes the new path as ResFile but
    // leaves the list dirty.
    list.Export(PathOf("kept.agw"), 1, false);
    EXPECT_TRUE(list.IsDirty());
    EXPECT_EQ(list.ResFile(), PathOf("kept.agw"));
}

TEST_F(WordListTextTest, WriterRefusesTextsThatWouldReadBackDifferently) {
    struct Case {
        const char *what;
        std::function<void(AGIWordList &)> change;
    };
    // Read back, a TAB would split one word into two, a CR would end the line, and an empty field
    // would be skipped. The Greek capital omega and the upward arrow have no Windows-1252 code.
    const std::vector<Case> cases = {
        {"a word holding a TAB", [](AGIWordList &l) { l.AddWord("two\tparts", 2); }},
        {"a word holding a CR", [](AGIWordList &l) { l.AddWord("two\rlines", 2); }},
        {"an empty word", [](AGIWordList &l) { l.AddWord("", 2); }},
        {"a word Windows-1252 cannot hold", [](AGIWordList &l) { l.AddWord("\xCE\xA9", 2); }},
        {"a description Windows-1252 cannot hold",
         [](AGIWordList &l) { l.Description("north \xE2\x86\x91"); }},
    };
    for (const auto &c : cases) {
        AGIWordList list;
        list.NewWords();
        c.change(list);
        WriteFileText(PathOf("keep.agw"), "old");
        EXPECT_EQ(ErrorNumberOf([&] { list.Save(PathOf("keep.agw"), 1); }), LibErrorNumber(582))
            << c.what;
        EXPECT_EQ(ReadFileText(PathOf("keep.agw")), "old") << c.what;
        EXPECT_TRUE(list.IsDirty()) << c.what;
        EXPECT_EQ(list.ResFile(), "") << c.what;
    }
}

TEST_F(WordListTextTest, ExportFromTheGameListLeavesItsFileAndFlag) {
    EnterGame();
    AGIWordList list;
    // InitForGame(true) gives a list that takes words at once, with no Load and no default words,
    // which is why x is the only word in the exported copy.
    ImplOf(list).InitForGame(true);
    list.AddWord("x", 1);
    list.Export(PathOf("copy.agw"), 1);
    EXPECT_TRUE(list.IsDirty());
    EXPECT_EQ(list.ResFile(), dir_.dir() + "WORDS.TOK");
    EXPECT_EQ(ReadFileText(PathOf("copy.agw")), "2.1.1\r\n1\tx\r\n");
}

} // namespace
} // namespace halvex::test
