/*
 * Builds windows with OpenTemplate and AddLine, lets ShowTemplate place and draw them, and
 * compares position, frame, text and attributes with the cells of the screen. The first
 * ShowTemplate fixes Width, Left and Top: centred on 80 columns and 25 rows, with the title as one
 * row of its own. Errors met while parsing are recorded in Status and make AddLine drop later
 * lines, whereas size errors appear only when the window is shown. Colour 1 in Fresh gives the
 * shaded frame, 0 the double-line one.
 */
#include <gtest/gtest.h>

#include "window_fixture.h"

using namespace harness;
using namespace templates;
using fixture::Fresh;
using fixture::SlotAttr;

namespace {

void AddLines(TemplateWindow& w, int count, const std::string& text = "Zeile") {
  for (int i = 0; i < count; ++i) w.AddLine(text);
}

}  // namespace

TEST(TemplateLayout, TitleOnlyIsCentredOnRowTwelveWithShadedFrame) {
  TemplateWindow& w = Fresh();
  w.OpenTemplate(0, 0, "Titel");
  w.ShowTemplate();
  EXPECT_EQ(w.Status, 0);
  // One row gives (25 - 1) / 2 = 12, and five columns give (80 - 5) / 2 = 37.
  EXPECT_EQ(w.Top, 12);
  EXPECT_EQ(w.Left, 37);
  EXPECT_EQ(Text(12, 36, 6), "▄Titel"_cp.str());
  EXPECT_EQ(screen::CellAttr(12, 36), SlotAttr(4));
  EXPECT_EQ(screen::CellAttr(12, 37), SlotAttr(8));
  // The lower shading starts one column left of the text and is as wide as the window, so it
  // covers 36 to 40 and leaves 41 blank.
  EXPECT_EQ(Text(13, 36, 5), "▀▀▀▀▀"_cp.str());
  EXPECT_EQ(Text(13, 41, 1), " ");
}

TEST(TemplateLayout, MonochromeFrameSurroundsPaddedLines) {
  TemplateWindow& w = Fresh(0);
  w.OpenTemplate(0, 0, "Kopf");
  w.AddLine("ab");
  w.AddLine("12345678");
  w.ShowTemplate();
  ASSERT_EQ(w.Width, 8);
  EXPECT_EQ(w.Left, 36);
  EXPECT_EQ(w.Top, 11);
  EXPECT_EQ(Text(11, 35, 10), "╔  Kopf  ╗"_cp.str());
  EXPECT_EQ(Text(12, 35, 10), "║ab      ║"_cp.str());
  EXPECT_EQ(Text(13, 35, 10), "║12345678║"_cp.str());
  EXPECT_EQ(Text(14, 35, 10), "╚════════╝"_cp.str());
  // The layout pads the stored text to the window width, but VisibleLength keeps the length as
  // added.
  EXPECT_EQ(w.Lines[1].Text, "ab      ");
  EXPECT_EQ(w.Lines[1].VisibleLength, 2);
}

TEST(TemplateLayout, HeightLimits) {
  TemplateWindow& w = Fresh();
  w.OpenTemplate(0, 0, "Hoch");
  // With the title this makes 23 rows, so Top is (25 - 23) / 2 = 1 and the shading falls on row
  // 24, the last one.
  AddLines(w, 22);
  w.ShowTemplate();
  EXPECT_EQ(w.Status, 0);
  EXPECT_EQ(w.Top, 1);
  EXPECT_EQ(Text(24, w.Left - 1, 5), "▀▀▀▀▀"_cp.str());

  Fresh();
  const std::string before = Row(1);
  w.OpenTemplate(0, 0, "Zu hoch");
  AddLines(w, 23);
  // AddLine takes up to 25 lines, more than can be shown; the height is checked in ShowTemplate,
  // before anything is drawn.
  EXPECT_EQ(w.LineCount, 23);
  w.ShowTemplate();
  EXPECT_EQ(w.Status, kTooHigh);
  EXPECT_EQ(w.ErrorText, "23");
  EXPECT_EQ(Row(1), before);

  w.OpenTemplate(0, 0, "Voll");
  AddLines(w, 25);
  EXPECT_EQ(w.Status, 0);
  w.AddLine("26");
  EXPECT_EQ(w.Status, kTooManyLines);
  EXPECT_EQ(w.ErrorText, "");
  EXPECT_EQ(w.LineCount, 25);
}

