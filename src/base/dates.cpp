/*
 * Converts between OLE date numbers, calendar parts and text. Both directions go through a count
 * of days from 1970-01-01, shifted by a fixed offset to the OLE epoch. Parsing trims the text,
 * tries the year-first form and then the month-first form, and checks the ranges of the parts only
 * once, before they become a number. Formatting splits the number back into parts, rounded to
 * whole seconds.
 */
#include "base/dates.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "base/text_codec.h"

namespace halvex {

namespace {

constexpr double kSecondsPerDay = 86400.0;
constexpr std::array<const char *, 12> kMonthAbbrev = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Days from 1970-01-01 of a civil date (proleptic Gregorian).
int64_t DaysFromCivil(int64_t y, int m, int d) {
    // Years are counted from March, so that the leap day comes last; January and February belong
    // to the year before.
    y -= m <= 2;
    // Division truncates toward zero, so negative years are shifted first to round down to their
    // 400-year era.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // Day of the March-based year, from 0: 1 March gives 0 and 1 January gives 1532 / 5 = 306.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era has 146097 days, and 719468 days lie between 0000-03-01 and 1970-01-01. For
    // 1970-01-01 the era is 4 and `doe` is 135080, so 584388 + 135080 - 719468 = 0.
    return era * 146097 + doe - 719468;
}

// The inverse of DaysFromCivil, with the same eras and March-based years.
void CivilFromDays(int64_t z, int &y, int &m, int &d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // Takes out the leap days gathered so far, so that the last day of a leap year is not counted
    // into the next year.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Month counted from March: 0 is March, 9 is December, 10 is January and 11 is February.
    const int64_t mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

// Days between 1899-12-30 and 1970-01-01.
constexpr int64_t kOleEpochOffset = 25569;

struct Parts {
    int year, month, day, hour, minute, second;
};

// An OLE date keeps the day count as its integer part and the time as the size of its fraction,
// also for dates before the epoch (-1.25 is 1899-12-29 06:00).
Parts Split(double date) {
    double days = std::trunc(date);
    // A time of day is rarely an exact binary fraction, so it is rounded; truncating could show a
    // time one second early.
    int64_t seconds = std::llround(std::fabs(date - days) * kSecondsPerDay);
    if (seconds >= 86400) {
        seconds -= 86400;
        days += date < 0 ? -1 : 1;
    }
    Parts p{};
    CivilFromDays(static_cast<int64_t>(days) - kOleEpochOffset, p.year, p.month, p.day);
    p.hour = static_cast<int>(seconds / 3600);
    p.minute = static_cast<int>(seconds / 60 % 60);
    p.second = static_cast<int>(seconds % 60);
    return p;
}

// `month` must be 1 to 12, as it indexes the array. 1900 has 28 days in February and 2000 has 29.
int DaysInMonth(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

bool ValidParts(const Parts &p) {
    // The month is tested before DaysInMonth uses it as an index. The lower limit of 100 also
    // refuses two-digit years, so "3/5/24" is no date.
    return p.year >= 100 && p.year <= 9999 && p.month >= 1 && p.month <= 12 && p.day >= 1 &&
           p.day <= DaysInMonth(p.year, p.month) && p.hour >= 0 && p.hour <= 23 && p.minute >= 0 &&
           p.minute <= 59 && p.second >= 0 && p.second <= 59;
}

// A small cursor over the text being parsed.
struct Scanner {
    std::string_view text;
    size_t pos = 0;

    void SkipSpaces() {
        while (pos < text.size() && text[pos] == ' ')
            ++pos;
    }
    bool AtEnd() const { return pos >= text.size(); }
    // Moves on only when the character matches, so a failed call can be followed by another
    // attempt.
    bool Take(char c) {
        if (pos < text.size() && text[pos] == c)
            return ++pos, true;
        return false;
    }
    // 1 to `maxDigits` decimal digits.
    std::optional<int> Number(size_t maxDigits) {
        int value = 0;
        size_t digits = 0;
        // Digits beyond `maxDigits` stay unread and make the caller's next separator or end check
        // fail; the limit also keeps `value` small.
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9' && digits < maxDigits) {
            value = value * 10 + (text[pos] - '0');
            ++pos;
            ++digits;
        }
        if (digits == 0)
            return std::nullopt;
        return value;
    }
};

// "H:MM[:SS]" at the scanner; fills hour, minute and second.
bool ParseTime(Scanner &s, Parts &p) {
    // Takes any one or two digits, such as "99:99"; ValidParts refuses bad ranges later.
    auto h = s.Number(2);
    if (!h || !s.Take(':'))
        return false;
    auto mi = s.Number(2);
    if (!mi)
        return false;
    p.hour = *h;
    p.minute = *mi;
    p.second = 0;
    if (s.Take(':')) {
        auto sec = s.Number(2);
        if (!sec)
            return false;
        p.second = *sec;
    }
    return true;
}

std::optional<Parts> ParseIso(std::string_view text) {
    Scanner s{text};
    Parts p{};
    auto y = s.Number(4);
    if (!y || !s.Take('-'))
        return std::nullopt;
    auto m = s.Number(2);
    if (!m || !s.Take('-'))
        return std::nullopt;
    auto d = s.Number(2);
    if (!d)
        return std::nullopt;
    p.year = *y;
    p.month = *m;
    p.day = *d;
    s.SkipSpaces();
    // The date may stand alone, but anything left after it must be a complete time.
    if (!s.AtEnd() && !ParseTime(s, p))
        return std::nullopt;
    s.SkipSpaces();
    if (!s.AtEnd())
        return std::nullopt;
    return p;
}

std::optional<Parts> ParseUs(std::string_view text) {
    Scanner s{text};
    Parts p{};
    auto m = s.Number(2);
    if (!m || !s.Take('/'))
        return std::nullopt;
    auto d = s.Number(2);
    if (!d || !s.Take('/'))
        return std::nullopt;
    auto y = s.Number(4);
    if (!y)
        return std::nullopt;
    p.year = *y;
    p.month = *m;
    p.day = *d;
    s.SkipSpaces();
    if (s.AtEnd())
        return p;
    if (!ParseTime(s, p))
        return std::nullopt;
    s.SkipSpaces();
    if (!s.AtEnd()) {
        // The marker must be the whole rest of the text; ParseDateTime has already cut trailing
        // spaces.
        const std::string marker = UCase(text.substr(s.pos));
        if (marker != "AM" && marker != "PM")
            return std::nullopt;
        // Only with a marker must the hour be 1 to 12; without one it is read on the 24-hour
        // clock.
        if (p.hour < 1 || p.hour > 12)
            return std::nullopt;
        // 12 AM becomes 0, 12 PM stays 12 and 3 PM becomes 15.
        p.hour = p.hour % 12 + (marker == "PM" ? 12 : 0);
    }
    return p;
}

} // namespace

double OleDate(int Year, int Month, int Day, int Hour, int Minute, int Second) {
    const double days = static_cast<double>(DaysFromCivil(Year, Month, Day) + kOleEpochOffset);
    const double time = (Hour * 3600.0 + Minute * 60.0 + Second) / kSecondsPerDay;
    // Before the epoch the time is subtracted, as Split reads the fraction by its size: 1899-12-29
    // 06:00 is -1 - 0.25 = -1.25.
    return days < 0 ? days - time : days + time;
}

double OleNow() {
    // The local time is worked out once per second of the clock: writing a game's settings asks
    // for it on every write.
    thread_local std::time_t second = -1;
    // Both cached values are per thread, so no lock is needed.
    thread_local double date = 0;
    const std::time_t now = std::time(nullptr);
    if (now != second) {
        std::tm tm{};
        localtime_r(&now, &tm);
        date =
            OleDate(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
        second = now;
    }
    return date;
}

std::string FormatDateTime(double Date) {
    const Parts p = Split(Date);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", p.year, p.month, p.day,
                  p.hour, p.minute, p.second);
    return buffer;
}

std::optional<double> ParseDateTime(std::string_view Text) {
    const auto first = Text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return std::nullopt;
    const auto last = Text.find_last_not_of(' ');
    const std::string_view text = Text.substr(first, last - first + 1);
    // The order does not affect the result: one form needs '-' after its first number, the other
    // '/'.
    auto parts = ParseIso(text);
    if (!parts)
        parts = ParseUs(text);
    if (!parts || !ValidParts(*parts))
        return std::nullopt;
    return OleDate(parts->year, parts->month, parts->day, parts->hour, parts->minute,
                   parts->second);
}

// The century is lost, so 1924 and 2024 both end in "24".
std::string FormatMediumDate(double Date) {
    const Parts p = Split(Date);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02d-%s-%02d", p.day, kMonthAbbrev[p.month - 1],
                  p.year % 100);
    return buffer;
}

} // namespace halvex
