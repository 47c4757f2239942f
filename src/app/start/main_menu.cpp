/*
 * Runs the menu loop: seed the random numbers, draw the menu, wait for a choice and call the
 * function behind it. The functions called from here work on the one shared learning set, whose
 * state also decides the status line and whether leaving needs a confirmation. The loop ends only
 * when that confirmation agrees.
 */
#include "app/start/main_menu.h"

#include <cstdlib>

#include "app/deleting/delete_menu.h"
#include "app/set/learning_files.h"
#include "app/learning/learning_menu.h"
#include "app/set/learning_set.h"
#include "app/start/manual.h"
#include "app/mask/mask_menu.h"
#include "app/entry/question_entry.h"
#include "app/browse/view_menu.h"
#include "platform/cp437.h"
#include "platform/machine.h"
#include "screen/boxes.h"
#include "screen/konsol.h"
#include "screen/numbers.h"
#include "templates/plain_text.h"
#include "templates/template_window.h"

using namespace platform::literals;

namespace app {

namespace {
// Hundredths of a second since midnight: 01:02:03.04 gives 3723 * 100 + 4 = 372304. The largest
// value, 8639999, fits an int.
void SeedRandom() {
  const platform::DateTime now = platform::Now();
  std::srand(static_cast<unsigned>(((now.hour * 60 + now.minute) * 60 + now.second) * 100 + now.hundredths));
}

void ShowMenu() {
  screen::ClearScreen();
  templates::TemplateWindow& w = templates::GlobalWindow();
  w.OpenTemplate(0, 0, "Ravu Memorandeur [1.20se]:");
  w.AddLine("");
  w.AddLine(StatusLine());
  w.AddLine("");
  w.AddLine("  <1> Lernstoff eingeben  ");
  w.AddLine("  <2> Lernstoff anschauen  ");
  w.AddLine("  <3> Lernstoff laden  ");
  w.AddLine("  <4> Lernstoff speichern  ");
  w.AddLine("  <5> Lernen  ");
  w.AddLine("  <6> Lernstoff löschen  "_cp);
  w.AddLine("  <7> Maske definieren  ");
  w.AddLine("  <8> Bedienungsanleitung  ");
  w.AddLine("  <0> Programm beenden  ");
  w.AddLine("");
  w.ShowTemplate();
}

void ShowExitConfirmation() {
  screen::ClearScreen();
  templates::TemplateWindow& w = templates::GlobalWindow();
  w.OpenTemplate(0, 0, "Memorandeur verlassen:");
  w.AddLine("");
  w.AddLine(" Die Datei im Speicher wurde bearbeitet und ");
  w.AddLine(" noch nicht abgespeichert! ");
  w.AddLine("");
  w.AddLine(" Möchten Sie diese Datei noch speichern (J/N)? "_cp);
  w.AddLine("");
  w.ShowTemplate();
}

// The counter is one above the number of questions, so a modified set with counter 1 has nothing
// to lose.
bool UnsavedQuestions() { return TheLearningSet().Modified && TheLearningSet().QuestionCounter > 1; }

// Items 1 to 8.
void RunChoice(int choice) {
  switch (choice) {
    case 1: EnterQuestionsMenu(); break;
    case 2: ViewMenu(); break;
    case 3: LoadLearningSet(); break;
    case 4: SaveLearningSet(); break;
    case 5: LearningMenu(); break;
    case 6: DeleteMenu(); break;
    case 7: MaskMenu(); break;
    case 8: ShowManual(); break;
    default: break;
  }
}
}  // namespace

std::string StatusLine() {
  const LearningSet& set = TheLearningSet();
  if (set.QuestionCounter <= 1) return "  [kein Lernstoff geladen]  ";
  const std::string n = screen::IntToText(static_cast<std::int16_t>(set.QuestionCounter - 1));
  if (set.SetName.empty()) return "  [" + n + " Fragen eingegeben]  ";
  return "  [Datei " + templates::PlainText(set.SetName) + ".LRN, " + n + " Fragen]  ";
}

// Asks again as long as unsaved questions remain, so a save that did not succeed brings the
// question back. After a successful save the menu returns; choosing 0 again then ends the program
// without asking.
bool ConfirmProgramEnd() {
  while (UnsavedQuestions()) {
    ShowExitConfirmation();
    const int answer = screen::ChoicePrompt("nNjJ");
    // Answers count from 1 in the order of the prompt's characters: 1 and 2 are n and N, 3 and 4
    // are j and J. A negative answer returns to the menu with nothing saved.
    if (answer == 1 || answer == 2) return true;
    if (answer < 0) return false;
    SaveLearningSet();
    if (!UnsavedQuestions()) return false;
  }
  return true;
}

void RunMainMenu() {
  // Done once before the loop, so that the set survives from one menu round to the next.
  ResetLearningSet();
  for (;;) {
    SeedRandom();
    ShowMenu();
    const int choice = screen::ChoicePrompt("123456780");
    // The digit 0 is the ninth character of the prompt and arrives as 9. It takes the other
    // branch, as does a negative result.
    if (choice >= 1 && choice <= 8) {
      RunChoice(choice);
    } else if (ConfirmProgramEnd()) {
      return;
    }
  }
}

}  // namespace app
