#include "app/entry/question_entry.h"

#include <gtest/gtest.h>

#include "app/common/draw_box.h"
#include "app/entry/field_edit_loop.h"
#include "app/set/learning_set.h"
#include "app/entry/question_correction.h"
#include "app/entry/question_screen.h"
#include "app/app_fixture.h"
#include "support/harness.h"

using namespace app;
using namespace apptest;
using harness::Ext;
using harness::Keys;
using harness::Text;

namespace {

const std::string kShiftTab = Ext(key::kShiftTab);
const std::string kUp = Ext(key::kUp);
const std::string kDown = Ext(key::kDown);
const std::string kPgUp = Ext(key::kPgUp);

std::uint8_t SlotAttr(int slot) {
  screen::SelectColour(slot);
  return static_cast<std::uint8_t>(screen::Konsol().CurrentAttr);
}

}  // namespace

TEST(DrawBox, ColourStyleHasLeftAndBottomEdgeAndTitleBar) {
  harness::Boot(screen::ModeColour, 1);
  screen::Konsol().WindowScheme = 1;
  DrawBox(23, 8, 30, 3, 19, "Lernstoff speichern:");
  // b = 5: five blanks, the title, seven blanks, cut to 30
  EXPECT_EQ(Text(8, 23, 31), "\xDC     Lernstoff speichern:     ");
  EXPECT_EQ(Text(9, 23, 31), "\xDB" + std::string(30, ' '));
  EXPECT_EQ(Text(11, 23, 1), "\xDB");
  EXPECT_EQ(Text(12, 23, 31), std::string(30, '\xDF') + " ");
  EXPECT_EQ(screen::CellAttr(8, 23), SlotAttr(5));
  EXPECT_EQ(screen::CellAttr(8, 24), SlotAttr(19));
  EXPECT_EQ(screen::CellAttr(9, 24), SlotAttr(7));
  EXPECT_EQ(screen::Konsol().CursorRow, 0);
  EXPECT_EQ(screen::Konsol().CurrentAttr, SlotAttr(7));
}

TEST(DrawBox, MonochromeStyleIsADoubleFrame) {
  harness::Boot(screen::ModeColour, 0);
  DrawBox(65, 2, 5, 3, 0, "Nr.");
  // b = (5 - 3) / 2 = 1, not reduced: "═ Nr. ══" cut to 5
  EXPECT_EQ(Text(2, 65, 7), "\xC9\xCD Nr.\xBB");
  EXPECT_EQ(Text(3, 65, 7), "\xBA     \xBA");
  EXPECT_EQ(Text(6, 65, 7), "\xC8\xCD\xCD\xCD\xCD\xCD\xBC");
}

TEST(DrawBox, ZeroArgumentsChooseAndBoxesStopAtTheScreenEdge) {
  harness::Boot(screen::ModeColour, 0);
  DrawBox(0, 0, 0, 0, 0, "Titel");  // w 9, h 1, x 35, y 11
  EXPECT_EQ(Text(11, 35, 11), "\xC9\xCD Titel \xCD\xBB");
  EXPECT_EQ(Text(13, 35, 11), "\xC8" + std::string(9, '\xCD') + "\xBC");

  harness::Boot(screen::ModeColour, 0);
  DrawBox(75, 20, 20, 10, 0, "abc");
  EXPECT_EQ(Text(20, 75, 5), "\xC9" + std::string(4, '\xCD'));
  EXPECT_EQ(Text(21, 0, 5), std::string(5, ' '));  // nothing wrapped into the next row
  DrawBox(0, 0, 255, 255, 0, "x");                 // centred: reaches past the screen on every side
  EXPECT_EQ(harness::Row(0), std::string(80, ' '));
  EXPECT_EQ(harness::Row(24), std::string(80, ' '));
}

