// An Anki package, made here with the libraries Anki's files are read with, imported by the
// real program and learned from as a newcomer from Anki would try it.
#include <gtest/gtest.h>

#include <string>

#include "e2e/program.h"
#include "unit/support/anki_deck.h"

// A deck from Anki comes in with its note type's fields and is learned like any set.
TEST(AnkiImportE2E, PackageBecomesASetToLearnFrom) {
  e2e::TmuxSession s({MEMO_PROGRAM});
  const std::vector<anki_deck::NoteType> types = {{1600000000001, "Vokabeln", {"Deutsch", "Französisch"}},
                                                  {1600000000002, "Basic", {"Front", "Back"}}};
  anki_deck::WriteCurrentPackage(s.Directory() + "/Französisch.apkg", types,
                                 {{1600000000001, {"der <b>Hund</b>", "le chien[sound:chien.mp3]"}},
                                  {1600000000002, {"Front", "Back"}},
                                  {1600000000001, {"die Katze<img src=\"katze.jpg\">", "le chat"}},
                                  {1600000000001, {"das Haus", "la maison"}}});
  ASSERT_EQ(e2e::RunWithoutTerminal(s.Directory(), "--import Französisch.apkg KURS"), 0)
      << e2e::FileContents(s.Directory() + "/err");
  EXPECT_NE(e2e::FileContents(s.Directory() + "/err").find("ausgelassen"), std::string::npos)
      << "the Basic note is reported as left out";

  ASSERT_TRUE(e2e::LoadSet(s, "KURS.LRN", 3));
  ASSERT_TRUE(e2e::Walk(s, {{{"5"}, "<2> Lernen (der Reihe nach)"},
                            {{"2"}, "<2> Französisch"},
                            {{"2"}, "Französisch ?"},
                            {{}, "der Hund"}}));
  s.SendText("le chien");
  s.SendKeys({"Enter"});
  ASSERT_TRUE(s.WaitForText("die Katze"));
  s.SendKeys({"Escape"});
  ASSERT_TRUE(s.WaitForText("Lernergebnisse:"));
  EXPECT_TRUE(s.WaitForText("  Richtig: 1  "));
  s.SendKeys({"x"});
  ASSERT_TRUE(s.WaitForText("<3> Lernen (Zufallsabfrage)"));
  s.SendKeys({"0"});
  ASSERT_TRUE(s.WaitForText(e2e::SetStatus("KURS.LRN", 3)));
  s.SendKeys({"0"});
  ASSERT_TRUE(e2e::ExitsCleanly(s));
}
