#include "app/set/learning_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <array>
#include <filesystem>
#include <map>
#include <string>

#include "app/set/learning_file_format.h"
#include "app/set/learning_set.h"
#include "app/app_fixture.h"
#include "platform/dos.h"
#include "platform/terminal_screen.h"
#include "support/harness.h"
#include "templates/template_window.h"

using namespace app;
using namespace apptest;
using harness::Keys;

namespace {

// A file put together from the format's offsets, independently of the program's writer.
std::string EmptyFile(int fieldCount, int counter) {
  std::string file(956, '\0');
  file.replace(0, 40, std::string("Ravu Memorandeur 1.00  Datendatei  ZOKA\x1A", 40));
  file[42] = static_cast<char>(fieldCount);
  for (int f = 1; f <= 10; ++f)
    file.replace(static_cast<std::size_t>(43 + 90 * (f - 1)), 80, std::string(80, ' '));
  file[955] = static_cast<char>(counter);
  return file;
}

void PutField(std::string& file, int f, const std::string& label, const std::array<int, 10>& attributes) {
  const std::size_t block = static_cast<std::size_t>(43 + 90 * (f - 1));
  file.replace(block, label.size(), label);
  for (std::size_t a = 0; a < 10; ++a) file[block + 80 + a] = static_cast<char>(attributes[a]);
}

void PutRow(std::string& file, int row, int position, int field) {
  file[static_cast<std::size_t>(943 + 2 * (position - 1) + (row - 1))] = static_cast<char>(field);
}

void AddQuestion(std::string& file, const std::string& text) { file += Padded(text); }

// The two-row mask of the fixture with two questions, as the format stores it.
std::string KursFile() {
  std::string file = EmptyFile(4, 3);
  PutField(file, 1, "Wort", {1, 1, 7, 3, 2, 11, 1, 5, 0, 0});
  PutField(file, 2, "Artikel", {1, 1, 7, 3, 20, 11, 6, 5, 0, 0});
  PutField(file, 3, "Bedeutung", {1, 1, 7, 3, 2, 18, 11, 5, 0, 0});
  PutRow(file, 1, 1, 1);
  PutRow(file, 1, 2, 2);
  PutRow(file, 2, 1, 3);
  AddQuestion(file, "Hund der  dog  ");
  AddQuestion(file, "Katzedie  cat  ");
  return file;
}

// Keys that replace the offered name in the save box by another.
std::string Retyped(const std::string& name) {
  std::string keys;
  for (int i = 0; i < 8; ++i) keys += harness::Ext(key::kDel);
  return keys + name;
}

// Every entry of the directory with what it holds: a file its bytes, a link where it points.
std::map<std::string, std::string> Entries(const harness::ScopedTempDir& dir) {
  namespace fs = std::filesystem;
  std::map<std::string, std::string> entries;
  for (const fs::directory_entry& entry : fs::directory_iterator(dir.Path())) {
    const std::string name = entry.path().filename().string();
    if (entry.is_symlink()) {
      entries[name] = "-> " + fs::read_symlink(entry.path()).string();
    } else {
      entries[name] = entry.is_directory() ? "directory" : dir.ReadFile(name);
    }
  }
  return entries;
}

class LearningFiles : public FileDialogTest {
 protected:

  // Loads the only .LRN file of the directory, the keys after the choice given.
  void LoadOnlyFile(const std::string& moreKeys = "") {
    Keys("\r" + moreKeys);
    LoadLearningSet();
  }

  static void ExpectEmptySet() {
    const LearningSet& set = TheLearningSet();
    EXPECT_EQ(set.QuestionCounter, 1);
    EXPECT_EQ(set.FieldCountWord, 2);
    EXPECT_EQ(set.Field(1).Label, "NONAME");
    EXPECT_EQ(set.SetName, "");
    EXPECT_FALSE(set.Modified);
  }
};

}  // namespace

