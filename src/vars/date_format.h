// WERTE: dates (type T) and times of day (type Z), read from loose input.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vars {

// Formats 1..4: day; day.month; day.month.yy; day.month.yyyy.
std::string FormatDate(std::string_view text, int format);
// Formats 1..3: hours; hours:minutes; hours:minutes:seconds.
std::string FormatTime(std::string_view text, int format);

// The number of leading digits when they run to the end of the text or to a blank, else 0.
int CountLeadingDigits(std::string_view text);
// The century for a two-digit year, from the current year of the screen runtime.
int CenturyOf(int yy);

}  // namespace vars
