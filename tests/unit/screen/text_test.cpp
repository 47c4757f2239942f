/*
 * Checks the text helpers at their edges: counts outside the text, positions before or after it,
 * and results over 255 characters. Positions count from 1, and 0 stands for "not found". Overlay
 * and the trim procedures change their argument in place, while the others return a new text.
 * Accented letters go through _cp because upper-casing works on code page bytes.
 */
#include "screen/text.h"

#include <gtest/gtest.h>

#include "platform/cp437.h"

using namespace screen;
using namespace platform::literals;

TEST(TextParts, CountsOutsideTheTextGiveEmptyOrWholeTexts) {
  EXPECT_EQ(Spaces(0), "");
  EXPECT_EQ(Spaces(-1), "");
  // A count above 255 gives an empty text, not one cut to 255.
  EXPECT_EQ(Spaces(256), "");
  EXPECT_EQ(Spaces(255), std::string(255, ' '));
  EXPECT_EQ(RepeatChar(3, '*'), "***");
  EXPECT_EQ(RepeatChar(256, '*'), "");

  EXPECT_EQ(LeftPart("Hallo", 0), "");
  EXPECT_EQ(LeftPart("Hallo", -3), "");
  EXPECT_EQ(LeftPart("Hallo", 2), "Ha");
  EXPECT_EQ(LeftPart("Hallo", 9), "Hallo");
  EXPECT_EQ(RightPart("Hallo", 2), "lo");
  EXPECT_EQ(RightPart("Hallo", 9), "Hallo");
  EXPECT_EQ(RightPart("Hallo", 0), "");
}

TEST(TextParts, MidPartStopsAtTheEnd) {
  // The start is a position counted from 1: 2 for 3 characters takes positions 2 to 4.
  EXPECT_EQ(MidPart("abcdef", 2, 3), "bcd");
  EXPECT_EQ(MidPart("abcdef", 5, 9), "ef");
  EXPECT_EQ(MidPart("abcdef", 6, 1), "f");
  EXPECT_EQ(MidPart("abcdef", 7, 1), "");
  EXPECT_EQ(MidPart("abcdef", 2, 0), "");
}

TEST(TextParts, ResultsAreCutToAShortText) {
  const std::string long_text(300, 'a');
  EXPECT_EQ(LeftPart(long_text, 300).size(), 255u);
  EXPECT_EQ(UpperText(long_text), std::string(255, 'A'));
}

TEST(TextOverlay, WritesOverTheTargetWithoutChangingItsLength) {
  struct Case {
    const char* target;
    std::int16_t position;
    const char* source;
    const char* result;
  } cases[] = {
      {"abcde", 4, "XYZ", "abcXY"}, {"abcde", 1, "XY", "XYcde"},
      {"abcde", 6, "XY", "abcde"},  {"", 1, "XY", ""},
      {"abcde", 0, "XYZ", "YZcde"},  // nothing lands before the first character
  };
  for (const auto& c : cases) {
    std::string target = c.target;
    Overlay(target, c.position, c.source);
    EXPECT_EQ(target, c.result) << c.target << " @" << c.position;
  }
}

TEST(TextSearch, PosFromFindsTheFirstOccurrenceAtOrAfterStart) {
  // The dots are at 2 and 4. The result counts from the start of the whole text, not from the
  // start position, so searching from 3 gives 4; a start of 0 acts like 1.
  EXPECT_EQ(PosFrom(3, "a.b.c", "."), 4);
  EXPECT_EQ(PosFrom(0, "a.b.c", "."), 2);
  EXPECT_EQ(PosFrom(2, "a.b.c", "."), 2);
  EXPECT_EQ(PosFrom(5, "a.b.c", "."), 0);
  EXPECT_EQ(PosFrom(9, "a.b.c", "."), 0);
  EXPECT_EQ(PosFrom(1, "abcabc", "ca"), 3);
  EXPECT_EQ(PosFrom(1, "abc", "abcd"), 0);
}

TEST(TextTrim, RemovesOnlyBlanksAtTheEnds) {
  std::string text = "  a b  ";
  TrimBoth(text);
  EXPECT_EQ(text, "a b");
  text = "   ";
  TrimRight(text);
  EXPECT_EQ(text, "");
  text = "  a  ";
  TrimRight(text);
  EXPECT_EQ(text, "  a");
  text = "   ";
  TrimBoth(text);
  EXPECT_EQ(text, "");
  // A tab is not a blank here, so trimming stops at it.
  EXPECT_EQ(Trimmed(" \tx "), "\tx");
}

TEST(TextUpper, FollowsTheCodePageTable) {
  EXPECT_EQ(UpperText("abz AZ 09{}"), "ABZ AZ 09{}");
  EXPECT_EQ(UpperText("äöüéåçæñ"_cp), "ÄÖÜÉÅÇÆÑ"_cp.str());
  // Letters without an accented capital in the code page fall back to the plain one, such as â to
  // A.
  EXPECT_EQ(UpperText("âàêëèïîìôòûùÿáíóú"_cp), "AAEEEIIIOOUUYAIOU");
  // ß, capitals and other symbols stay as they are.
  EXPECT_EQ(UpperText("ßÄÖÜ¢£¥░µ"_cp), "ßÄÖÜ¢£¥░µ"_cp.str());
  // Goes through every byte value so that no symbol is changed by accident. The codes left out
  // between 0x81 and 0x98 are the capitals Ä, Å, É and Æ, which must stay. The counter is an int
  // because a byte could never reach 256.
  for (int c = 0; c < 256; ++c) {
    const char ch = static_cast<char>(c);
    const bool changes = (c >= 'a' && c <= 'z') ||
                         (c >= 0x81 && c <= 0x98 && c != 0x8E && c != 0x8F && c != 0x90 && c != 0x92) ||
                         (c >= 0xA0 && c <= 0xA4);
    EXPECT_EQ(UpperText(std::string(1, ch)) != std::string(1, ch), changes) << c;
  }
}

TEST(TextBool, OnlyTheFirstCharacterCounts) {
  for (const char* yes : {"ja", "J", "X", "x", "Y", "yes"}) EXPECT_TRUE(TextToBool(yes)) << yes;
  // " X" is false since its first character is the blank, which is also what BoolToText gives for
  // false.
  for (const char* no : {"", " X", "n", "N", "0", "1"}) EXPECT_FALSE(TextToBool(no)) << no;
  EXPECT_EQ(BoolToText(true), "X");
  EXPECT_EQ(BoolToText(false), " ");
}