TEST(QuestionScreen, TitleNumberAndFieldBoxes) {
  harness::Boot(screen::ModeColour, 0);
  TwoRowMask();
  TheLearningSet().Field(2).Label = "Artikel und noch viel mehr";  // cut to 5 in its box
  TheLearningSet().Field(4).BoxLeft = 60;                          // not defined, not in use: no box
  DrawQuestionScreen("Lernstoff eingeben:");
  EXPECT_NE(harness::Row(2).find("Lernstoff eingeben:"), std::string::npos);
  EXPECT_NE(Text(2, 65, 7).find("Nr."), std::string::npos);
  EXPECT_EQ(Text(11, 2, 9), "\xC9\xCD Wort \xBB");
  EXPECT_EQ(Text(11, 20, 9), "\xC9\xCD Artik\xBB");
  EXPECT_EQ(Text(18, 2, 3), "\xC9\xCD ");
  EXPECT_EQ(Text(11, 60, 1), " ");
}

// The walk through the fields: a character typed at every visit shows where each key led.
TEST(FieldEditLoop, WalksTheRowsByTheEndingKeys) {
  const struct {
    const char* name;
    std::string keys;
    bool lowerRow;
    EditOutcome outcome;
    std::string record;
    int bells;
  } cases[] = {
      {"enter through all", "1\r2\r3\r", true, EditOutcome::Complete, "1    2    3    ", 0},
      {"tab like enter", "1\t2\t3\t", true, EditOutcome::Complete, "1    2    3    ", 0},
      {"down and up", "1" + kDown + "3" + kUp + "x\t2\t4\r", true, EditOutcome::Complete, "x1   2    43   ",
       0},
      {"up in the upper row stays", "1" + kUp + "x\r\r\r", true, EditOutcome::Complete, "x1             ", 0},
      {"shift-tab never leaves the row", "1\t2" + kShiftTab + "y" + kShiftTab + "z\r\r\r", true,
       EditOutcome::Complete, "zy1  2         ", 0},
      {"esc cancels and keeps what was typed", "1" + kPgUp + "2\x1b", true, EditOutcome::Cancelled,
       "21             ", 1},
      {"empty lower row: down does nothing", "1" + kDown + "2\r\r", false, EditOutcome::Complete,
       "21             ", 0},
  };
  for (const auto& c : cases) {
    harness::Boot();
    TwoRowMask();
    if (!c.lowerRow) {
      TheLearningSet().Row(2, 1) = 0;
      TheLearningSet().FieldCountWord = 3;
      TheLearningSet().Field(3) = MaskField{};
    }
    Keys(c.keys);
    EXPECT_EQ(FieldEditLoop(5), c.outcome) << c.name;
    EXPECT_EQ(TheLearningSet().Record(5), Padded(c.record)) << c.name;
    EXPECT_EQ(harness::Terminal().Bells(), c.bells) << c.name;
    EXPECT_EQ(harness::Terminal().KeysLeft(), 0u) << c.name;
  }
}

TEST(FieldEditLoop, PromptIsTheLabelCutTo43) {
  harness::Boot();
  TwoRowMask();
  TheLearningSet().Field(1).Label = std::string(50, 'L') + "   ";
  Keys("\x1b");
  FieldEditLoop(1);
  EXPECT_EQ(Text(4, 8, 46), std::string(43, 'L') + " ? ");
}

// A mask from a file may hold anything; the walk must still stay on the record and the screen.
TEST(FieldEditLoop, MasksThatNameNoUsableFieldAreWalkedSafely) {
  harness::Boot();
  TwoRowMask();
  LearningSet& set = TheLearningSet();
  set.Row(1, 1) = 0;  // empty upper row: the walk starts in the lower row
  set.Row(1, 2) = 0;
  set.Row(2, 2) = 9;  // names no defined field: the row ends before it
  Keys("a" + kUp + "b\r");
  EXPECT_EQ(FieldEditLoop(1), EditOutcome::Complete);
  EXPECT_EQ(set.Record(1), Padded("          ba"));

  TwoRowMask();
  set.Field(2).SliceLength = 0;  // nothing to edit: passed over like ENTER
  set.Field(3).BoxLeft = 200;    // off the screen: passed over too
  Keys("q\r");
  EXPECT_EQ(FieldEditLoop(2), EditOutcome::Complete);
  EXPECT_EQ(set.Record(2), Padded("q"));

  TwoRowMask();
  set.Field(1).BoxLeft = 76;  // two characters of the text are on the screen, all are edited
  Keys("xyz\r\r\r");
  FieldEditLoop(3);
  EXPECT_EQ(set.Record(3).substr(0, 5), "xyz  ");
  EXPECT_EQ(Text(14, 0, 3), "   ");

  set.Rows.fill(0);
  EXPECT_EQ(FieldEditLoop(4), EditOutcome::Complete);
}

