/*
 * Runs the viewing menu in a loop, so that each chosen function comes back to it when it ends.
 */
#include "app/browse/view_menu.h"

#include "app/browse/browse_questions.h"
#include "app/browse/html_list.h"
#include "app/set/learning_set.h"
#include "app/common/notice.h"
#include "app/entry/question_correction.h"
#include "platform/cp437.h"
#include "screen/boxes.h"
#include "screen/konsol.h"

namespace app {

using namespace platform::literals;

namespace {

constexpr auto kNoQuestions =
    "Lernstoff anschauen:\\Es ist noch kein Lernstoff\\eingegeben oder geladen\\"_cp;
constexpr auto kMenu =
    "Lernstoff anschauen:\\<1> Lernstoffliste (HTML)\\<2> Durchsehen\\<3> Berichtigen\\<0> Zurück\\"_cp;

}  // namespace

void ViewMenu() {
  // A counter of 1 means just the blank entry record. BrowseQuestions relies on this check, since
  // it shows question 1 without testing.
  if (TheLearningSet().QuestionCounter <= 1) {
    ShowNotice(kNoQuestions);
    return;
  }
  for (;;) {
    ShowMessage(kMenu);
    switch (screen::ChoicePrompt("1230")) {
      case 1: WriteHtmlList(); break;
      case 2: BrowseQuestions("Lernstoff durchsehen:"); break;
      case 3: CorrectQuestions(); break;
      // The fourth choice, "0", ends up here.
      default: return;
    }
  }
}

}  // namespace app
