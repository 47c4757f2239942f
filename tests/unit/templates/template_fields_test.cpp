#include <gtest/gtest.h>

#include "window_fixture.h"

using namespace harness;
using namespace templates;
using fixture::Fresh;
using fixture::SlotAttr;

TEST(TemplateFields, ReferenceErrors) {
  struct Case {
    std::string text;
    int code;
    std::string detail;
  };
  // The detail is the part that failed, without the closing bracket. An unknown name is cut to 30
  // characters, so 40 letters n come back as 30. Names are case-sensitive, and index 11 is one
  // past the ten elements of edit_l.
  const Case cases[] = {
      {"|nix]", kUnknownVariable, "nix"},
      {"|]", kUnknownVariable, ""},
      {"|EDIT_L[1]", kUnknownVariable, "EDIT_L"},
      {"|" + std::string(40, 'n') + "]", kUnknownVariable, std::string(30, 'n')},
      {"|edit_l[-1]", kBadIndex, "-1"},
      {"|edit_l[x]", kBadIndex, "x"},
      {"|edit_l[]", kBadIndex, ""},
      {"|edit_l[11]", kIndexOutOfRange, "edit_l:11"},
      {"|@x,edit_l[1]", kBadWidth, "x,edit_l[1"},
      {"|@3,nix]", kUnknownVariable, "nix"},
  };
  for (const Case& c : cases) {
    TemplateWindow& w = Fresh();
    w.OpenTemplate(0, 0, "T");
    w.AddLine(c.text);
    EXPECT_EQ(w.Status, c.code) << c.text;
    EXPECT_EQ(w.ErrorText, c.detail) << c.text;
    EXPECT_EQ(w.LineCount, 0) << c.text;
    EXPECT_EQ(w.FieldCount, 0) << c.text;
  }
}

TEST(TemplateFields, CheckBoxLinePlaceholderAndField) {
  TemplateWindow& w = Fresh();
  w.OpenTemplate(0, 0, "Felder");
  w.AddLine("");
  w.AddLine("  <|edit_l[3]> Frage  ");
  ASSERT_EQ(w.Status, 0);
  ASSERT_EQ(w.FieldCount, 1);
  const TemplateField& f = w.Fields[1];
  EXPECT_EQ(f.Editable, 1);
  EXPECT_EQ(f.VarNo, vars::FindVariable("edit_l"));
  EXPECT_EQ(f.Index, 3);
  // Three visible characters stand before the placeholder, so the field is in column 4. On the
  // screen that is Left + 3.
  EXPECT_EQ(f.Column, 4);
  EXPECT_EQ(f.Row, 2);
  EXPECT_EQ(w.Lines[2].Text, "  < > Frage  ");
  vars::V_SET("edit_l", 3, "X");
  w.ShowTemplate();
  EXPECT_EQ(Text(w.Top + 2, w.Left, 13), "  <X> Frage  ");
  EXPECT_EQ(screen::CellAttr(w.Top + 2, w.Left + 3), SlotAttr(9));
}

TEST(TemplateFields, ElementZeroAndOneShowTheFirstElement) {
  TemplateWindow& w = Fresh();
  vars::V_SET("edit_l", 1, "X");
  w.OpenTemplate(0, 0, "T");
  // The sequence's own "]" closes the index: a second one is visible text.
  w.AddLine("|edit_l[0]|edit_l[1]|edit_l[2]|edit_l]|edit_l[10]|edit_l[1]]");
  ASSERT_EQ(w.Status, 0);
  w.ShowTemplate();
  // Field by field: [0], [1] and the bare name give X, [2] and [10] are blank, the last [1] gives
  // X, and the spare bracket follows.
  EXPECT_EQ(Text(w.Top + 1, w.Left, 7), "XX X X]");
}

