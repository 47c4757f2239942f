/*
 * Turns loosely typed dates and times into fixed-width text. Input that is only digits first gets
 * separators, the result is split into parts, and the parts are zero-filled and joined again with
 * "." or ":". Format 1, a lone day or hour, skips all this and goes straight to ZeroFilled.
 * Two-digit years in the four-digit format get their century from CenturyOf, which depends on the
 * current year of the screen runtime.
 */
#include "vars/date_format.h"

#include <vector>

#include "screen/numbers.h"
#include "screen/startup.h"
#include "vars/value_format.h"

namespace vars {

namespace {

constexpr std::string_view kSeparators = ".,-/\\:";
constexpr std::size_t kPartCapacity = 10;

// Splits at the separators into at most maxParts parts; the last part takes the rest as it is.
std::vector<std::string> SplitParts(std::string_view text, std::size_t maxParts) {
  std::vector<std::string> parts(1);
  for (const char ch : text) {
    if (parts.size() < maxParts && kSeparators.find(ch) != std::string_view::npos) {
      parts.emplace_back();
    } else {
      parts.back() += ch;
    }
  }
  // Missing parts become empty strings, so callers can index up to maxParts - 1 without checking
  // what was typed.
  parts.resize(maxParts);
  for (std::string& part : parts)
    if (part.size() > kPartCapacity) part.resize(kPartCapacity);
  return parts;
}

std::string TwoDigitYear() { return screen::ZeroPad(screen::CurrentYear() % 100, 2); }
std::string FourDigitYear() { return screen::ZeroPad(screen::CurrentYear(), 4); }

// Digit-only input such as "241299" given its separators, by the number of leading digits.
std::string DateWithSeparators(std::string_view text, int format) {
  const int count = CountLeadingDigits(text);
  // Text that already has separators arrives here with count 0, since "24.12.99" stops at a ".",
  // and is passed on unchanged.
  if (count != 4 && count != 6 && count != 8) return std::string(text);
  const std::string d(text.substr(0, static_cast<std::size_t>(count)));
  const std::string dayMonth = d.substr(0, 2) + "." + d.substr(2, 2);
  if (format == 2 && count == 4) return dayMonth;
  if (format == 3 && count == 6) return dayMonth + "." + d.substr(4, 2);
  if (format == 3 && count == 4) return dayMonth + "." + TwoDigitYear();
  if (format == 4 && count == 8) return dayMonth + "." + d.substr(4, 4);
  // With 2024 as the current year, "241299" gives yy 99 and century 1900, so "24.12.1999".
  if (format == 4 && count == 6) {
    const int yy = screen::ParseInt(d.substr(4, 2));
    return dayMonth + "." + std::to_string(yy + CenturyOf(yy));
  }
  if (format == 4 && count == 4) return dayMonth + "." + FourDigitYear();
  return std::string(text);
}

std::string TimeWithSeparators(std::string_view text, int format) {
  const int count = CountLeadingDigits(text);
  const std::string d(text.substr(0, static_cast<std::size_t>(count)));
  if (format == 2 && count == 4) return d.substr(0, 2) + ":" + d.substr(2, 2);
  if (format == 3 && count == 6) return d.substr(0, 2) + ":" + d.substr(2, 2) + ":" + d.substr(4, 2);
  return std::string(text);
}

bool AllZeros(std::string_view text) { return text.find_first_not_of("0.") == std::string_view::npos; }

}  // namespace

int CountLeadingDigits(std::string_view text) {
  std::size_t count = 0;
  while (count < text.size() && text[count] >= '0' && text[count] <= '9') ++count;
  if (count < text.size() && text[count] != ' ') return 0;
  return static_cast<int>(count);
}

int CenturyOf(int yy) {
  const int year = screen::CurrentYear();
  // Both branches place yy in a hundred-year window around the current year. In 2024, 33 becomes
  // 2033 and 34 becomes 1934; in 1995, 5 becomes 2005 and 6 becomes 1906.
  if (year >= 2000) return yy + 2000 < year + 10 ? 2000 : 1900;
  return yy + 1900 > year - 90 ? 1900 : 2000;
}

std::string FormatDate(std::string_view text, int format) {
  if (format == 1) return ZeroFilled(text, 2);
  std::vector<std::string> parts = SplitParts(DateWithSeparators(text, format), format == 2 ? 2 : 3);
  std::string result = ZeroFilled(parts[0], 2) + "." + ZeroFilled(parts[1], 2);
  if (format == 3) result += "." + ZeroFilled(parts[2], 2);
  if (format == 4) {
    const int y = screen::ParseInt(parts[2]);
    // A zero day or month gets no century: an empty date would otherwise turn into "00.00.2000"
    // and miss the blanking below.
    if (screen::ParseInt(parts[0]) != 0 && screen::ParseInt(parts[1]) != 0 && y < 100)
      parts[2] = std::to_string(y + CenturyOf(y));
    result += "." + ZeroFilled(parts[2], 4);
  }
  // A date of zeros only becomes blanks of the same length. FormatTime has no such step, because
  // "00:00" is a real time.
  return AllZeros(result) ? std::string(result.size(), ' ') : result;
}

std::string FormatTime(std::string_view text, int format) {
  if (format == 1) return ZeroFilled(text, 2);
  const std::vector<std::string> parts = SplitParts(TimeWithSeparators(text, format), format == 2 ? 2 : 3);
  std::string result = ZeroFilled(parts[0], 2) + ":" + ZeroFilled(parts[1], 2);
  if (format == 3) result += ":" + ZeroFilled(parts[2], 2);
  return result;
}

}  // namespace vars
