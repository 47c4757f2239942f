#include "app/mask/mask_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/set/learning_set.h"
#include "app/app_fixture.h"
#include "support/harness.h"
#include "templates/template_window.h"

using namespace app;
using namespace apptest;
using harness::Ext;
using harness::Keys;
using harness::Text;

namespace {

const std::string kF1 = Ext(key::kF1);
const std::string kF2 = Ext(key::F(2));
const std::string kF3 = Ext(key::F(3));
const std::string kF4 = Ext(key::F(4));
const std::string kF9 = Ext(key::F(9));
const std::string kLeft = Ext(key::kLeft);
const std::string kRight = Ext(key::kRight);
const std::string kUp = Ext(key::kUp);
const std::string kDown = Ext(key::kDown);
const std::string kEsc = "\x1B";

struct Box {
  int width, left, top;
};

Box BoxOf(int f) {
  const MaskField& field = TheLearningSet().Field(f);
  return {field.BoxWidth, field.BoxLeft, field.BoxTop};
}

bool operator==(const Box& a, const Box& b) {
  return a.width == b.width && a.left == b.left && a.top == b.top;
}
std::ostream& operator<<(std::ostream& out, const Box& b) {
  return out << "{width " << b.width << ", left " << b.left << ", top " << b.top << "}";
}

std::vector<int> RowOf(int row) {
  std::vector<int> fields;
  for (int k = 1; k <= 6; ++k) fields.push_back(TheLearningSet().Row(row, k));
  return fields;
}

class MaskEditor : public ::testing::Test {
 protected:
  void SetUp() override {
    harness::Boot();
    templates::ResetTemplates();
    ResetLearningSet();
  }
  void TearDown() override { EXPECT_EQ(harness::Terminal().KeysLeft(), 0u); }

  // Runs the editor on the keys, ESC appended, and returns the beeps.
  static int Edit(const std::string& keys) {
    const int before = harness::Terminal().Bells();
    Keys(keys + kEsc);
    EditMask();
    return harness::Terminal().Bells() - before;
  }
};

// Six fields of width 10, three in each row, slices packed.
void SixFieldMask() {
  ResetLearningSet();
  LearningSet& set = TheLearningSet();
  for (int f = 1; f <= 6; ++f) {
    const int row = f <= 3 ? 1 : 2;
    const int k = row == 1 ? f : f - 3;
    DefineField(f, 2 + 12 * (k - 1), row == 1 ? 11 : 18, 1 + 8 * (f - 1), 8);
    set.Row(row, k) = static_cast<std::int16_t>(f);
  }
  set.FieldCountWord = 7;
}

// Six fields of width 10 in the upper row.
void SixInUpperRow() {
  ResetLearningSet();
  for (int f = 1; f <= 6; ++f) {
    DefineField(f, 2 + 12 * (f - 1), 11, 1 + 8 * (f - 1), 8);
    TheLearningSet().Row(1, f) = static_cast<std::int16_t>(f);
  }
  TheLearningSet().FieldCountWord = 7;
}

}  // namespace

TEST_F(MaskEditor, ScreenOfTheFullEditorOnTheDefaultMask) {
  EXPECT_EQ(Edit(""), 0);
  EXPECT_EQ(Text(2, 6, 34), "\xDC" + std::string(16, ' ') + "Maske bearbeiten:");
  EXPECT_EQ(Text(3, 8, 39), "F1 - Einf\x81gen oben     Pfeile Ausw\x84hlen");
  EXPECT_EQ(Text(4, 8, 35),
            "F2 - Einf\x81gen unten    + vergr\x94\xE1"
            "ern");
  EXPECT_EQ(Text(5, 8, 36), "F3 - akt. l\x94schen      - verkleinern");
  EXPECT_EQ(Text(6, 8, 43), "F4 - akt. beschriften  F9 adjust <ESC> Ende");
  EXPECT_TRUE(ScreenHas("Info"));
  EXPECT_EQ(Text(4, 67, 7), "Breite:");
  EXPECT_EQ(Text(5, 68, 3), " 18");
  // The selected default field: its box at column 2, row 11, 20 wide, titled NONAME.
  EXPECT_EQ(Text(11, 2, 1), "\xDC");
  EXPECT_NE(Text(11, 3, 20).find("NONAME"), std::string::npos);
  EXPECT_EQ(Text(15, 2, 21), std::string(20, '\xDF') + " ");
  // Leaving assigns the slice.
  EXPECT_EQ(TheLearningSet().Field(1).SliceStart, 1);
  EXPECT_EQ(TheLearningSet().Field(1).SliceLength, 18);
}

