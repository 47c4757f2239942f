// Learning in order as a person does it: a set loaded, the learning menu from the main menu,
// one answer right (with an umlaut) and one wrong with the solution shown, then the counts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/program.h"
#include "e2e/set_file.h"
#include "e2e/terminal_kinds.h"

namespace {

using e2e::TmuxSession;

// Wort (slice 1..10) in the upper row, Bedeutung (slice 11..30) in the lower row.
std::string LearningSetFile(const std::vector<std::pair<std::string, std::string>>& questions) {
  const std::vector<e2e::SetField> fields = {{"Wort", {1, 1, 12, 3, 2, 11, 1, 10, 0, 0}},
                                             {"Bedeutung", {1, 1, 22, 3, 2, 18, 11, 20, 0, 0}}};
  std::vector<std::string> records;
  for (const auto& [word, meaning] : questions) records.push_back(e2e::Padded(e2e::Padded(word, 10) + meaning, 160));
  return e2e::LearningSetFile(fields, {{1, 1, 1}, {2, 1, 2}}, records);
}

// Loads KURS.LRN from the main menu and opens learning in order at the choice of the asked field.
testing::AssertionResult ReachFieldChoice(TmuxSession& s, int questions) {
  if (testing::AssertionResult loaded = e2e::LoadSet(s, "KURS.LRN", questions); !loaded) return loaded;
  return e2e::Walk(s, {{{"5"}, "<2> Lernen (der Reihe nach)"}, {{"2"}, "<2> Bedeutung"}});
}

}  // namespace

TEST(LearningE2E, InOrderOneRightOneWrong) {
  TmuxSession s({MEMO_PROGRAM});
  e2e::WriteFile(s.Directory() + "/KURS.LRN", LearningSetFile({{"B\x84r", "bear"}, {"Haus", "house"}}));

  ASSERT_TRUE(ReachFieldChoice(s, 2));
  s.SendKeys({"1"});
  ASSERT_TRUE(s.WaitForText("Wort ?"));
  ASSERT_TRUE(s.WaitForText("bear"));
  s.SendText("Bär");
  s.SendKeys({"Enter"});

  ASSERT_TRUE(s.WaitForText("house"));
  s.SendText("Hut");
  s.SendKeys({"Enter"});
  ASSERT_TRUE(s.WaitForText("Falsch! Bitte Taste drücken!"));
  s.SendKeys({"x"});
  ASSERT_TRUE(s.WaitForText("Noch einmal Probieren (J/N)?"));
  s.SendKeys({"n"});
  ASSERT_TRUE(s.WaitForText("Die richtige Antwort war:"));
  ASSERT_TRUE(s.WaitForText("Haus"));
  s.SendKeys({"x"});

  ASSERT_TRUE(s.WaitForText("Lernergebnisse:"));
  EXPECT_TRUE(s.WaitForText("  Fragen : 2  "));
  EXPECT_TRUE(s.WaitForText("  Richtig: 1  "));
  EXPECT_TRUE(s.WaitForText("  Falsch : 1  "));
  s.SendKeys({"x"});
  ASSERT_TRUE(s.WaitForText("<3> Lernen (Zufallsabfrage)"));
  s.SendKeys({"0"});
  ASSERT_TRUE(s.WaitForText("[Datei KURS.LRN, 2 Fragen]"));
  s.SendKeys({"0"});
  ASSERT_TRUE(e2e::ExitsCleanly(s));
}

// In a locale of ISO-8859-1 a typed umlaut arrives as the letter (it was dropped, and "Bär"
// judged wrong as "Br"), shown in the answer as typed.
TEST(LearningE2E, AnUmlautTypedInALatin1Locale) {
  ASSERT_FALSE(e2e::TerminalKindsFolder().empty());
  TmuxSession s(e2e::InLatin1Locale({MEMO_PROGRAM}));
  e2e::WriteFile(s.Directory() + "/KURS.LRN", LearningSetFile({{"B\x84r", "bear"}, {"Haus", "house"}}));
  ASSERT_TRUE(ReachFieldChoice(s, 2));
  s.SendKeys({"1"});
  ASSERT_TRUE(s.WaitForText("bear"));
  s.SendText("Bär");
  ASSERT_TRUE(s.WaitForText("Bär")) << s.Screen();
  s.SendKeys({"Enter"});
  ASSERT_TRUE(s.WaitForText("house")) << s.Screen();
  s.SendText("Haus");
  s.SendKeys({"Enter"});
  ASSERT_TRUE(s.WaitForText("Lernergebnisse:")) << s.Screen();
  EXPECT_TRUE(s.WaitForText("  Richtig: 2  "));
  s.SendKeys({"x", "0", "0"});
  EXPECT_EQ(s.WaitForExit(), 0);
}

// A set whose answer box reaches past the right edge (only a file can hold one): the answer
// is typed in full, past the edge, and judged right.
TEST(LearningE2E, AnswerReachingPastTheRightEdge) {
  TmuxSession s({MEMO_PROGRAM});
  const std::vector<e2e::SetField> fields = {{"Wort", {1, 1, 12, 3, 2, 11, 1, 10, 0, 0}},
                                             {"Bedeutung", {1, 1, 32, 3, 60, 18, 11, 30, 0, 0}}};
  e2e::WriteFile(s.Directory() + "/KURS.LRN",
                 e2e::LearningSetFile(fields, {{1, 1, 1}, {2, 1, 2}},
                                      {e2e::Padded(e2e::Padded("Dampfer", 10) + "Donaudampfschifffahrt", 160)}));

  ASSERT_TRUE(ReachFieldChoice(s, 1));
  s.SendKeys({"2"});
  ASSERT_TRUE(s.WaitForText("Bedeutung ?"));
  s.SendText("Donaudampfschifffahrt");
  ASSERT_TRUE(s.WaitForText("Donaudampfschifffa"));
  EXPECT_EQ(s.Lines()[21].substr(0, 2), "  ") << s.Screen();  // nothing wrapped into the next row
  s.SendKeys({"Enter"});

  ASSERT_TRUE(s.WaitForText("Lernergebnisse:"));
  EXPECT_TRUE(s.WaitForText("  Richtig: 1  "));
  EXPECT_TRUE(s.WaitForText("  Falsch : 0  "));
}

// A paste is text only: its arrow is dropped like a typed one, and its tab and line break
// neither leave the field nor give the answer.
TEST(LearningE2E, PastedAnswerIsTextOnly) {
  TmuxSession s({MEMO_PROGRAM});
  e2e::WriteFile(s.Directory() + "/KURS.LRN", LearningSetFile({{"B\x84r", "bear"}}));
  ASSERT_TRUE(ReachFieldChoice(s, 1));
  s.SendKeys({"1"});
  ASSERT_TRUE(s.WaitForText("Wort ?"));

  s.Paste("B←ä\tr\n");
  s.SendText("x");
  ASSERT_TRUE(s.WaitForText("Bärx")) << s.Screen();
  s.SendKeys({"BSpace", "Enter"});
  ASSERT_TRUE(s.WaitForText("Lernergebnisse:"));
  EXPECT_TRUE(s.WaitForText("  Richtig: 1  "));
}