TEST_F(LearningFiles, LoadTakesMaskQuestionsAndName) {
  dir.WriteFile("VOKABEL.LRN", KursFile());
  LoadOnlyFile();
  const LearningSet& set = TheLearningSet();
  EXPECT_EQ(set.SetName, "VOKABEL");
  EXPECT_FALSE(set.Modified);
  EXPECT_EQ(set.FieldCountWord, 4);
  EXPECT_EQ(set.QuestionCounter, 3);
  EXPECT_EQ(set.Field(2).Label, "Artikel");  // trailing blanks removed
  EXPECT_EQ(set.Field(3).BoxTop, 18);
  EXPECT_EQ(set.Field(4).Label, "");
  EXPECT_EQ(set.Row(2, 1), 3);
  EXPECT_EQ(set.Record(2), Padded("Katzedie  cat  "));
  EXPECT_EQ(set.Record(3), std::string(160, ' '));
  EXPECT_EQ(set.Column(1), 1);  // column order rebuilt
  EXPECT_EQ(set.Column(3), 3);
}

TEST_F(LearningFiles, LoadFailuresLeaveAnEmptySet) {
  const std::string valid = KursFile();
  std::string wrongSignature = valid;
  wrongSignature[38] = 'B';
  std::string oneQuestionMissing = valid;
  oneQuestionMissing.resize(956 + 160 + 159);
  const struct {
    const char* name;
    std::string bytes;
    std::string message;
  } cases[] = {
      {"30 bytes", valid.substr(0, 30), "UNG\x9ALTIGES DATEIFORMAT!"},
      {"39 bytes", valid.substr(0, 39), "UNG\x9ALTIGES DATEIFORMAT!"},
      {"wrong signature", wrongSignature, "Dies ist keine Lernstoffdatei"},
      {"955 bytes", valid.substr(0, 955), " Fehler in Datei: KAPUTT.LRN "},
      {"a question short", oneQuestionMissing, " Datei kann nicht geladen werden. "},
  };
  for (const auto& c : cases) {
    harness::Boot();
    dir.WriteFile("KAPUTT.LRN", c.bytes);
    LoadOnlyFile(" ");
    EXPECT_TRUE(ScreenHas(c.message)) << c.name;
    ExpectEmptySet();
  }
}

TEST_F(LearningFiles, CounterByteOneLoadsAMaskWithoutQuestions) {
  std::string file = KursFile();
  file[955] = 1;
  dir.WriteFile("MASKE.LRN", file.substr(0, 956));
  LoadOnlyFile();
  EXPECT_EQ(TheLearningSet().QuestionCounter, 1);
  EXPECT_EQ(TheLearningSet().FieldCountWord, 4);
  EXPECT_EQ(TheLearningSet().SetName, "MASKE");
}

TEST_F(LearningFiles, WriteProtectedFileLoads) {
  dir.WriteFile("KURS.LRN", KursFile());
  ASSERT_EQ(chmod("KURS.LRN", 0444), 0);
  LoadOnlyFile();
  EXPECT_EQ(TheLearningSet().QuestionCounter, 3);
  EXPECT_EQ(TheLearningSet().SetName, "KURS");
}

TEST_F(LearningFiles, ReplacingQuestionsInMemoryIsAskedFirst) {
  dir.WriteFile("KURS.LRN", KursFile());
  TwoRowMask();
  TheLearningSet().Record(1) = Padded("alt");
  TheLearningSet().QuestionCounter = 2;
  TheLearningSet().Modified = true;
  Keys("n");
  LoadLearningSet();
  EXPECT_TRUE(ScreenHas("gel\x94scht werden (J/N)?"));
  EXPECT_EQ(TheLearningSet().Record(1), Padded("alt"));
  EXPECT_TRUE(TheLearningSet().Modified);

  Keys("J\x1b");  // yes, then no file chosen: the old set is gone all the same
  LoadLearningSet();
  ExpectEmptySet();
}

TEST_F(LearningFiles, NoLearningSetFileInTheDirectory) {
  dir.WriteFile("NOTIZ.TXT", "x");
  Keys("  ");  // the selection box's own notice, then this one
  LoadLearningSet();
  EXPECT_TRUE(ScreenHas("Auf dem Datentr\x84ger sind keine"));
  ExpectEmptySet();
}

