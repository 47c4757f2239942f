/*
 * Runs the mask menu and its dialogs as a user would: a test puts a mask and perhaps questions
 * into the one global learning set, queues the keystrokes, calls the dialog, and then reads the
 * screen text and the set. Keys must be queued before the call, because a dialog that asks for
 * more than the script holds throws ScriptExhausted. The import tests also write a KURS.LRN into
 * the fixture's directory, encoded from a set that is reset afterwards, so that whatever is found
 * in memory later came from the file.
 */
#include "app/mask/mask_menu.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "app/set/learning_file_format.h"
#include "app/mask/learning_options.h"
#include "app/mask/mask_editor.h"
#include "app/set/learning_set.h"
#include "app/mask/mask_import.h"
#include "app/app_fixture.h"
#include "platform/dos.h"
#include "screen/keys.h"
#include "support/harness.h"
#include "templates/template_window.h"
#include "vars/werte.h"

using namespace app;
using namespace apptest;
using harness::Keys;

namespace {

// Kept apart as a string because a hex escape takes in every hex digit after it: "\x1B" directly
// followed by 0 in one literal would be a single, oversized escape.
const std::string kEsc = "\x1B";

// The check boxes of the learning options need edit_l, as the program declares it.
class MaskMenuTest : public FileDialogTest {
 protected:
  void SetUp() override {
    FileDialogTest::SetUp();
    vars::ResetWerte();
    vars::TakeValueStore();
    vars::DeclareVariables("edit_l|L[10]");
  }
};

// Fills the records from 1 upwards, overwriting what is there. QuestionCounter is one past the
// last question, so two questions give 3, and a count of 0 gives 1, the empty set.
void AddQuestions(int count) {
  for (int q = 1; q <= count; ++q) TheLearningSet().Record(q) = Padded("Frage " + std::to_string(q));
  TheLearningSet().QuestionCounter = static_cast<std::int16_t>(count + 1);
}

// FieldCountWord is also one more than the number of fields, so 2 means a single field. Looking at
// field 2 as well catches a reset that lowers the count but leaves fields of the earlier mask
// behind.
bool IsDefaultMask() {
  const LearningSet& set = TheLearningSet();
  return set.FieldCountWord == 2 && set.Field(1).Label == "NONAME" && set.Field(1).BoxWidth == 20 &&
         set.Field(2).InUse == 0;
}

}  // namespace

TEST_F(MaskMenuTest, MenuShowsItsItemsAndComesBackAfterEachUntilZeroOrEscape) {
  // The 2 opens the editor, ESC leaves it, and the 0 is for the menu, which must have come back to
  // read it.
  Keys("2" + kEsc + "0");
  MaskMenu();
  EXPECT_TRUE(ScreenHas("Eingabemaske definieren:"));
  EXPECT_TRUE(ScreenHas("<1> Neue Eingabemaske anlegen"));
  EXPECT_TRUE(ScreenHas("<2> Eingabemaske bearbeiten"));
  EXPECT_TRUE(ScreenHas("<3> Lernoptionen festlegen"));
  EXPECT_TRUE(
      ScreenHas("<4> \x9A"
                "bernahme aus Datei"));
  EXPECT_TRUE(
      ScreenHas("<0> Zur\x81"
                "ck"));
  // Item 2 ran the editor, which assigned the default field its slice.
  EXPECT_EQ(TheLearningSet().Field(1).SliceLength, 18);
  Keys("5" + kEsc);  // not an item: beeps
  MaskMenu();
  EXPECT_EQ(harness::Terminal().Bells(), 1);
}

TEST_F(MaskMenuTest, NewMaskWithoutQuestionsResetsAtOnceAndOpensTheEditor) {
  TwoRowMask();
  // If a confirmation were asked here, ESC would decline it and the two-row mask would stay,
  // failing the check for the default mask.
  Keys("1" + kEsc + "0");
  MaskMenu();
  EXPECT_TRUE(IsDefaultMask());
  // The default box is 20 wide and its slice 18, two less, just as the fixture's boxes of width 7
  // hold slices of 5.
  EXPECT_EQ(TheLearningSet().Field(1).SliceLength, 18);
}