TEST(EnterQuestions, RefusedWithoutAUsableMask) {
  harness::Boot();
  ResetLearningSet();
  Keys(" ");
  EnterQuestionsMenu();
  EXPECT_TRUE(ScreenHas("FUNKTION GESPERRT!"));
  EXPECT_TRUE(ScreenHas("Es mu\xE1 zuerst eine Maske definiert"));
  EXPECT_FALSE(TheLearningSet().Modified);
  EXPECT_EQ(harness::Terminal().KeysLeft(), 0u);
}

TEST(EnterQuestions, StoresConfirmedQuestionsOnly) {
  harness::Boot();
  TwoRowMask();
  Keys(
      "Hund\rder\rdog\rn"  // "N": the same question is offered again
      "\r\r\rj"            // confirmed: question 1
      "\r\r\rJ"            // all blank: not counted
      "Katze\r\x1b");      // given up at a field
  EnterQuestionsMenu();
  const LearningSet& set = TheLearningSet();
  EXPECT_EQ(set.QuestionCounter, 2);
  EXPECT_EQ(set.Record(1), Padded("Hund der  dog  "));
  EXPECT_EQ(set.Record(2), std::string(160, ' '));
  EXPECT_TRUE(set.Modified);
  EXPECT_EQ(Text(4, 67, 3), "  2");
  EXPECT_EQ(Text(5, 8, 45), "ESC Menu, Cursortasten TAB und ENTER bewegen ");
  EXPECT_EQ(Text(13, 3, 6), ">Katze");
  EXPECT_EQ(harness::Terminal().KeysLeft(), 0u);
}

TEST(EnterQuestions, EscAtTheConfirmationBlanksTheEntryRecord) {
  harness::Boot();
  TwoRowMask();
  Keys("a\rb\rc\r\x1b");
  EnterQuestions();
  EXPECT_EQ(TheLearningSet().QuestionCounter, 1);
  EXPECT_EQ(TheLearningSet().Record(1), std::string(160, ' '));
  EXPECT_EQ(Text(4, 8, 21), "Alles richtig (J/N)? ");
  EXPECT_EQ(Text(5, 8, 20), "ESC Eingabe beenden ");
  EXPECT_TRUE(TheLearningSet().Modified);  // set as soon as the form opened
}

TEST(EnterQuestions, TheHundredthQuestionFillsTheSet) {
  harness::Boot();
  TwoRowMask();
  LearningSet& set = TheLearningSet();
  for (int q = 1; q <= 99; ++q) set.Record(q) = Padded("x");
  set.QuestionCounter = 100;
  Keys("a\r\r\rj ");
  EnterQuestions();
  EXPECT_EQ(set.QuestionCounter, 101);
  EXPECT_EQ(set.Record(100), Padded("a"));
  EXPECT_TRUE(ScreenHas("Die Datei ist jetzt voll!"));
  EXPECT_TRUE(ScreenHas("Keine weiteren Eingaben m\x94glich."));

  set.Modified = false;
  harness::Boot();
  Keys(" ");  // a full set shows the message at once, before any form
  EnterQuestionsMenu();
  EXPECT_TRUE(ScreenHas("Die Datei ist jetzt voll!"));
  EXPECT_FALSE(set.Modified);
  EXPECT_EQ(set.Record(101), std::string(160, ' '));
  EXPECT_EQ(harness::Terminal().KeysLeft(), 0u);
}
