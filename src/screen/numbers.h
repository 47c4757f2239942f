// KONSOL number utilities: decimal texts, the number readers and the fixed-width formats.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace screen {

std::string IntToText(std::int16_t n);
std::string LongToText(std::int32_t n);

// The value of the longest valid leading number of text (leading blanks, an optional sign,
// digits; for reals a decimal point, fraction digits and an exponent); 0 when there is none.
// A number that leaves the range of the result ends where its next digit would leave it:
// ParseInt("40000") is 4000, ParseInt("-32768") is -32768.
std::int16_t ParseInt(std::string_view text);
std::int32_t ParseLong(std::string_view text);
// As above, the first "," read as a decimal point: "12,5 kg" is 12.5.
double ParseReal(std::string_view text);

// base ^ exponent for exponent >= 2, wrapping at 32 bits; base itself for exponent <= 1.
std::int32_t Power(std::int32_t base, std::int32_t exponent);

// A number text right-aligned in width characters when 1 <= value <= max, else width blanks;
// max 0 means 10^width - 1.
void FitNumber(std::string& text, int width, std::int32_t max);
std::string FormatNumber(std::int32_t value, int width, std::int32_t max);
// Decimal text padded with up to ten leading zeros to width; width blanks when it does not fit.
std::string ZeroPad(std::int32_t value, int width);
// Rounded to two decimals, halves away from zero.
double Round2(double value);

}  // namespace screen
