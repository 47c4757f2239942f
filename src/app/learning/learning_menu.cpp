/*
 * Shows the menu, runs the chosen mode and shows the menu again once that mode returns.
 */
#include "app/learning/learning_menu.h"

#include "app/browse/browse_questions.h"
#include "app/learning/learning_modes.h"
#include "platform/cp437.h"
#include "screen/boxes.h"
#include "screen/konsol.h"

namespace app {

using namespace platform::literals;

void LearningMenu() {
  for (;;) {
    screen::ClearScreen();
    screen::MessageBox(
        "Lernen:\\<1> Lernstoff einprägen\\<2> Lernen (der Reihe nach)\\<3> Lernen (Zufallsabfrage)\\<0> Zurück\\"_cp,
        0, 0);
    // The result is the place of the key in the string, so "0" gives 4 and leaves through default,
    // as ESC does.
    switch (screen::ChoicePrompt("1230")) {
      case 1: BrowseQuestions("Lernstoff einprägen:"_cp); break;
      case 2: LearnInOrder(); break;
      case 3: LearnRandomly(); break;
      default: return;
    }
  }
}

}  // namespace app
