/*
 * Brings typed text into the fixed form of its variable's type. NormaliseValue chooses the
 * formatter by type code; most parse the text to a number and print it right-aligned, while dates
 * and times go to date_format. Some results can be longer than the element's Size, so the store
 * pads or cuts them before writing. BlankText gives the value for empty input and for new
 * variables.
 */
#include "vars/value_format.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>

#include "screen/numbers.h"
#include "screen/text.h"
#include "vars/date_format.h"

namespace vars {

namespace {

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

// Halves away from zero, like Round2; a value too large to scale has no decimals to round.
double RoundedTo(double value, int decimals) {
  const double scale = std::pow(10.0, decimals);
  // 0.125 with two decimals becomes 0.13, where printing alone could round the tie to 0.12.
  const double rounded = std::round(value * scale) / scale;
  return std::isfinite(rounded) ? rounded : value;
}

// Round2 where it applies; it would overflow on the largest values, which have no fraction.
double TwoDecimals(double value) {
  const double rounded = screen::Round2(value);
  return std::isfinite(rounded) ? rounded : value;
}

// Fixed formatting: c decimals, right-aligned in width, longer when the value needs it.
std::string FixedText(double value, int width, int decimals) {
  value = RoundedTo(value, decimals) + 0.0;  // no "-0.00"
  // The first call only measures, so a value wider than expected gets a longer string. The extra
  // character is for the terminating null and is removed again.
  const int length = std::snprintf(nullptr, 0, "%*.*f", width, decimals, value);
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  std::snprintf(text.data(), text.size(), "%*.*f", width, decimals, value);
  text.pop_back();
  return text;
}

// Relies on the order of the codes: D1 and D2 are narrow, D3 and D4 wide. Nine characters hold up
// to 999999.99.
int AmountWidth(std::int16_t typeCode) { return typeCode <= kTypeAmount2 ? 9 : 11; }

// The leading hexadecimal digits of the (at most two) characters; 0 when there are none.
int HexValue(std::string_view digits) {
  int value = 0;
  for (const char ch : digits.substr(0, 2)) {
    const int digit = IsDigit(ch)                ? ch - '0'
                      : (ch >= 'A' && ch <= 'F') ? ch - 'A' + 10
                      : (ch >= 'a' && ch <= 'f') ? ch - 'a' + 10
                                                 : -1;
    // Digits before the stop count: "1F" gives 31 and "4G" gives 4.
    if (digit < 0) break;
    value = value * 16 + digit;
  }
  return value;
}

}  // namespace

std::string PadOrCut(std::string_view text, int n) {
  if (n <= 0) return {};
  std::string result(text.substr(0, static_cast<std::size_t>(n)));
  result.resize(static_cast<std::size_t>(n), ' ');
  return result;
}

std::string BlankText(const TypedVariable& entry) {
  switch (entry.TypeCode) {
    case kTypeSigned: {
      // Five digits and two decimals give "    0.00 ", nine characters including the sign's place,
      // which matches the Size of type K.
      const std::string whole = entry.Digits == 0 ? "" : std::string(entry.Digits - 1, ' ') + "0";
      return whole + "." + std::string(entry.Decimals, '0') + " ";
    }
    case kTypeAmount2: return "     0.00";
    case kTypeAmount4: return "       0.00";
    default: return std::string(entry.Size < 0 ? 0 : entry.Size, ' ');
  }
}

std::string NormaliseValue(std::string_view text, const TypedVariable& entry) {
  // Only a text without characters takes this way; one made of blanks goes through its type's
  // formatter.
  if (text.empty()) return BlankText(entry);
  switch (entry.TypeCode) {
    case kTypeWhole: return FormatWhole(text, entry.Size);
    case kTypeDecimal: return FormatDecimal(text, entry.Digits, entry.Decimals);
    case kTypeSigned: return FormatSigned(text, entry.Digits, entry.Decimals);
    case kTypeCharCode: return FormatCharCode(text);
    case kTypeDate: return FormatDate(text, entry.Digits);
    case kTypeAmount1:
    case kTypeAmount2:
    case kTypeAmount3:
    case kTypeAmount4: return FormatAmount(text, entry.TypeCode);
    case kTypeCheckNumber: return FormatCheckNumber(text);
    case kTypeLogical: return FormatLogical(text);
    case kTypeTime: return FormatTime(text, entry.Digits);
    default: return PadOrCut(text, entry.Size);
  }
}

std::string FormatWhole(std::string_view text, int n) {
  if (n <= 0) return {};
  // 10^n - 1 would wrap 32 bits from ten digits on, where every positive value fits.
  const std::int32_t max = n < 10 ? 0 : std::numeric_limits<std::int32_t>::max();
  return screen::FormatNumber(screen::ParseLong(text), n, max);
}

// Turns " 7" into "07" for the parts of dates and times.
std::string ZeroFilled(std::string_view text, int n) {
  std::string result = FormatWhole(text, n);
  for (char& ch : result)
    if (ch == ' ') ch = '0';
  return result;
}

std::string FormatDecimal(std::string_view text, int digits, int decimals) {
  double r = screen::ParseReal(text);
  if (decimals == 2) r = TwoDecimals(r);
  // The width is the Size of type B: 3.14159 with five digits and two decimals gives "    3.14". A
  // larger number makes the text longer instead of being blanked.
  if (decimals > 0) return FixedText(r, digits + decimals + 1, decimals);
  return FixedText(r, digits, 0);
}

std::string FormatSigned(std::string_view text, int digits, int decimals) {
  const std::size_t minus = text.find('-');
  double r = screen::ParseReal(text);
  if (minus != std::string_view::npos && minus > 0) r = -r;  // a trailing minus
  if (decimals == 2) r = TwoDecimals(r);
  const int width = digits + decimals + 1;
  // The number is printed without its sign, which gets a column of its own at the end: -12.5 with
  // five digits and two decimals gives "   12.50-".
  std::string result = FixedText(std::fabs(r), width, decimals);
  // A number that is too wide becomes blanks, since cutting it would show a different number.
  if (static_cast<int>(result.size()) > width) result = std::string(width, ' ');
  return result + (r < 0 ? "-" : " ");
}

std::string FormatCharCode(std::string_view text) {
  // Three blanks stand for "no code" and stay blank; parsing would turn them into a number.
  if (text == "   ") return std::string(text);
  int value = 0;
  // "&" introduces a hexadecimal code and a double quote the character itself, so "&41", "\"A" and
  // "65" without their outer quotes all give " 65".
  if (!text.empty() && text[0] == '&') {
    value = HexValue(text.substr(1));
  } else if (!text.empty() && text[0] == '"') {
    // The cast keeps characters above 127 in the range 128 to 255; as a signed char they would be
    // negative and end up as 0.
    value = text.size() > 1 ? static_cast<unsigned char>(text[1]) : 0;
  } else {
    value = screen::ParseInt(text);
  }
  if (value < 0 || value > 255) value = 0;
  return FixedText(value, 3, 0);
}

std::string FormatAmount(std::string_view text, std::int16_t typeCode) {
  const int width = AmountWidth(typeCode);
  const double r = TwoDecimals(screen::ParseReal(text));
  std::string result = FixedText(r, width, 2);
  if (r == 0 || static_cast<int>(result.size()) > width) result = std::string(width, ' ');
  // D2 and D4 show 0.00 where D1 and D3 stay blank, both for zero and for an amount too wide for
  // the field.
  if ((typeCode == kTypeAmount2 || typeCode == kTypeAmount4) && result == std::string(width, ' '))
    result = FixedText(0, width, 2);
  return result;
}

std::string DigitsOnly(std::string_view text) {
  std::string kept;
  for (const char ch : text) {
    if (ch == ' ') continue;
    // One foreign character rejects the whole text; blanks are merely dropped.
    if (!IsDigit(ch) && ch != '#') return {};
    kept += ch;
  }
  return kept;
}

char CheckDigit(std::string_view digits) {
  std::int16_t sum = 0;  // 16-bit, as the weights of a long text wrap it
  int weight = 2;
  // Weights run from the right, starting at 2. "123" gives 3*2 + 2*3 + 1*4 = 16, remainder 5 and
  // check digit 6; remainders 0 and 1 give 0.
  for (auto it = digits.rbegin(); it != digits.rend(); ++it, ++weight)
    sum = static_cast<std::int16_t>(sum + (*it - '0') * weight);
  const int r = sum % 11;
  return static_cast<char>('0' + (r < 2 ? 0 : 11 - r));
}

std::string FormatCheckNumber(std::string_view text) {
  std::string number = DigitsOnly(text);
  if (!number.empty()) {
    const std::string body = number.substr(0, number.size() - 1);
    // "#" only stands for the check digit still to be computed.
    if (body.find('#') != std::string::npos) {
      number.clear();
    } else if (number.back() == '#') {
      // "123#" becomes "1236", a typed "1236" is kept and "1237" is cleared. The "#" test on the
      // body comes first because CheckDigit expects digits only.
      number = body + CheckDigit(body);
    } else if (number.back() != CheckDigit(body)) {
      number.clear();
    }
  }
  // A rejected number ends up as eleven blanks.
  return PadOrCut(number, 11);
}

// The way through bool reduces different spellings to one stored text.
std::string FormatLogical(std::string_view text) { return screen::BoolToText(screen::TextToBool(text)); }

}  // namespace vars
