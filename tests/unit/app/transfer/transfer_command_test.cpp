/*
 * Runs ImportCommand and ExportCommand as the command line would, on files in a temporary
 * directory, and checks the exit code, the two output streams and the bytes of the .LRN files.
 * Expected files are made in memory by ReadWordList and EncodeLearningSet, and written ones are
 * read back with DecodeLearningSet. Both ways go through the one global learning set, so a test
 * resets it before decoding. The streams collect over the calls of a test and must be emptied
 * before a later message or list is compared alone.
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

// No label has a place, so the import lays out the mask itself; one asks for lenient checking. The
// first question ends in a tab, an empty third cell.
const std::string kList =
    "Deutsch\tEnglisch [ungenau]\tBemerkung\n"
    "der Hund\tdog\t\n"
    "laufen\t(to) run\tunregelmäßig\n";

class TransferCommand : public ::testing::Test {
 protected:
  // The file services and the learning set are global state that would otherwise carry over from
  // the test before.
  void SetUp() override {
    platform::dos::ResetFileServices();
    ResetLearningSet();
    dir.WriteFile("WORDS.tsv", kList);
  }
  void TearDown() override { platform::dos::ResetFileServices(); }

  int Import(const std::vector<std::string>& arguments) { return ImportCommand(arguments, out, err); }
  int Export(const std::vector<std::string>& arguments) { return ExportCommand(arguments, out, err); }

  // The set file the word list makes.
  static std::string SetFileOf(const std::string& list) {
    // Overwrites the global learning set, so call it after any step that still needs the old one.
    // EXPECT is used because ASSERT cannot stand in a function that returns a value.
    EXPECT_EQ(ReadWordList(list), "");
    return EncodeLearningSet(TheLearningSet());
  }

  // The tests name files without a directory, in the commands and in std::filesystem calls alike,
  // and so rely on this directory being the current one.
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
  // The ending is recognised in small letters too, and the new file gets it in capitals while the
  // name before it keeps its spelling.
  EXPECT_EQ(Import({"WORDS.tsv", "tiere.lrn"}), 0);
  EXPECT_EQ(err.str(), "");
  EXPECT_EQ(dir.ReadFile("KURS.LRN"), SetFileOf(kList));
  EXPECT_EQ(dir.ReadFile("tiere.LRN"), SetFileOf(kList));
}

TEST_F(TransferCommand, ImportReplacesASetOnlyWhenForced) {
  dir.WriteFile("KURS.LRN", "alt");
  EXPECT_EQ(Import({"WORDS.tsv", "KURS"}), 1);
  EXPECT_EQ(err.str(), "memorandeur: KURS.LRN gibt es schon; --force überschreibt die Datei.\n");
  EXPECT_EQ(dir.ReadFile("KURS.LRN"), "alt");
  // Here the option comes before the names, in the next test after them; both orders must work.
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
  // On a file system that tells case apart, a second file could have appeared beside the old one.
  EXPECT_FALSE(std::filesystem::exists("Kurs.LRN"));
}

TEST_F(TransferCommand, ExportWritesTheListThatImportsToTheSameFile) {
  ASSERT_EQ(Import({"WORDS.tsv", "KURS"}), 0);
  ASSERT_EQ(Export({"KURS.LRN"}), 0);
  EXPECT_EQ(err.str(), "");
  // A length is the box width less 2. Two boxes of 37 share the upper row, the second at column 2
  // + 37 + 2 = 41, and one of 76 fills the lower row, which gives 35, 35 and 74.
  EXPECT_EQ(out.str().substr(0, out.str().find('\n')),
            "Deutsch [Zeile 1, Spalte 2, Länge 35]\tEnglisch [Zeile 1, Spalte 41, Länge 35, ungenau]\t"
            "Bemerkung [Zeile 2, Spalte 2, Länge 74]");
  dir.WriteFile("BACK.tsv", out.str());
  ASSERT_EQ(Import({"BACK.tsv", "ZURUECK"}), 0);
  // The exported headings carry places, the first list had none; equal bytes show that both lead
  // to the same mask.
  EXPECT_EQ(dir.ReadFile("ZURUECK.LRN"), dir.ReadFile("KURS.LRN"));
  // The name as --import took it names the same set.
  const std::string list = out.str();
  // Without this the second export would be appended to the first.
  out.str("");
  ASSERT_EQ(Export({"kurs"}), 0);
  EXPECT_EQ(out.str(), list);
}

TEST_F(TransferCommand, FailuresAreOneLineAndWriteNothing) {
  dir.WriteFile("BAD.tsv", "A\tB\nx\ty\tz\n");
  dir.WriteFile("NOSET.LRN", kList);
  // SetUp left an empty set. Its first 500 bytes still pass for a set file but are not complete,
  // so the message differs from that for NOSET.LRN, which holds a word list.
  dir.WriteFile("HALF.LRN", EncodeLearningSet(TheLearningSet()).substr(0, 500));
  // A directory is found under its name but cannot be read as a file, so a test for existence
  // alone would not catch it.
  std::filesystem::create_directory("ORDNER.tsv");
  struct Case {
    bool import;
    std::vector<std::string> arguments;
    int code;
    std::string message;
  };
  // Code 1 is a refusal that begins with the program's name; code 2 is a call with arguments
  // missing, answered by the usage line.
  const Case cases[] = {
      {true, {"BAD.tsv", "KURS"}, 1, "memorandeur: BAD.tsv: Zeile 2 hat 3 Spalten, die Kopfzeile nur 2."},
      {true, {"FEHLT.tsv", "KURS"}, 1, "memorandeur: FEHLT.tsv kann nicht gelesen werden."},
      {true, {"ORDNER.tsv", "KURS"}, 1, "memorandeur: ORDNER.tsv kann nicht gelesen werden."},
      {true,
       {"WORDS.tsv", "VIEL-ZU-LANG"},
       1,
       "memorandeur: „VIEL-ZU-LANG“ taugt nicht als Name: höchstens acht Zeichen, nur die Buchstaben A bis Z "
       "ohne Umlaute und ß, Ziffern, - und _."},
      // Ö is a letter, but not one a DOS name takes.
      {true,
       {"WORDS.tsv", "Wörter"},
       1,
       "memorandeur: „Wörter“ taugt nicht als Name: höchstens acht Zeichen, nur die Buchstaben A bis Z "
       "ohne Umlaute und ß, Ziffern, - und _."},
      {true,
       {"WORDS.tsv"},
       2,
       "Aufruf: memorandeur --import WÖRTER.tsv NAME [--force] [--no-header] [--labels A,B,…] [--html] [--split]"},
      {false, {"NOSET.LRN"}, 1, "memorandeur: NOSET.LRN ist keine Lernstoffdatei des Memorandeurs."},
      {false, {"HALF.LRN"}, 1, "memorandeur: HALF.LRN ist unvollständig oder nicht ganz lesbar."},
      {false, {"FEHLT.LRN"}, 1, "memorandeur: FEHLT.LRN kann nicht gelesen werden."},
      {false, {}, 2, "Aufruf: memorandeur --export NAME.LRN [--format anki] [--no-header]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    err.str("");
    EXPECT_EQ(c.import ? Import(c.arguments) : Export(c.arguments), c.code);
    EXPECT_EQ(err.str(), c.message + "\n");
  }
  // The loop empties err but not out, so this covers all the cases at once.
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(dir.ReadFile("KURS.LRN"), "");
}

// A sheet's CSV without labels, and a list whose texts need changes: the set comes in, the
// changes are told line by line, and the exit code says success.
TEST_F(TransferCommand, ImportOptionsAndItsReport) {
  dir.WriteFile("SHEET.csv", "le cœur;das Herz\n\"il a dit \"\"oui\"\"\";er sagte „ja“\n;\n");
  EXPECT_EQ(Import({"SHEET.csv", "FRANZ", "--labels", "Französisch,Deutsch"}), 0);
  EXPECT_EQ(err.str(),
            "memorandeur: SHEET.csv: 2 Texte geändert, 1 leere Zeile übergangen:\n"
            "memorandeur:   Zeile 1: „le cœur“ wird „le coeur“\n"
            "memorandeur:   Zeile 2: „er sagte „ja““ wird „er sagte \"ja\"“\n"
            "memorandeur:   Zeile 3 ist leer und wird übergangen.\n");
  ResetLearningSet();
  ASSERT_EQ(DecodeLearningSet(dir.ReadFile("FRANZ.LRN"), TheLearningSet()), DecodeResult::Ok);
  // The set holds its texts converted from UTF-8, so the expected label needs the same conversion
  // to match at the ç.
  EXPECT_EQ(TheLearningSet().Field(1).Label, platform::FromUtf8("Französisch"));
  // The counter stands one above the number of questions: two came in, and the empty third line
  // made none.
  EXPECT_EQ(TheLearningSet().QuestionCounter, 3);
  // The 15th character is the blank that pads the text, which shows that nothing follows the
  // closing quote.
  EXPECT_EQ(FieldSlice(2, 1).substr(0, 15), "il a dit \"oui\" ");

  // Mnemosyne: no labels, HTML in every field; more than five cases are counted.
  std::string list;
  // Removing the tags and resolving &amp; is not reported, only the œ that becomes oe: 7 changes,
  // 5 of them listed, 7 - 5 = 2 left for the last line.
  for (int i = 1; i <= 7; ++i) list += "<b>Wort</b> " + std::to_string(i) + "\tœ&amp;\n";
  dir.WriteFile("MNEMO.txt", list);
  err.str("");
  EXPECT_EQ(Import({"MNEMO.txt", "MNEMO", "--no-header", "--html"}), 0);
  EXPECT_EQ(err.str(),
            "memorandeur: MNEMO.txt: 7 Texte geändert:\n"
            "memorandeur:   Zeile 1: „œ&“ wird „oe&“\n"
            "memorandeur:   Zeile 2: „œ&“ wird „oe&“\n"
            "memorandeur:   Zeile 3: „œ&“ wird „oe&“\n"
            "memorandeur:   Zeile 4: „œ&“ wird „oe&“\n"
            "memorandeur:   Zeile 5: „œ&“ wird „oe&“\n"
            "memorandeur:   … und 2 weitere.\n");
  ResetLearningSet();
  ASSERT_EQ(DecodeLearningSet(dir.ReadFile("MNEMO.LRN"), TheLearningSet()), DecodeResult::Ok);
  // With --no-header and no --labels the import supplies the labels itself.
  EXPECT_EQ(TheLearningSet().Field(2).Label, "Antwort");
  EXPECT_EQ(FieldSlice(7, 1).substr(0, 7), "Wort 7 ");
}

TEST_F(TransferCommand, SplitMakesNumberedSetsEachRefusedIfItExists) {
  // 205 questions fill two sets of 100 and leave 5, so q205 must be question 5 of the third set.
  std::string list = "Frage\tAntwort\n";
  for (int i = 1; i <= 205; ++i) list += "q" + std::to_string(i) + "\ta\n";
  dir.WriteFile("VIELE.tsv", list);
  EXPECT_EQ(Import({"VIELE.tsv", "Vokabeln"}), 1);
  EXPECT_EQ(err.str(),
            "memorandeur: VIELE.tsv: 205 Fragen, ein Lernstoff fasst höchstens 100; --split verteilt sie auf "
            "mehrere Lernstoffe.\n");
  // Two digits have to fit into eight characters, so Vokabeln is cut to Vokabe. The capitals show
  // that an existing numbered file is also found in another case.
  dir.WriteFile("VOKABE02.LRN", "alt");
  err.str("");
  EXPECT_EQ(Import({"VIELE.tsv", "Vokabeln", "--split"}), 1);
  EXPECT_EQ(err.str(), "memorandeur: VOKABE02.LRN gibt es schon; --force überschreibt die Datei.\n");
  // The first name was free, yet nothing was written: all the target names are checked before the
  // first set is saved.
  EXPECT_FALSE(std::filesystem::exists("Vokabe01.LRN"));
  err.str("");
  EXPECT_EQ(Import({"VIELE.tsv", "Vokabeln", "--split", "--force"}), 0);
  EXPECT_EQ(err.str(),
            "memorandeur: geschrieben: Vokabe01.LRN (100 Fragen), VOKABE02.LRN (100 Fragen), Vokabe03.LRN "
            "(5 Fragen).\n");
  ResetLearningSet();
  ASSERT_EQ(DecodeLearningSet(dir.ReadFile("Vokabe03.LRN"), TheLearningSet()), DecodeResult::Ok);
  EXPECT_EQ(FieldSlice(5, 1).substr(0, 5), "q205 ");
}

// An Anki package goes to its reader; what the reader says is the one line.
TEST_F(TransferCommand, AnkiPackagesGoToTheirReader) {
  // Two bytes are no complete package, so the reader must fail whatever the ending's case. Its
  // wording is left open; the checks below ask for a single line that begins with the program and
  // file name.
  for (const std::string name : {"DECK.APKG", "sammlung.colpkg"}) {
    SCOPED_TRACE(name);
    dir.WriteFile(name, "PK");
    err.str("");
    EXPECT_EQ(Import({name, "DECK"}), 1);
    const std::string message = err.str();
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
    EXPECT_EQ(message.rfind("memorandeur: " + name + ": ", 0), 0u) << message;
    // Not read as a word list.
    EXPECT_EQ(message.find("Kopfzeile"), std::string::npos) << message;
  }
  // The options that name a list's fields would go unheeded.
  for (const std::vector<std::string>& options :
       {std::vector<std::string>{"--no-header"}, {"--labels", "A,B"}}) {
    // DECK.APKG still holds the two bytes from above. The message is about the options and not the
    // broken package, so the options are checked first.
    std::vector<std::string> call = {"DECK.APKG", "DECK"};
    call.insert(call.end(), options.begin(), options.end());
    err.str("");
    EXPECT_EQ(Import(call), 1);
    EXPECT_EQ(
        err.str(),
        "memorandeur: DECK.APKG: --no-header und --labels gelten nur für Wortlisten, ein Anki-Paket nennt "
        "seine Felder selbst.\n");
  }
}

// Anki's text import takes the labels as its field names and every text as stored; the list
// also comes back in as the same questions.
TEST_F(TransferCommand, ExportForOtherTrainers) {
  dir.WriteFile("SET.tsv", "Wort\tSatz\n#1\t\"ja\", sagte er\nHund\til a dit \"oui\"\n");
  ASSERT_EQ(Import({"SET.tsv", "KURS"}), 0);
  ASSERT_EQ(Export({"KURS.LRN", "--format", "anki"}), 0);
  // A text with quotes is enclosed and its quotes are doubled. #1 is enclosed too, so that no
  // question line begins with the sign of the header lines.
  EXPECT_EQ(out.str(),
            "#separator:tab\n#html:false\n#columns:Wort\tSatz\n"
            "\"#1\"\t\"\"\"ja\"\", sagte er\"\n"
            "Hund\t\"il a dit \"\"oui\"\"\"\n");
  dir.WriteFile("ANKI.txt", out.str());
  ASSERT_EQ(Import({"ANKI.txt", "ANKI"}), 0);
  EXPECT_EQ(err.str(), "");
  ResetLearningSet();
  ASSERT_EQ(DecodeLearningSet(dir.ReadFile("ANKI.LRN"), TheLearningSet()), DecodeResult::Ok);
  // A slice is padded with blanks to its field's length. Were it all blanks, npos + 1 would wrap
  // to 0 and give an empty text.
  const std::string first = FieldSlice(1, 2);
  EXPECT_EQ(first.substr(0, first.find_last_not_of(' ') + 1), "\"ja\", sagte er");

  out.str("");
  ASSERT_EQ(Export({"--no-header", "KURS.LRN"}), 0);
  // The second text stays bare although it begins with a quote: more text follows the closing
  // quote, so the import does not take it for a quoted cell.
  EXPECT_EQ(out.str(), "\"#1\"\t\"ja\", sagte er\nHund\til a dit \"oui\"\n");
  out.str("");
  ASSERT_EQ(Export({"KURS.LRN", "--format", "anki", "--no-header"}), 0);
  // rfind from position 0 tests the beginning alone: the #columns line is gone, the other two
  // header lines stay.
  EXPECT_EQ(out.str().rfind("#separator:tab\n#html:false\n\"#1\"", 0), 0u);
  out.str("");
  // An unknown format is a refusal with code 1; a missing one, below, is a wrong call with code 2.
  EXPECT_EQ(Export({"KURS.LRN", "--format", "csv"}), 1);
  EXPECT_EQ(err.str(), "memorandeur: --format kennt nur anki, nicht „csv“.\n");
  EXPECT_EQ(Export({"KURS.LRN", "--format"}), 2);

  // The program's own list quotes a text that begins with a quote, and no other: the import
  // would read it as a quoted cell, which may close only in a later line.
  dir.WriteFile("QUOTES.tsv", "A\tB\n\"\"\"oui\"\"\"\tmitten \"drin\"\n\"offen\" zu\tauf\n");
  ASSERT_EQ(Import({"QUOTES.tsv", "QUOTES"}), 0);
  out.str("");
  ASSERT_EQ(Export({"QUOTES.LRN"}), 0);
  // Of three quotes at the front, the first opens the cell and the next two stand for one in the
  // text. The text that has its quotes in the middle goes out as it is.
  EXPECT_NE(out.str().find("\n\"\"\"oui\"\"\"\tmitten \"drin\"\n\"\"\"offen\"\" zu\"\tauf\n"), std::string::npos)
      << out.str();
  dir.WriteFile("BACK.tsv", out.str());
  ASSERT_EQ(Import({"BACK.tsv", "BACK"}), 0);
  EXPECT_EQ(dir.ReadFile("BACK.LRN"), dir.ReadFile("QUOTES.LRN"));

  // The questions alone go to trainers that know no quoting: only a text that the import would
  // not read back as it stands is quoted.
  dir.WriteFile("PLAIN.tsv", "A\tB\n\"\"\"oui\"\"\"\t\"offen\" zu\n\"\"\"halb\tauf\n");
  ASSERT_EQ(Import({"PLAIN.tsv", "PLAIN"}), 0);
  out.str("");
  ASSERT_EQ(Export({"PLAIN.LRN", "--no-header"}), 0);
  // The cell with halb never closes, so the import kept its three quotes as text. Exported, they
  // are doubled to six behind the opening one, which makes seven.
  EXPECT_EQ(out.str(), "\"\"\"oui\"\"\"\t\"offen\" zu\n\"\"\"\"\"\"\"halb\"\tauf\n");
  dir.WriteFile("AGAIN.tsv", out.str());
  // The plain list has no label line, so the labels must be given again for the two set files to
  // be equal.
  ASSERT_EQ(Import({"AGAIN.tsv", "AGAIN", "--labels", "A,B"}), 0);
  EXPECT_EQ(dir.ReadFile("AGAIN.LRN"), dir.ReadFile("PLAIN.LRN"));
}
