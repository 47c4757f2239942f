// Questions entered and not saved outlive a program that is ended from outside: a closed
// window and a request to terminate leave them in a rescue file that a new run loads.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <fstream>
#include <thread>
#include <string>

#include "e2e/program.h"
#include "e2e/set_file.h"

namespace {

using e2e::TmuxSession;

const std::vector<e2e::SetField> kFields = {{"Wort", {1, 1, 12, 3, 2, 11, 1, 10, 0, 0}},
                                            {"Bedeutung", {1, 1, 22, 3, 2, 18, 11, 20, 0, 0}}};
const std::vector<e2e::RowPlace> kRows = {{1, 1, 1}, {2, 1, 2}};

std::string Question(const std::string& word, const std::string& meaning) {
  return e2e::Padded(e2e::Padded(word, 10) + meaning, 160);
}

// Loads KURS.LRN (one question) and enters "Bär" - "bear" without saving.
void EnterUnsavedQuestion(TmuxSession& s) {
  e2e::WriteFile(s.Directory() + "/KURS.LRN",
                 e2e::LearningSetFile(kFields, kRows, {Question("Hund", "dog")}));
  ASSERT_TRUE(e2e::LoadSet(s, "KURS.LRN", 1));
  s.SendKeys({"1"});
  ASSERT_TRUE(s.WaitForText("Wort ?"));
  s.SendText("Bär");
  s.SendKeys({"Enter"});
  s.SendText("bear");
  s.SendKeys({"Enter"});
  ASSERT_TRUE(s.WaitForText("Alles richtig (J/N)?"));
  s.SendKeys({"j"});
  ASSERT_TRUE(s.WaitForText("Wort ?"));
  s.SendKeys({"Escape"});
  ASSERT_TRUE(s.WaitForText("[Datei KURS.LRN, 2 Fragen]"));
}

const std::string kRescued =
    e2e::LearningSetFile(kFields, kRows, {Question("Hund", "dog"), Question("B\x84r", "bear")});

// The program is the only child of the shell in the pane.
pid_t ProgramPid(const TmuxSession& s) {
  const std::string shell = s.PaneFormat("#{pane_pid}");
  std::ifstream children("/proc/" + shell + "/task/" + shell + "/children");
  pid_t pid = 0;
  children >> pid;
  if (pid <= 0) throw std::runtime_error("no program in the pane");
  return pid;
}

}  // namespace

TEST(RescueE2E, ClosedWindowLeavesTheQuestionsInARescueFileThatLoads) {
  TmuxSession first({MEMO_PROGRAM});
  EnterUnsavedQuestion(first);
  first.KillPane();
  ASSERT_TRUE(first.WaitForFileText("stderr.txt", "Ungesicherte Fragen gerettet in " + first.Directory() + "/RETTE001.LRN\n"));
  EXPECT_EQ(first.ReadFile("RETTE001.LRN"), kRescued);

  TmuxSession second({MEMO_PROGRAM});
  e2e::WriteFile(second.Directory() + "/RETTE001.LRN", first.ReadFile("RETTE001.LRN"));
  ASSERT_TRUE(e2e::LoadSet(second, "RETTE001.LRN", 2));
  second.SendKeys({"2"});
  ASSERT_TRUE(second.WaitForText("<3> Berichtigen"));
  second.SendKeys({"2"});
  ASSERT_TRUE(second.WaitForText("Hund"));
  second.SendKeys({"Down"});
  ASSERT_TRUE(second.WaitForText("Bär"));
  EXPECT_TRUE(second.WaitForText("bear"));
}

