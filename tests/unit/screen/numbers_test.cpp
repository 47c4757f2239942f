/*
 * Checks the conversions between numbers and texts, mostly as tables of input and expected result.
 * The readers do not report errors: they take the valid start of a text and return 0 if there is
 * none. The writers pad to a width and use blanks or cuts where a value does not fit.
 */
#include "screen/numbers.h"

#include <gtest/gtest.h>

using namespace screen;

TEST(NumberTexts, DecimalWithoutPadding) {
  EXPECT_EQ(IntToText(0), "0");
  EXPECT_EQ(IntToText(-32768), "-32768");
  EXPECT_EQ(IntToText(32767), "32767");
  // The lowest value is written as a subtraction because 2147483648 does not fit an int literal.
  EXPECT_EQ(LongToText(-2147483647 - 1), "-2147483648");
  EXPECT_EQ(LongToText(12345), "12345");
}

TEST(NumberReaders, TakeTheLongestValidLeadingNumber) {
  // Leading blanks are skipped, but a sign must touch its digit: "-5" is -5, while "- 5" is 0.
  struct Case {
    const char* text;
    std::int16_t value;
  } cases[] = {
      {"", 0},
      {"   ", 0},
      {"x12", 0},
      {"7 Fragen", 7},
      {"  42", 42},
      {"-5", -5},
      {"+5", 5},
      {"- 5", 0},
      {"12-3", 12},
      {"0012", 12},
      {"3.9", 3},
      {"-", 0},
      {"  -17abc", -17},
      // A number beyond the 16-bit range ends at the digit that would leave it.
      {"32767", 32767},
      {"32768", 3276},
      {"40000", 4000},
      {"-32768", -32768},
      {"-32769", -3276},
      {"99999999", 9999},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseInt(c.text), c.value) << '"' << c.text << '"';
}

TEST(NumberReaders, LongsUseTheThirtyTwoBitRange) {
  EXPECT_EQ(ParseLong("40000"), 40000);
  EXPECT_EQ(ParseLong("2147483647"), 2147483647);
  // The last 8 would leave the range, so reading stops before it, at 214748364.
  EXPECT_EQ(ParseLong("2147483648"), 214748364);
  EXPECT_EQ(ParseLong("-2147483648"), -2147483647 - 1);
  EXPECT_EQ(ParseLong(" 12345 kg"), 12345);
  EXPECT_EQ(ParseLong("kg"), 0);
}

TEST(NumberReaders, RealsReadTheFirstCommaAsDecimalPoint) {
  // Only the first comma turns into a point, so "1,5,7" is read as 1.5 and stops at the second
  // comma. An exponent without digits is ignored ("2e+" is 2). One that is too large loses its
  // last digit (1e999 gives 1e99), whereas 1e-999 becomes 0.
  struct Case {
    const char* text;
    double value;
  } cases[] = {
      {"12,5 kg", 12.5}, {"12.5", 12.5},    {"1,5,7", 1.5},  {"3.", 3},     {",5", 0.5}, {"-2,25", -2.25},
      {"1e3", 1000},     {"1E-2x", 0.01},   {"2e", 2},       {"2e+", 2},    {"x1", 0},   {"", 0},
      {".", 0},          {"  7 Fragen", 7}, {"1e999", 1e99}, {"1e-999", 0},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(ParseReal(c.text), c.value) << '"' << c.text << '"';
}

TEST(NumberPower, WrapsAndTreatsSmallExponentsAsBase) {
  EXPECT_EQ(Power(10, 0), 10);
  EXPECT_EQ(Power(10, 1), 10);
  EXPECT_EQ(Power(10, -3), 10);
  EXPECT_EQ(Power(10, 2), 100);
  EXPECT_EQ(Power(10, 9), 1000000000);
  // The product wraps at 32 bits: 10000000000 - 2 * 4294967296 = 1410065408.
  EXPECT_EQ(Power(10, 10), 1410065408);
  EXPECT_EQ(Power(2, 31), -2147483647 - 1);
  EXPECT_EQ(Power(-3, 3), -27);
}

TEST(NumberFormats, FitNumberBlanksZeroNegativeAndTooLargeValues) {
  // A max of 0 means the width sets the limit: width 3 shows 999 and blanks 1000. A max above 0
  // replaces that limit, so 12345 with max 99999 comes out longer than its width of 3.
  struct Case {
    std::int32_t value;
    int width;
    std::int32_t max;
    const char* text;
  } cases[] = {
      {7, 3, 0, "  7"},   {0, 3, 0, "   "},   {1000, 3, 0, "   "},
      {999, 3, 0, "999"}, {-4, 3, 0, "   "},  {12345, 8, 0, "   12345"},
      {50, 3, 49, "   "}, {49, 3, 49, " 49"}, {12345, 3, 99999, "12345"},
      {5, 0, 0, "5"},     {10, 0, 0, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FormatNumber(c.value, c.width, c.max), c.text) << c.value << " in " << c.width;

  std::string text = " 42 Fragen";
  // Works in place: the leading number 42 is read from the text, and the rest is thrown away.
  FitNumber(text, 4, 0);
  EXPECT_EQ(text, "  42");
}

TEST(NumberFormats, ZeroPadAddsAtMostTenZeros) {
  EXPECT_EQ(ZeroPad(5, 2), "05");
  EXPECT_EQ(ZeroPad(1999, 4), "1999");
  EXPECT_EQ(ZeroPad(123, 2), "  ");
  EXPECT_EQ(ZeroPad(0, 3), "000");
  EXPECT_EQ(ZeroPad(7, 12), "00000000007");
  // The minus counts as a character and the zeros go in front of it, so width 3 needs one zero for
  // "-5".
  EXPECT_EQ(ZeroPad(-5, 3), "0-5");
  EXPECT_EQ(ZeroPad(-2147483647 - 1, 12), "0-2147483648");
  EXPECT_EQ(ZeroPad(-2147483647 - 1, 14), "000-21474836");  // cut to 12
}

TEST(NumberFormats, Round2RoundsHalvesAwayFromZero) {
  EXPECT_NEAR(Round2(2.345), 2.35, 1e-12);
  EXPECT_NEAR(Round2(-2.345), -2.35, 1e-12);
  EXPECT_EQ(Round2(0.004), 0);
  // 0.125 is exact in binary, so this and its negative are true halves; the tolerance is there
  // because 0.13 has no exact binary form.
  EXPECT_NEAR(Round2(0.125), 0.13, 1e-12);
  EXPECT_NEAR(Round2(-0.125), -0.13, 1e-12);
  EXPECT_NEAR(Round2(1.2349), 1.23, 1e-12);
  EXPECT_NEAR(Round2(7), 7, 1e-12);
}
