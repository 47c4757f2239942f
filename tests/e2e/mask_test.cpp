// A mask as a person makes it: main menu item 7, a new mask of two labelled fields in the
// upper row, and a question entered through it; a label renamed on a loaded set is saved.
#include <gtest/gtest.h>

#include <string>

#include "e2e/program.h"
#include "e2e/set_file.h"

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

// A renamed label is work to be saved: leaving the program asks, and the save keeps it.
TEST(MaskE2E, ALabelRenamedOnASetWithQuestionsIsAskedAboutWhenLeaving) {
  TmuxSession s({MEMO_PROGRAM});
  const std::vector<e2e::SetField> fields = {{"Wort", {1, 1, 12, 3, 2, 11, 1, 10, 0, 0}},
                                             {"Bedeutung", {1, 1, 22, 3, 2, 18, 11, 20, 0, 0}}};
  const std::vector<e2e::RowPlace> rows = {{1, 1, 1}, {2, 1, 2}};
  const std::vector<std::string> questions = {e2e::Padded("Hund", 160)};
  e2e::WriteFile(s.Directory() + "/KURS.LRN", e2e::LearningSetFile(fields, rows, questions));
  ASSERT_TRUE(e2e::LoadSet(s, "KURS.LRN", 1));
  ASSERT_TRUE(e2e::Walk(s, {{{"7"}, "<2> Eingabemaske bearbeiten"},
                            {{"2"}, "Maskendefinition - Bedienungshinweis:"},
                            {{"Space"}, "[F4] Beschriftung"},
                            {{"F4", "C-y", "Vokabel", "Enter"}, "Vokabel"},
                            {{"Escape"}, "<4> Übernahme aus Datei"},
                            {{"0"}, e2e::SetStatus("KURS.LRN", 1)},
                            {{"0"}, "noch nicht abgespeichert!"},
                            {{"j"}, "Dateiname: >KURS    .LRN<"},
                            {{"Enter"}, "Überschreiben (J/N)?"},
                            {{"j"}, e2e::SetStatus("KURS.LRN", 1)}}));
  std::vector<e2e::SetField> renamed = fields;
  renamed[0].label = "Vokabel";
  EXPECT_EQ(s.ReadFile("KURS.LRN"), e2e::LearningSetFile(renamed, rows, questions));
}
