/*
 * Takes in new questions one after another, typing straight into the blank record that
 * QuestionCounter names. Confirming a question that is not blank raises the counter, which makes
 * the next record the entry record.
 */
#include "app/entry/question_entry.h"

#include <string>

#include "app/entry/field_edit_loop.h"
#include "app/set/learning_set.h"
#include "app/common/notice.h"
#include "app/entry/question_screen.h"
#include "platform/cp437.h"
#include "screen/konsol.h"

namespace app {

using namespace platform::literals;

namespace {

constexpr auto kNoMask =
    "Lernstoff eingeben:\\FUNKTION GESPERRT!\\Es muß zuerst eine Maske definiert\\oder geladen werden.\\"_cp;
constexpr auto kSetFull = "Fehlermeldung:\\Die Datei ist jetzt voll!\\Keine weiteren Eingaben möglich.\\"_cp;

// The last record stays reserved as the entry record, so a full set holds kRecordCount - 1
// questions.
bool SetFull() { return TheLearningSet().QuestionCounter >= kRecordCount; }

void BlankEntryRecord() {
  LearningSet& set = TheLearningSet();
  set.Record(set.QuestionCounter).assign(kRecordLength, ' ');
}

}  // namespace

void EnterQuestionsMenu() {
  if (TheLearningSet().FieldCountWord < 3) {
    ShowNotice(kNoMask);
    return;
  }
  EnterQuestions();
}

void EnterQuestions() {
  LearningSet& set = TheLearningSet();
  DrawQuestionScreen("Lernstoff eingeben:");
  if (SetFull()) {
    ShowNotice(kSetFull);
    return;
  }
  set.Modified = true;
  for (;;) {
    WriteHint("ESC Menu, Cursortasten TAB und ENTER bewegen");
    ShowQuestionNumber(set.QuestionCounter);
    ShowMarkedFields(set.QuestionCounter);
    if (!EditAndConfirm(set.QuestionCounter, std::nullopt, "ESC Eingabe beenden")) {
      // Fields typed before ESC are already in the record; without blanking they would show up in
      // the next entry.
      BlankEntryRecord();
      return;
    }
    // An all-blank question is not counted; its record stays the entry record.
    if (set.Record(set.QuestionCounter) != std::string(kRecordLength, ' ')) ++set.QuestionCounter;
    // Checked after each question, before the loop would open the last record for typing.
    if (SetFull()) {
      ShowNotice(kSetFull);
      return;
    }
  }
}

}  // namespace app
