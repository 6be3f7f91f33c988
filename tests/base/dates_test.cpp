/*
 * Converts between calendar dates, OLE day numbers (days since 1899-12-30, with the time as a
 * fraction) and text, and checks that what is written reads back as the same number.
 */
#include <gtest/gtest.h>

#include "base/dates.h"

namespace halvex {
namespace {

TEST(Dates, OleDateValues) {
    EXPECT_EQ(OleDate(1899, 12, 30), 0.0);
    EXPECT_EQ(OleDate(1900, 1, 1), 2.0);
    EXPECT_EQ(OleDate(2000, 1, 1, 12, 0, 0), 36526.5);
    // Day -1 with a quarter of a day for 06:00 is -1.25 and not -0.75: the fraction is subtracted
    // before the epoch.
    EXPECT_EQ(OleDate(1899, 12, 29, 6, 0, 0), -1.25) << "time counts away from the epoch";
    EXPECT_EQ(FormatDateTime(-1.25), "1899-12-29 06:00:00");
}

TEST(Dates, WriteAndReadBack) {
    const double date = OleDate(2024, 3, 5, 14, 7, 9);
    EXPECT_EQ(FormatDateTime(date), "2024-03-05 14:07:09");
    EXPECT_EQ(ParseDateTime(FormatDateTime(date)), date);
    EXPECT_EQ(FormatMediumDate(date), "05-Mar-24");
    EXPECT_EQ(FormatDateTime(0), "1899-12-30 00:00:00");
    const double now = OleNow();
    // The text holds whole seconds, so this equality needs OleNow to give no fraction of a second.
    EXPECT_EQ(ParseDateTime(FormatDateTime(now)), now);
}

TEST(Dates, ReaderForms) {
    struct Case {
        std::string text;
        std::optional<double> value;
    };
    // Slashed dates put the month first. An hour of 13 with PM gives no value.
    const Case cases[] = {
        {"2024-03-05 14:07:09", OleDate(2024, 3, 5, 14, 7, 9)},
        {"2024-03-05", OleDate(2024, 3, 5)},
        {"3/5/2024 2:07:09 PM", OleDate(2024, 3, 5, 14, 7, 9)},
        {"12/31/1999 12:00:00 AM", OleDate(1999, 12, 31)},
        {"12/31/1999 12:30:00 PM", OleDate(1999, 12, 31, 12, 30, 0)},
        {"3/5/2024", OleDate(2024, 3, 5)},
        {"3/5/2024 14:07", OleDate(2024, 3, 5, 14, 7, 0)},
        {"2023-02-29 00:00:00", {}},
        {"2024-13-01", {}},
        {"3/5/2024 13:00:00 PM", {}},
        {"yesterday", {}},
        {"", {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ParseDateTime(c.text), c.value) << c.text;
}

} // namespace
} // namespace halvex