TEST(RescueE2E, TerminateRequestRescuesRestoresTheTerminalAndSaysWhere) {
  TmuxSession s({MEMO_PROGRAM});
  e2e::WriteFile(s.Directory() + "/RETTE001.LRN", "not a set");
  EnterUnsavedQuestion(s);
  kill(ProgramPid(s), SIGTERM);
  EXPECT_EQ(s.WaitForExit(), 128 + SIGTERM);
  // The shell in the pane adds its own note of the signal after the program's line.
  EXPECT_TRUE(s.ReadFile("stderr.txt").starts_with("Ungesicherte Fragen gerettet in " + s.Directory() + "/RETTE002.LRN\n"))
      << s.ReadFile("stderr.txt");
  EXPECT_EQ(s.ReadFile("RETTE002.LRN"), kRescued);
  EXPECT_EQ(s.ReadFile("RETTE001.LRN"), "not a set");
  EXPECT_EQ(s.TtyModeAfterExit(), s.TtyModeBefore());
  EXPECT_TRUE(s.WaitForFormat("#{alternate_on}", "0"));
}

// Opening the entry form marks the set modified; left at once, the set is what its file
// holds, and nothing is rescued.
TEST(RescueE2E, SetThatItsFileHoldsLeavesNoRescueFile) {
  TmuxSession s({MEMO_PROGRAM});
  e2e::WriteFile(s.Directory() + "/KURS.LRN",
                 e2e::LearningSetFile(kFields, kRows, {Question("Hund", "dog")}));
  ASSERT_TRUE(e2e::LoadSet(s, "KURS.LRN", 1));
  s.SendKeys({"1"});
  ASSERT_TRUE(s.WaitForText("Wort ?"));
  s.SendKeys({"Escape"});
  ASSERT_TRUE(s.WaitForText("<1> Lernstoff eingeben"));
  kill(ProgramPid(s), SIGTERM);
  EXPECT_EQ(s.WaitForExit(), 128 + SIGTERM);
  EXPECT_EQ(s.ReadFile("stderr.txt").find("Ungesicherte Fragen"), std::string::npos)
      << s.ReadFile("stderr.txt");
  EXPECT_FALSE(std::filesystem::exists(s.Directory() + "/RETTE001.LRN"));
}

// A window closed while a question is half typed: the rescue file holds it as one more.
TEST(RescueE2E, AHalfTypedQuestionIsRescuedAsUnconfirmed) {
  TmuxSession s({MEMO_PROGRAM});
  e2e::WriteFile(s.Directory() + "/KURS.LRN",
                 e2e::LearningSetFile(kFields, kRows, {Question("Hund", "dog")}));
  ASSERT_TRUE(e2e::LoadSet(s, "KURS.LRN", 1));
  ASSERT_TRUE(e2e::Walk(s, {{{"1"}, "Wort ?"}, {{"Bär", "Enter", "be"}, ">be"}}));
  s.KillPane();
  ASSERT_TRUE(s.WaitForFileText("stderr.txt", "Ungesicherte Fragen gerettet in " + s.Directory() +
                                                  "/RETTE001.LRN, davon 1 unbestätigte Frage\n"));
  EXPECT_EQ(s.ReadFile("RETTE001.LRN"),
            e2e::LearningSetFile(kFields, kRows, {Question("Hund", "dog"), Question("B\x84r", "be")}));
}

