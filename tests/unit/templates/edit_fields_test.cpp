#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "window_fixture.h"

using namespace harness;
using namespace templates;
using fixture::Boxes;
using fixture::Fresh;

namespace {

const std::string kUp = Ext(key::kUp), kDown = Ext(key::kDown), kLeft = Ext(key::kLeft), kRight = Ext(key::kRight);
const std::string kShiftTab = Ext(key::kShiftTab), kPgUp = Ext(key::kPgUp), kPgDn = Ext(key::kPgDn), kF1 = Ext(key::kF1);

// The application's check-box window: one box per line.
TemplateWindow& CheckBoxWindow(int boxes) {
  TemplateWindow& w = Fresh();
  w.OpenTemplate(0, 0, "Abfrage:");
  w.AddLine("");
  for (int i = 1; i <= boxes; ++i)
    w.AddLine("  <|edit_l[" + std::to_string(i) + "]> Frage " + std::to_string(i) + "  ");
  w.AddLine("");
  return w;
}

// A line whose field references start at the given 1-based columns (each placeholder is one
// character wide).
std::string FieldsAt(const std::vector<std::pair<int, std::string>>& fields) {
  std::string line;
  int visible = 0;
  for (const auto& [column, reference] : fields) {
    line += std::string(static_cast<std::size_t>(column - 1 - visible), ' ') + "|" + reference + "]";
    visible = column;
  }
  return line;
}

}  // namespace

TEST(EditFields, CheckBoxesToggleAndMove) {
  struct Case {
    int start;
    std::string keys;
    std::string boxes;
    int status;
    int current;
  };
  const Case cases[] = {
      {1, "x\tx" + kDown + kUp + " \r" + kRight + kLeft + "x\x1b", "X X  ", 27, 3},
      {1, kUp + "x\x1b", "X    ", 27, 1},
      {1, kShiftTab + kLeft + "x\x1b", "X    ", 27, 1},
      {5, kDown + "x\r", "    X", 13, 5},
      {5, "\t" + kRight + "x\x1b", "    X", 27, 5},
      {2, kF1 + "x\x1b", " X   ", 27, 2},
      {1, kPgDn + "x" + kPgUp + "x\x1b", "X   X", 27, 1},
      {0, "x\x1b", "X    ", 27, 1},
      {1, "\r\r\r\r\r", "     ", 13, 5},
  };
  for (const Case& c : cases) {
    TemplateWindow& w = CheckBoxWindow(5);
    Keys(c.keys);
    w.EditFields(c.start);
    EXPECT_EQ(w.Status, c.status) << c.keys;
    EXPECT_EQ(Boxes().substr(0, 5), c.boxes) << c.keys;
    EXPECT_EQ(w.CurrentField, c.current) << c.keys;
    if (c.status == 27) {
      EXPECT_EQ(w.NextField, 0) << c.keys;
    }
  }
}

TEST(EditFields, SpaceClearsPresetBoxesAndTheScreenShowsTheResult) {
  TemplateWindow& w = CheckBoxWindow(3);
  for (int i = 1; i <= 10; ++i) vars::V_SET("edit_l", i, "X");
  Keys(kDown + " " + kDown + "\x1b");
  w.EditFields(1);
  EXPECT_EQ(Boxes(), "X XXXXXXXX");
  EXPECT_EQ(Text(w.Top + 2, w.Left, 15), "  <X> Frage 1  ");
  EXPECT_EQ(Text(w.Top + 3, w.Left, 15), "  < > Frage 2  ");
  EXPECT_EQ(Text(w.Top + 4, w.Left, 15), "  <X> Frage 3  ");
  EXPECT_EQ(screen::Konsol().editFieldSlot, 14);
}

TEST(EditFields, OneEditableFieldIsEditedAgainByEveryMove) {
  TemplateWindow& w = CheckBoxWindow(1);
  Keys("\t" + kShiftTab + kUp + kDown + kF1 + kPgUp + kPgDn + "x\r");
  w.EditFields(1);
  EXPECT_EQ(w.Status, 13);
  EXPECT_EQ(Boxes(), "X         ");
}

TEST(EditFields, PgUpAndPgDnEndEditingWhenAsked) {
  TemplateWindow& w = CheckBoxWindow(3);
  w.PgDnEnds = true;
  Keys("x" + kPgDn);
  w.EditFields(2);
  EXPECT_EQ(w.Status, 81);
  EXPECT_EQ(Boxes().substr(0, 3), " X ");

  CheckBoxWindow(3).PgUpEnds = true;
  Keys(kPgUp);
  w.EditFields(3);
  EXPECT_EQ(w.Status, 73);
}

