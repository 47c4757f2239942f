/*
 * Drives the delete dialogs with scripted keys and then checks the set in memory, the screen and
 * the files on disk. A test arranges the set or the files, queues the keys and only then calls the
 * dialog, which reads them in order. Where the script satisfies the dialog, it returns; where the
 * script runs out, ScriptExhausted escapes, which shows that the dialog was still waiting and
 * leaves its last screen to be checked. The inherited TearDown fails a test whose dialog left keys
 * unread, so scripts must match exactly.
 */
#include "app/deleting/delete_menu.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "app/set/learning_files.h"
#include "app/set/learning_set.h"
#include "app/app_fixture.h"
#include "platform/dos.h"
#include "support/harness.h"
#include "templates/template_window.h"

using namespace app;
using namespace apptest;
using harness::Keys;
using harness::Text;
using namespace platform::literals;

namespace {

const std::string kEsc = "\x1b";

class Deleting : public FileDialogTest {
 protected:
  // Questions "Q1 ", "Q2 ", ... in field 1 of the two-row mask.
  static void Questions(int count) {
    // Resets the set, so a test that wants a SetName or Modified must assign it after calling
    // Questions.
    TwoRowMask();
    LearningSet& set = TheLearningSet();
    for (int q = 1; q <= count; ++q) set.Record(q) = Padded("Q" + std::to_string(q));
    // The counter is one past the last question: five questions give 6, and deleting one brings it
    // to 5.
    set.QuestionCounter = static_cast<std::int16_t>(count + 1);
  }

