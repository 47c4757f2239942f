/*
 * Runs the mask menu in a loop that redraws it after each action, and starts a fresh mask by
 * emptying the set and entering the same editor as the edit item.
 */
#include "app/mask/mask_menu.h"

#include "app/mask/discard_questions.h"
#include "app/mask/learning_options.h"
#include "app/set/learning_set.h"
#include "app/mask/mask_editor.h"
#include "app/mask/mask_import.h"
#include "platform/cp437.h"
#include "screen/boxes.h"
#include "screen/konsol.h"

namespace app {

using namespace platform::literals;

namespace {

constexpr auto kMenu =
    "Eingabemaske definieren:\\<1> Neue Eingabemaske anlegen\\<2> Eingabemaske bearbeiten\\"
    "<3> Lernoptionen festlegen\\<4> Übernahme aus Datei\\<0> Zurück\\"_cp;

}  // namespace

void MaskMenu() {
  for (;;) {
    screen::ClearScreen();
    screen::MessageBox(kMenu, 0, 0);
    // The result is the 1-based place of the key in the string, so its order must match the cases:
    // "0" is fifth and falls to default.
    switch (screen::ChoicePrompt("12340")) {
      case 1: NewMask(); break;
      case 2: EditMask(); break;
      case 3: LearningOptions(); break;
      case 4: ImportMask(); break;
      default: return;
    }
  }
}

void NewMask() {
  if (!QuestionsMayBeDeleted("Neue Eingabemaske anlegen:", {" Um eine neue Eingabemaske anzulegen muß "_cp,
                                                            " dieser Lernstoff gelöscht werden! "_cp})) {
    return;
  }
  // Must come before the editor, which allows only label changes while the set holds questions.
  ResetLearningSet();
  EditMask();
}

}  // namespace app