TEST_F(MaskMenuTest, NewMaskAsksBeforeDeletingQuestions) {
  // Each refusal must keep both parts: counter 3 stands for the two questions, field count 4 for
  // the three fields of the mask.
  for (const std::string& answer : {std::string("n"), std::string("N"), kEsc}) {
    TwoRowMask();
    AddQuestions(2);
    Keys(answer);
    NewMask();
    EXPECT_EQ(TheLearningSet().QuestionCounter, 3) << answer;
    EXPECT_EQ(TheLearningSet().FieldCountWord, 4) << answer;
  }
  EXPECT_TRUE(ScreenHas("Neue Eingabemaske anlegen:"));
  EXPECT_TRUE(ScreenHas(" Es befindet sich Lernstoff im Speicher! "));
  EXPECT_TRUE(ScreenHas(" Um eine neue Eingabemaske anzulegen mu\xE1 "));
  EXPECT_TRUE(ScreenHas(" dieser Lernstoff gel\x94scht werden! "));
  EXPECT_TRUE(ScreenHas(" Soll der Lernstoff gel\x94scht werden (J/N)? "));
  // The questions of the last refused pass are still in memory, so the confirmation appears again;
  // J accepts it and ESC leaves the editor.
  Keys("J" + kEsc);
  NewMask();
  EXPECT_EQ(TheLearningSet().QuestionCounter, 1);
  EXPECT_TRUE(IsDefaultMask());
  EXPECT_TRUE(ScreenHas("Maske bearbeiten:"));  // the full editor: no questions any more
}

TEST_F(MaskMenuTest, LearningOptionsCheckTheExactFieldsAndTakeTheBoxesOverEvenAfterEscape) {
  TwoRowMask();
  // A checked box means exact, that is Lenient 0. Field 2 therefore starts lenient so that the x
  // has something to change, while field 1 starts exact and the space makes it lenient.
  TheLearningSet().Field(2).Lenient = 1;
  TheLearningSet().Field(4).Lenient = 1;  // beyond the mask: its box is preset, not taken over
  // Box 1 cleared, box 2 checked, box 3 left, then ESC.
  Keys(" \tx" + kEsc);
  LearningOptions();
  // A blank is an unchecked box, so the presetting reaches field 4 although the mask ends at field
  // 3.
  EXPECT_EQ(vars::V_GET("edit_l", 4), " ");
  const LearningSet& set = TheLearningSet();
  EXPECT_EQ(set.Field(1).Lenient, 1);
  EXPECT_EQ(set.Field(2).Lenient, 0);
  EXPECT_EQ(set.Field(3).Lenient, 0);
  EXPECT_EQ(set.Field(4).Lenient, 1);
  EXPECT_TRUE(ScreenHas("Lernoptionen festlegen:"));
  EXPECT_TRUE(ScreenHas("  <X> Artikel  "));
  EXPECT_TRUE(ScreenHas("  Bitte diejenigen Felder mit \"X\" ankreuzen, bei  "));
  EXPECT_TRUE(ScreenHas("  denen die Schreibweise (Gro\xE1/Klein) sowie die  "));
  EXPECT_TRUE(ScreenHas("  Akzentuierung genau abgefragt werden sollen  "));
}

TEST_F(MaskMenuTest, LearningOptionsSpaceUpToThreeFieldsWithEmptyLines) {
  struct Case {
    int fields;
    std::vector<int> boxLines;  // window lines holding the check boxes
    int lineCount;
  };
  // The window has five lines more than the number of the last box line: 2 + 5 = 7, 6 + 5 = 11, 5
  // + 5 = 10. Four fields thus need fewer lines than three, as the empty lines between them are
  // dropped.
  const Case cases[] = {{1, {2}, 7}, {3, {2, 4, 6}, 11}, {4, {2, 3, 4, 5}, 10}};
  for (const Case& c : cases) {
    ResetLearningSet();
    for (int f = 1; f <= c.fields; ++f) DefineField(f, 2 + 10 * f, 11, 1 + 5 * f, 5);
    TheLearningSet().FieldCountWord = static_cast<std::int16_t>(c.fields + 1);
    Keys(std::string(static_cast<std::size_t>(c.fields), '\r'));
    LearningOptions();
    const templates::TemplateWindow& w = templates::GlobalWindow();
    EXPECT_EQ(w.LineCount, c.lineCount) << c.fields;
    for (std::size_t i = 0; i < c.boxLines.size(); ++i) {
      EXPECT_EQ(w.Fields[i + 1].Row, c.boxLines[i]) << c.fields;
    }
    EXPECT_EQ(w.Lines[static_cast<std::size_t>(c.boxLines.back() + 1)].Text.find_first_not_of(' '),
              std::string::npos)
        << c.fields;
  }
}

