// WORDS.TOK: the exact bytes the writer produces, what the reader makes of unusual files, and the
// real game's vocabulary.

#include <gtest/gtest.h>

#include <filesystem>

#include "halvex/words.h"
#include "words/word_list_impl.h"
#include "words/words_fixture.h"

namespace halvex::test {
namespace {

using WordsTokTest = WordsTest;

// The default list "a" (0), "anyword" (1), "rol" (9999) as WORDS.TOK.
std::vector<uint8_t> DefaultWordsTok() {
    // The index has 26 entries of two bytes, high byte first, which makes 52 bytes; letters
    // without words keep 0. Letter r is number 17 counted from 0, so its entry is bytes 34 and 35,
    // and 0x0041 = 65 is where the record of rol starts.
    std::vector<uint8_t> bytes(52, 0);
    bytes[1] = 0x34;  // a: offset 52
    bytes[35] = 0x41; // r: offset 65
    // A record is the count of leading characters kept from the previous word, the new characters
    // XORed with 0x7F, and the group in two bytes, high byte first. The last character also has
    // bit 0x80 set: 0x9E is 0x80 + 0x1E, the letter a. For anyword, 0x01 keeps that a and six
    // characters follow. 0x270F is 9999, and the lone 0x00 at the end closes the records.
    for (int b : {0x00, 0x9E, 0x00, 0x00, 0x01, 0x11, 0x06, 0x08, 0x10, 0x0D,
                  0x9B, 0x00, 0x01, 0x00, 0x0D, 0x10, 0x93, 0x27, 0x0F, 0x00})
        bytes.push_back(static_cast<uint8_t>(b));
    return bytes;
}

// A letter index whose entry for a points at offset 52, followed by `records`.
std::vector<uint8_t> WithIndex(std::initializer_list<int> records) {
    // Only the entry for a is filled. The closing 0x00 is not added here, so a case that should
    // load must bring its own.
    std::vector<uint8_t> bytes(52, 0);
    bytes[1] = 52;
    for (int b : records)
        bytes.push_back(static_cast<uint8_t>(b));
    return bytes;
}

using WordPairs = std::vector<std::pair<std::string, int32_t>>;

// Pairs are collected in enumeration order, so comparing two results checks the order of the words
// as well as their groups.
WordPairs Words(const AGIWordList &list) {
    WordPairs out;
    for (const auto &w : list.NewEnum())
        out.emplace_back(w.WordText, w.Group);
    return out;
}

TEST_F(WordsTokTest, DefaultListIsWrittenAsThe72ByteFileAndReadBack) {
    AGIWordList list;
    list.NewWords();
    list.Save(PathOf("WORDS.TOK"), 0);
    EXPECT_EQ(ReadFileBytes(PathOf("WORDS.TOK")), DefaultWordsTok());
    EXPECT_FALSE(list.IsDirty());
    EXPECT_EQ(list.ResFile(), PathOf("WORDS.TOK"));

    AGIWordList back;
    back.Load(PathOf("WORDS.TOK"));
    EXPECT_TRUE(back.Loaded());
    EXPECT_FALSE(back.IsDirty());
    EXPECT_EQ(back.ResFile(), PathOf("WORDS.TOK"));
    EXPECT_EQ(Words(back), Words(list));
    EXPECT_EQ(back.GroupCount(), 3);
}

TEST_F(WordsTokTest, ReaderHandlesUnusualRecords) {
    struct Case {
        const char *what;
        std::vector<uint8_t> file;
        WordPairs words;
    };
    // In the prefix case the first record gives ab. The second asks for 9 characters of that
    // two-letter word, keeps both and adds 0x9C, the letter c, giving abc. In the first case a is
    // read with group 0, b with 5, then a with 7, which replaces 0; a repeat directly after the
    // same word is passed over instead.
    const std::vector<Case> cases = {
        {"a word repeated later takes the later group",
         WithIndex({0x00, 0x9E, 0x00, 0x00, 0x00, 0x9D, 0x00, 0x05, 0x00, 0x9E, 0x00, 0x07, 0x00}),
         {{"a", 7}, {"b", 5}}},
        {"a word repeated at once keeps the first group",
         WithIndex({0x00, 0x9E, 0x00, 0x00, 0x00, 0x9E, 0x00, 0x07, 0x00}),
         {{"a", 0}}},
        {"a prefix count beyond the previous word is cut to its length",
         WithIndex({0x00, 0x1E, 0x9D, 0x00, 0x01, 0x09, 0x9C, 0x00, 0x02, 0x00}),
         {{"ab", 1}, {"abc", 2}}},
        {"a file without records gives the default words",
         WithIndex({0x00}),
         {{"a", 0}, {"anyword", 1}, {"rol", 9999}}},
        {"upper-case characters are stored in lower case",
         WithIndex({0x00, 0x3E, 0xBD, 0x01, 0x00, 0x00}), // "AB"
         {{"ab", 256}}},
    };
    for (const auto &c : cases) {
        WriteFileBytes(PathOf("case.tok"), c.file);
        AGIWordList list;
        list.Load(PathOf("case.tok"));
        EXPECT_EQ(Words(list), c.words) << c.what;
        EXPECT_FALSE(list.IsDirty()) << c.what;
    }
}

TEST_F(WordsTokTest, FilesThatAreNotCompleteFailAndLeaveTheListEmpty) {
    struct Case {
        const char *what;
        std::vector<uint8_t> file;
    };
    // The second case holds a whole record for a in group 0 and lacks just the closing 0x00, yet
    // nothing of it is kept. In the three-byte file the first index entry reads 0x7F00 = 32512,
    // far past the end.
    const std::vector<Case> cases = {
        {"empty file", {}},
        {"ends right after a group number", WithIndex({0x00, 0x9E, 0x00, 0x00})},
        {"ends inside a word", WithIndex({0x00, 0x1E, 0x1D})},
        {"index points past the end", Bytes({0x7F, 0x00, 0x00})},
        {"one byte only", Bytes({0x00})},
    };
    for (const auto &c : cases) {
        WriteFileBytes(PathOf("bad.tok"), c.file);
        AGIWordList list;
        auto e = ErrorOf([&] { list.Load(PathOf("bad.tok")); });
        EXPECT_EQ(e.Number(), LibErrorNumber(529)) << c.what;
        EXPECT_EQ(e.Description(), "Unable to load WORDS.TOK file- invalid data");
        EXPECT_FALSE(list.Loaded()) << c.what;
        EXPECT_FALSE(list.IsDirty()) << c.what;
        EXPECT_FALSE(list.WordExists("a")) << c.what;
        EXPECT_EQ(list.ResFile(), "") << c.what;
        // The list is empty and unloaded, so it can be loaded again at once.
        WriteFileBytes(PathOf("good.tok"), DefaultWordsTok());
        list.Load(PathOf("good.tok"));
        EXPECT_EQ(list.WordCount(), 3) << c.what;
    }
}

TEST_F(WordsTokTest, LoadErrorsComeInOrder) {
    WriteFileBytes(PathOf("good.tok"), DefaultWordsTok());
    AGIWordList list;
    EXPECT_EQ(ErrorNumberOf([&] { list.Load(""); }), LibErrorNumber(599));
    auto missing = ErrorOf([&] { list.Load(PathOf("none.tok")); });
    EXPECT_EQ(missing.Number(), LibErrorNumber(524));
    EXPECT_EQ(missing.Description(), "File not found (" + PathOf("none.tok") + ")");
    list.Load(PathOf("good.tok"));
    // The file is missing as before, but the number is now 511: the check for an already loaded
    // list comes before the check for the file. The two failed loads above left the list unloaded,
    // so good.tok could still be read.
    EXPECT_EQ(ErrorNumberOf([&] { list.Load(PathOf("none.tok")); }), LibErrorNumber(511));
}

TEST_F(WordsTokTest, LoadTakesTheFileNameLiterally) {
    WriteFileBytes(PathOf(".hidden.tok"), DefaultWordsTok());
    WriteFileBytes(PathOf("good.tok"), DefaultWordsTok());
    std::filesystem::create_directory(PathOf("folder.tok"));
    struct Case {
        const char *name;
        int32_t number;
    };
    // Taken as a pattern, go?d.tok would match good.tok, so 524 shows that wildcards are not
    // expanded. A directory counts as not found too. Number 0 marks the name that must load, as
    // ErrorNumberOf returns 0 when nothing is raised.
    const std::vector<Case> cases = {
        {".hidden.tok", 0},
        {"folder.tok", LibErrorNumber(524)},
        {"go?d.tok", LibErrorNumber(524)},
        {"*.tok", LibErrorNumber(524)},
    };
    for (const auto &c : cases) {
        AGIWordList list;
        EXPECT_EQ(ErrorNumberOf([&] { list.Load(PathOf(c.name)); }), c.number) << c.name;
        EXPECT_EQ(list.Loaded(), c.number == 0) << c.name;
    }
}

TEST_F(WordsTokTest, UnchangedListIsNotWrittenOverItsOwnFile) {
    WriteFileBytes(PathOf("own.tok"), DefaultWordsTok());
    AGIWordList list;
    list.Load(PathOf("own.tok"));
    // Changing the bytes behind the list's back reveals whether Save writes. It does not, because
    // the list is clean and the path equals ResFile apart from letter case. Export has no such
    // shortcut and builds its copy from the words in memory.
    WriteFileBytes(PathOf("own.tok"), Bytes({1, 2, 3}));
    list.Save(PathOf("OWN.TOK"), 0); // same file, other letter case
    EXPECT_EQ(ReadFileBytes(PathOf("own.tok")), Bytes({1, 2, 3}));
    list.Export(PathOf("copy.tok"), 0);
    EXPECT_EQ(ReadFileBytes(PathOf("copy.tok")), DefaultWordsTok());
}

TEST_F(WordsTokTest, GroupsWithoutWordsAreNotStored) {
    AGIWordList list;
    list.NewWords();
    list.AddGroup(77);
    list.Save(PathOf("w.tok"));
    AGIWordList back;
    back.Load(PathOf("w.tok"));
    EXPECT_FALSE(back.GroupExists(77));
    EXPECT_EQ(back.GroupCount(), 3);
}

TEST_F(WordsTokTest, WriterRefusesWhatTheLayoutCannotHold) {
    auto longWord = [](char second, char third) {
        return std::string("a") + second + third + std::string(200, 'x');
    };
    struct Case {
        const char *what;
        std::function<void(AGIWordList &)> fill;
        std::string description;
        std::string source;
    };
    const std::vector<Case> cases = {
        {"no groups", [](AGIWordList &l) { l.Clear(); },
         "WORDS.TOK compile error(no word groups to add)", "HALVEX.AGIWordList"},
        {"groups but no words",
         [](AGIWordList &l) {
             // Clear removes the groups as well, so one without words is added to get past the
             // check for groups and reach the check for words.
             l.Clear();
             l.AddGroup(1);
         },
         "WORDS.TOK compile error(no words to add)", "HALVEX.AGIWordList"},
        {"a character above 127", [](AGIWordList &l) { l.AddWord("caf\xC3\xA9", 3); },
         "WORDS.TOK compile error(word 'caf\xC3\xA9' holds a character above code 127)",
         "HALVEX.AGIWordList"},
        {"an empty word", [](AGIWordList &l) { l.AddWord("", 3); },
         "WORDS.TOK compile error(empty word)", "HALVEX.AGIWordList"},
        {"more than 255 shared leading characters",
         [](AGIWordList &l) {
             // The count of shared characters is a single byte, and these two words have 300 in
             // common.
             l.AddWord(std::string(300, 'q') + "a", 3);
             l.AddWord(std::string(300, 'q') + "b", 3);
         },
         "WORDS.TOK compile error(6:Overflow)", "HALVEX.AGIWordList"},
        {"a letter's first word beyond offset 32767",
         [&](AGIWordList &l) {
             // These are 26 x 7 = 182 words of 203 characters. Neighbours share at most two, so a
             // record takes at least 201 + 3 = 204 bytes and the words of a fill more than 37000.
             // The first word of b, bee, then starts beyond 32767, and its index entry cannot hold
             // that offset.
             for (char c2 = 'a'; c2 <= 'z'; ++c2)
                 for (char c3 = 'a'; c3 <= 'g'; ++c3)
                     l.AddWord(longWord(c2, c3), 3);
             l.AddWord("bee", 4);
         },
         "WORDS.TOK compile error(6:Overflow)", "HALVEX.AGIWordList"},
    };
    for (const auto &c : cases) {
        AGIWordList list;
        list.NewWords();
        c.fill(list);
        WriteFileBytes(PathOf("keep.tok"), Bytes({9}));
        auto e = ErrorOf([&] { list.Save(PathOf("keep.tok"), 0); });
        EXPECT_EQ(e.Number(), LibErrorNumber(672)) << c.what;
        EXPECT_EQ(e.Description(), c.description) << c.what;
        EXPECT_EQ(e.Source(), c.source) << c.what;
        EXPECT_EQ(ReadFileBytes(PathOf("keep.tok")), Bytes({9})) << c.what;
        EXPECT_TRUE(list.IsDirty()) << c.what;
        EXPECT_EQ(list.ResFile(), "") << c.what;
    }
}

TEST_F(WordsTokTest, WordsAfterTheLastLetterChangeMayLieBeyondOffset32767) {
    AGIWordList list;
    list.NewWords();
    list.Clear();
    // The same amount of text as in the bee case, but all of it under z. The one index entry in
    // use points at the first record, at offset 52, so no entry has to hold a large offset.
    for (char c2 = 'a'; c2 <= 'z'; ++c2)
        for (char c3 = 'a'; c3 <= 'g'; ++c3)
            list.AddWord(std::string("z") + c2 + c3 + std::string(200, 'x'), 3);
    list.Save(PathOf("big.tok"));
    EXPECT_GT(ReadFileBytes(PathOf("big.tok")).size(), 32767u);
    AGIWordList back;
    back.Load(PathOf("big.tok"));
    EXPECT_EQ(Words(back), Words(list));
}

TEST_F(WordsTokTest, SaveWithoutAnyFileNameFails) {
    AGIWordList list;
    list.NewWords();
    auto e = ErrorOf([&] { list.Save(); });
    EXPECT_EQ(e.Number(), LibErrorNumber(616));
    EXPECT_EQ(e.Description(), "Can't compile resource; no filename specified");
    EXPECT_TRUE(list.IsDirty());

    std::string file;
    list.ResFile(PathOf("named.tok"));
    // The string works both ways: empty on entry, it makes Save fall back to ResFile, and
    // afterwards it holds the path that was used.
    list.Save(file, 0);
    EXPECT_EQ(file, PathOf("named.tok"));
    EXPECT_TRUE(std::filesystem::exists(PathOf("named.tok")));
}

TEST_F(WordsTokTest, RealGameVocabularyLoadsAndSavesToTheSameWords) {
    HALVEX_COPY_GAME_OR_SKIP("demoquest", dir_.path() / "game");
    AGIWordList list;
    list.Load(PathOf("game/WORDS.TOK"));
    EXPECT_GT(list.WordCount(), 100);
    EXPECT_TRUE(list.WordExists("anyword"));
    list.Export(PathOf("again.tok"), 0);
    // Equal bytes ask for more than equal words: the index, the record order and the prefix counts
    // must match too.
    EXPECT_EQ(ReadFileBytes(PathOf("again.tok")), ReadFileBytes(PathOf("game/WORDS.TOK")));

    AGIWordList back;
    back.Load(PathOf("again.tok"));
    EXPECT_EQ(Words(back), Words(list));
    // A differing count ends the test here, since the loop asks both lists for the same positions.
    ASSERT_EQ(back.GroupCount(), list.GroupCount());
    for (int32_t i = 0; i < list.GroupCount(); ++i) {
        EXPECT_EQ(back.Group(i)->GroupNum(), list.Group(i)->GroupNum());
        EXPECT_EQ(back.Group(i)->WordCount(), list.Group(i)->WordCount());
        EXPECT_EQ(back.Group(i)->GroupName(), list.Group(i)->GroupName());
    }
}

TEST_F(WordsTokTest, TinyRealGameHoldsExactlyTheDefaultFile) {
    HALVEX_COPY_GAME_OR_SKIP("ocanada", dir_.path() / "game");
    EXPECT_EQ(ReadFileBytes(PathOf("game/WORDS.TOK")), DefaultWordsTok());
}

TEST_F(WordsTokTest, GameListReadsAndWritesTheGameFile) {
    EnterGame();
    WriteFileBytes(PathOf("words.tok"), DefaultWordsTok()); // found whatever its letter case
    WriteFileText(PathOf("test.mox"), "");
    AGIWordList list;
    ImplOf(list).InitForGame(false);
    // A game list finds its file by itself, so the argument serves only as output: its text is
    // replaced by the path found, in the file's real letter case. ResFile keeps the upper-case
    // name.
    std::string file = "ignored";
    list.Load(file);
    EXPECT_EQ(file, PathOf("words.tok"));
    EXPECT_EQ(list.WordCount(), 3);
    EXPECT_EQ(list.Description(), "");
    EXPECT_EQ(GameSetting("WORDS.TOK", "Description"), ""); // the default was written back
    EXPECT_EQ(list.ResFile(), dir_.dir() + "WORDS.TOK");

    list.AddWord("door", 5);
    // Set to 0 so that the stamp made by saving a game list can be seen.
    State().LastEdit = 0;
    list.Save("elsewhere.tok", 1); // arguments are not used in a game
    EXPECT_NE(State().LastEdit, 0);
    EXPECT_FALSE(list.IsDirty());
    EXPECT_FALSE(std::filesystem::exists(PathOf("elsewhere.tok")));
    // The save went back into the words.tok that was found, not into a second file whose name
    // differs only in letter case.
    EXPECT_FALSE(std::filesystem::exists(PathOf("WORDS.TOK")));
    AGIWordList back;
    back.Load(PathOf("words.tok"));
    EXPECT_EQ(back.Item("door").Group, 5);
}

TEST_F(WordsTokTest, FailedGameLoadLeavesNothingThatCouldBeSavedOverTheFile) {
    EnterGame();
    WriteFileBytes(PathOf("WORDS.TOK"), WithIndex({0x00, 0x9E, 0x00, 0x00})); // cut short
    AGIWordList list;
    ImplOf(list).InitForGame(false);
    EXPECT_EQ(ErrorNumberOf([&] { list.Load(); }), LibErrorNumber(529));
    EXPECT_FALSE(list.Loaded());
    EXPECT_FALSE(list.IsDirty());
    // The failed load leaves the list unloaded, and Save then raises 563 instead of writing an
    // empty list, so the cut-short file keeps its bytes.
    EXPECT_EQ(ErrorNumberOf([&] { list.Save(); }), LibErrorNumber(563));
    EXPECT_EQ(ReadFileBytes(PathOf("WORDS.TOK")), WithIndex({0x00, 0x9E, 0x00, 0x00}));
}

} // namespace
} // namespace halvex::test