TEST_F(MaskEditor, InsertTakesTheRestOfTheRowAndRefusesWhenTooLittleIsLeft) {
  // F2 on the empty lower row: width 76 at column 2; a second F2 has 76 - 78 columns left.
  EXPECT_EQ(Edit(kF2 + kF2), 1);
  EXPECT_EQ(BoxOf(2), (Box{76, 2, 18}));
  EXPECT_EQ(RowOf(2), (std::vector<int>{2, 0, 0, 0, 0, 0}));
  EXPECT_EQ(TheLearningSet().FieldCountWord, 3);
  // F1 next to the default field (row total 22): width 54 at column 24; the row is then full.
  EXPECT_EQ(Edit(kF1 + kF1), 1);
  EXPECT_EQ(BoxOf(3), (Box{54, 24, 11}));
  EXPECT_EQ(RowOf(1), (std::vector<int>{1, 3, 0, 0, 0, 0}));
  EXPECT_EQ(TheLearningSet().Field(3).InUse, 1);
  EXPECT_EQ(TheLearningSet().Field(3).InUse2, 1);
  EXPECT_EQ(TheLearningSet().Field(3).BoxHeight, 3);
  EXPECT_EQ(TheLearningSet().FieldCountWord, 4);
  // Slices in field-number order, whatever the rows: 18, 74, 52 characters.
  EXPECT_EQ(TheLearningSet().Field(2).SliceStart, 19);
  EXPECT_EQ(TheLearningSet().Field(3).SliceStart, 93);
  EXPECT_EQ(TheLearningSet().Field(3).SliceLength, 52);
}

TEST_F(MaskEditor, NoSeventhField) {
  SixFieldMask();
  EXPECT_EQ(Edit(kF1 + kF2), 2);
  EXPECT_EQ(TheLearningSet().FieldCountWord, 7);
  EXPECT_EQ(TheLearningSet().Field(7).InUse, 0);
}

TEST_F(MaskEditor, WidthStaysWithinFourAndTheSeventyEightColumnsOfTheRow) {
  // Width 75 makes a row total of 77: "+" widens to 78, the next "+" beeps.
  TheLearningSet().Field(1).BoxWidth = 75;
  EXPECT_EQ(Edit("++"), 1);
  EXPECT_EQ(BoxOf(1).width, 76);
  EXPECT_EQ(Text(5, 68, 3), " 74");
  // Narrowing stops at width 4, text length 2.
  EXPECT_EQ(Edit(std::string(73, '-')), 1);
  EXPECT_EQ(BoxOf(1).width, 4);
  EXPECT_EQ(Text(5, 68, 3), "  2");
  EXPECT_EQ(TheLearningSet().Field(1).SliceLength, 2);
}

TEST_F(MaskEditor, WideningLaysTheRowOutFromColumnTwo) {
  EXPECT_EQ(Edit(kF1 + "-" + kF9), 0);  // field 2 of width 53 next to field 1, then centred
  EXPECT_EQ(BoxOf(1).left, 3);          // (76 - 77) div 2 + 3
  EXPECT_EQ(BoxOf(2).left, 25);
  EXPECT_EQ(Edit(kRight + "+"), 0);
  EXPECT_EQ(BoxOf(1).left, 2);
  EXPECT_EQ(BoxOf(2), (Box{54, 24, 11}));
}

TEST_F(MaskEditor, DeletingAFieldMovesTheLastFieldIntoItsNumber) {
  // Fields 1 (upper, 20), 2 (upper, 54) and 3 (lower, 76), labelled; then field 2 deleted.
  EXPECT_EQ(Edit(kF1 + kF4 + "Zwei\r" + kF2 + kF4 + "Drei\r" + kUp + kRight + kF3), 0);
  const LearningSet& set = TheLearningSet();
  EXPECT_EQ(set.FieldCountWord, 3);
  EXPECT_EQ(set.Field(2).Label, "Drei");
  EXPECT_EQ(BoxOf(2), (Box{76, 2, 18}));
  EXPECT_EQ(set.Field(3).InUse, 0);
  EXPECT_EQ(set.Field(3).Label, "");
  EXPECT_EQ(RowOf(1), (std::vector<int>{1, 0, 0, 0, 0, 0}));
  EXPECT_EQ(RowOf(2), (std::vector<int>{2, 0, 0, 0, 0, 0}));
  EXPECT_EQ(set.SelectedField, 1);
  EXPECT_EQ(set.Field(1).SliceStart, 1);
  EXPECT_EQ(set.Field(1).SliceLength, 18);
  EXPECT_EQ(set.Field(2).SliceStart, 19);
  EXPECT_EQ(set.Field(2).SliceLength, 74);
  // A new field reuses the free number 3 with an empty label.
  EXPECT_EQ(Edit(kF1), 0);
  EXPECT_EQ(set.Field(3).Label, "");
  EXPECT_EQ(RowOf(1), (std::vector<int>{1, 3, 0, 0, 0, 0}));
}