// More than the set holds is never taken from a file, whatever its bytes claim.
TEST_F(LearningFiles, OversizedCountsAreCutToWhatTheSetHolds) {
  std::string file = EmptyFile(200, 250);
  PutField(file, 1, "A", {1, 1, 5, 3, 2, 11, 1, 3, 0, 0});
  PutRow(file, 1, 1, 1);
  for (int q = 1; q <= 100; ++q) AddQuestion(file, "q" + std::to_string(q));
  dir.WriteFile("GROSS.LRN", file);
  LoadOnlyFile();
  EXPECT_EQ(TheLearningSet().FieldCountWord, 11);
  EXPECT_EQ(TheLearningSet().QuestionCounter, 101);
  EXPECT_EQ(TheLearningSet().Record(100), Padded("q100"));
  EXPECT_EQ(TheLearningSet().Record(101), std::string(160, ' '));

  file[955] = 0;
  dir.WriteFile("GROSS.LRN", file);
  Keys("J");  // the questions in memory go
  LoadOnlyFile();
  EXPECT_EQ(TheLearningSet().QuestionCounter, 1);
}

TEST_F(LearningFiles, SavedFileFollowsTheFormatAndLoadsBackIdentical) {
  TwoRowMask();
  LearningSet& set = TheLearningSet();
  set.Field(2).Numeric = 1;
  set.Field(3).Lenient = 1;
  set.Field(3).Label = std::string(85, 'B');  // stored cut to 80
  set.Reserved1 = 7;
  set.Reserved2 = 300;  // one byte: 44
  set.Record(1) = Padded("H\x81gel der  hill ");
  set.Record(2) = Padded(
      "\x01\xFF\x1A"
      "ab");
  set.QuestionCounter = 3;
  set.Modified = true;
  Keys("kurs 1\r");
  SaveLearningSet();

  std::string expected = EmptyFile(4, 3);
  expected[40] = 7;
  expected[41] = 44;
  PutField(expected, 1, "Wort", {1, 1, 7, 3, 2, 11, 1, 5, 0, 0});
  PutField(expected, 2, "Artikel", {1, 1, 7, 3, 20, 11, 6, 5, 1, 0});
  PutField(expected, 3, std::string(80, 'B'), {1, 1, 7, 3, 2, 18, 11, 5, 0, 1});
  PutRow(expected, 1, 1, 1);
  PutRow(expected, 1, 2, 2);
  PutRow(expected, 2, 1, 3);
  AddQuestion(expected, "H\x81gel der  hill ");
  AddQuestion(expected,
              "\x01\xFF\x1A"
              "ab");
  EXPECT_EQ(dir.ReadFile("kurs1.LRN"), expected);
  EXPECT_EQ(set.SetName, "kurs1");
  EXPECT_FALSE(set.Modified);
  EXPECT_FALSE(std::filesystem::exists("kurs1.$$$"));

  const LearningSet saved = set;
  ResetLearningSet();
  LoadOnlyFile();
  EXPECT_EQ(set.Records, saved.Records);
  EXPECT_EQ(set.Rows, saved.Rows);
  EXPECT_EQ(set.FieldCountWord, saved.FieldCountWord);
  EXPECT_EQ(set.QuestionCounter, saved.QuestionCounter);
  EXPECT_EQ(set.Reserved1, 7);
  EXPECT_EQ(set.Reserved2, 44);
  EXPECT_EQ(set.SetName, "kurs1");
  for (int f = 1; f <= kFieldSlots; ++f) {
    for (int a = 1; a <= kAttributeCount; ++a) {
      EXPECT_EQ(set.Field(f).Attribute(a), saved.Field(f).Attribute(a)) << f << "/" << a;
    }
    if (f != 3) {
      EXPECT_EQ(set.Field(f).Label, saved.Field(f).Label) << f;
    }
  }
  EXPECT_EQ(set.Field(3).Label, std::string(80, 'B'));
}

