/*
 * Pages through the stored questions, redrawing when the number has changed, so a press at either
 * end leaves the screen as it is.
 */
#include "app/browse/browse_questions.h"

#include <string>

#include "app/set/learning_set.h"
#include "app/entry/question_screen.h"
#include "platform/cp437.h"
#include "screen/keys.h"
#include "screen/konsol.h"

namespace app {

using namespace platform::literals;

void BrowseQuestions(std::string_view title) {
  DrawQuestionScreen(title);
  screen::WriteAt(4, 8, "Cursor hoch/runter = blättern, ESC = Ende"_cp);
  // The counter is the number of the blank entry record behind the questions: with 5, the last
  // page is 4.
  const int last = TheLearningSet().QuestionCounter - 1;
  int current = 1;
  int shown = 0;
  for (;;) {
    if (shown != current) {
      ShowQuestionNumber(current);
      ShowQuestion(current);
      shown = current;
    }
    const std::string key = screen::ReadKey();
    if (key == std::string(1, static_cast<char>(screen::key::kEscape))) return;
    if (key == screen::key::Extended(screen::key::kUp)) {
      if (current > 1) --current;
    } else if (current < last) {
      ++current;
    }
  }
}

}  // namespace app
