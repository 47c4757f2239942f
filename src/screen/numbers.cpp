/*
 * Converts between numbers and text for fixed-width fields. The readers share the Skip helpers,
 * which take a position and return the first one past what they skip, so a call that finds nothing
 * returns its argument. ParseReal first measures a valid prefix with RealPrefix and then converts
 * it with RealValue, while FormatNumber goes through FitNumber, which reads the digits back with
 * ParseLong. Unreadable input gives 0 instead of an error.
 */
#include "screen/numbers.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

#include "screen/text.h"

namespace screen {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t SkipBlanks(std::string_view text, std::size_t at) {
  while (at < text.size() && text[at] == ' ') ++at;
  return at;
}

std::size_t SkipSign(std::string_view text, std::size_t at) {
  return at < text.size() && (text[at] == '+' || text[at] == '-') ? at + 1 : at;
}

std::size_t SkipDigits(std::string_view text, std::size_t at) {
  while (at < text.size() && IsDigit(text[at])) ++at;
  return at;
}

// Digits are taken while the value stays in the range of T, so an overflowing number ends
// at the digit that would leave the range, as the runtime's conversion reports it.
template <typename T>
T ParseInteger(std::string_view text) {
  std::size_t at = SkipSign(text, SkipBlanks(text, 0));
  // Without a sign the character before at is a blank, or at is 0, so only a real minus sets this.
  const bool negative = at > 0 && text[at - 1] == '-';
  std::int64_t magnitude = 0;
  // The magnitude of the lowest value is one above the highest, so the sign picks the limit. For
  // 16 bits "-32769" stops at 3276, because 32769 exceeds 32768, and gives -3276.
  const std::int64_t limit =
      negative ? -static_cast<std::int64_t>(std::numeric_limits<T>::min()) : std::numeric_limits<T>::max();
  for (; at < text.size() && IsDigit(text[at]); ++at) {
    const std::int64_t next = magnitude * 10 + (text[at] - '0');
    if (next > limit) break;
    magnitude = next;
  }
  return static_cast<T>(negative ? -magnitude : magnitude);
}

// Length of the longest leading part of text that is a complete real number; 0 when none.
std::size_t RealPrefix(std::string_view text) {
  const std::size_t start = SkipSign(text, SkipBlanks(text, 0));
  std::size_t at = SkipDigits(text, start);
  std::size_t digits = at - start;
  if (at < text.size() && text[at] == '.') {
    const std::size_t fraction = SkipDigits(text, at + 1);
    // The point itself is not counted: "12.5" has 2 digits before it and 4 - 2 - 1 = 1 after it.
    digits += fraction - at - 1;
    at = fraction;
  }
  // A digit on either side of the point is enough, so "5." and ".5" are numbers, but "." and "-"
  // are not.
  if (digits == 0) return 0;
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    const std::size_t exponent = SkipSign(text, at + 1);
    const std::size_t end = SkipDigits(text, exponent);
    // An exponent counts only with digits of its own; "3e+" stays the number "3".
    if (end > exponent) at = end;
  }
  return at;
}

// The value of a complete number; none when it lies beyond the range of double.
std::optional<double> RealValue(std::string_view number) {
  // from_chars accepts neither leading blanks nor a plus sign, so both go first. The caller passes
  // a non-empty prefix from RealPrefix, which front() relies on.
  number = number.substr(SkipBlanks(number, 0));
  if (number.front() == '+') number.remove_prefix(1);
  double value = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  if (error == std::errc::result_out_of_range) {
    const std::size_t e = number.find_first_of("eE");
    // Out of range covers both ends; a negative exponent marks the value as too small, so "1e-400"
    // becomes 0, while "1e400" has no value.
    const bool tiny = e != std::string_view::npos && e + 1 < number.size() && number[e + 1] == '-';
    if (!tiny) return std::nullopt;
    return number.front() == '-' ? -0.0 : 0.0;
  }
  return value;
}

}  // namespace

std::string IntToText(std::int16_t n) { return std::to_string(n); }

std::string LongToText(std::int32_t n) { return std::to_string(n); }

std::int16_t ParseInt(std::string_view text) { return ParseInteger<std::int16_t>(text); }

std::int32_t ParseLong(std::string_view text) { return ParseInteger<std::int32_t>(text); }

double ParseReal(std::string_view text) {
  std::string number(text);
  if (const std::size_t comma = number.find(','); comma != std::string::npos) number[comma] = '.';
  // A number too large for the real type ends where it still fits, like an overflowing integer.
  for (std::size_t length = RealPrefix(number); length > 0;
       length = RealPrefix(std::string_view(number).substr(0, length - 1))) {
    // Each failure measures again one character shorter: "1e400" fails, then "1e40" fits and is
    // returned.
    if (const auto value = RealValue(std::string_view(number).substr(0, length))) return *value;
  }
  return 0;
}

std::int32_t Power(std::int32_t base, std::int32_t exponent) {
  if (exponent <= 1) return base;
  // Unsigned arithmetic makes the wrap well defined; signed overflow would be undefined behaviour.
  std::uint32_t result = static_cast<std::uint32_t>(base);
  for (std::int32_t i = 1; i < exponent; ++i) result *= static_cast<std::uint32_t>(base);
  return static_cast<std::int32_t>(result);
}

void FitNumber(std::string& text, int width, std::int32_t max) {
  // Width 3 gives 1000 - 1 = 999, the largest number that fills the field.
  if (max == 0) max = static_cast<std::int32_t>(static_cast<std::uint32_t>(Power(10, width)) - 1u);
  const std::int32_t value = ParseLong(text);
  const std::size_t field = width < 0 ? 0 : static_cast<std::size_t>(width);
  // Text without a number parses as 0 and so ends here as blanks, like 0 itself and negative
  // values.
  if (value < 1 || value > max) {
    text = CutToShort(std::string(field, ' '));
    return;
  }
  const std::string digits = LongToText(value);
  text = CutToShort(std::string(field > digits.size() ? field - digits.size() : 0, ' ') + digits);
}

std::string FormatNumber(std::int32_t value, int width, std::int32_t max) {
  std::string text = LongToText(value);
  FitNumber(text, width, max);
  return text;
}

std::string ZeroPad(std::int32_t value, int width) {
  constexpr std::size_t kCapacity = 12;
  const std::string digits = LongToText(value);
  if (width < 0 || digits.size() > static_cast<std::size_t>(width))
    return std::string(width < 0 ? 0 : static_cast<std::size_t>(width), ' ');
  const std::string padded = "0000000000" + digits;
  // The rightmost characters are kept: 7 in width 2 is cut from "00000000007" to "07".
  const std::size_t keep = std::min(padded.size(), static_cast<std::size_t>(width));
  return padded.substr(padded.size() - keep, kCapacity);
}

double Round2(double value) {
  const bool negative = value < 0;
  // Works on the magnitude in hundredths so that halves move away from zero on both sides: 0.125
  // gives 12.5, then 13, then 0.13, and -0.125 gives -0.13.
  double r = std::fabs(value) / 0.01;
  const double whole = std::trunc(r);
  r = r - whole >= 0.5 ? whole + 1 : whole;
  return (negative ? -r : r) * 0.01;
}

}  // namespace screen