TEST_F(LearningFiles, SaveRefusedOrLeftWithoutWriting) {
  Keys(" ");
  SaveLearningSet();  // no question in memory
  EXPECT_TRUE(ScreenHas("FUNKTION GESPERRT!"));
  EXPECT_TRUE(ScreenHas("Frage eingeben!"));

  TwoRowMask();
  TheLearningSet().Record(1) = Padded("x");
  TheLearningSet().QuestionCounter = 2;
  TheLearningSet().Modified = true;
  const struct {
    const char* name;
    std::string keys;
    const char* message;
  } cases[] = {
      {"eight blanks", "\r", nullptr},
      {"ESC", "abc\x1b", nullptr},
      {"a dot in the name", "A.B\r ", "UNG\x9ALTIGER DATEINAME!"},
      {"a character DOS refuses", "a+b\r ", "Bindestrich - und Unterstrich _"},
  };
  for (const auto& c : cases) {
    harness::Boot();
    Keys(c.keys);
    SaveLearningSet();
    if (c.message) {
      EXPECT_TRUE(ScreenHas(c.message)) << c.name;
    }
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path())) << c.name;
    EXPECT_TRUE(TheLearningSet().Modified) << c.name;
    EXPECT_EQ(TheLearningSet().SetName, "") << c.name;
  }
}

TEST_F(LearningFiles, SaveBoxOffersTheCurrentName) {
  TwoRowMask();
  TheLearningSet().QuestionCounter = 2;
  TheLearningSet().SetName = "KURS";
  Keys("\x1b");
  SaveLearningSet();
  EXPECT_EQ(harness::Text(10, 26, 25), "Dateiname: >KURS    .LRN<");
  EXPECT_NE(harness::Row(8).find("Lernstoff speichern:"), std::string::npos);
}

TEST_F(LearningFiles, OverwritingAsksFirst) {
  dir.WriteFile("KURS.LRN", "old contents");
  TwoRowMask();
  LearningSet& set = TheLearningSet();
  set.Record(1) = Padded("neu");
  set.QuestionCounter = 2;
  set.Modified = true;
  Keys("KURS\rN");
  SaveLearningSet();
  EXPECT_TRUE(ScreenHas("KURS.LRN"));
  EXPECT_TRUE(
      ScreenHas("\x9A"
                "berschreiben (J/N)?"));
  EXPECT_EQ(dir.ReadFile("KURS.LRN"), "old contents");
  EXPECT_TRUE(set.Modified);
  EXPECT_EQ(set.SetName, "");

  Keys("KURS\rj");
  SaveLearningSet();
  EXPECT_EQ(dir.ReadFile("KURS.LRN").size(), 956u + 160u);
  EXPECT_FALSE(set.Modified);
}

// A save that cannot be completed reports it and leaves the file it would replace untouched.
TEST_F(LearningFiles, FailingSaveKeepsTheOldFile) {
  dir.WriteFile("KURS.LRN", KursFile());
  TwoRowMask();
  LearningSet& set = TheLearningSet();
  set.QuestionCounter = 101;
  set.Modified = true;
  platform::dos::SimulateDiskSpace(5000);
  Keys("KURS\rJ ");
  SaveLearningSet();
  EXPECT_TRUE(ScreenHas("Speichern aufgetreten."));
  EXPECT_TRUE(ScreenHas("Datei nicht gespeichert!"));
  EXPECT_EQ(dir.ReadFile("KURS.LRN"), KursFile());
  EXPECT_FALSE(std::filesystem::exists("KURS.$$$"));
  EXPECT_TRUE(set.Modified);
  EXPECT_EQ(set.SetName, "KURS");  // taken before the file is written

  set.Modified = false;  // a set as it was loaded
  Keys("NEU\r ");
  SaveLearningSet();  // nothing of a new file is left behind either
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
  EXPECT_TRUE(set.Modified);  // not in the file its name now points to
  EXPECT_EQ(set.SetName, "NEUKURS");  // typed in front of the offered name
}

TEST_F(LearningFiles, ReadOnlyTargetIsNotReplaced) {
  dir.WriteFile("KURS.LRN", KursFile());
  ASSERT_EQ(chmod("KURS.LRN", 0444), 0);
  TwoRowMask();
  TheLearningSet().QuestionCounter = 2;
  TheLearningSet().Modified = true;
  Keys("KURS\rJ ");
  SaveLearningSet();
  EXPECT_TRUE(ScreenHas("Datei nicht gespeichert!"));
  EXPECT_EQ(dir.ReadFile("KURS.LRN"), KursFile());
  EXPECT_FALSE(std::filesystem::exists("KURS.$$$"));
  EXPECT_TRUE(TheLearningSet().Modified);
}

