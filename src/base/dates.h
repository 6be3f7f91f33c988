#pragma once
// Date-times as OLE date values (days since 1899-12-30, the fraction the time of day).

#include <optional>
#include <string>
#include <string_view>

namespace halvex {

// The OLE date of a calendar date and time (no range check beyond the calendar's).
double OleDate(int Year, int Month, int Day, int Hour = 0, int Minute = 0, int Second = 0);

// The current local date-time, whole seconds.
double OleNow();

// "YYYY-MM-DD HH:MM:SS".
std::string FormatDateTime(double Date);

// Reads "YYYY-MM-DD HH:MM:SS" (time optional) or "M/D/YYYY h:mm:ss AM/PM" (time and AM/PM
// optional). Empty when the text is neither.
std::optional<double> ParseDateTime(std::string_view Text);

// The medium date "dd-MMM-yy" with English month abbreviations ("05-Mar-24").
std::string FormatMediumDate(double Date);

} // namespace halvex
