// Questions as a person handles them: a set loaded, questions typed with umlauts, saved under
// a new name, and after a restart loaded again and corrected; the files checked byte for byte.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <string>
#include <thread>

#include "e2e/program.h"
#include "e2e/set_file.h"

namespace {

using e2e::TmuxSession;

// Wort, Artikel and Bedeutung in their slices; texts in code page 437.
std::string Question(const std::string& word, const std::string& article, const std::string& meaning) {
  return e2e::Padded(e2e::Padded(word, 10) + e2e::Padded(article, 5) + e2e::Padded(meaning, 20), 160);
}

std::string LearningSetFile(const std::vector<std::string>& questions) {
  const std::vector<e2e::SetField> fields = {{"Wort", {1, 1, 12, 3, 2, 11, 1, 10, 0, 0}},
                                             {"Artikel", {1, 1, 7, 3, 20, 11, 11, 5, 0, 0}},
                                             {"Bedeutung", {1, 1, 22, 3, 2, 18, 16, 20, 0, 0}}};
  return e2e::LearningSetFile(fields, {{1, 1, 1}, {2, 1, 3}, {1, 2, 2}}, questions);
}

const std::string kHund = Question("Hund", "der", "dog");
const std::string kKatze = Question("Katze", "die", "cat");
const std::string kBaer = Question("B\x84r", "der", "bear");
const std::string kGroesse = Question(
    "Gr\x94\xE1"
    "e",
    "die", "size");

// Types one question into the open entry form and confirms it.
void EnterQuestion(TmuxSession& s, const std::string& word, const std::string& article,
                   const std::string& meaning) {
  s.SendText(word);
  s.SendKeys({"Enter"});
  s.SendText(article);
  s.SendKeys({"Tab"});
  s.SendText(meaning);
  s.SendKeys({"Enter"});
  ASSERT_TRUE(s.WaitForText("Alles richtig (J/N)?"));
  s.SendKeys({"j"});
}

}  // namespace

TEST(QuestionsE2E, LoadEnterSaveRestartLoadAndCorrect) {
  const std::string program = MEMO_PROGRAM;
  // Started twice in the same directory: the second run begins when the first has ended.
  TmuxSession s({"/bin/sh", "-c", "\"$0\" && \"$0\"", program});
  const std::string kurs = LearningSetFile({kHund, kKatze});
  e2e::WriteFile(s.Directory() + "/KURS.LRN", kurs);

  ASSERT_TRUE(e2e::LoadSet(s, "KURS.LRN", 2));

  s.SendKeys({"1"});
  ASSERT_TRUE(s.WaitForText("Lernstoff eingeben:"));
  ASSERT_TRUE(s.WaitForText("Wort ?"));
  EnterQuestion(s, "Bär", "der", "bear");
  ASSERT_TRUE(s.WaitForText("ESC Menu, Cursortasten TAB und ENTER bewegen"));
  EnterQuestion(s, "Größe", "die", "size");
  ASSERT_TRUE(s.WaitForText("Wort ?"));
  s.SendKeys({"Escape"});
  ASSERT_TRUE(s.WaitForText("[Datei KURS.LRN, 4 Fragen]"));

  s.SendKeys({"4"});
  ASSERT_TRUE(s.WaitForText("Dateiname: >KURS    .LRN<"));
  s.SendKeys({"C-y"});
  s.SendText("neu");
  s.SendKeys({"Enter"});
  ASSERT_TRUE(s.WaitForText("[Datei neu.LRN, 4 Fragen]"));
  EXPECT_EQ(s.ReadFile("neu.LRN"), LearningSetFile({kHund, kKatze, kBaer, kGroesse}));
  EXPECT_EQ(s.ReadFile("KURS.LRN"), kurs);

  s.SendKeys({"0"});  // saved: ends at once, and the program starts again
  ASSERT_TRUE(e2e::ReachMainMenu(s));
  s.SendKeys({"3"});
  ASSERT_TRUE(s.WaitForText("neu.LRN"));
  s.SendKeys({"Down", "Enter"});
  ASSERT_TRUE(s.WaitForText("[Datei neu.LRN, 4 Fragen]"));

  s.SendKeys({"2"});
  ASSERT_TRUE(s.WaitForText("<3> Berichtigen"));
  s.SendKeys({"3"});
  ASSERT_TRUE(s.WaitForText("Bitte Nummer der Frage eingeben!"));
  s.SendText("3");
  s.SendKeys({"Enter"});
  ASSERT_TRUE(s.WaitForText(">Bär"));
  s.SendKeys({"Enter", "Enter", "C-y"});
  s.SendText("Braunbär");
  s.SendKeys({"Enter"});
  ASSERT_TRUE(s.WaitForText("ESC Verlassen und Daten nicht ändern"));
  s.SendKeys({"J"});
  ASSERT_TRUE(s.WaitForText("Bitte Nummer der Frage eingeben!"));
  s.SendText("4");
  s.SendKeys({"Enter"});
  ASSERT_TRUE(s.WaitForText(">Größe"));
  s.SendText("xx");
  s.SendKeys({"Escape"});  // given up: question 4 stays as it was
  ASSERT_TRUE(s.WaitForText("Bitte Nummer der Frage eingeben!"));
  s.SendKeys({"Escape"});
  ASSERT_TRUE(s.WaitForText("<0> Zur\u00fcck"));
  s.SendKeys({"0"});
  ASSERT_TRUE(s.WaitForText("[Datei neu.LRN, 4 Fragen]"));

  ASSERT_TRUE(e2e::SaveOverOwnFile(s, "neu", 4));
  EXPECT_EQ(s.ReadFile("neu.LRN"),
            LearningSetFile({kHund, kKatze, Question("B\x84r", "der", "Braunb\x84r"), kGroesse}));
  EXPECT_EQ(s.ReadFile("KURS.LRN"), kurs);

  s.SendKeys({"0"});
  ASSERT_TRUE(e2e::ExitsCleanly(s));
}