TEST(TemplateFields, DisplayOnlyWidthPadsOrCutsAndEditorColoursAreCopied) {
  TemplateWindow& w = Fresh(1, "name|S5");
  vars::V_SET("name", 1, "Hallo");
  w.OpenTemplate(0, 0, "T");
  w.AddLine("[|@3,name]][|@8,name]][|*12,13,11]|name]]");
  ASSERT_EQ(w.Status, 0);
  ASSERT_EQ(w.FieldCount, 3);
  EXPECT_EQ(w.Fields[1].Editable, 0);
  EXPECT_EQ(w.Fields[1].Width, 3);
  EXPECT_EQ(w.Fields[2].Column, 7);
  EXPECT_EQ(w.Fields[3].Column, 17);
  // Columns count the display widths: bracket 1, field 2 to 4, brackets 5 and 6, field 7 to 14,
  // brackets 15 and 16, field 17 to 21, bracket 22.
  EXPECT_EQ(w.Lines[1].VisibleLength, 22);
  EXPECT_EQ(w.Fields[3].Colour1, 12);
  EXPECT_EQ(w.Fields[3].Colour2, 13);
  EXPECT_EQ(w.Fields[3].Colour3, 11);
  EXPECT_EQ(w.Fields[1].Colour3, 9);
  w.ShowTemplate();
  EXPECT_EQ(Text(w.Top + 1, w.Left, 22), "[Hal][Hallo   ][Hallo]");
  EXPECT_EQ(screen::CellAttr(w.Top + 1, w.Left + 17), SlotAttr(11));
}

TEST(TemplateFields, WideDisplayFieldsStillFailTheLayout) {
  TemplateWindow& w = Fresh(1, "name|S5");
  w.OpenTemplate(0, 0, "T");
  w.AddLine("|@32767,name]|@32767,name]");  // 65534 visible characters
  ASSERT_EQ(w.Status, 0);
  // The stored text stops at 120 characters, yet the visible length still counts past it, so
  // ShowTemplate refuses the window.
  EXPECT_EQ(w.Lines[1].Text.size(), 120u);
  w.ShowTemplate();
  EXPECT_EQ(w.Status, kTooWide);
  EXPECT_EQ(w.ErrorText, "32767");
}

TEST(TemplateFields, TitleFieldsShiftByTheCentringOffset) {
  TemplateWindow& w = Fresh();
  vars::V_SET("edit_l", 2, "X");
  w.OpenTemplate(0, 0, "<|edit_l[2]>");
  w.AddLine("  <|edit_l[1]> Frage  ");
  w.ShowTemplate();
  ASSERT_EQ(w.Status, 0);
  // The line is 13 wide and the title 3, so (13 - 3) / 2 = 5 blanks go before the title and move
  // its field from column 2 to 7.
  EXPECT_EQ(w.Fields[1].Column, 2 + 5);
  EXPECT_EQ(w.Fields[2].Column, 4);
  EXPECT_EQ(Text(w.Top, w.Left, 13), "     <X>     ");
}

TEST(TemplateFields, FieldLimitAndFieldsOfADroppedLine) {
  TemplateWindow& w = Fresh();
  w.OpenTemplate(0, 0, "T");
  std::string ten;
  for (int i = 1; i <= 10; ++i) ten += "|edit_l[" + std::to_string(i) + "]";
  for (int line = 0; line < 10; ++line) w.AddLine(ten);
  ASSERT_EQ(w.Status, 0);
  EXPECT_EQ(w.FieldCount, 100);
  w.AddLine("|edit_l]");
  EXPECT_EQ(w.Status, kTooManyFields);
  EXPECT_EQ(w.ErrorText, "");
  EXPECT_EQ(w.LineCount, 10);

  w.OpenTemplate(0, 0, "T");
  w.AddLine("<|edit_l[1]> |#99]");
  EXPECT_EQ(w.Status, kBadColour);
  EXPECT_EQ(w.LineCount, 0);
  // The field was entered before the bad colour was met, and it stays counted although its line is
  // dropped.
  EXPECT_EQ(w.FieldCount, 1);
  EXPECT_EQ(w.Fields[1].Row, 1);
}