TEST_F(MaskMenuTest, LearningOptionsShowLabelsCutToSixtyAndKeepABarInALabel) {
  TwoRowMask();
  // This makes 61 characters; the cut to 60 drops the c, which the blanks expected right after the
  // b prove.
  TheLearningSet().Field(1).Label = std::string(59, 'a') + "bc";
  TheLearningSet().Field(2).Label = "der|die|das";
  Keys("\r\r\r");
  LearningOptions();
  EXPECT_TRUE(ScreenHas("<X> " + std::string(59, 'a') + "b  "));
  EXPECT_TRUE(
      ScreenHas("<X> der\xB3"
                "die\xB3"
                "das  "));
  EXPECT_TRUE(ScreenHas("  Akzentuierung genau abgefragt werden sollen  "));
  EXPECT_EQ(templates::GlobalWindow().FieldCount, 3);
}

namespace {

class MaskImport : public MaskMenuTest {
 protected:
  // A set whose file carries a two-row mask, learning options, reserved words and questions.
  static std::string KursFile() {
    // Builds the set in the global one and resets it after encoding, so call this before preparing
    // the memory contents of a test.
    TwoRowMask();
    LearningSet& set = TheLearningSet();
    set.Field(3).Lenient = 1;
    set.Field(2).Numeric = 1;
    set.Reserved1 = 7;
    set.Reserved2 = 9;
    AddQuestions(3);
    std::string file = EncodeLearningSet(set);
    ResetLearningSet();
    return file;
  }

  static void ExpectKursMask() {
    const LearningSet& set = TheLearningSet();
    EXPECT_EQ(set.FieldCountWord, 4);
    EXPECT_EQ(set.Field(2).Label, "Artikel");
    EXPECT_EQ(set.Field(2).BoxLeft, 20);
    EXPECT_EQ(set.Field(2).Numeric, 1);
    EXPECT_EQ(set.Field(3).Lenient, 1);
    EXPECT_EQ(set.Row(2, 1), 3);
    EXPECT_EQ(set.Reserved1, 7);
    EXPECT_EQ(set.Reserved2, 9);
    EXPECT_EQ(set.QuestionCounter, 1);
    EXPECT_EQ(set.Record(1), std::string(160, ' '));
    EXPECT_EQ(set.SetName, "");
    EXPECT_EQ(set.Column(1), 1);
    EXPECT_EQ(set.Column(2), 2);
    EXPECT_EQ(set.Column(3), 3);
  }
};

}  // namespace

TEST_F(MaskImport, TakesOnlyTheMaskOfALearningSetFile) {
  dir.WriteFile("KURS.LRN", KursFile());
  Keys("\r");
  ImportMask();
  ExpectKursMask();
  EXPECT_TRUE(ScreenHas("Bitte warten!"));
}

TEST_F(MaskImport, ReplacesQuestionsInMemoryAfterConfirmation) {
  dir.WriteFile("KURS.LRN", KursFile());
  AddQuestions(5);
  TheLearningSet().SetName = "ALT";
  // With no key queued, the script runs out at the confirmation, which leaves its box on the
  // screen for the checks below. The second call starts over with j and the file choice.
  EXPECT_THROW(ImportMask(), platform::ScriptExhausted);  // stops at the question
  EXPECT_TRUE(
      ScreenHas("Eingabemaske aus Datei \x81"
                "bernehmen:"));
  EXPECT_TRUE(ScreenHas(" Um eine Eingabemaske aus einer Datei zu "));
  EXPECT_TRUE(
      ScreenHas(" \x81"
                "bernehmen mu\xE1 dieser Lernstoff gel\x94scht "));
  EXPECT_TRUE(ScreenHas(" werden! "));
  Keys("j\r");
  ImportMask();
  ExpectKursMask();
}

TEST_F(MaskImport, AWriteProtectedFileStillGivesItsMask) {
  dir.WriteFile("KURS.LRN", KursFile());
  // The bare name works because the fixture's directory is the working directory.
  ASSERT_EQ(chmod("KURS.LRN", 0444), 0);
  Keys("\r");
  ImportMask();
  ExpectKursMask();
}

