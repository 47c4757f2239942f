/*
 * Tests the learning screen as an object that stores its title, messages, number, scheme and box
 * texts, and draws them only while visible. Setters on a hidden screen just store;
 * SetVisible(true) then paints everything at once, and later setters paint directly. Init has to
 * come first, as it clears what an earlier use left in the shared screen object. Box positions and
 * widths come from the learning set, so the mask must be defined before anything is shown or
 * edited.
 */
#include "app/learning/learning_screen.h"

#include <gtest/gtest.h>

#include "app/learning_fixture.h"

using namespace app;
using namespace learntest;
using harness::Keys;
using harness::Row;
using harness::Text;

namespace {

void VisibleScreen() {
  StartLearning();
  VocabularyMask({{"Haus", "das", "house"}});
  ShowLearningScreen("Lernen (der Reihe nach):");
}

}  // namespace

TEST(LearningScreen, ConstructionDrawsNothingAndSettersWaitUntilShown) {
  StartLearning();
  VocabularyMask({});
  LearningScreen& s = TheLearningScreen();
  // Leftovers are written straight into the members, so the checks after Init prove that it resets
  // them rather than finding them clean by chance.
  s.Visible = true;
  s.Scheme = 2;
  s.BoxTexts[0] = "alt";
  s.Init();
  EXPECT_FALSE(s.Visible);
  EXPECT_EQ(s.Title, "Lernen:");
  EXPECT_EQ(s.Scheme, 0);
  EXPECT_EQ(s.BoxTexts[0], "");
  s.SetTitle("Titel");
  s.SetMessages("eins", "zwei");
  s.SetNumber(7);
  s.SetScheme(1);
  s.SetBoxText(1, "Haus");
  for (int r = 0; r < 25; ++r) EXPECT_EQ(Row(r), std::string(80, ' ')) << r;
  std::string text = "abc";
  std::int16_t key = 0;
  // On a hidden screen the editor reads no key: it reports -1 and leaves the text alone, so a
  // caller must not take -1 for a submitted answer.
  s.EditBoxText(1, text, key);
  EXPECT_EQ(key, -1);
  EXPECT_EQ(text, "abc");

  s.SetVisible(true);  // everything stored is drawn now, on the red scheme
  EXPECT_NE(Row(2).find("Titel"), std::string::npos);
  EXPECT_EQ(Text(4, 8, 45), Fitted("eins", 45));
  EXPECT_EQ(Text(5, 8, 45), Fitted("zwei", 45));
  EXPECT_EQ(Text(4, 67, 3), "  7");
  EXPECT_EQ(BoxText(1), Fitted("Haus", 20));
  // Scheme n colours the background with slot n + 1, so scheme 1 gives slot 2.
  EXPECT_EQ(screen::CellAttr(0, 0), SlotAttr(2));
  EXPECT_EQ(screen::CellAttr(2, 6), SlotAttr(5));  // the title box's frame
  EXPECT_EQ(screen::Konsol().WindowScheme, 0);

  s.Done();
  EXPECT_FALSE(s.Visible);
  EXPECT_EQ(BoxText(1), Fitted("Haus", 20));  // the picture stays
}

TEST(LearningScreen, SettersDrawAtOnceWhileVisible) {
  VisibleScreen();
  LearningScreen& s = TheLearningScreen();
  s.SetMessages(std::string(50, 'm'), "kurz");
  // Column 46 is read as well, to show that the cut message does not run past its 45 columns.
  EXPECT_EQ(Text(4, 8, 46), std::string(45, 'm') + " ");
  EXPECT_EQ(Text(5, 8, 45), Fitted("kurz", 45));
  s.SetNumber(100);
  EXPECT_EQ(Text(4, 67, 3), "100");
  s.SetNumber(1000);
  // Four digits do not fit the three cells, so the number is left blank instead of being cut to a
  // misleading "100".
  EXPECT_EQ(Text(4, 67, 3), "   ");
  s.SetBoxText(2, "derdiedas");  // cut to the slice
  EXPECT_EQ(BoxText(2), "derdi");
  EXPECT_EQ(Text(13, 37, 1), " ");
  s.SetBoxText(2, "");
  EXPECT_EQ(BoxText(2), "     ");
  s.SetBoxText(4, "kein Feld");  // field 4 is not defined
  EXPECT_EQ(s.BoxTexts[3], "kein Feld");
  EXPECT_FALSE(apptest::ScreenHas("kein Feld"));
}

TEST(LearningScreen, SchemeRedrawsOnlyOnChange) {
  VisibleScreen();
  LearningScreen& s = TheLearningScreen();
  // A mark outside the boxes, which a full redraw wipes: it survives setting the scheme already in
  // use and vanishes when the scheme changes.
  screen::WriteAt(0, 0, "Spur");
  s.SetScheme(0);
  EXPECT_EQ(Text(0, 0, 4), "Spur");
  s.SetScheme(1);
  EXPECT_EQ(Text(0, 0, 4), "    ");
  EXPECT_EQ(screen::CellAttr(0, 0), SlotAttr(2));
  s.SetScheme(2);
  EXPECT_EQ(screen::CellAttr(0, 0), SlotAttr(3));
  EXPECT_EQ(BoxText(3), Fitted("", 20));
  EXPECT_NE(Row(2).find("Lernen (der Reihe nach):"), std::string::npos);
}

TEST(LearningScreen, EditBoxTextEditsInTheFieldsBox) {
  VisibleScreen();
  std::string text(5, ' ');
  std::int16_t key = 0;
  Keys("die\t");
  TheLearningScreen().EditBoxText(2, text, key);
  EXPECT_EQ(text, "die  ");
  // The editor returns the code of the key that ended it, here 9 for Tab, and pads the text to the
  // field's 5 characters.
  EXPECT_EQ(key, 9);
  EXPECT_EQ(Text(13, 32, 5), "die  ");
}

TEST(LearningScreen, EditBoxTextStaysOnTheScreen) {
  // Boxes from a file: one reaching past the right edge, one below the last row.
  StartLearning();
  // The mask resets the learning set and defines fields 1 to 3 itself, so the odd boxes must be
  // defined after it.
  VocabularyMask({});
  apptest::DefineField(1, 70, 11, 1, 20);
  apptest::DefineField(2, 2, 30, 21, 5);
  ShowLearningScreen();
  screen::WriteAt(14, 0, "Spur");
  std::string text(20, ' ');
  std::int16_t key = 0;
  Keys("abcdefghijk\r");
  TheLearningScreen().EditBoxText(1, text, key);
  EXPECT_EQ(key, 13);
  EXPECT_EQ(text, Fitted("abcdefghijk", 20));  // the whole width is edited
  // The text starts two columns inside the box, at 72, so 8 of its 20 columns lie on the 80-column
  // screen. The other typed characters are kept in the text without being drawn.
  EXPECT_EQ(Text(13, 72, 8), "abcdefgh");
  EXPECT_EQ(Text(14, 0, 4), "Spur");  // nothing wrapped into the next row

  text.assign(5, ' ');
  // Cleared so that the 13 below can only come from this call: a box below the last row is treated
  // as if Enter had been pressed, with the text unchanged.
  key = 0;
  TheLearningScreen().EditBoxText(2, text, key);  // no key read: the script is empty
  EXPECT_EQ(key, 13);
  EXPECT_EQ(text, "     ");
  EXPECT_EQ(Text(0, 0, 4), std::string(4, ' '));  // the screen did not scroll
}