TEST(TemplateLayout, WidthLimits) {
  TemplateWindow& w = Fresh();
  w.OpenTemplate(0, 0, "Breit");
  w.AddLine(std::string(80, 'x'));
  w.ShowTemplate();
  EXPECT_EQ(w.Status, 0);
  EXPECT_EQ(w.Left, 0);
  EXPECT_EQ(Text(w.Top + 1, 0, 80), std::string(80, 'x'));
  // The frame columns outside the screen are not drawn into the neighbouring rows.
  EXPECT_EQ(Text(w.Top - 1, 79, 1), " ");
  // The shading would start at column -1; that cell is left out, so 79 half blocks remain and
  // column 79 stays blank.
  EXPECT_EQ(Text(w.Top + 2, 0, 80), std::string(79, "▀"_cp.str()[0]) + " ");

  Fresh(0);
  w.OpenTemplate(0, 0, "Breit");
  w.AddLine(std::string(80, 'x'));
  w.ShowTemplate();
  EXPECT_EQ(Text(w.Top + 1, 0, 80), std::string(80, 'x'));
  EXPECT_EQ(Text(w.Top + 2, 0, 80), std::string(80, "═"_cp.str()[0]));
  EXPECT_EQ(Text(w.Top + 3, 0, 1), " ");

  w.OpenTemplate(0, 0, "Zu breit");
  w.AddLine(std::string(81, 'x'));
  w.ShowTemplate();
  EXPECT_EQ(w.Status, kTooWide);
  EXPECT_EQ(w.ErrorText, "81");
}

TEST(TemplateLayout, ColourCodesAreNotCountedAndCarryToLaterLines) {
  TemplateWindow& w = Fresh();
  w.OpenTemplate(0, 0, "T");
  w.AddLine("|#11]abc");
  w.AddLine("de|#13]f");
  w.AddLine("g");
  EXPECT_EQ(w.Lines[1].VisibleLength, 3);
  // A colour code is stored as an escape byte and the colour number, two bytes that VisibleLength
  // leaves out. The literal is split because the a would extend the hex escape.
  EXPECT_EQ(w.Lines[1].Text,
            "\x1b\x0b"
            "abc");
  w.ShowTemplate();
  EXPECT_EQ(w.Width, 3);
  const int row = w.Top, col = w.Left;
  EXPECT_EQ(Text(row + 1, col, 3), "abc");
  EXPECT_EQ(screen::CellAttr(row + 1, col), SlotAttr(11));
  EXPECT_EQ(screen::CellAttr(row + 2, col), SlotAttr(11));      // started in the last colour
  EXPECT_EQ(screen::CellAttr(row + 2, col + 2), SlotAttr(13));  // switched within the line
  EXPECT_EQ(screen::CellAttr(row + 3, col), SlotAttr(13));
}

TEST(TemplateLayout, TitleColourCodeAtStartColoursTheCentringBlanks) {
  TemplateWindow& w = Fresh();
  w.OpenTemplate(0, 0, "|#12]Kopf");
  w.AddLine("1234567890");
  w.ShowTemplate();
  // The code stands before any title text, so the three blanks on either side take its colour too.
  for (int c = 0; c < 10; ++c) EXPECT_EQ(screen::CellAttr(w.Top, w.Left + c), SlotAttr(12)) << c;
  EXPECT_EQ(Text(w.Top, w.Left, 10), "   Kopf   ");

  w.OpenTemplate(0, 0, "Ko|#12]pf");
  w.AddLine("1234567890");
  w.ShowTemplate();
  EXPECT_EQ(screen::CellAttr(w.Top, w.Left), SlotAttr(8));
  // Three blanks and Ko fill offsets 0 to 4 in the default title colour; the new colour starts
  // with the p at offset 5.
  EXPECT_EQ(screen::CellAttr(w.Top, w.Left + 4), SlotAttr(8));
  EXPECT_EQ(screen::CellAttr(w.Top, w.Left + 5), SlotAttr(12));
}

