// Questions as a person handles them: a set loaded, questions typed with umlauts, saved under
// a new name, and after a restart loaded again and corrected; the files checked byte for byte.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <string>

#include "e2e/program.h"

namespace {

using e2e::TmuxSession;

// A learning-set file put together from the format's offsets: the signature, the field count
// at 42, field blocks of 90 bytes from 43, the mask rows from 943, the counter at 955 and the
// questions of 160 bytes from 956.
struct Field {
  std::string label;
  std::array<int, 10> attributes;
};

const Field kFields[] = {
    {"Wort", {1, 1, 12, 3, 2, 11, 1, 10, 0, 0}},
    {"Artikel", {1, 1, 7, 3, 20, 11, 11, 5, 0, 0}},
    {"Bedeutung", {1, 1, 22, 3, 2, 18, 16, 20, 0, 0}},
};

std::string Padded(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

// Wort, Artikel and Bedeutung in their slices; texts in code page 437.
std::string Question(const std::string& word, const std::string& article, const std::string& meaning) {
  return Padded(Padded(word, 10) + Padded(article, 5) + Padded(meaning, 20), 160);
}

std::string LearningSetFile(const std::vector<std::string>& questions) {
  std::string file(956, '\0');
  file.replace(0, 40, std::string("Ravu Memorandeur 1.00  Datendatei  ZOKA\x1A", 40));
  file[42] = 4;
  for (std::size_t f = 0; f < 10; ++f) {
    const std::size_t block = 43 + 90 * f;
    file.replace(block, 80, Padded(f < 3 ? kFields[f].label : "", 80));
    for (std::size_t a = 0; f < 3 && a < 10; ++a)
      file[block + 80 + a] = static_cast<char>(kFields[f].attributes[a]);
  }
  file[943] = 1;  // Rows(1, 1)
  file[944] = 3;  // Rows(2, 1)
  file[945] = 2;  // Rows(1, 2)
  file[955] = static_cast<char>(questions.size() + 1);
  for (const std::string& q : questions) file += q;
  return file;
}

const std::string kHund = Question("Hund", "der", "dog");
const std::string kKatze = Question("Katze", "die", "cat");
const std::string kBaer = Question("B\x84r", "der", "bear");
const std::string kGroesse = Question(
    "Gr\x94\xE1"
    "e",
    "die", "size");

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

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
  WriteFile(s.Directory() + "/KURS.LRN", kurs);

  ASSERT_TRUE(e2e::ReachMainMenu(s));
  s.SendKeys({"3"});
  ASSERT_TRUE(s.WaitForText("KURS.LRN"));
  s.SendKeys({"Enter"});
  ASSERT_TRUE(s.WaitForText("[Datei KURS.LRN, 2 Fragen]"));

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

  s.SendKeys({"4"});
  ASSERT_TRUE(s.WaitForText("Dateiname: >neu     .LRN<"));
  s.SendKeys({"Enter"});
  ASSERT_TRUE(s.WaitForText("Überschreiben (J/N)?"));
  s.SendKeys({"j"});
  ASSERT_TRUE(s.WaitForText("[Datei neu.LRN, 4 Fragen]"));
  EXPECT_EQ(s.ReadFile("neu.LRN"),
            LearningSetFile({kHund, kKatze, Question("B\x84r", "der", "Braunb\x84r"), kGroesse}));
  EXPECT_EQ(s.ReadFile("KURS.LRN"), kurs);

  s.SendKeys({"0"});
  const std::optional<int> status = s.WaitForExit();
  ASSERT_TRUE(status.has_value()) << s.Screen();
  EXPECT_EQ(*status, 0);
}