TEST(EditFields, UpAndDownGoToTheNearestEditableFieldAtOrRightOfTheColumn) {
  TemplateWindow& w = Fresh();
  w.OpenTemplate(0, 0, "Raster");
  w.AddLine(FieldsAt({{5, "edit_l[1"}, {30, "edit_l[2"}}));
  w.AddLine(FieldsAt({{5, "edit_l[3"}, {30, "edit_l[4"}}));
  w.AddLine(FieldsAt({{30, "@0,edit_l[5"}}));  // display-only: the row is skipped
  w.AddLine(FieldsAt({{10, "edit_l[6"}, {20, "edit_l[7"}}));
  w.AddLine(FieldsAt({{5, "edit_l[8"}, {30, "@0,edit_l[9"}, {40, "edit_l[10"}}));
  ASSERT_EQ(w.Status, 0);
  // Down from column 30: field 4, the rightmost field 7, then 10 past a display-only one; Down
  // on the last row stays; Up from 10 to the rightmost 7, to 4 (column 30 >= 20), to 2.
  Keys(kDown + "x" + kDown + "x" + kDown + "x" + kDown + kUp + kUp + kUp + "\x1b");
  w.EditFields(2);
  EXPECT_EQ(w.Status, 27);
  EXPECT_EQ(Boxes(), "   X  X  X");
  EXPECT_EQ(w.CurrentField, 2);

  // Up from column 5 of row 2, then TAB along row 1 and Shift-TAB back.
  Keys(kUp + "x" + "\t" + kShiftTab + "\x1b");
  w.EditFields(3);
  EXPECT_EQ(Boxes()[0], 'X');
  EXPECT_EQ(w.CurrentField, 1);

  // TAB passes over the display-only field of the last row.
  Keys("\t \x1b");
  w.EditFields(8);
  EXPECT_EQ(Boxes(), "X  X  X   ");
  EXPECT_EQ(w.CurrentField, 10);
}

TEST(EditFields, Errors) {
  TemplateWindow& w = Fresh();
  w.OpenTemplate(0, 0, "Nur Anzeige");
  w.AddLine("|@0,edit_l[1] |@0,edit_l[2]");
  w.EditFields(0);
  EXPECT_EQ(w.Status, kNoEditableField);
  EXPECT_EQ(Text(w.Top, w.Left, 11), "Nur Anzeige");

  screen::SetEditColours(1, 2, 3);
  w.EditFields(1);
  EXPECT_EQ(w.Status, kNotEditable);
  EXPECT_EQ(w.ErrorText, "1");
  EXPECT_EQ(screen::Konsol().editFieldSlot, 14);  // reset after the loop all the same

  TemplateWindow& three = CheckBoxWindow(3);
  three.EditFields(5);
  EXPECT_EQ(three.Status, kBadFieldNumber);
  EXPECT_EQ(three.ErrorText, "5");
  EXPECT_EQ(Text(three.Top + 2, three.Left, 15), "  < > Frage 1  ");

  TemplateWindow& wide = Fresh();
  const std::string before = Row(12);
  wide.OpenTemplate(0, 0, "Breit");
  wide.AddLine("|edit_l]" + std::string(80, '-'));
  wide.EditFields(1);
  EXPECT_EQ(wide.Status, kTooWide);
  EXPECT_EQ(Row(12), before);
}

namespace {
// A window whose own edit step redraws all fields and jumps back to field 1 after TAB.
class JumpingWindow : public TemplateWindow {
 public:
  int draws = 0, endEdits = 0;
  void EditField() override {
    TemplateWindow::EditField();
    RedrawMode = 2;
    if (Status == 9) NextField = 1;
  }
  void DrawField(int field) override {
    ++draws;
    TemplateWindow::DrawField(field);
  }
  void EndEdit() override { ++endEdits; }
};
}  // namespace

TEST(EditFields, OverridingEditFieldPresetsTheNextFieldAndRedraws) {
  Fresh();
  JumpingWindow w;
  w.Init(25, 100);
  w.OpenTemplate(0, 0, "T");
  w.AddLine("|edit_l[1] |edit_l[2] |edit_l[3]");
  Keys("\t" + kRight + "x\x1b");
  w.EditFields(2);
  EXPECT_EQ(Boxes().substr(0, 3), "X  ");
  EXPECT_EQ(w.draws, 3 + 3 * 3);  // the first drawing, then all fields after each of 3 edits
  EXPECT_EQ(w.endEdits, 1);
}
