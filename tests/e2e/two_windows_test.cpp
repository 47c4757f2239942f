// Two windows on one set: a save does not silently undo what another program saved since
// the set was loaded; it asks first.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "e2e/program.h"
#include "e2e/set_file.h"

namespace {

using e2e::TmuxSession;

const std::vector<e2e::SetField> kFields = {{"Wort", {1, 1, 12, 3, 2, 11, 1, 10, 0, 0}},
                                            {"Bedeutung", {1, 1, 22, 3, 2, 18, 11, 20, 0, 0}}};
const std::vector<e2e::RowPlace> kRows = {{1, 1, 1}, {2, 1, 2}};

std::string SetOf(const std::vector<std::string>& words) {
  std::vector<std::string> questions;
  for (const std::string& word : words) questions.push_back(e2e::Padded(word, 160));
  return e2e::LearningSetFile(kFields, kRows, questions);
}

const std::string kChanged = "inzwischen von einem anderen";

// The program in the folder of another session, as a second window on it.
std::vector<std::string> ProgramIn(const TmuxSession& other) {
  return {"sh", "-c", "cd \"$0\" && exec \"$1\"", other.Directory(), MEMO_PROGRAM};
}

testing::AssertionResult AddQuestion(TmuxSession& s, const std::string& word) {
  return e2e::Walk(s, {{{"1"}, "Wort ?"},
                       {{word, "Enter", "Enter"}, "Alles richtig (J/N)?"},
                       {{"j"}, "Wort ?"},
                       {{"Escape"}, e2e::SetStatus("KURS.LRN", 2)}});
}

// Up to the question that the file was changed since it was loaded.
testing::AssertionResult SaveOverChangedFile(TmuxSession& s) {
  return e2e::Walk(s, {{{"4"}, "Dateiname: >KURS    .LRN<"},
                       {{"Enter"}, "Überschreiben (J/N)?"},
                       {{"j"}, kChanged}});
}

}  // namespace

// Both orders of saving, both answers: the first save goes through without a question; the
// second one asks. "N" keeps the first window's set in the file and the second's in memory,
// still to be saved; "J" replaces it.
TEST(TwoWindowsE2E, TheSecondSaveAsksBeforeItUndoesTheFirst) {
  const struct {
    bool firstWindowSavesFirst;
    const char* answer;
  } cases[] = {{true, "n"}, {false, "j"}};
  for (const auto& c : cases) {
    TmuxSession first({MEMO_PROGRAM});
    TmuxSession second(ProgramIn(first));
    e2e::WriteFile(first.Directory() + "/KURS.LRN", SetOf({"Hund"}));
    ASSERT_TRUE(e2e::LoadSet(first, "KURS.LRN", 1));
    ASSERT_TRUE(e2e::LoadSet(second, "KURS.LRN", 1));
    ASSERT_TRUE(AddQuestion(first, "Katze"));
    ASSERT_TRUE(AddQuestion(second, "Maus"));
    TmuxSession& early = c.firstWindowSavesFirst ? first : second;
    TmuxSession& late = c.firstWindowSavesFirst ? second : first;
    const std::string earlySet = SetOf({"Hund", c.firstWindowSavesFirst ? "Katze" : "Maus"});
    const std::string lateSet = SetOf({"Hund", c.firstWindowSavesFirst ? "Maus" : "Katze"});

    ASSERT_TRUE(e2e::SaveOverOwnFile(early, "KURS", 2));
    EXPECT_EQ(first.ReadFile("KURS.LRN"), earlySet);
    ASSERT_TRUE(SaveOverChangedFile(late));
    EXPECT_TRUE(late.WaitForText("Trotzdem überschreiben (J/N)?"));
    late.SendKeys({c.answer});
    ASSERT_TRUE(late.WaitForText(e2e::SetStatus("KURS.LRN", 2)));
    if (std::string(c.answer) == "n") {
      EXPECT_EQ(first.ReadFile("KURS.LRN"), earlySet);
      late.SendKeys({"0"});
      EXPECT_TRUE(late.WaitForText("noch nicht abgespeichert!"));
    } else {
      EXPECT_EQ(first.ReadFile("KURS.LRN"), lateSet);
    }
  }
}

// Another program puts a new file in the set file's place between the load and the save.
TEST(TwoWindowsE2E, AFilePutInPlaceByAnotherProgramIsAskedAbout) {
  TmuxSession s({MEMO_PROGRAM});
  const std::string file = s.Directory() + "/KURS.LRN";
  e2e::WriteFile(file, SetOf({"Hund"}));
  ASSERT_TRUE(e2e::LoadSet(s, "KURS.LRN", 1));
  ASSERT_TRUE(AddQuestion(s, "Katze"));
  e2e::WriteFile(s.Directory() + "/kurs.tmp", SetOf({"Hund"}));  // the same bytes, another file
  ASSERT_EQ(std::rename((s.Directory() + "/kurs.tmp").c_str(), file.c_str()), 0);

  ASSERT_TRUE(SaveOverChangedFile(s));
  s.SendKeys({"j"});
  ASSERT_TRUE(s.WaitForText(e2e::SetStatus("KURS.LRN", 2)));
  EXPECT_EQ(s.ReadFile("KURS.LRN"), SetOf({"Hund", "Katze"}));
  // Saved by this program now: the next save asks only the usual question.
  EXPECT_TRUE(e2e::SaveOverOwnFile(s, "KURS", 2));
}
