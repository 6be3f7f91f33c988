// The word list model: ordering, lookups, groups and the errors of each member.

#include <gtest/gtest.h>

#include <optional>

#include "halvex/words.h"
#include "words/word_list_impl.h"
#include "words/words_fixture.h"

namespace halvex::test {
namespace {

using WordListTest = WordsTest;

// Walks the words in list order, so the result shows the sorting as well as the content.
std::vector<std::string> Texts(const AGIWordList &list) {
    std::vector<std::string> out;
    for (const auto &w : list.NewEnum())
        out.push_back(w.WordText);
    return out;
}

// Group takes a position and GroupN a group number. Walking by position shows the order of the
// groups, with gaps in the numbering left out.
std::vector<int32_t> GroupNumbers(const AGIWordList &list) {
    std::vector<int32_t> out;
    for (int32_t i = 0; i < list.GroupCount(); ++i)
        out.push_back(list.Group(i)->GroupNum());
    return out;
}

TEST_F(WordListTest, NewListIsUnloadedAndRefusesMembersThatNeedData) {
    AGIWordList list;
    EXPECT_FALSE(list.Loaded());
    EXPECT_FALSE(list.IsDirty());
    EXPECT_FALSE(list.GroupExists(0));
    EXPECT_FALSE(list.WordExists("a"));
    // GroupExists and WordExists are absent because they answer false on an unloaded list, as
    // checked above, while these calls raise an error.
    const std::vector<std::function<void()>> calls = {
        [&] { list.WordCount(); },     [&] { list.GroupCount(); },    [&] { list.Item(0); },
        [&] { list.Item("a"); },       [&] { list.Item(1.5); },       [&] { list.GroupN(0); },
        [&] { list.Group(0); },        [&] { list.AddWord("a", 0); }, [&] { list.AddGroup(0); },
        [&] { list.RemoveWord("a"); }, [&] { list.Description(); },   [&] { list.Clear(); },
        [&] { list.Unload(); },        [&] { list.Save("x"); },       [&] { list.NewEnum(); },
        [&] { list.Export("x", 0); },
    };
    for (const auto &call : calls)
        EXPECT_EQ(ErrorNumberOf(call), LibErrorNumber(563));
}

TEST_F(WordListTest, NewWordsGivesTheThreeDefaultWords) {
    AGIWordList list;
    list.NewWords();
    EXPECT_TRUE(list.Loaded());
    EXPECT_TRUE(list.IsDirty());
    EXPECT_EQ(list.ResFile(), "");
    EXPECT_EQ(list.Description(), "");
    EXPECT_EQ(GroupNumbers(list), (std::vector<int32_t>{0, 1, 9999}));
    EXPECT_EQ(Texts(list), (std::vector<std::string>{"a", "anyword", "rol"}));
    // 9999 is the group's number; its position is 2, as the third of the groups 0, 1 and 9999.
    EXPECT_EQ(list.GroupN(9999)->GroupName(), "rol");
    EXPECT_EQ(ErrorNumberOf([&] { list.NewWords(); }), LibErrorNumber(642));

    AGIWordList inGame;
    // The list is loaded after InitForGame(true), so 642 comes first. The in-game refusal, 510,
    // shows only once it is unloaded.
    ImplOf(inGame).InitForGame(true);
    EXPECT_EQ(ErrorNumberOf([&] { inGame.NewWords(); }), LibErrorNumber(642));
    inGame.Unload();
    EXPECT_EQ(ErrorNumberOf([&] { inGame.NewWords(); }), LibErrorNumber(510));
}

TEST_F(WordListTest, WordsAreStoredInLowerCaseAndFoundWhateverTheCase) {
    AGIWordList list;
    list.NewWords();
    list.AddWord("LaMp", 42);
    EXPECT_TRUE(list.GroupExists(42));
    EXPECT_TRUE(list.WordExists("LAMP"));
    EXPECT_EQ(list.Item("Lamp").WordText, "lamp");
    EXPECT_EQ(list.Item("lAMP").Group, 42);
    // The word already belongs to group 42, and a word can be in one group only. The duplicate
    // must be found before group 3 is created, or an empty group would stay behind.
    EXPECT_EQ(ErrorNumberOf([&] { list.AddWord("LAMP", 3); }), LibErrorNumber(579));
    EXPECT_FALSE(list.GroupExists(3));
}

TEST_F(WordListTest, GroupOfWordAnswersAsWordExistsAndItem) {
    AGIWordList list;
    list.NewWords();
    list.AddWord("lamp", 42);
    list.AddWord("\u00E9clair", 43);                // éclair
    list.AddWord("\u0101bc", 44);                   // ābc
    list.AddWord("abcdefghijklmnopqrstuvwxyz", 45); // longer than a short string
    // The table mixes other letter cases, a part of a word, a word with a letter too many, the
    // empty text, and accented letters next to their plain ones: "eclair" and "Abc" must not match
    // the accented words.
    const char *const lookups[] = {
        "lamp",
        "LAMP",
        "LaMp",
        "lam",
        "lamps",
        "",
        "a",
        "ANYWORD",
        "\u00E9clair",
        "\u00C9CLAIR",
        "eclair",
        "\u0100BC",
        "\u0101bc",
        "Abc",
        "ABCDEFGHIJKLMNOPQRSTUVWXYZ",
        "abcdefghijklmnopqrstuvwxy",
    };
    for (const char *text : lookups) {
        // The expected answer comes from the public members, so the table needs no group numbers.
        // Item may be asked only after WordExists has said yes, because it raises an error for an
        // unknown word.
        const std::optional<int32_t> expected =
            list.WordExists(text) ? std::optional<int32_t>(list.Item(text).Group) : std::nullopt;
        EXPECT_EQ(ImplOf(list).GroupOfWord(text), expected) << text;
    }
    // Fixed answers, since the loop above would also pass if both ways of looking up were wrong in
    // the same manner.
    EXPECT_EQ(ImplOf(list).GroupOfWord("\u00C9clair"), 43);
    EXPECT_EQ(ImplOf(list).GroupOfWord("AbCdEfGhIjKlMnOpQrStUvWxYz"), 45);
    EXPECT_EQ(ImplOf(list).GroupOfWord("lamps"), std::nullopt);

    // A list that is not loaded holds no words.
    EXPECT_EQ(ImplOf(AGIWordList()).GroupOfWord("a"), std::nullopt);
}

TEST_F(WordListTest, WordsAndGroupsStayInAscendingOrder) {
    AGIWordList list;
    list.NewWords();
    // Removes the three default words and their groups, so the results below hold just what this
    // test adds.
    list.Clear();
    // Arrive in descending order, and with shorter texts, digits and punctuation mixed in.
    for (const char *w : {"zoo", "yak", "door", "do", "3d", "'tis"})
        list.AddWord(w, 500);
    list.AddWord("key", 7);
    list.AddWord("box", 1);
    // Punctuation sorts before digits and digits before letters, and a shorter word comes before a
    // longer one that begins with it, as with "do" and "door".
    EXPECT_EQ(Texts(list),
              (std::vector<std::string>{"'tis", "3d", "box", "do", "door", "key", "yak", "zoo"}));
    EXPECT_EQ(list.Item(0).WordText, "'tis");
    EXPECT_EQ(list.Item(7).WordText, "zoo");
    // The groups were created in the order 500, 7, 1 and must come out sorted by number.
    EXPECT_EQ(GroupNumbers(list), (std::vector<int32_t>{1, 7, 500}));
    auto group = list.GroupN(500);
    EXPECT_EQ(group->WordCount(), 6);
    // The name is the first word in sorted order, not the first one added, which was "zoo".
    EXPECT_EQ(group->GroupName(), "'tis");
    EXPECT_EQ(group->Word(5), "zoo");
}

TEST_F(WordListTest, LookupErrors) {
    AGIWordList list;
    list.NewWords();
    struct Case {
        const char *what;
        std::function<void()> call;
        int32_t number;
    };
    // The type of the key decides the error: whole numbers are positions and fail with a bare 9,
    // while floating-point and Boolean keys are refused with 574 even when their value would fit.
    // Wide integers have to be range-checked before they are narrowed, since 1 << 32 cut to 32
    // bits is 0, a valid position.
    const std::vector<Case> cases = {
        {"position past the end", [&] { list.Item(3); }, 9},
        {"negative position", [&] { list.Item(-1); }, 9},
        {"floating-point key", [&] { list.Item(0.0); }, LibErrorNumber(574)},
        {"Boolean key", [&] { list.Item(true); }, LibErrorNumber(574)},
        {"64-bit position that a 32-bit one would wrap onto 0",
         [&] { list.Item(int64_t{1} << 32); }, 9},
        {"unsigned position beyond 32 bits", [&] { list.Item(~size_t{0}); }, 9},
        {"unknown word", [&] { list.Item("xyzzy"); }, LibErrorNumber(586)},
        {"missing group number", [&] { list.GroupN(5); }, LibErrorNumber(575)},
        {"group position past the end", [&] { list.Group(3); }, LibErrorNumber(588)},
        {"group word past the end", [&] { list.GroupN(0)->Word(1); }, LibErrorNumber(574)},
        {"group word before the start", [&] { list.GroupN(0)->Word(-1); }, LibErrorNumber(574)},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ErrorNumberOf(c.call), c.number) << c.what;

    // Narrow and unsigned integer types must work as positions too. uint8_t is a character type
    // underneath, so it could easily be taken for something other than a number.
    EXPECT_EQ(list.Item(size_t{2}).WordText, "rol");
    EXPECT_EQ(list.Item(int16_t{1}).WordText, "anyword");
    EXPECT_EQ(list.Item(uint8_t{0}).WordText, "a");

    auto e = ErrorOf([&] { list.Item(3); });
    EXPECT_EQ(e.Description(), "Subscript out of range");
    EXPECT_EQ(e.Source(), "HALVEX.AGIWordList");
    EXPECT_EQ(ErrorOf([&] { list.GroupN(0)->Word(1); }).Source(), "HALVex.agiWordGroup");
}

TEST_F(WordListTest, GroupNumberRangeIsCheckedBeforeAnythingChanges) {
    AGIWordList list;
    list.NewWords();
    // NewWords leaves the list dirty; it has to be clean here for the last check to show that no
    // refused call marked it.
    list.IsDirty(false);
    struct Case {
        std::function<void()> call;
        int id;
    };
    // The table also fixes the order of the checks. RenumberGroup(5, 70000) gives the range error
    // 575 although group 5 does not exist, so the range comes first; RemoveGroup(70000) gives 575
    // and not 583 for the same reason. For a bad group number AddWord has its own error, 581.
    const std::vector<Case> cases = {
        {[&] { list.AddWord("x", 65536); }, 581},
        {[&] { list.AddWord("x", -1); }, 581},
        {[&] { list.AddGroup(65536); }, 575},
        {[&] { list.AddGroup(-1); }, 575},
        {[&] { list.AddGroup(1); }, 576},
        {[&] { list.RemoveGroup(-1); }, 575},
        {[&] { list.RemoveGroup(5); }, 583},
        {[&] { list.RenumberGroup(-1, 5); }, 575},
        {[&] { list.RenumberGroup(5, 70000); }, 575},
        {[&] { list.RenumberGroup(5, 6); }, 696},
        {[&] { list.RenumberGroup(5, 1); }, 696}, // the old group is checked first
        {[&] { list.RemoveGroup(70000); }, 575},
        {[&] { list.RenumberGroup(0, 1); }, 697},
        {[&] { list.RenumberGroup(1, 1); }, 697},
        {[&] { list.RemoveWord("nothing"); }, 584},
        {[&] { list.AddWord("A", 70000); }, 579}, // the duplicate test comes first
    };
    for (const auto &c : cases)
        EXPECT_EQ(ErrorNumberOf(c.call), LibErrorNumber(c.id)) << c.id;
    EXPECT_EQ(Texts(list), (std::vector<std::string>{"a", "anyword", "rol"}));
    EXPECT_EQ(GroupNumbers(list), (std::vector<int32_t>{0, 1, 9999}));
    EXPECT_FALSE(list.IsDirty());
}

TEST_F(WordListTest, RemovingWordsAndGroups) {
    AGIWordList list;
    list.NewWords();
    // "rol" is the only word of group 9999. The group has to stay, without words and with an empty
    // name, until it is removed itself.
    list.RemoveWord("ROL");
    EXPECT_TRUE(list.GroupExists(9999));
    EXPECT_EQ(list.GroupN(9999)->WordCount(), 0);
    EXPECT_EQ(list.GroupN(9999)->GroupName(), "");

    // Gives group 1 two words that are neighbours in sorted order, "any" and "anyword". A removal
    // loop that skips the entry after a deleted one would leave one of them.
    list.AddWord("any", 1);
    list.RemoveGroup(1);
    EXPECT_EQ(Texts(list), (std::vector<std::string>{"a"}));
    EXPECT_FALSE(list.GroupExists(1));
    EXPECT_EQ(ErrorNumberOf([&] { list.RemoveGroup(1); }), LibErrorNumber(583));
}

TEST_F(WordListTest, RenumberingAGroupKeepsWordOrder) {
    AGIWordList list;
    list.NewWords();
    // Taken before the change, to check that renumbering alters the existing group object and does
    // not replace it.
    auto group = list.GroupN(9999);
    list.IsDirty(false);
    list.RenumberGroup(9999, 2);
    EXPECT_TRUE(list.IsDirty());
    EXPECT_EQ(GroupNumbers(list), (std::vector<int32_t>{0, 1, 2}));
    EXPECT_EQ(Texts(list), (std::vector<std::string>{"a", "anyword", "rol"}));
    EXPECT_EQ(list.Item("rol").Group, 2);
    EXPECT_EQ(list.Item(2).WordText, "rol");
    EXPECT_EQ(group->GroupNum(), 2); // the live group object follows

    // Here the group has to move, from the first position to the last, since 70 is greater than 1
    // and 2. The change from 9999 to 2 left it in its place.
    list.RenumberGroup(0, 70);
    EXPECT_EQ(GroupNumbers(list), (std::vector<int32_t>{1, 2, 70}));
    EXPECT_EQ(list.Item("a").Group, 70);

    AGIWordList single;
    single.NewWords();
    single.Clear();
    single.AddWord("only", 4);
    // With a single group there are no neighbours to sort it between, which is the edge case of
    // moving it.
    single.RenumberGroup(4, 3);
    EXPECT_EQ(GroupNumbers(single), (std::vector<int32_t>{3}));
}

TEST_F(WordListTest, ClearAndUnload) {
    AGIWordList list;
    list.NewWords();
    list.Description("notes");
    list.ResFile("/tmp/words.tok");
    list.IsDirty(false);
    // Clear leaves a list with no words at all; the default words of NewWords do not come back.
    // The list stays loaded, so AddWord works right after it.
    list.Clear();
    EXPECT_TRUE(list.IsDirty());
    EXPECT_EQ(list.WordCount(), 0);
    EXPECT_EQ(list.GroupCount(), 0);
    EXPECT_EQ(list.Description(), "");

    list.AddWord("x", 1);
    // Unload discards the unsaved word and the dirty flag without an error, but keeps the file
    // name.
    list.Unload();
    EXPECT_FALSE(list.Loaded());
    EXPECT_FALSE(list.IsDirty());
    EXPECT_EQ(list.ResFile(), "/tmp/words.tok");
    EXPECT_FALSE(list.WordExists("x"));
}

TEST_F(WordListTest, DescriptionIsCutToItsFirst1024Characters) {
    AGIWordList list;
    list.NewWords();
    list.IsDirty(false);
    std::string text;
    for (int i = 0; i < 1100; ++i)
        text += "\xC3\xA9"; // 1100 two-byte characters
    list.Description(text);
    // The limit counts characters, not bytes: 1024 characters of two bytes each are 2048 bytes. A
    // cut at 1024 bytes would keep only 512 of them.
    EXPECT_EQ(list.Description(), text.substr(0, 2048));
    EXPECT_FALSE(list.IsDirty());
}

TEST_F(WordListTest, InGameDescriptionGoesToThePropertyListAtOnce) {
    EnterGame();
    AGIWordList list;
    ImplOf(list).InitForGame(true);
    State().LastEdit = 0;
    // No Save follows. The text is cut first and written to the game's settings at once, which
    // also counts as an edit.
    list.Description(std::string(2000, 'd'));
    EXPECT_EQ(GameSetting("WORDS.TOK", "Description"), std::string(1024, 'd'));
    EXPECT_NE(State().LastEdit, 0);

    State().LastEdit = 0;
    // Equals the stored text after the cut, so the setter has to recognise it as no change.
    list.Description(std::string(1024, 'd'));
    EXPECT_EQ(State().LastEdit, 0); // unchanged value: nothing written
    EXPECT_EQ(ErrorNumberOf([&] { list.ResFile("/tmp/x"); }), LibErrorNumber(680));
    EXPECT_EQ(list.ResFile(), dir_.dir() + "WORDS.TOK");
}

TEST_F(WordListTest, SetWordsCopiesEverythingButTheInGameFlag) {
    AGIWordList source;
    source.NewWords();
    source.AddGroup(12); // a group without words is copied too
    source.Description("copied");
    source.ResFile("/tmp/source.agw");

    AGIWordList unloaded;
    AGIWordList target;
    EXPECT_EQ(ErrorNumberOf([&] { target.SetWords(unloaded); }), LibErrorNumber(563));
    // Unlike SetObjects for the inventory, SetWords does not load its target: the source is fine
    // here, and the unloaded target causes the error.
    EXPECT_EQ(ErrorNumberOf([&] { target.SetWords(source); }), LibErrorNumber(563));

    target.NewWords();
    // A word and a group the source lacks, to show that the copy replaces the content and does not
    // merge the two lists.
    target.AddWord("gone", 5);
    target.SetWords(source);
    EXPECT_EQ(Texts(target), Texts(source));
    EXPECT_EQ(GroupNumbers(target), (std::vector<int32_t>{0, 1, 12, 9999}));
    EXPECT_EQ(target.Description(), "copied");
    EXPECT_EQ(target.ResFile(), "/tmp/source.agw");
    EXPECT_TRUE(target.IsDirty());
    EXPECT_NE(target.GroupN(0), source.GroupN(0)); // groups are the copy's own

    // The dirty flag comes from the source, so a copy of a clean list is clean even if the target
    // was dirty before.
    source.IsDirty(false);
    target.SetWords(source);
    EXPECT_FALSE(target.IsDirty());

    // Copying onto itself must not clear the words before they are read.
    target.SetWords(target);
    EXPECT_EQ(Texts(target), Texts(source));
}

TEST_F(WordListTest, SetWordsIntoTheGameListKeepsTheGameFileAndMarksItChanged) {
    EnterGame();
    AGIWordList source;
    source.NewWords();
    source.ResFile(PathOf("other.tok"));
    source.Description("copied");
    // A clean source with a file of its own: outside a game the target would take over both, and
    // here it must take neither.
    source.IsDirty(false);

    AGIWordList game;
    ImplOf(game).InitForGame(true);
    game.SetWords(source);
    EXPECT_EQ(GameSetting("WORDS.TOK", "Description"), "copied");
    EXPECT_TRUE(ImplOf(game).InGame());
    EXPECT_EQ(game.ResFile(), dir_.dir() + "WORDS.TOK");
    // The game's file does not hold the copied words yet. The list has to count as changed, so
    // that the Save below writes them.
    EXPECT_TRUE(game.IsDirty());
    game.Save();
    EXPECT_TRUE(std::filesystem::exists(PathOf("WORDS.TOK")));
    EXPECT_FALSE(std::filesystem::exists(PathOf("other.tok")));
}

} // namespace
} // namespace halvex::test
