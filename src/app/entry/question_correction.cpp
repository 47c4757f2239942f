/*
 * Asks for question numbers and lets the user edit those records directly in the learning set
 * until ESC at the number prompt.
 */
#include "app/entry/question_correction.h"

#include <cstdint>
#include <optional>
#include <string>

#include "app/common/draw_box.h"
#include "app/entry/field_edit_loop.h"
#include "app/set/learning_set.h"
#include "app/entry/question_screen.h"
#include "platform/cp437.h"
#include "screen/konsol.h"

namespace app {

using namespace platform::literals;

void CorrectQuestions() {
  LearningSet& set = TheLearningSet();
  DrawQuestionScreen("Lernstoff berichtigen:");
  screen::WriteAt(5, 8, "ESC=Abbrechen");
  for (;;) {
    ClearFieldDisplays();
    const std::optional<int> number = ReadQuestionNumber();
    if (!number) return;
    // The record at QuestionCounter is the blank entry record, so the highest number accepted is
    // one below it.
    if (*number >= 1 && *number <= set.QuestionCounter - 1) {
      CorrectQuestion(*number);
      set.Modified = true;
    }
  }
}

void CorrectQuestion(int number) {
  LearningSet& set = TheLearningSet();
  // Must be taken before the editing, which overwrites the record field by field; giving up puts
  // it back.
  const QuestionRecord copy = set.Record(number);
  WriteHint("ESC Verlassen, Cursortasten und ENTER bewegen");
  ShowQuestionNumber(number);
  ShowMarkedFields(number);
  if (!EditAndConfirm(number, copy, "ESC Verlassen und Daten nicht ändern"_cp)) set.Record(number) = copy;
}

}  // namespace app
