// A mask as a person makes it: main menu item 7, a new mask of two labelled fields in the
// upper row, and a question entered through it.
#include <gtest/gtest.h>

#include <string>

#include "e2e/program.h"

namespace {

using e2e::TmuxSession;

// Column of text in the first row that holds it, counted in characters (the screen is UTF-8).
int ColumnOf(const TmuxSession& s, int row, const std::string& text) {
  return e2e::CharacterColumn(s.Lines()[static_cast<std::size_t>(row)], text);
}

}  // namespace

TEST(MaskE2E, DefineATwoFieldMaskAndEnterAQuestionThroughIt) {
  TmuxSession s({MEMO_PROGRAM});
  ASSERT_TRUE(e2e::ReachMainMenu(s));
  s.SendKeys({"7"});
  ASSERT_TRUE(s.WaitForText("Eingabemaske definieren:"));
  s.SendKeys({"1"});
  ASSERT_TRUE(s.WaitForText("F1 - Einfügen oben     Pfeile Auswählen"));
  ASSERT_TRUE(s.WaitForText("NONAME"));

  // A second field beside the default one takes the rest of the row: text length 52.
  s.SendKeys({"F1"});
  ASSERT_TRUE(s.WaitForText(" 52"));
  s.SendKeys({"F4"});
  s.SendText("Artikel");
  s.SendKeys({"Enter"});
  ASSERT_TRUE(s.WaitForText("Artikel"));
  s.SendKeys({"Left", "F4", "C-y"});
  s.SendText("Wort");
  s.SendKeys({"Enter"});
  ASSERT_TRUE(s.WaitForText(" 18"));
  ASSERT_TRUE(s.WaitForText("Wort"));
  s.SendKeys({"Escape"});
  ASSERT_TRUE(s.WaitForText("<4> Übernahme aus Datei"));
  s.SendKeys({"0"});
  ASSERT_TRUE(s.WaitForText("[kein Lernstoff geladen]"));

  s.SendKeys({"1"});
  ASSERT_TRUE(s.WaitForText("Lernstoff eingeben:"));
  ASSERT_TRUE(s.WaitForText("Wort ?"));
  s.SendText("Hund");
  s.SendKeys({"Enter"});
  ASSERT_TRUE(s.WaitForText("Artikel ?"));
  s.SendText("der");
  s.SendKeys({"Enter"});
  ASSERT_TRUE(s.WaitForText("Alles richtig (J/N)?"));
  // The boxes stand where the editor put them: field 1 from column 2, field 2 from column 24,
  // each text after its marker.
  EXPECT_EQ(ColumnOf(s, 11, "Wort"), 2 + 1 + (20 - 4) / 2) << s.Screen();
  EXPECT_EQ(ColumnOf(s, 11, "Artikel"), 24 + 1 + (54 - 7) / 2) << s.Screen();
  EXPECT_EQ(ColumnOf(s, 13, ">Hund" + std::string(14, ' ')), 3) << s.Screen();
  EXPECT_EQ(ColumnOf(s, 13, ">der"), 25) << s.Screen();
  s.SendKeys({"j"});
  ASSERT_TRUE(s.WaitForText("ESC Menu, Cursortasten TAB und ENTER bewegen"));
  ASSERT_TRUE(s.WaitForText("Wort ?"));
  s.SendKeys({"Escape"});
  ASSERT_TRUE(s.WaitForText("[1 Fragen eingegeben]"));

  s.SendKeys({"0"});
  ASSERT_TRUE(s.WaitForText("(J/N)?"));
  s.SendKeys({"n"});
  ASSERT_TRUE(e2e::ExitsCleanly(s));
}
