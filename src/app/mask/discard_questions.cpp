/*
 * Asks for consent before questions are lost; the deleting itself is left to the caller.
 */
#include "app/mask/discard_questions.h"

#include "app/set/learning_set.h"
#include "platform/cp437.h"
#include "screen/boxes.h"
#include "screen/konsol.h"
#include "templates/template_window.h"

namespace app {

using namespace platform::literals;

bool QuestionsMayBeDeleted(std::string_view title, std::initializer_list<std::string_view> reason) {
  // QuestionCounter stands one above the number of questions, so 1 means an empty set.
  if (TheLearningSet().QuestionCounter <= 1) return true;
  screen::ClearScreen();
  templates::TemplateWindow& w = templates::GlobalWindow();
  w.OpenTemplate(0, 0, title);
  w.AddLine("");
  w.AddLine(" Es befindet sich Lernstoff im Speicher! ");
  w.AddLine("");
  for (const std::string_view line : reason) w.AddLine(line);
  w.AddLine("");
  w.AddLine(" Soll der Lernstoff gelöscht werden (J/N)? "_cp);
  w.AddLine("");
  w.ShowTemplate();
  // 3 and 4 are "j" and "J"; ESC gives a negative value and so counts as no.
  return screen::ChoicePrompt("nNjJ") >= 3;
}

}  // namespace app
