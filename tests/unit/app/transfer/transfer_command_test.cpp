/*
 * Runs the import and export commands inside the test process, in a temporary directory that
 * relative names resolve to, and checks the exit code, the two output streams and the files left
 * behind. Import turns a word list into a .LRN file, and export prints such a file as a word list
 * on the output stream. The expected set bytes are made by SetFileOf from the same list, so no
 * stored set is needed. Commands and SetFileOf work on process-wide state, which is why the
 * fixture resets it before each test.
 */
#include "app/transfer/transfer_command.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/set/learning_file_format.h"
#include "app/set/learning_set.h"
#include "app/transfer/word_list.h"
#include "platform/dos.h"
#include "support/harness.h"

using namespace app;

namespace {

// A heading line and two questions. The heading gives no places, so the fields share the mask, and
// the second one is checked leniently. The first question ends in an empty cell.
const std::string kList =
    "Deutsch\tEnglisch [ungenau]\tBemerkung\n"
    "der Hund\tdog\t\n"
    "laufen\t(to) run\tunregelmäßig\n";

class TransferCommand : public ::testing::Test {
 protected:
  // Set and file services outlive a single test, so both start afresh before the list is written.
  void SetUp() override {
    platform::dos::ResetFileServices();
    ResetLearningSet();
    dir.WriteFile("WORDS.tsv", kList);
  }
  void TearDown() override { platform::dos::ResetFileServices(); }

  // Both streams collect the output of all calls in a test; one that checks a later message has to
  // empty err first.
  int Import(const std::vector<std::string>& arguments) { return ImportCommand(arguments, out, err); }
  int Export(const std::vector<std::string>& arguments) { return ExportCommand(arguments, out, err); }

  // The set file the word list makes.
  static std::string SetFileOf(const std::string& list) {
    // Reading the list replaces the shared learning set, and the encoder then takes its bytes from
    // there.
    EXPECT_EQ(ReadWordList(list), "");
    return EncodeLearningSet(TheLearningSet());
  }

  harness::ScopedTempDir dir;
  std::ostringstream out;
  std::ostringstream err;
};

}  // namespace

TEST_F(TransferCommand, ImportWritesTheSetOfTheList) {
  EXPECT_EQ(Import({"WORDS.tsv", "KURS"}), 0);
  EXPECT_EQ(err.str(), "");
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(dir.ReadFile("KURS.LRN"), SetFileOf(kList));
}

// The name as --export takes it, with the ending, names the same file.
TEST_F(TransferCommand, ImportTakesTheNameAlsoWithItsEnding) {
  EXPECT_EQ(Import({"WORDS.tsv", "KURS.LRN"}), 0);
  // An ending in lower case is recognised too, but the file gets .LRN in capitals while the stem
  // keeps its spelling.
  EXPECT_EQ(Import({"WORDS.tsv", "tiere.lrn"}), 0);
  EXPECT_EQ(err.str(), "");
  EXPECT_EQ(dir.ReadFile("KURS.LRN"), SetFileOf(kList));
  EXPECT_EQ(dir.ReadFile("tiere.LRN"), SetFileOf(kList));
}

TEST_F(TransferCommand, ImportReplacesASetOnlyWhenForced) {
  // Three bytes that are no set: the refusal depends on the file being there, not on what it
  // holds.
  dir.WriteFile("KURS.LRN", "alt");
  EXPECT_EQ(Import({"WORDS.tsv", "KURS"}), 1);
  EXPECT_EQ(err.str(), "memorandeur: KURS.LRN gibt es schon; --force überschreibt die Datei.\n");
  EXPECT_EQ(dir.ReadFile("KURS.LRN"), "alt");
  // The switch may stand before the names, as here, or after them.
  EXPECT_EQ(Import({"--force", "WORDS.tsv", "KURS"}), 0);
  EXPECT_EQ(dir.ReadFile("KURS.LRN"), SetFileOf(kList));
}