TEST_F(MaskImport, ABadFileLeavesTheDefaultMaskWithItsMessage) {
  const std::string good = KursFile();
  struct Case {
    const char* name;
    std::string bytes;
    const char* message;
  };
  // The signature case swaps the first 21 characters, the length of the replacement text. The row
  // table fills offsets 943 to 954, so 954 bytes lack its last byte.
  const Case cases[] = {
      {"a short file", good.substr(0, 30), "UNG\x9ALTIGES DATEIFORMAT!"},
      {"another signature", "Ravu Memorandeur 2.00" + good.substr(21), "UNG\x9ALTIGES DATEIFORMAT!"},
      {"a file ending in the mask", good.substr(0, 954), " Fehler in Datei: KURS.LRN "},
  };
  for (const Case& c : cases) {
    dir.WriteFile("KURS.LRN", c.bytes);
    TwoRowMask();
    AddQuestions(1);
    // j gives up the question, Return picks the file and the space dismisses the error message.
    // Once a file is chosen, the old mask and question are gone even if reading it fails.
    Keys("j\r ");
    ImportMask();
    EXPECT_TRUE(IsDefaultMask()) << c.name;
    EXPECT_EQ(TheLearningSet().QuestionCounter, 1) << c.name;
    EXPECT_TRUE(ScreenHas(c.message)) << c.name;
    EXPECT_TRUE(
        ScreenHas("Maske \x81"
                  "bernehmen:"))
        << c.name;
  }
  EXPECT_TRUE(ScreenHas(" Datei kann nicht geladen werden. "));
}

TEST_F(MaskImport, TheHeaderWithoutTheCounterIsEnough) {
  // 955 bytes end with offset 954, the last of the row table; only the counter byte at 955 is
  // absent, and an import does not need it.
  dir.WriteFile("KURS.LRN", KursFile().substr(0, 955));
  Keys("\r");
  ImportMask();
  ExpectKursMask();
}

TEST_F(MaskImport, DecliningOrLeavingTheSelectionChangesNothing) {
  dir.WriteFile("KURS.LRN", KursFile());
  // The third script agrees to the deletion but then leaves the file selection: nothing may be
  // deleted until a file has been chosen.
  for (const std::string& keys : {std::string("n"), kEsc, "J" + kEsc}) {
    TwoRowMask();
    AddQuestions(2);
    Keys(keys);
    ImportMask();
    EXPECT_EQ(TheLearningSet().QuestionCounter, 3) << keys;
    EXPECT_EQ(TheLearningSet().FieldCountWord, 4) << keys;
  }
}

TEST_F(MaskImport, NoLearningSetFileIsReportedTwiceAndChangesNothing) {
  TwoRowMask();
  Keys("  ");
  ImportMask();
  EXPECT_EQ(TheLearningSet().FieldCountWord, 4);
  EXPECT_TRUE(ScreenHas("Auf dem Datentr\x84ger sind keine"));
  EXPECT_TRUE(ScreenHas("Lernstoffdateien des Memorandeurs."));
}

// A mask or learning-option change is work to be saved on a set that holds questions; a look
// that changes nothing is not, and a set without questions cannot be saved anyway.
TEST_F(MaskMenuTest, ChangesOfTheMaskMarkASetWithQuestionsModified) {
  const std::string f4 = harness::Ext(screen::key::F(4));
  const std::string right = harness::Ext(screen::key::kRight);
  const struct {
    const char* name;
    int questions;
    void (*dialog)();
    // In the EditMask cases the leading space is sent only when questions are in memory; in
    // LearningOptions the space clears box 1.
    std::string keys;
    bool modified;
  } cases[] = {
      {"a label renamed", 2, EditMask, " " + f4 + "Neu\r" + kEsc, true},
      {"fields only looked at", 2, EditMask, " " + right + right + kEsc, false},
      {"a label of a set without questions", 0, EditMask, f4 + "Neu\r" + kEsc, false},
      {"an option changed", 2, LearningOptions, " " + kEsc, true},
      {"the options left as they were", 2, LearningOptions, kEsc, false},
  };
  for (const auto& c : cases) {
    // The second case expects an unmodified set right after the first left it modified, so this
    // call has to clear the mark too.
    TwoRowMask();
    AddQuestions(c.questions);
    Keys(c.keys);
    c.dialog();
    EXPECT_EQ(TheLearningSet().Modified, c.modified) << c.name;
    // Leftover keys would mean the dialog closed early, and an unmodified set would then prove
    // nothing.
    EXPECT_EQ(harness::Terminal().KeysLeft(), 0u) << c.name;
  }
}