// Characters that code page 437 draws in its control range arrive as text, not as keys: "←"
// would end the entry like ESC, "♪" confirm it like ENTER, "↓" clear the field like Ctrl-Y.
TEST(QuestionsE2E, CharactersOfTheControlRangeAreNoKeys) {
  TmuxSession s({MEMO_PROGRAM});
  e2e::WriteFile(s.Directory() + "/KURS.LRN", LearningSetFile({kHund}));
  ASSERT_TRUE(e2e::LoadSet(s, "KURS.LRN", 1));

  s.SendKeys({"1"});
  ASSERT_TRUE(s.WaitForText("Wort ?"));
  EnterQuestion(s, "go ← went", "♪", "§ ↓ ○x");
  ASSERT_TRUE(s.WaitForText("Wort ?"));
  s.SendKeys({"Escape"});
  ASSERT_TRUE(s.WaitForText("[Datei KURS.LRN, 2 Fragen]"));

  ASSERT_TRUE(e2e::SaveOverOwnFile(s, "KURS", 2));
  EXPECT_EQ(s.ReadFile("KURS.LRN"), LearningSetFile({kHund, Question("go  went", "", "\x15  x")}));
}

// A CR from a file is drawn as its glyph in the correction form and moves nothing.
TEST(QuestionsE2E, ControlBytesFromAFileStayInTheirField) {
  TmuxSession s({MEMO_PROGRAM});
  e2e::WriteFile(s.Directory() + "/KURS.LRN", LearningSetFile({Question("Ha\rus", "das", "house")}));
  ASSERT_TRUE(e2e::LoadSet(s, "KURS.LRN", 1));

  s.SendKeys({"2"});
  ASSERT_TRUE(s.WaitForText("<3> Berichtigen"));
  s.SendKeys({"3"});
  ASSERT_TRUE(s.WaitForText("Bitte Nummer der Frage eingeben!"));
  s.SendText("1");
  s.SendKeys({"Enter"});
  ASSERT_TRUE(s.WaitForText(">Ha♪us"));
  s.SendKeys({"Escape"});
  ASSERT_TRUE(s.WaitForText("Bitte Nummer der Frage eingeben!"));
  for (const std::string& line : s.Lines()) EXPECT_NE(line.rfind("us", 0), 0u) << s.Screen();
  EXPECT_EQ(s.Screen().find("Ha♪us"), s.Screen().rfind("Ha♪us"));
}

// A slow line may part the bytes of "ä" by more than the wait for an escape sequence's rest:
// the character still arrives whole.
TEST(QuestionsE2E, ACharacterWhoseBytesArrivePartedArrivesWhole) {
  TmuxSession s({MEMO_PROGRAM});
  e2e::WriteFile(s.Directory() + "/KURS.LRN", LearningSetFile({kHund}));
  ASSERT_TRUE(e2e::LoadSet(s, "KURS.LRN", 1));

  s.SendKeys({"1"});
  ASSERT_TRUE(s.WaitForText("Wort ?"));
  s.SendKeys({"-H", "42", "c3"});
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  s.SendKeys({"-H", "a4", "72"});
  EXPECT_TRUE(s.WaitForText(">Bär")) << s.Screen();
}