// As for a save: the file found under the name, in whatever case, is the one replaced.
TEST_F(TransferCommand, ImportReplacesTheFileAsSpelledOnDisk) {
  dir.WriteFile("kurs.lrn", "alt");
  EXPECT_EQ(Import({"WORDS.tsv", "Kurs"}), 1);
  EXPECT_EQ(err.str(), "memorandeur: kurs.lrn gibt es schon; --force überschreibt die Datei.\n");
  EXPECT_EQ(Import({"WORDS.tsv", "Kurs", "--force"}), 0);
  EXPECT_EQ(dir.ReadFile("kurs.lrn"), SetFileOf(kList));
  // A second file that differs from the first in case alone would make the name ambiguous.
  EXPECT_FALSE(std::filesystem::exists("Kurs.LRN"));
}

TEST_F(TransferCommand, ExportWritesTheListThatImportsToTheSameFile) {
  ASSERT_EQ(Import({"WORDS.tsv", "KURS"}), 0);
  ASSERT_EQ(Export({"KURS.LRN"}), 0);
  EXPECT_EQ(err.str(), "");
  // Export spells out the places that import worked out. Two boxes of 37 columns share the upper
  // row from columns 2 and 41, and one of 76 fills the lower; the text length is the box width
  // less 2, hence 35, 35 and 74.
  EXPECT_EQ(out.str().substr(0, out.str().find('\n')),
            "Deutsch [Zeile 1, Spalte 2, Länge 35]\tEnglisch [Zeile 1, Spalte 41, Länge 35, ungenau]\t"
            "Bemerkung [Zeile 2, Spalte 2, Länge 74]");
  // Import prints nothing to out, so the stream holds the exported list alone. Read back with its
  // explicit places, it must give the same bytes as the list without them.
  dir.WriteFile("BACK.tsv", out.str());
  ASSERT_EQ(Import({"BACK.tsv", "ZURUECK"}), 0);
  EXPECT_EQ(dir.ReadFile("ZURUECK.LRN"), dir.ReadFile("KURS.LRN"));
}

TEST_F(TransferCommand, FailuresAreOneLineAndWriteNothing) {
  dir.WriteFile("BAD.tsv", "A\tB\nx\ty\tz\n");
  dir.WriteFile("NOSET.LRN", kList);
  // The first 500 bytes of a real set are recognised as one but break off, unlike NOSET.LRN, which
  // is refused as no set at all.
  dir.WriteFile("HALF.LRN", EncodeLearningSet(TheLearningSet()).substr(0, 500));
  // A directory exists under the name but has no text to read; it gets the same message as a
  // missing file.
  std::filesystem::create_directory("ORDNER.tsv");
  // One failing call: code 1 stands for a command that could not be carried out, 2 for wrong
  // arguments, which are answered with the usage line.
  struct Case {
    bool import;
    std::vector<std::string> arguments;
    int code;
    std::string message;
  };
  const Case cases[] = {
      {true, {"BAD.tsv", "KURS"}, 1, "memorandeur: BAD.tsv: Zeile 2 hat 3 Spalten, die Kopfzeile nur 2."},
      {true, {"FEHLT.tsv", "KURS"}, 1, "memorandeur: FEHLT.tsv kann nicht gelesen werden."},
      {true, {"ORDNER.tsv", "KURS"}, 1, "memorandeur: ORDNER.tsv kann nicht gelesen werden."},
      {true,
       {"WORDS.tsv", "VIEL-ZU-LANG"},
       1,
       "memorandeur: „VIEL-ZU-LANG“ taugt nicht als Name: höchstens acht Buchstaben, Ziffern, - oder _."},
      {true, {"WORDS.tsv"}, 2, "Aufruf: memorandeur --import WÖRTER.tsv NAME [--force]"},
      {false, {"NOSET.LRN"}, 1, "memorandeur: NOSET.LRN ist keine Lernstoffdatei des Memorandeurs."},
      {false, {"HALF.LRN"}, 1, "memorandeur: HALF.LRN ist unvollständig oder nicht ganz lesbar."},
      {false, {"FEHLT.LRN"}, 1, "memorandeur: FEHLT.LRN kann nicht gelesen werden."},
      {false, {}, 2, "Aufruf: memorandeur --export NAME.LRN"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    err.str("");
    EXPECT_EQ(c.import ? Import(c.arguments) : Export(c.arguments), c.code);
    EXPECT_EQ(err.str(), c.message + "\n");
  }
  // Unlike err, out is not emptied in the loop, so this covers all the cases together.
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(dir.ReadFile("KURS.LRN"), "");
}
