// Deleting as a person does it: a question of a loaded set deleted through main menu item 6
// and the set saved, a learning-set file deleted from the disk; and the screen hardcopy of
// the diagnostic mode.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "e2e/program.h"
#include "e2e/set_file.h"

namespace {

using e2e::TmuxSession;

// Wort (10 characters) and Artikel (5) in the upper row.
std::string Question(const std::string& word, const std::string& article) {
  // A record has 160 characters: the word in 1 to 10, the article in 11 to 15, blanks behind.
  return e2e::Padded(e2e::Padded(word, 10) + article, 160);
}

std::string LearningSetFile(const std::vector<std::string>& questions) {
  // The seventh and eighth numbers of a field are the start and length of its slice, and must
  // match the layout in Question: 1 and 10, 11 and 5.
  const std::vector<e2e::SetField> fields = {{"Wort", {1, 1, 12, 3, 2, 11, 1, 10, 0, 0}},
                                             {"Artikel", {1, 1, 7, 3, 20, 11, 11, 5, 0, 0}}};
  return e2e::LearningSetFile(fields, {{1, 1, 1}, {1, 2, 2}}, questions);
}

// Waits until the file has the size.
testing::AssertionResult WaitForSize(const std::string& path, std::uintmax_t size) {
  const auto deadline = std::chrono::steady_clock::now() + e2e::kWait;
  std::error_code error;
  while (std::chrono::steady_clock::now() < deadline) {
    // With the error code a file that does not exist yet throws nothing and simply counts as not
    // ready.
    if (std::filesystem::file_size(path, error) == size && !error) return testing::AssertionSuccess();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return testing::AssertionFailure() << path << " never had " << size << " bytes";
}

}  // namespace

TEST(DeleteE2E, AQuestionOfALoadedSetIsDeletedAndTheSetSaved) {
  TmuxSession s({MEMO_PROGRAM});
  const std::string hund = Question("Hund", "der"), katze = Question("Katze", "die"),
                    maus = Question("Maus", "die");
  e2e::WriteFile(s.Directory() + "/KURS.LRN", LearningSetFile({hund, katze, maus}));

  ASSERT_TRUE(e2e::LoadSet(s, "KURS.LRN", 3));

  s.SendKeys({"6"});
  ASSERT_TRUE(s.WaitForText("<3> Datei auf Festplatte"));
  s.SendKeys({"1"});
  ASSERT_TRUE(s.WaitForText("Bitte Nummer der Frage eingeben!"));
  // Questions are numbered from 1, so 2 is Katze; the confirmation has to show that word before j
  // is sent.
  s.SendText("2");
  s.SendKeys({"Enter"});
  ASSERT_TRUE(s.WaitForText("Diese Frage wirklich löschen (J/N)?"));
  ASSERT_TRUE(s.WaitForText("Katze"));
  s.SendKeys({"j"});
  ASSERT_TRUE(s.WaitForText("Bitte Nummer der Frage eingeben!"));
  // After a deletion the program asks for the next number; Escape leaves that prompt for the main
  // menu.
  s.SendKeys({"Escape"});
  ASSERT_TRUE(s.WaitForText("[Datei KURS.LRN, 2 Fragen]"));

  ASSERT_TRUE(e2e::SaveOverOwnFile(s, "KURS", 2));
  // The whole file is compared: it must equal one built from the two remaining questions, with
  // Maus moved up to second place.
  EXPECT_EQ(s.ReadFile("KURS.LRN"), LearningSetFile({hund, maus}));

  s.SendKeys({"0"});  // saved: ends at once
  ASSERT_TRUE(e2e::ExitsCleanly(s));
}

TEST(DeleteE2E, ALearningSetFileIsDeletedAfterItsConfirmation) {
  TmuxSession s({MEMO_PROGRAM});
  e2e::WriteFile(s.Directory() + "/ALT.LRN", LearningSetFile({Question("Hund", "der")}));
  // A set without questions, there to show that only the chosen file goes.
  e2e::WriteFile(s.Directory() + "/BLEIBT.LRN", LearningSetFile({}));

  ASSERT_TRUE(e2e::ReachMainMenu(s));
  s.SendKeys({"6"});
  ASSERT_TRUE(s.WaitForText("<3> Datei auf Festplatte"));
  s.SendKeys({"3"});
  ASSERT_TRUE(s.WaitForText("BLEIBT.LRN"));
  // Enter takes the entry that the list offers first; the question must then name ALT.LRN.
  s.SendKeys({"Enter"});
  ASSERT_TRUE(s.WaitForText(" Die Datei ALT.LRN "));
  ASSERT_TRUE(s.WaitForText(" wirklich löschen (J/N)? "));
  s.SendKeys({"j"});
  // The disk is looked at only after the main menu is back, when the deletion is over.
  ASSERT_TRUE(s.WaitForText(e2e::kFreshStatus));
  EXPECT_FALSE(std::filesystem::exists(s.Directory() + "/ALT.LRN"));
  EXPECT_TRUE(std::filesystem::exists(s.Directory() + "/BLEIBT.LRN"));

  s.SendKeys({"0"});
  ASSERT_TRUE(e2e::ExitsCleanly(s));
}

TEST(HardcopyE2E, AltF9AndAltF10WriteTheScreenInTheDiagnosticMode) {
  TmuxSession s({MEMO_PROGRAM, "/DIAG"});
  // The PostScript hardcopy copies this file into its prologue and fails without it. The short
  // procedure only drops its five operands, and is looked for in the result below.
  e2e::WriteFile(s.Directory() + "/BITMAP.PSC", "/boxes { pop pop pop pop pop } def\r\n");
  ASSERT_TRUE(s.WaitForText("USE MODUL:LESER"));
  // The diagnostic mode stops after its list of modules until a key comes.
  s.SendKeys({"Enter"});
  ASSERT_TRUE(e2e::ReachMainMenu(s));

  s.SendKeys({"M-F9"});
  // 80 columns by 25 rows at two bytes a cell make 4000; waiting for the full size avoids reading
  // a half-written file.
  ASSERT_TRUE(WaitForSize(s.Directory() + "/HC1.C80", 4000));
  const std::string cells = s.ReadFile("HC1.C80");
  std::string characters;
  // Each cell is a character followed by its colour, so the even offsets give the text.
  for (std::size_t i = 0; i < cells.size(); i += 2) characters += cells[i];
  EXPECT_NE(characters.find("Ravu Memorandeur [1.20se]:"), std::string::npos);
  // The file keeps the code page 437 characters of the screen, where 0x94 is ö.
  EXPECT_NE(characters.find("<6> Lernstoff l\x94schen"), std::string::npos);

  s.SendKeys({"M-F10"});
  // The end mark is the last thing expected in the file, so the reading that follows gets all of
  // it.
  ASSERT_TRUE(s.WaitForFileText("HC2.EPS", "%%EOF\r\n"));
  const std::string eps = s.ReadFile("HC2.EPS");
  EXPECT_EQ(eps.rfind("%!PS-Adobe-2.0 EPSF-2.0\r\n", 0), 0u);
  EXPECT_NE(eps.find("%%BeginProlog\r\n/boxes { pop pop pop pop pop } def\r\n%%EndProlog\r\n"),
            std::string::npos);
  EXPECT_NE(eps.find("Lernstoff l\x94schen) show"), std::string::npos);

  s.SendKeys({"0"});  // the hot keys were swallowed: the menu still takes its key
  ASSERT_TRUE(e2e::ExitsCleanly(s));
}