TEST_F(MaskEditor, DeletingInTheMiddleOfARowClosesTheGap) {
  SixFieldMask();
  EXPECT_EQ(Edit(kDown + kRight + kF3), 0);  // field 5, the middle one of the lower row
  const LearningSet& set = TheLearningSet();
  EXPECT_EQ(RowOf(2), (std::vector<int>{4, 5, 0, 0, 0, 0}));  // former field 6 is now 5
  EXPECT_EQ(BoxOf(5), (Box{10, 14, 18}));
  EXPECT_EQ(set.Field(5).Label, "F6");
  EXPECT_EQ(set.Field(6).InUse, 0);
  EXPECT_EQ(set.SelectedField, 1);
}

TEST_F(MaskEditor, RefusedKeysBeepAndChangeNothing) {
  struct Case {
    const char* what;
    std::string keys;
    void (*mask)() = ResetLearningSet;
  };
  const Case cases[] = {
      {"left at position 1", kLeft},
      {"right at the end of the row", kRight},
      {"up in the upper row", kUp},
      {"down to an empty lower row", kDown},
      {"deleting the only field", kF3},
      {"deleting the last field of the upper row", kF2 + kUp + kF3},
      {"right at position 6", kRight + kRight + kRight + kRight + kRight + kRight, SixInUpperRow},
  };
  for (const Case& c : cases) {
    c.mask();
    Keys(c.keys + kEsc);
    const int before = harness::Terminal().Bells();
    EditMask();
    EXPECT_EQ(harness::Terminal().Bells() - before, 1) << c.what;
    EXPECT_EQ(TheLearningSet().Row(1, 1), 1) << c.what;
  }
}

TEST_F(MaskEditor, CentringPlacesBothRowsAndLeavesAnEmptyRow) {
  TheLearningSet().Field(1).BoxWidth = 38;  // row total 40
  EXPECT_EQ(Edit(kF9), 0);
  EXPECT_EQ(BoxOf(1).left, 21);
  EXPECT_EQ(Text(11, 21, 1), "\xDC");
  SixFieldMask();
  EXPECT_EQ(Edit(kF9), 0);  // totals 36: (76 - 36) div 2 + 3
  EXPECT_EQ(BoxOf(1).left, 23);
  EXPECT_EQ(BoxOf(3).left, 47);
  EXPECT_EQ(BoxOf(6).left, 47);
}

TEST_F(MaskEditor, CentringAFullRowKeepsItsRightFrameOnTheScreen) {
  harness::Boot(screen::ModeColour, 0);
  templates::ResetTemplates();
  for (const Box& b : {Box{76, 2, 11}, Box{75, 3, 11}}) {  // row totals 78 and 77
    ResetLearningSet();
    TheLearningSet().Field(1).BoxWidth = static_cast<std::int16_t>(b.width);
    EXPECT_EQ(Edit(kF9), 0);
    EXPECT_EQ(BoxOf(1), b);
    EXPECT_EQ(Text(11, 79, 1), "\xBB") << b;
  }
}

TEST_F(MaskEditor, LabelIsEditedInTheBoxAndKeptAfterEscape) {
  Keys(kF4 + "Wort" + kEsc + kEsc);
  EditMask();
  EXPECT_EQ(TheLearningSet().Field(1).Label, "WortNONAME");
  EXPECT_NE(Text(11, 3, 20).find("WortNONAME"), std::string::npos);
  // The markers stand around the edited text while the editor runs.
  Keys(kF4 + Ext(key::kEnd));
  EXPECT_THROW(EditMask(), platform::ScriptExhausted);
  EXPECT_EQ(Text(13, 3, 20), ">WortNONAME        <");
}