// A start in a folder with rescue files names them after the start-up picture; a key leaves
// the note. A renamed file is no longer named, and without any the note stays away.
TEST(RescueE2E, EachStartNamesTheRescueFilesOfTheFolderUntilTheyAreRenamed) {
  TmuxSession first({MEMO_PROGRAM});
  const std::string folder = first.Directory();
  const std::string rescued = e2e::LearningSetFile(kFields, kRows, {Question("Hund", "dog")});
  e2e::WriteFile(folder + "/RETTE001.LRN", rescued);
  e2e::WriteFile(folder + "/RETTE002.LRN", rescued);
  const auto passPicture = [](TmuxSession& s) {
    const auto deadline = std::chrono::steady_clock::now() + e2e::kWait;
    while (!e2e::ShowsPicture(s) && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    s.SendKeys({"Space"});
  };
  passPicture(first);
  ASSERT_TRUE(first.WaitForText(e2e::kRescueNoticeTitle));
  EXPECT_TRUE(first.WaitForText("RETTE001.LRN  RETTE002.LRN"));
  EXPECT_TRUE(first.WaitForText("Laden mit <3> Lernstoff laden im Hauptmenü."));
  first.SendKeys({"Space"});
  ASSERT_TRUE(first.WaitForText(e2e::kFreshStatus));

  const std::vector<std::string> inFolder = {"sh", "-c", "cd \"$0\" && exec \"$1\"", folder, MEMO_PROGRAM};
  std::filesystem::rename(folder + "/RETTE001.LRN", folder + "/BAER.LRN");
  TmuxSession second(inFolder);
  passPicture(second);
  ASSERT_TRUE(second.WaitForText("RETTE002.LRN"));
  EXPECT_EQ(second.Screen().find("RETTE001.LRN"), std::string::npos) << second.Screen();
  second.SendKeys({"Space"});
  ASSERT_TRUE(second.WaitForText(e2e::kFreshStatus));

  std::filesystem::remove(folder + "/RETTE002.LRN");
  TmuxSession third(inFolder);
  passPicture(third);
  EXPECT_TRUE(third.WaitForText(e2e::kFreshStatus));  // with no key for a note
}

// A window closed in the mask editor after a label was changed: the change is rescued.
TEST(RescueE2E, ALabelChangedInTheMaskEditorIsRescued) {
  TmuxSession s({MEMO_PROGRAM});
  e2e::WriteFile(s.Directory() + "/KURS.LRN",
                 e2e::LearningSetFile(kFields, kRows, {Question("Hund", "dog")}));
  ASSERT_TRUE(e2e::LoadSet(s, "KURS.LRN", 1));
  ASSERT_TRUE(e2e::Walk(s, {{{"7"}, "<2> Eingabemaske bearbeiten"},
                            {{"2"}, "Maskendefinition - Bedienungshinweis:"},
                            {{"Space"}, "[F4] Beschriftung ändern"},
                            {{"F4"}, ">Wort      <"},
                            {{"DC", "DC", "DC", "DC", "Tier", "Enter"}, "Tier"}}));
  s.KillPane();
  ASSERT_TRUE(s.WaitForFileText("stderr.txt",
                                "Ungesicherte Fragen gerettet in " + s.Directory() + "/RETTE001.LRN\n"));
  std::vector<e2e::SetField> renamed = kFields;
  renamed[0].label = "Tier";
  EXPECT_EQ(s.ReadFile("RETTE001.LRN"), e2e::LearningSetFile(renamed, kRows, {Question("Hund", "dog")}));
}

// A runtime error (here the PostScript hardcopy of the diagnostic mode without its prolog)
// ends the program in the middle of the entry form: the questions, the one being typed
// included, are rescued before the report, and the line says where once the terminal is back.
TEST(RescueE2E, ARuntimeErrorRescuesTheQuestionsBeforeItEndsTheProgram) {
  TmuxSession s({MEMO_PROGRAM, "/DIAG"});
  e2e::WriteFile(s.Directory() + "/KURS.LRN",
                 e2e::LearningSetFile(kFields, kRows, {Question("Hund", "dog")}));
  ASSERT_TRUE(s.WaitForText("USE MODUL:LESER"));
  s.SendKeys({"Enter"});
  ASSERT_TRUE(e2e::LoadSet(s, "KURS.LRN", 1));
  ASSERT_TRUE(e2e::Walk(s, {{{"1"}, "Wort ?"}, {{"Bär", "Enter", "be"}, ">be"}}));
  s.SendKeys({"M-F10"});
  ASSERT_TRUE(s.WaitForText("Programmabbruch durch Fehler.")) << s.Screen();
  s.SendKeys({"Escape"});
  ASSERT_TRUE(e2e::ExitsCleanly(s));
  EXPECT_EQ(s.ReadFile("stderr.txt"), "Ungesicherte Fragen gerettet in " + s.Directory() +
                                          "/RETTE001.LRN, davon 1 unbestätigte Frage\n");
  EXPECT_EQ(s.ReadFile("RETTE001.LRN"),
            e2e::LearningSetFile(kFields, kRows, {Question("Hund", "dog"), Question("B\x84r", "be")}));
}