  static bool Exists(const std::string& name) {
    struct stat info {};
    return stat(name.c_str(), &info) == 0;
  }
};

TEST_F(Deleting, AQuestionIsRemovedAndTheFollowingOnesMoveUp) {
  Questions(5);
  Keys(
      "2\r"
      "j" +
      kEsc);
  DeleteQuestions();
  const LearningSet& set = TheLearningSet();
  EXPECT_EQ(set.QuestionCounter, 5);
  EXPECT_EQ(set.Record(1), Padded("Q1"));
  EXPECT_EQ(set.Record(2), Padded("Q3"));
  EXPECT_EQ(set.Record(3), Padded("Q4"));
  EXPECT_EQ(set.Record(4), Padded("Q5"));
  EXPECT_EQ(set.Record(5), std::string(160, ' '));
  EXPECT_TRUE(set.Modified);
  EXPECT_TRUE(ScreenHas("Einzelne Datensätze löschen"_cp));
  EXPECT_EQ(Text(5, 8, 13), "ESC=Abbrechen");
  EXPECT_EQ(Text(13, 3, 6), std::string(6, ' '));  // field displays cleared for the next number
}

TEST_F(Deleting, TheQuestionIsShownBeforeItsConfirmation) {
  Questions(3);
  Keys("3\r");
  EXPECT_THROW(DeleteQuestions(), platform::ScriptExhausted);
  EXPECT_EQ(Text(4, 8, 36), "Diese Frage wirklich löschen (J/N)? "_cp.str());
  // Field 1 shows a slice of five characters, hence the three blanks after "Q3".
  EXPECT_EQ(Text(13, 4, 5), "Q3   ");
}

TEST_F(Deleting, RefusalsAndNumbersOutsideTheSetChangeNothing) {
  Questions(3);
  // A copy, since a reference would compare the set with itself.
  const LearningSet before = TheLearningSet();
  // With three questions the valid numbers are 1 to 3; 4 equals QuestionCounter and is the first
  // number beyond them.
  Keys(
      "2\rn"  // refused
      "0\r"
      "4\r"
      "x\r"
      "\r"
      "-1\r"  // outside the set, or no number
      + kEsc);
  DeleteQuestions();
  EXPECT_EQ(TheLearningSet().Records, before.Records);
  EXPECT_EQ(TheLearningSet().QuestionCounter, 4);
  EXPECT_FALSE(TheLearningSet().Modified);
}

TEST_F(Deleting, EscAtTheConfirmationEndsTheWholeAction) {
  Questions(3);
  // Only one Esc is queued: a return to the number prompt would need another key and throw.
  Keys("2\r" + kEsc);
  DeleteQuestions();
  EXPECT_EQ(TheLearningSet().QuestionCounter, 4);
  EXPECT_FALSE(TheLearningSet().Modified);
}

TEST_F(Deleting, AfterTheOnlyQuestionEveryNumberIsOutsideTheSet) {
  Questions(1);
  Keys(
      "1\rj"
      "1\r");
  EXPECT_THROW(DeleteQuestions(), platform::ScriptExhausted);  // waits at the number prompt
  EXPECT_EQ(TheLearningSet().QuestionCounter, 1);
  EXPECT_EQ(Text(4, 8, 32), "Bitte Nummer der Frage eingeben!");
  EXPECT_EQ(TheLearningSet().Record(1), std::string(160, ' '));
}

TEST_F(Deleting, MenuWithNothingToDelete) {
  struct Case {
    bool mask;
    std::string choice;
    std::string shown;
  };
  // Without a mask both choices end in the same message; with a mask but no questions, choice 2
  // still opens its dialog.
  const Case cases[] = {
      {false, "1", "Es befindet sich keine Lernstoff-"},
      {false, "2", "Es befindet sich keine Lernstoff-"},
      {true, "1", "Es sind keine Fragen mehr in"},
      {true, "2", "Alle Datensätze"_cp},
  };
  for (const Case& c : cases) {
    ResetLearningSet();
    if (c.mask) TwoRowMask();
    Keys(c.choice);
    EXPECT_THROW(DeleteMenu(), platform::ScriptExhausted) << c.choice;  // waits on the message
    EXPECT_TRUE(ScreenHas(c.shown)) << c.mask << c.choice;
  }
}

TEST_F(Deleting, AllQuestionsWithTheMaskAfterJ) {
  Questions(3);
  TheLearningSet().SetName = "VOKABEL";
  TheLearningSet().Modified = true;
  Keys("2n");
  DeleteMenu();
  EXPECT_EQ(TheLearningSet().QuestionCounter, 4);

  Keys("2J");
  DeleteMenu();
  const LearningSet& set = TheLearningSet();
  EXPECT_EQ(set.QuestionCounter, 1);
  // Also one past the last: the three-field mask had 4, so 2 means a single field.
  EXPECT_EQ(set.FieldCountWord, 2);
  EXPECT_EQ(set.Field(1).Label, "NONAME");
  EXPECT_EQ(set.Record(1), std::string(160, ' '));
  EXPECT_TRUE(set.SetName.empty());
  EXPECT_FALSE(set.Modified);
}

TEST_F(Deleting, MenuEscAndZeroDoNothing) {
  Questions(2);
  // One key for each of the two calls: Esc for the first, 0 for the second.
  Keys(kEsc + "0");
  DeleteMenu();
  DeleteMenu();
  EXPECT_EQ(TheLearningSet().QuestionCounter, 3);
}

TEST_F(Deleting, AFileIsDeletedOnlyAfterJ) {
  dir.WriteFile("ALT.LRN", "a");
  dir.WriteFile("BLEIBT.LRN", "b");
  dir.WriteFile("ALT.TXT", "c");
  Questions(2);
  TheLearningSet().SetName = "ALT";

  Keys(
      "3\r"
      "n");
  DeleteMenu();
  EXPECT_TRUE(Exists("ALT.LRN"));
  EXPECT_TRUE(ScreenHas(" Die Datei ALT.LRN "));
  EXPECT_TRUE(ScreenHas(" wirklich löschen (J/N)? "_cp));

  Keys("3" + kEsc);  // no name chosen
  DeleteMenu();
  EXPECT_TRUE(Exists("ALT.LRN"));

  Keys(
      "3\r"
      "j");
  DeleteMenu();
  EXPECT_FALSE(Exists("ALT.LRN"));
  EXPECT_TRUE(Exists("BLEIBT.LRN"));
  EXPECT_TRUE(Exists("ALT.TXT"));
  EXPECT_EQ(TheLearningSet().SetName, "ALT");  // the set in memory stays
  EXPECT_EQ(TheLearningSet().QuestionCounter, 3);
  EXPECT_FALSE(TheLearningSet().Modified);
}

// Deleted here, the file of the set in memory is saved anew without being taken for a file
// that another program changed.
TEST_F(Deleting, TheSetsOwnFileDeletedHereIsSavedAnewWithoutAQuestion) {
  Questions(2);
  Keys("ALT\r");
  SaveLearningSet();
  Keys("\rj");
  DeleteSetFile();
  ASSERT_FALSE(Exists("ALT.LRN"));
  // Enter accepts the offered name; a question about a changed file would want a further key and
  // throw.
  Keys("\r");
  SaveLearningSet();
  EXPECT_TRUE(Exists("ALT.LRN"));
  EXPECT_FALSE(TheLearningSet().Modified);
}

TEST_F(Deleting, AFileThatCannotBeDeletedStaysSilently) {
  dir.WriteFile("FEST.LRN", "a");
  // POSIX lets an owner remove a write-protected file from a writable directory, so the refusal
  // has to come from the program itself.
  ASSERT_EQ(chmod("FEST.LRN", 0444), 0);
  Keys("\rj");
  DeleteSetFile();  // and reads no further key
  EXPECT_TRUE(Exists("FEST.LRN"));
  chmod("FEST.LRN", 0644);
}

TEST_F(Deleting, WithoutLearningSetFilesTheirAbsenceIsReported) {
  dir.WriteFile("ANDERE.TXT", "a");
  Keys("x");  // the selection box's own message
  EXPECT_THROW(DeleteSetFile(), platform::ScriptExhausted);
  EXPECT_TRUE(ScreenHas("Keine Lernstoffdateien"));
  // One key for each of the two messages, so this time the dialog returns.
  Keys("xy");
  DeleteSetFile();
  EXPECT_TRUE(Exists("ANDERE.TXT"));
}

}  // namespace