TEST_F(MaskEditor, RestrictedModeChangesOnlyLabels) {
  TwoRowMask();  // three fields of width 7 with their own slices
  LearningSet& set = TheLearningSet();
  set.Field(2).SliceStart = 40;  // not packed: the questions stand where they were entered
  set.QuestionCounter = 2;
  EXPECT_EQ(Edit(" +-" + kF1 + kF2 + kF3 + kF9 + "x" + kRight + kF4 + "Neu\r" + kDown), 7);
  EXPECT_EQ(set.Field(2).Label, "NeuAr");  // cut to the text length 5
  EXPECT_EQ(set.FieldCountWord, 4);
  EXPECT_EQ(BoxOf(1), (Box{7, 2, 11}));
  EXPECT_EQ(BoxOf(2), (Box{7, 20, 11}));
  EXPECT_EQ(set.Field(2).SliceStart, 40);
  EXPECT_EQ(set.Field(3).SliceStart, 11);
  EXPECT_TRUE(ScreenHas("Maske bearbeiten [eingeschr\x84nkt]:"));
  EXPECT_EQ(Text(3, 8, 38), "Pfeiltasten zum Ausw\x84hlen des Fensters");
  EXPECT_EQ(Text(4, 8, 24), "[F4] Beschriftung \x84ndern");
  EXPECT_EQ(Text(6, 8, 10), "[ESC] Ende");
}

// A hang-up ends the editor anywhere: a label changed before it must already count.
TEST_F(MaskEditor, AChangedLabelMarksTheSetModifiedBeforeTheEditorEnds) {
  TwoRowMask();
  LearningSet& set = TheLearningSet();
  set.QuestionCounter = 2;
  Keys(" " + kF4 + "Neu\r");
  EXPECT_THROW(EditMask(), platform::ScriptExhausted);
  EXPECT_TRUE(set.Modified);
}

TEST_F(MaskEditor, RestrictedModeShowsItsNoticeFirst) {
  TheLearningSet().QuestionCounter = 2;
  Keys("");
  EXPECT_THROW(EditMask(), platform::ScriptExhausted);
  EXPECT_TRUE(ScreenHas("Maskendefinition - Bedienungshinweis:"));
  EXPECT_TRUE(
      ScreenHas(" enthalten, daher k\x94nnen Anzahl und Gr\x94\xE1"
                "e der "));
  EXPECT_TRUE(
      ScreenHas(" Unter Ber\x81"
                "cksichtigung dieser Beschr\x84nkungen "));
}

TEST_F(MaskEditor, MonochromeFramesMarkTheSelectedFieldDouble) {
  harness::Boot(screen::ModeColour, 0);
  templates::ResetTemplates();
  TwoRowMask();
  Keys(kRight);
  EXPECT_THROW(EditMask(), platform::ScriptExhausted);
  // Field 1 single-line with its title centred, field 2 (selected) double-line.
  EXPECT_EQ(Text(11, 2, 9), "\xDA\xC4Wort\xC4\xC4\xBF");
  EXPECT_EQ(Text(12, 2, 9), "\xB3       \xB3");
  EXPECT_EQ(Text(15, 2, 9), "\xC0\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xD9");
  EXPECT_EQ(Text(11, 20, 1), "\xC9");
  EXPECT_EQ(Text(18, 2, 1), "\xDA");
}

TEST(SingleLineBox, PadsAShortTitleAndChoosesZeroArguments) {
  harness::Boot(screen::ModeColour, 0);
  SingleLineBox(0, 0, 0, 0, "Ab");  // width 6, height 3, x 37, y 10; " Ab " from column 40
  EXPECT_EQ(Text(10, 37, 8), "\xDA\xC4\xC4 Ab \xBF");
  EXPECT_EQ(Text(11, 37, 8), "\xB3      \xB3");
  EXPECT_EQ(Text(14, 37, 8), "\xC0\xC4\xC4\xC4\xC4\xC4\xC4\xD9");
  SingleLineBox(5, 2, 5, 1, "Abc");  // too long to pad: from column 5 + 1 + 1
  EXPECT_EQ(Text(2, 5, 7),
            "\xDA\xC4"
            "Abc\xC4\xBF");
  EXPECT_EQ(Text(4, 5, 7), "\xC0\xC4\xC4\xC4\xC4\xC4\xD9");
}

TEST_F(MaskEditor, AMaskWithAnEmptyUpperRowStartsBelow) {
  TwoRowMask();
  LearningSet& set = TheLearningSet();
  set.Row(1, 1) = 0;  // as a file may bring it
  set.Row(1, 2) = 0;
  EXPECT_EQ(Edit(kUp + "+"), 1);
  EXPECT_EQ(BoxOf(3).width, 8);
}
