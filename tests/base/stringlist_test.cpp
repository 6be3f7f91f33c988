/*
 * Exercises the line list through its public calls, and through ImplOf where a test has to see the
 * cached property index or hand over a whole vector. Lists are filled by assigning lines, changed,
 * and then compared as a whole through AllLines. Inside a test the order of the calls matters,
 * because the cursor, the revision and the change counter carry over from one call to the next.
 * The lists are local to each test, so no test depends on another having run.
 */
#include <gtest/gtest.h>

#include "base/property_index.h"
#include "base/stringlist_impl.h"
#include "halvex/stringlist.h"
#include "support/test_support.h"

namespace halvex {
namespace {

StringList ListOf(const std::vector<std::string> &lines) {
    StringList list;
    list.Assign(lines);
    return list;
}

TEST(StringList, AddCorrectsPositionAndLeavesCursor) {
    StringList list = ListOf({"a", "b", "c"});
    list.CurrentLine(1);
    int32_t pos = -5;
    // Add takes the position by reference and writes back where the line went: -5 lies outside the
    // list of three, so "x" goes to the end, at 3.
    list.Add("x", pos);
    EXPECT_EQ(pos, 3);
    // Inserting at 0 pushes "b" from 1 to 2, yet the cursor keeps the number 1 and so names "a"
    // afterwards.
    list.Add("first", 0);
    EXPECT_EQ(list.AllLines(), (std::vector<std::string>{"first", "a", "b", "c", "x"}));
    EXPECT_EQ(list.CurrentLine(), 1);
    pos = 99;
    list.Add("y", pos);
    EXPECT_EQ(pos, 5);
}

TEST(StringList, AssignSplitsText) {
    struct Case {
        std::string source, separator;
        std::vector<std::string> lines;
    };
    // A separator made of CR or LF splits at CRLF, CR, LF and vertical tab alike, with CRLF as one
    // break, so "a\r\r\nb" has two breaks and an empty line between them. Other separators match
    // exactly, case included, and an empty one leaves the text whole. A break at the end gives a
    // last, empty line.
    const Case cases[] = {
        {"a\r\nb\nc\rd", "\r\n", {"a", "b", "c", "d"}},
        {"a\vb", "\n", {"a", "b"}},
        {"a\r\n", "\r\n", {"a", ""}},
        {"a\r\r\nb", "\r\n", {"a", "", "b"}},
        {"a\n\rb", "\r", {"a", "", "b"}},
        {"\va\r\n\v", "\r\n", {"", "a", "", ""}},
        {"a\rb\vc\r\nd\n\ne", "\n", {"a", "b", "c", "d", "", "e"}},
        {"a,b", ",", {"a", "b"}},
        {"a,,b,", ",", {"a", "", "b", ""}},
        {"a\r\nb", "", {"a\r\nb"}},
        {"aXYbxy", "XY", {"a", "bxy"}},
    };
    for (const auto &c : cases) {
        StringList list;
        list.Assign(c.source, c.separator);
        EXPECT_EQ(list.AllLines(), c.lines) << c.source;
        EXPECT_EQ(list.Count(), static_cast<int32_t>(c.lines.size()));
    }
}

TEST(StringList, EmptyListsAndAllLines) {
    StringList fresh;
    EXPECT_EQ(fresh.AllLines(), std::vector<std::string>{""});
    EXPECT_EQ(fresh.Text(), "");
    StringList assigned = ListOf({"x"});
    // An empty text gives no lines, and AllLines is then empty, whereas a new or cleared list
    // gives one empty text.
    assigned.Assign("", "\r\n");
    EXPECT_EQ(assigned.Count(), 0);
    EXPECT_TRUE(assigned.AllLines().empty());
    assigned.Clear();
    EXPECT_EQ(assigned.AllLines(), std::vector<std::string>{""});
}

TEST(StringList, AssignOtherListAndRefusesOtherTypes) {
    StringList other = ListOf({"p", "q"});
    StringList list = ListOf({"old"});
    list.Assign(other);
    EXPECT_EQ(list.AllLines(), other.AllLines());
    list.Assign(std::string_view("s,t"), ",");
    EXPECT_EQ(list.AllLines(), (std::vector<std::string>{"s", "t"}));
    // Puts known lines back, so that the last check shows a refused Assign leaving them untouched.
    list.Assign(other);
    HALVEX_EXPECT_AGI_ERROR(list.Assign(42), LibErrorNumber(520));
    HALVEX_EXPECT_AGI_ERROR(list.Assign(3.5, ","), LibErrorNumber(520));
    EXPECT_EQ(list.AllLines(), (std::vector<std::string>{"p", "q"}));
}

// A copy holds its source's lines and revision and changes apart from it; a move hands over the
// lines and the revision and leaves its source a revision of its own. Neither takes the property
// index along, as that belongs to one list object.
TEST(StringList, CopiesAndMovesKeepTheirOwnRevisionAndNoIndex) {
    const std::vector<std::string> lines{"a", "b"};
    StringList source = ListOf(lines);
    PropertyIndex::Of(source);
    // Without an index on the source, the null checks on the copies would prove nothing.
    ASSERT_NE(ImplOf(source).IndexOfLines(), nullptr);

    StringList copied(source);
    StringList assigned = ListOf({"old"});
    assigned = source;
    for (StringList *copy : {&copied, &assigned}) {
        EXPECT_EQ(copy->AllLines(), lines);
        EXPECT_EQ(copy->Revision(), source.Revision());
        EXPECT_EQ(ImplOf(*copy).IndexOfLines(), nullptr);
        copy->Add("c");
        EXPECT_EQ(source.AllLines(), lines);
        EXPECT_NE(copy->Revision(), source.Revision());
    }

    // Read before the move, because the move gives the source another revision.
    const uint64_t revision = source.Revision();
    StringList moved(std::move(source));
    EXPECT_EQ(moved.AllLines(), lines);
    EXPECT_EQ(moved.Revision(), revision);
    EXPECT_EQ(ImplOf(moved).IndexOfLines(), nullptr);
    EXPECT_NE(source.Revision(), revision);

    StringList moveAssigned = ListOf({"old"});
    moveAssigned = std::move(moved);
    EXPECT_EQ(moveAssigned.AllLines(), lines);
    EXPECT_EQ(moveAssigned.Revision(), revision);
    EXPECT_NE(moved.Revision(), revision);
}

TEST(StringList, AssignTakingLinesOverMatchesCopying) {
    // More lines than one chunk holds, so that the lines are spread over several.
    std::vector<std::string> lines;
    for (int i = 0; i < 700; ++i)
        lines.push_back("line " + std::to_string(i) +
                        std::string(static_cast<size_t>(i % 40), '.'));
    StringList copied;
    copied.Assign(lines);
    StringList taken = ListOf({"old"});
    const uint64_t before = taken.Revision();
    int changes = 0;
    taken.ListChanged([&] { ++changes; });
    // Hands over a temporary copy, since `lines` is still compared with afterwards.
    ImplOf(taken).TakeLines(std::vector<std::string>(lines));
    EXPECT_EQ(taken.AllLines(), copied.AllLines());
    EXPECT_EQ(taken.LineAt(699), lines[699]);
    EXPECT_NE(taken.Revision(), before);
    EXPECT_EQ(changes, 1);
    ImplOf(taken).TakeLines(std::vector<std::string>());
    EXPECT_EQ(taken.Count(), 0);
    EXPECT_TRUE(taken.AllLines().empty()) << "no lines assigned gives no texts, as a copy does";
}

TEST(StringList, NextLineSkipsBlanks) {
    StringList list = ListOf({"a", "  ", "b"});
    EXPECT_EQ(list.NextLine(true), "b");
    EXPECT_EQ(list.CurrentLine(), 2);
    EXPECT_EQ(list.NextLine(false), "");
    EXPECT_EQ(list.CurrentLine(), 2);
    list.CurrentLine(0);
    EXPECT_EQ(list.NextLine(false), "  ");

    StringList trailing = ListOf({"a", " ", "\t"});
    EXPECT_EQ(trailing.NextLine(true), "\t") << "a tab is not blank";
    // When nothing but blanks is left, the cursor ends on the last line and that line's text is
    // returned.
    StringList blanks = ListOf({"a", " ", ""});
    EXPECT_EQ(blanks.NextLine(true), "");
    EXPECT_EQ(blanks.CurrentLine(), 2);
    StringList empty;
    EXPECT_EQ(empty.NextLine(true), "");
}

TEST(StringList, StringLineReadAndWrite) {
    StringList list = ListOf({"a", "b", "c"});
    // Reading outside the list gives error 9, while writing tells a negative index (518) from one
    // past the end (519).
    HALVEX_EXPECT_AGI_ERROR(list.StringLine(5), 9);
    HALVEX_EXPECT_AGI_ERROR(list.StringLine(-2), 9);
    EXPECT_EQ(list.StringLine(2), "c");
    EXPECT_EQ(list.CurrentLine(), 2);
    EXPECT_EQ(list.StringLine(), "c");
    list.StringLine(0, "A");
    EXPECT_EQ(list.CurrentLine(), 2);
    EXPECT_EQ(list.StringLine(0), "A");
    HALVEX_EXPECT_AGI_ERROR(list.StringLine(-1, "x"), LibErrorNumber(518));
    HALVEX_EXPECT_AGI_ERROR(list.StringLine(3, "x"), LibErrorNumber(519));

    StringList empty;
    EXPECT_EQ(empty.StringLine(-1), "");
    EXPECT_EQ(empty.CurrentLine(), -1);
}

TEST(StringList, DeleteMovesCursor) {
    StringList list = ListOf({"a", "b", "c"});
    // Delete leaves the cursor on the deleted index, where "c" now stands. Deleting the last line
    // moves it back to the new last line, and emptying the list moves it to -1.
    list.Delete(1);
    EXPECT_EQ(list.AllLines(), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(list.CurrentLine(), 1);
    list.Delete();
    EXPECT_EQ(list.AllLines(), std::vector<std::string>{"a"});
    EXPECT_EQ(list.CurrentLine(), 0);
    HALVEX_EXPECT_AGI_ERROR(list.Delete(-3), LibErrorNumber(518));
    HALVEX_EXPECT_AGI_ERROR(list.Delete(1), LibErrorNumber(519));
    list.Delete();
    EXPECT_EQ(list.CurrentLine(), -1);
    HALVEX_EXPECT_AGI_ERROR(list.Delete(), LibErrorNumber(676));
    list.Add("new");
    HALVEX_EXPECT_AGI_ERROR(list.Delete(), 9); // the cursor -1 names no line
}

TEST(StringList, DeleteHandlesLongLists) {
    StringList list;
    // The count and the index deleted below both exceed 32767, the largest signed 16-bit number,
    // so a narrower index would show up here.
    std::vector<std::string> lines(40000, "x");
    list.Assign(lines);
    list.Delete(39000);
    EXPECT_EQ(list.Count(), 39999);
}

TEST(StringList, SortTextAndCurrentLine) {
    StringList list = ListOf({"b", "B", "a", "a"});
    // After the sort the cursor is still 3, though the text of that line has changed from "a" to
    // "b".
    list.CurrentLine(3);
    list.Sort();
    EXPECT_EQ(list.AllLines(), (std::vector<std::string>{"B", "a", "a", "b"}));
    EXPECT_EQ(list.CurrentLine(), 3);
    EXPECT_EQ(list.Text(";"), "B;a;a;b");
    EXPECT_EQ(list.Text(), "B\r\na\r\na\r\nb");
    HALVEX_EXPECT_AGI_ERROR(list.CurrentLine(-1), LibErrorNumber(518));
    HALVEX_EXPECT_AGI_ERROR(list.CurrentLine(4), LibErrorNumber(519));
}

TEST(StringList, ChangesRaiseNotification) {
    StringList list = ListOf({"a", "b"});
    int changes = 0;
    // The next eight calls count once each; CurrentLine(0) counts although the cursor is on 0
    // already.
    list.ListChanged([&] { ++changes; });
    list.Add("c");
    list.StringLine(0, "z");
    list.CurrentLine(0);
    list.NextLine(false);
    list.Sort();
    list.Delete(0);
    list.Assign("x", "\r\n");
    list.Clear();
    EXPECT_EQ(changes, 8);
    list.StringLine(-1);
    (void)list.Text();
    list.NextLine(false);
    EXPECT_EQ(changes, 8) << "reads and a cursor that cannot move raise nothing";
}

TEST(StringList, ErrorsCarryListSource) {
    StringList list;
    try {
        list.Delete();
        FAIL();
    } catch (const AGIError &e) {
        EXPECT_EQ(e.Source(), "HALVEX.StringList");
        EXPECT_EQ(e.Description(), "Stringlist is empty");
    }
}

} // namespace
} // namespace halvex
