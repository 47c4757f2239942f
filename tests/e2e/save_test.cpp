// Saving over files that are not simply there: two set files whose names differ only in case,
// a folder that takes no new file, a set file that is a link.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "e2e/program.h"
#include "e2e/set_file.h"

namespace {

std::string OneQuestionSet(const std::string& word) {
  return e2e::LearningSetFile({{"Wort", {1, 1, 12, 3, 2, 11, 1, 10, 0, 0}}}, {{1, 1, 1}},
                              {e2e::Padded(word, 160)});
}

}  // namespace

TEST(SaveE2E, NamesDifferingInCaseReplaceTheFileAskedAbout) {
  e2e::TmuxSession s({MEMO_PROGRAM});
  const std::string lower = OneQuestionSet("Hund");
  const std::string upper = OneQuestionSet("Wolf");
  e2e::WriteFile(s.Directory() + "/tiere.lrn", lower);
  e2e::WriteFile(s.Directory() + "/TIERE.LRN", upper);

  ASSERT_TRUE(e2e::ReachMainMenu(s));
  s.SendKeys({"3"});
  ASSERT_TRUE(s.WaitForText("tiere.lrn"));
  s.SendKeys({"Down", "Enter"});  // TIERE.LRN comes first
  ASSERT_TRUE(s.WaitForText("[Datei tiere.LRN, 1 Fragen]"));

  s.SendKeys({"4"});
  ASSERT_TRUE(s.WaitForText("Dateiname: >tiere   .LRN<"));
  s.SendKeys({"Enter"});
  ASSERT_TRUE(s.WaitForText("Überschreiben (J/N)?"));
  EXPECT_TRUE(s.WaitForText(" tiere.lrn "));
  s.SendKeys({"j"});
  ASSERT_TRUE(s.WaitForText("[Datei tiere.LRN, 1 Fragen]"));
  EXPECT_EQ(s.ReadFile("TIERE.LRN"), upper);
  EXPECT_EQ(s.ReadFile("tiere.lrn"), lower);

  s.SendKeys({"4"});  // a name typed in a third spelling: the question names the file replaced
  ASSERT_TRUE(s.WaitForText("Dateiname: >tiere   .LRN<"));
  s.SendKeys({"C-y"});
  s.SendText("Tiere");
  s.SendKeys({"Enter"});
  ASSERT_TRUE(s.WaitForText("Überschreiben (J/N)?"));
  EXPECT_TRUE(s.WaitForText(" TIERE.LRN "));
  s.SendKeys({"j"});
  ASSERT_TRUE(s.WaitForText("[Datei Tiere.LRN, 1 Fragen]"));
  EXPECT_EQ(s.ReadFile("TIERE.LRN"), lower);
  EXPECT_EQ(s.ReadFile("tiere.lrn"), lower);
}

// A folder that takes no new file still lets a writable set file be saved: in place.
TEST(SaveE2E, FolderWithoutWriteAccessSavesInPlace) {
  e2e::TmuxSession s({MEMO_PROGRAM});
  const std::string set = OneQuestionSet("Hund");
  e2e::WriteFile(s.Directory() + "/KURS.LRN", set + "Rest");  // a save writes the set alone
  ASSERT_EQ(chmod(s.Directory().c_str(), 0555), 0);

  ASSERT_TRUE(e2e::LoadSet(s, "KURS.LRN", 1));
  ASSERT_TRUE(e2e::SaveOverOwnFile(s, "KURS", 1));
  EXPECT_EQ(s.ReadFile("KURS.LRN"), set);
  chmod(s.Directory().c_str(), 0755);
}

// A set file kept as a link into another folder stays a link; the linked file gets the set.
TEST(SaveE2E, ALinkedSetFileIsSavedThroughTheLink) {
  e2e::TmuxSession s({MEMO_PROGRAM});
  const std::string set = OneQuestionSet("Hund");
  ASSERT_EQ(mkdir((s.Directory() + "/Sync").c_str(), 0755), 0);
  e2e::WriteFile(s.Directory() + "/Sync/kurs.lrn", set + "Rest");  // a save writes the set alone
  ASSERT_EQ(symlink("Sync/kurs.lrn", (s.Directory() + "/KURS.LRN").c_str()), 0);

  ASSERT_TRUE(e2e::LoadSet(s, "KURS.LRN", 1));
  ASSERT_TRUE(e2e::SaveOverOwnFile(s, "KURS", 1));
  EXPECT_EQ(s.ReadFile("Sync/kurs.lrn"), set);
  struct stat st {};
  ASSERT_EQ(lstat((s.Directory() + "/KURS.LRN").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
}
