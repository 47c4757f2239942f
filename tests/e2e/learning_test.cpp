// Learning in order as a person does it: a set loaded, the learning menu from the main menu,
// one answer right (with an umlaut) and one wrong with the solution shown, then the counts.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "e2e/program.h"

namespace {

using e2e::TmuxSession;

std::string Padded(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

// A learning-set file from the format's offsets: the signature, the field count at 42, field
// blocks of 90 bytes (label, ten attributes) from 43, the mask rows from 943, the counter at
// 955 and the questions of 160 bytes from 956. Wort (slice 1..10) in the upper row,
// Bedeutung (slice 11..30) in the lower row.
std::string LearningSetFile(const std::vector<std::pair<std::string, std::string>>& questions) {
  std::string file(956, '\0');
  file.replace(0, 40, std::string("Ravu Memorandeur 1.00  Datendatei  ZOKA\x1A", 40));
  file[42] = 3;
  const std::string labels[] = {"Wort", "Bedeutung"};
  const int attributes[2][10] = {{1, 1, 12, 3, 2, 11, 1, 10, 0, 0}, {1, 1, 22, 3, 2, 18, 11, 20, 0, 0}};
  for (std::size_t f = 0; f < 10; ++f) {
    const std::size_t block = 43 + 90 * f;
    file.replace(block, 80, Padded(f < 2 ? labels[f] : "", 80));
    for (std::size_t a = 0; f < 2 && a < 10; ++a) file[block + 80 + a] = static_cast<char>(attributes[f][a]);
  }
  file[943] = 1;  // Rows(1, 1)
  file[944] = 2;  // Rows(2, 1)
  file[955] = static_cast<char>(questions.size() + 1);
  for (const auto& [word, meaning] : questions) file += Padded(Padded(word, 10) + meaning, 160);
  return file;
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

TEST(LearningE2E, InOrderOneRightOneWrong) {
  TmuxSession s({MEMO_PROGRAM});
  WriteFile(s.Directory() + "/KURS.LRN", LearningSetFile({{"B\x84r", "bear"}, {"Haus", "house"}}));

  ASSERT_TRUE(e2e::ReachMainMenu(s));
  s.SendKeys({"3"});
  ASSERT_TRUE(s.WaitForText("KURS.LRN"));
  s.SendKeys({"Enter"});
  ASSERT_TRUE(s.WaitForText("[Datei KURS.LRN, 2 Fragen]"));

  s.SendKeys({"5"});
  ASSERT_TRUE(s.WaitForText("<2> Lernen (der Reihe nach)"));
  s.SendKeys({"2"});
  ASSERT_TRUE(s.WaitForText("<2> Bedeutung"));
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
  const std::optional<int> status = s.WaitForExit();
  ASSERT_TRUE(status.has_value()) << s.Screen();
  EXPECT_EQ(*status, 0);
}
