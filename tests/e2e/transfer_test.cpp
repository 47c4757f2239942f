// Word lists in and out through the real program, without a terminal, and an example set
// learned as a newcomer would try it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "e2e/program.h"

namespace {

namespace fs = std::filesystem;
using e2e::TmuxSession;

// A fresh working directory for commands that need no terminal.
class CommandDirectory {
 public:
  CommandDirectory() {
    std::string pattern = (fs::temp_directory_path() / "memo-transfer-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~CommandDirectory() { fs::remove_all(path_); }
  CommandDirectory(const CommandDirectory&) = delete;
  CommandDirectory& operator=(const CommandDirectory&) = delete;

  // Runs the program there with no terminal at all; standard output goes to the file
  // "out", standard error to "err". Returns the exit code.
  int Run(const std::string& parameters) const { return e2e::RunWithoutTerminal(path_.string(), parameters); }
  std::string Read(const std::string& name) const { return e2e::FileContents((path_ / name).string()); }
  void Write(const std::string& name, const std::string& text) const {
    std::ofstream(path_ / name, std::ios::binary) << text;
  }
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

}  // namespace

TEST(TransferE2E, ExportThenImportGivesTheSameSetFile) {
  CommandDirectory dir;
  ASSERT_EQ(dir.Run(std::string("--import ") + MEMO_SOURCE_DIR + "/data/examples/FRANZ.TSV KURS"), 0)
      << dir.Read("err");
  EXPECT_EQ(dir.Read("err"), "");
  ASSERT_EQ(dir.Run("--export KURS.LRN"), 0) << dir.Read("err");
  // rfind with position 0 looks at the start only, so this tests for a prefix.
  EXPECT_EQ(dir.Read("out").rfind("Französisch [Zeile 1, Spalte 2, Länge 74, ungenau]\tDeutsch [", 0), 0u)
      << dir.Read("out");
  // Two commands in one Run: the export writes LISTE.tsv, and the exit code and "err" come from
  // the import that follows it.
  ASSERT_EQ(
      dir.Run("--export KURS.LRN >LISTE.tsv; " + std::string(MEMO_PROGRAM) + " --import LISTE.tsv ZURUECK"),
      0)
      << dir.Read("err");
  EXPECT_EQ(dir.Read("ZURUECK.LRN"), dir.Read("KURS.LRN"));
  // The round trip alone would also pass if both imports made the same mistake; the example set
  // gives a result from outside it.
  EXPECT_EQ(dir.Read("KURS.LRN"), e2e::FileContents(std::string(MEMO_EXAMPLES_DIR) + "/FRANZ.LRN"));
}

TEST(TransferE2E, RefusalsAreOneGermanLineOnStandardError) {
  CommandDirectory dir;
  ASSERT_EQ(dir.Run("--export NICHTDA.LRN"), 1);
  EXPECT_EQ(dir.Read("err"), "memorandeur: NICHTDA.LRN kann nicht gelesen werden.\n");
  EXPECT_EQ(dir.Read("out"), "");
  ASSERT_EQ(dir.Run(std::string("--import ") + MEMO_SOURCE_DIR + "/data/examples/JAHRE.TSV KURS"), 0);
  // Kept to show that the refused import below, from a different list, leaves the existing set as
  // it was.
  const std::string set = dir.Read("KURS.LRN");
  ASSERT_EQ(dir.Run(std::string("--import ") + MEMO_SOURCE_DIR + "/data/examples/ENGLISCH.TSV KURS"), 1);
  EXPECT_EQ(dir.Read("err"), "memorandeur: KURS.LRN gibt es schon; --force überschreibt die Datei.\n");
  EXPECT_EQ(dir.Read("KURS.LRN"), set);
  // The shell creates "out" empty for standard output before the program starts. So the program
  // finds a file that exists but holds no set, and answers differently than for the missing
  // NICHTDA.LRN.
  ASSERT_EQ(dir.Run("--export out"), 1);
  EXPECT_EQ(dir.Read("err"), "memorandeur: out ist keine Lernstoffdatei des Memorandeurs.\n");
}

// The French example as the README tells it: its French field takes "la creme" and "naive",
// letters without a capital of their own losing their accent with the case, but not
// "le garcon", for ç has its capital Ç.
TEST(TransferE2E, FrenchExampleIsLearnedWithoutAccents) {
  TmuxSession s({MEMO_PROGRAM});
  fs::copy_file(fs::path(MEMO_EXAMPLES_DIR) / "FRANZ.LRN", fs::path(s.Directory()) / "FRANZ.LRN");

  ASSERT_TRUE(e2e::LoadSet(s, "FRANZ.LRN", 12));
  s.SendKeys({"5"});
  ASSERT_TRUE(s.WaitForText("<2> Lernen (der Reihe nach)"));
  s.SendKeys({"2"});
  ASSERT_TRUE(s.WaitForText("<1> Französisch"));
  s.SendKeys({"1"});
  ASSERT_TRUE(s.WaitForText("Französisch ?"));
  ASSERT_TRUE(s.WaitForText("die Sahne"));
  s.SendText("la creme");
  s.SendKeys({"Enter"});
  ASSERT_TRUE(s.WaitForText("naiv"));
  s.SendText("naive");
  s.SendKeys({"Enter"});
  ASSERT_TRUE(s.WaitForText("der Junge"));
  s.SendText("le garcon");
  s.SendKeys({"Enter"});
  ASSERT_TRUE(s.WaitForText("Falsch! Bitte Taste drücken!"));
  s.SendKeys({"x"});
  ASSERT_TRUE(s.WaitForText("Noch einmal Probieren (J/N)?"));
  s.SendKeys({"n"});
  ASSERT_TRUE(s.WaitForText("le garçon"));
  s.SendKeys({"x"});
  ASSERT_TRUE(s.WaitForText("das Fenster"));
  s.SendKeys({"Escape"});

  ASSERT_TRUE(s.WaitForText("Lernergebnisse:"));
  EXPECT_TRUE(s.WaitForText("  Fragen : 3  "));
  EXPECT_TRUE(s.WaitForText("  Richtig: 2  "));
  EXPECT_TRUE(s.WaitForText("  Falsch : 1  "));
  s.SendKeys({"x"});
  ASSERT_TRUE(s.WaitForText("<3> Lernen (Zufallsabfrage)"));
  s.SendKeys({"0"});
  ASSERT_TRUE(s.WaitForText("[Datei FRANZ.LRN, 12 Fragen]"));
  s.SendKeys({"0"});
  ASSERT_TRUE(e2e::ExitsCleanly(s));
}

// Anki's plain-text export of a French deck: its own columns left out, HTML made text, what
// code page 437 lacks told and transliterated; the set is then learned as typed on a keyboard.
TEST(TransferE2E, AnkiTextExportIsImportedAndLearned) {
  CommandDirectory dir;
  dir.Write("Franz.txt",
            "#separator:tab\n#html:true\n#notetype column:1\n#deck column:2\n"
            "Basic\tFranz\tle c&oelig;ur\tdas <b>Herz</b>\n"
            "Basic\tFranz\taujourd\u2019hui<br>\theute\n");
  ASSERT_EQ(dir.Run("--import Franz.txt HERZ"), 0) << dir.Read("err");
  EXPECT_EQ(dir.Read("err"),
            "memorandeur: Franz.txt: 2 Texte geändert:\n"
            "memorandeur:   Zeile 5: „le cœur“ wird „le coeur“\n"
            "memorandeur:   Zeile 6: „aujourd’hui“ wird „aujourd'hui“\n");

  TmuxSession s({MEMO_PROGRAM});
  fs::copy_file(dir.Path() / "HERZ.LRN", fs::path(s.Directory()) / "HERZ.LRN");
  ASSERT_TRUE(e2e::LoadSet(s, "HERZ.LRN", 2));
  s.SendKeys({"5"});
  ASSERT_TRUE(s.WaitForText("<2> Lernen (der Reihe nach)"));
  s.SendKeys({"2"});
  ASSERT_TRUE(s.WaitForText("<1> Frage"));
  s.SendKeys({"1"});
  ASSERT_TRUE(s.WaitForText("Frage ?"));
  ASSERT_TRUE(s.WaitForText("das Herz"));
  s.SendText("le coeur");
  s.SendKeys({"Enter"});
  ASSERT_TRUE(s.WaitForText("heute"));
  s.SendText("aujourd'hui");
  s.SendKeys({"Enter"});
  ASSERT_TRUE(s.WaitForText("Lernergebnisse:"));
  EXPECT_TRUE(s.WaitForText("  Richtig: 2  "));
  EXPECT_TRUE(s.WaitForText("  Falsch : 0  "));
  s.SendKeys({"x"});
  ASSERT_TRUE(s.WaitForText("<3> Lernen (Zufallsabfrage)"));
  s.SendKeys({"0"});
  ASSERT_TRUE(s.WaitForText("[Datei HERZ.LRN, 2 Fragen]"));
  s.SendKeys({"0"});
  ASSERT_TRUE(e2e::ExitsCleanly(s));
}