// Whatever stands under a work-file name or the target name, a save either puts the set in
// place or reports the failure; it never writes through a link under a work-file name nor
// through one under the target name that leads to no file, and it leaves every file it did
// not create as it was.
TEST_F(LearningFiles, SaveCopesWithWhatStandsInTheWay) {
  namespace fs = std::filesystem;
  const struct {
    const char* name;
    void (*prepare)(const harness::ScopedTempDir&);
    const char* keys;
    bool saved;
  } cases[] = {
      {"the user's own file under the work name", [](const harness::ScopedTempDir& d) { d.WriteFile("KURS.$$$", "meins"); }, "KURS\r", true},
      {"work names taken by a link and another case",
       [](const harness::ScopedTempDir& d) {
         d.WriteFile("OTHER.TXT", "other");
         fs::create_symlink("OTHER.TXT", "KURS.$$$");
         d.WriteFile("kurs.$01", "meins");
       },
       "KURS\r", true},
      {"a directory under the work name", [](const harness::ScopedTempDir&) { fs::create_directory("KURS.$$$"); }, "KURS\r", true},
      {"a directory under the target name", [](const harness::ScopedTempDir&) { fs::create_directory("KURS.LRN"); }, "KURS\rJ ", false},
      {"a link under the target name that leads nowhere", [](const harness::ScopedTempDir&) { fs::create_symlink("FEHLT.LRN", "KURS.LRN"); }, "KURS\r ", false},
      {"a link under the target name to a folder",
       [](const harness::ScopedTempDir&) {
         fs::create_directory("ORDNER");
         fs::create_symlink("ORDNER", "KURS.LRN");
       },
       "KURS\rJ ", false},
  };
  for (const auto& c : cases) {
    harness::ScopedTempDir here;
    harness::Boot();
    platform::dos::ResetFileServices();
    c.prepare(here);
    std::map<std::string, std::string> expected = Entries(here);
    TwoRowMask();
    TheLearningSet().Record(1) = Padded("neu");
    TheLearningSet().QuestionCounter = 2;
    TheLearningSet().Modified = true;
    Keys(c.keys);
    SaveLearningSet();
    EXPECT_EQ(TheLearningSet().Modified, !c.saved) << c.name;
    EXPECT_EQ(ScreenHas("Datei nicht gespeichert!"), !c.saved) << c.name;
    EXPECT_EQ(harness::Terminal().KeysLeft(), 0u) << c.name;
    if (c.saved) expected["KURS.LRN"] = EncodeLearningSet(TheLearningSet());
    EXPECT_EQ(Entries(here), expected) << c.name;
  }
}