TEST(TemplateLayout, SecondShowKeepsTheLayout) {
  TemplateWindow& w = Fresh();
  w.OpenTemplate(0, 0, "T");
  w.AddLine("abcd");
  w.ShowTemplate();
  const int top = w.Top;
  w.AddLine("a much longer line");
  w.ShowTemplate();
  EXPECT_EQ(w.Top, top);
  // The line added later is stored in full, but the width stays at the 4 of the first show.
  EXPECT_EQ(w.Width, 4);
  EXPECT_EQ(w.Lines[2].Text, "a much longer line");
}

TEST(TemplateParse, SequenceErrorsDropTheLineAndStick) {
  struct Case {
    std::string text;
    int code;
    std::string detail;
  };
  // An unclosed sequence is reported with at most 20 characters. In the edit colours the third
  // part takes everything after the second comma, so 1,2,3,4 fails with 3,4.
  const Case cases[] = {
      {"ab|#5", kBadSequence, "|#5"},
      {"|abcdefghijklmnopqrstuvwxyz", kBadSequence, "|abcdefghijklmnopqrs"},
      {"|#65]", kBadColour, "65"},
      {"|#x]", kBadColour, "x"},
      {"|#]", kBadColour, ""},
      {"|*14,15]", kBadEditColour, "15"},
      {"|*14]", kBadEditColour, "14"},
      {"|*14,15,99]", kBadEditColour, "99"},
      {"|*a,15,9]", kBadEditColour, "a"},
      {"|*1,2,3,4]", kBadEditColour, "3,4"},
  };
  for (const Case& c : cases) {
    TemplateWindow& w = Fresh();
    w.OpenTemplate(0, 0, "T");
    w.AddLine("gut");
    w.AddLine(c.text);
    EXPECT_EQ(w.Status, c.code) << c.text;
    EXPECT_EQ(w.ErrorText, c.detail) << c.text;
    EXPECT_EQ(w.LineCount, 1) << c.text;
    w.AddLine("auch gut");
    EXPECT_EQ(w.LineCount, 1) << "a recorded error drops later lines: " << c.text;
    w.ShowTemplate();
    // Showing the window draws the one good line and replaces the recorded error with success.
    EXPECT_EQ(w.Status, 0);
  }
}

TEST(TemplateParse, ValidEditColoursAndColourRange) {
  TemplateWindow& w = Fresh();
  w.OpenTemplate(0, 0, "T");
  w.AddLine("|*0,64,12]|#64]|#0]x");
  EXPECT_EQ(w.Status, 0);
  EXPECT_EQ(w.EditColour1, 0);
  EXPECT_EQ(w.EditColour2, 64);
  EXPECT_EQ(w.EditColour3, 12);
  // The length is given because colour 0 puts a zero byte into the text. The edit colours leave no
  // bytes in the line; they go to the window's own fields.
  EXPECT_EQ(w.Lines[1].Text, std::string("\x1b\x40\x1b\x00x", 5));
  EXPECT_EQ(w.Lines[1].VisibleLength, 1);
}

TEST(TemplateLayout, ATitleThatFailsLeavesNoTitleOfTheWindowBefore) {
  TemplateWindow& w = Fresh();
  w.OpenTemplate(0, 0, "Alter Titel");
  w.ShowTemplate();
  screen::ClearScreen();
  w.OpenTemplate(0, 0, "Neu|#99]");
  EXPECT_EQ(w.Status, kBadColour);
  w.ShowTemplate();
  // Neither title nor line was accepted, so the layout has nothing to measure and the width is 0.
  EXPECT_EQ(w.Width, 0);
  for (int r = 0; r < 25; ++r) EXPECT_EQ(Row(r).find("Alter"), std::string::npos) << r;
}

TEST(TemplateLayout, LinesAddedAfterTheLayoutBelowTheScreenDoNotScrollIt) {
  TemplateWindow& w = Fresh();
  w.OpenTemplate(0, 0, "Titel");
  w.ShowTemplate();
  ASSERT_EQ(w.Top, 12);
  AddLines(w, 20);
  w.ShowTemplate();
  EXPECT_EQ(Text(12, w.Left, 5), "Titel");
  // Only 12 rows lie below the title on row 12, so 8 of the 20 lines have no room. Had writing
  // them scrolled the screen, the title would have moved up.
  for (int r = 13; r < 25; ++r) EXPECT_EQ(Text(r, w.Left, 5), "Zeile") << r;
}