// A set file that is a link into another folder (a synced one, say) stays a link: the file it
// leads to gets the set and keeps its permissions, and neither folder keeps a work file.
TEST_F(LearningFiles, ALinkUnderTheNameIsWrittenThrough) {
  namespace fs = std::filesystem;
  fs::create_directory("Sync.d");
  dir.WriteFile("Sync.d/Französisch", KursFile());
  ASSERT_EQ(chmod("Sync.d/Französisch", 0600), 0);
  fs::create_symlink("Sync.d/Französisch", "KURS.LRN");
  LoadOnlyFile();
  TheLearningSet().Record(1) = Padded("neu");
  Keys("\rJ");
  SaveLearningSet();
  EXPECT_FALSE(TheLearningSet().Modified);
  EXPECT_EQ(Entries(dir), (std::map<std::string, std::string>{{"KURS.LRN", "-> Sync.d/Französisch"},
                                                              {"Sync.d", "directory"}}));
  EXPECT_EQ(dir.ReadFile("Sync.d/Französisch"), EncodeLearningSet(TheLearningSet()));
  EXPECT_EQ(std::distance(fs::directory_iterator("Sync.d"), {}), 1);
  EXPECT_EQ(fs::status("Sync.d/Französisch").permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

// tiere.lrn and TIERE.LRN are two files here. A save under the set's own name writes the
// file the set came from; a typed name the file spelled so, else the one the question names.
TEST_F(LearningFiles, NamesDifferingInCaseSaveToTheFileAskedAbout) {
  const std::string lower = KursFile();
  std::string upper = KursFile();
  upper.replace(956, 4, "Wolf");
  const struct {
    const char* name;
    std::string choose;  // keys in the file selection: TIERE.LRN comes first
    std::string typed;   // keys in the name field
    const char* asked;
  } cases[] = {
      {"loaded TIERE.LRN, its own name", "\r", "", "TIERE.LRN"},
      {"loaded tiere.lrn, its own name", harness::Ext(key::kDown) + "\r", "", "tiere.lrn"},
      {"typed as one file is spelled", harness::Ext(key::kDown) + "\r", Retyped("TIERE"), "TIERE.LRN"},
      {"typed in a third spelling", harness::Ext(key::kDown) + "\r", Retyped("Tiere"), "TIERE.LRN"},
  };
  for (const auto& c : cases) {
    harness::Boot();
    ResetLearningSet();
    dir.WriteFile("tiere.lrn", lower);
    dir.WriteFile("TIERE.LRN", upper);
    Keys(c.choose);
    LoadLearningSet();
    TheLearningSet().Record(1) = Padded("neu");
    for (const char* answer : {"N", "J"}) {
      Keys(c.typed + "\r" + answer);
      SaveLearningSet();
      if (*answer == 'N') {
        EXPECT_TRUE(ScreenHas(std::string(" ") + c.asked + " ")) << c.name;
      }
    }
    const std::string other = std::string(c.asked) == "tiere.lrn" ? "TIERE.LRN" : "tiere.lrn";
    EXPECT_NE(dir.ReadFile(c.asked).find(Padded("neu")), std::string::npos) << c.name;
    EXPECT_EQ(dir.ReadFile(other), other == "tiere.lrn" ? lower : upper) << c.name;
    EXPECT_EQ(Entries(dir).size(), 2u) << c.name;
  }
}

// A folder that takes no new file still lets a writable set file be saved: written in place,
// as DOS programs do. A new name or a read-only file is refused there as anywhere.
TEST_F(LearningFiles, FolderWithoutWriteAccessSavesInPlace) {
  dir.WriteFile("KURS.LRN", KursFile());
  dir.WriteFile("ALT.LRN", KursFile());
  ASSERT_EQ(chmod("ALT.LRN", 0444), 0);
  TwoRowMask();
  LearningSet& set = TheLearningSet();
  set.Record(1) = Padded("neu");
  set.QuestionCounter = 2;
  ASSERT_EQ(chmod(dir.Path().c_str(), 0555), 0);
  const struct {
    const char* keys;
    bool saved;
  } cases[] = {{"KURS\rJ", true}, {"NEU\r ", false}, {"ALT\rJ ", false}};
  std::map<std::string, std::string> expected = Entries(dir);
  for (const auto& c : cases) {
    set.Modified = true;
    Keys(Retyped(c.keys));
    SaveLearningSet();
    EXPECT_EQ(set.Modified, !c.saved) << c.keys;
    EXPECT_EQ(ScreenHas("Datei nicht gespeichert!"), !c.saved) << c.keys;
    if (c.saved) expected["KURS.LRN"] = EncodeLearningSet(set);
    EXPECT_EQ(Entries(dir), expected) << c.keys;
  }
  chmod(dir.Path().c_str(), 0755);
}

// The box that asks to wait is on the terminal while the file is read or written, not only
// when the program next waits for a key; it is sent once, not before every read and write.
TEST_F(LearningFiles, WaitBoxIsShownDuringTheFileWork) {
  const auto& shown = harness::Terminal().Shown();
  const auto showsWith = [&shown](std::size_t from, const std::string& title) {
    int count = 0;
    for (std::size_t i = from; i < shown.size(); ++i) {
      const std::string text = platform::ScreenTranscript(reinterpret_cast<const std::uint8_t*>(shown[i].data()));
      if (text.find(title) != std::string::npos && text.find("Bitte warten!") != std::string::npos) ++count;
    }
    return count;
  };
  dir.WriteFile("KURS.LRN", KursFile());
  LoadOnlyFile();
  EXPECT_EQ(showsWith(0, "Lernstoffdatei laden:"), 1);

  const std::size_t before = shown.size();
  Keys("\rJ");
  SaveLearningSet();
  EXPECT_EQ(showsWith(before, "Lernstoff speichern:"), 1);
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(showsWith(shown.size() - 1, "Lernstoff speichern:"), 1);
}

// Another program changed, replaced or removed the set file since it was loaded: the save
// asks before it undoes that. "N" writes nothing and keeps the set modified, "J" replaces;
// a save after the program's own save asks nothing more.
TEST_F(LearningFiles, FileChangedByAnotherProgramIsReplacedOnlyWhenConfirmed) {
  namespace fs = std::filesystem;
  const struct {
    const char* name;
    void (*change)(const harness::ScopedTempDir&);
    const char* overwrite;  // the answer to "existiert. Überschreiben" when the file is there
  } cases[] = {
      {"written anew", [](const harness::ScopedTempDir& d) { d.WriteFile("KURS.LRN", KursFile() + "x"); }, "J"},
      {"replaced by another file",
       [](const harness::ScopedTempDir& d) {
         d.WriteFile("ANDERS.TMP", KursFile());
         fs::rename("ANDERS.TMP", "KURS.LRN");
       },
       "J"},
      {"removed", [](const harness::ScopedTempDir&) { fs::remove("KURS.LRN"); }, ""},
  };
  for (const auto& c : cases) {
    dir.WriteFile("KURS.LRN", KursFile());
    ResetLearningSet();
    LoadOnlyFile();
    LearningSet& set = TheLearningSet();
    set.Record(1) = Padded("neu");
    set.Modified = true;
    c.change(dir);
    const std::map<std::string, std::string> changed = Entries(dir);

    Keys(std::string("\r") + c.overwrite + "N");
    SaveLearningSet();
    EXPECT_TRUE(ScreenHas("inzwischen von einem anderen")) << c.name;
    EXPECT_TRUE(ScreenHas("Trotzdem \x81" "berschreiben (J/N)?")) << c.name;
    EXPECT_EQ(Entries(dir), changed) << c.name;
    EXPECT_TRUE(set.Modified) << c.name;

    Keys(std::string("\r") + c.overwrite + "J");
    SaveLearningSet();
    EXPECT_FALSE(set.Modified) << c.name;
    EXPECT_EQ(dir.ReadFile("KURS.LRN"), EncodeLearningSet(set)) << c.name;

    set.Record(2) = Padded("noch neuer");
    Keys("\rJ");
    SaveLearningSet();
    EXPECT_EQ(dir.ReadFile("KURS.LRN"), EncodeLearningSet(set)) << c.name;
    EXPECT_EQ(harness::Terminal().KeysLeft(), 0u) << c.name;
  }
}

// In a folder that takes no new file, a set that needs more room than a full disk has leaves
// the old file as it was, byte for byte, and says that it was not saved.
TEST_F(LearningFiles, InPlaceSaveOnAFullDiskKeepsTheOldFile) {
  dir.WriteFile("KURS.LRN", KursFile());
  LoadOnlyFile();
  LearningSet& set = TheLearningSet();
  for (int q = 3; q <= 20; ++q) set.Record(q) = Padded("Frage " + std::to_string(q));
  set.QuestionCounter = 21;
  set.Modified = true;
  ASSERT_EQ(chmod(dir.Path().c_str(), 0555), 0);
  platform::dos::SimulateDiskSpace(1000);
  Keys("\rJ ");
  SaveLearningSet();
  chmod(dir.Path().c_str(), 0755);
  EXPECT_TRUE(ScreenHas("Datei nicht gespeichert!"));
  EXPECT_EQ(dir.ReadFile("KURS.LRN"), KursFile());
  EXPECT_TRUE(set.Modified);
}
