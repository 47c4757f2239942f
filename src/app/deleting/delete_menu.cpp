/*
 * Runs the menu that deletes one question, the whole set in memory or a set file on disk. The
 * first two work on the shared learning set, whose QuestionCounter is one more than the number of
 * questions because it also names the blank entry record. The third works on the disk and touches
 * the set only when the deleted file was its own.
 */
#include "app/deleting/delete_menu.h"

#include <cstdint>
#include <optional>
#include <string>

#include "app/common/draw_box.h"
#include "app/set/learning_set.h"
#include "app/common/notice.h"
#include "app/entry/question_screen.h"
#include "platform/cp437.h"
#include "platform/dos.h"
#include "screen/boxes.h"
#include "screen/file_select.h"
#include "screen/konsol.h"
#include "templates/plain_text.h"
#include "templates/template_window.h"

namespace app {

using namespace platform::literals;

namespace {

constexpr auto kMenu =
    "Lernstoff löschen:\\<1> Einen Datensatz\\<2> Alle Datensätze\\<3> Datei auf Festplatte\\<0> Zurück\\"_cp;
constexpr auto kNoSet = "Lernstoff löschen:\\Es befindet sich keine Lernstoff-\\datei im Speicher!\\"_cp;
constexpr auto kNoQuestions = "DATEI LEER!\\Es sind keine Fragen mehr in\\dieser Datei.\\";
constexpr auto kConfirmAll = "Lernstoff löschen:\\Alle Datensätze\\löschen (J/N)?\\"_cp;
constexpr auto kNoFiles = "Datei löschen:\\Keine Lernstoffdateien\\gefunden!\\"_cp;
constexpr std::string_view kYesNo = "nNjJ";

// ChoicePrompt gives the 1-based place of the key in its list: in "nNjJ", n and N are 1 and 2, j
// and J are 3 and 4. ESC is negative and so counts as no.
bool Yes(std::int16_t choice) { return choice >= 3; }

// Neither a question nor a usable mask.
bool NoSetInMemory() {
  const LearningSet& set = TheLearningSet();
  return set.QuestionCounter == 1 && set.FieldCountWord < 3;
}

// The following questions move up by one; the last takes the blank entry record after it.
void RemoveQuestion(int number) {
  LearningSet& set = TheLearningSet();
  set.Modified = true;
  // With four questions the counter is 5. Removing question 2 copies 3 to 2, 4 to 3 and the blank
  // record 5 to 4; the counter then drops to 4, which is the new entry record.
  for (int i = number; i <= set.QuestionCounter - 1; ++i) set.Record(i) = set.Record(i + 1);
  --set.QuestionCounter;
}

bool ConfirmFileDeletion(const std::string& name) {
  screen::ClearScreen();
  templates::TemplateWindow& w = templates::GlobalWindow();
  w.OpenTemplate(0, 0, "Lernstoffdatei löschen:"_cp);
  w.AddLine("");
  // A file name may hold "|", which the window would take as the start of a control sequence.
  w.AddLine(" Die Datei " + templates::PlainText(name) + " ");
  w.AddLine(" wirklich löschen (J/N)? "_cp);
  w.AddLine("");
  w.ShowTemplate();
  return Yes(screen::ChoicePrompt(kYesNo));
}

}  // namespace

void DeleteMenu() {
  ShowMessage(kMenu);
  switch (screen::ChoicePrompt("1230")) {
    case 1:
      // A mask without questions passes this test; DeleteQuestions answers that case with its own
      // notice.
      if (NoSetInMemory()) {
        ShowNotice(kNoSet);
      } else {
        DeleteQuestions();
      }
      break;
    case 2: DeleteAllQuestions(); break;
    case 3: DeleteSetFile(); break;
    default: break;
  }
}

void DeleteQuestions() {
  const LearningSet& set = TheLearningSet();
  if (set.QuestionCounter == 1) {
    ShowNotice(kNoQuestions);
    return;
  }
  DrawQuestionScreen("Einzelne Datensätze löschen"_cp);
  screen::WriteAt(5, 8, "ESC=Abbrechen");
  for (;;) {
    ClearFieldDisplays();
    const std::optional<int> number = ReadQuestionNumber();
    if (!number) return;
    // The limit is read anew on each round, since RemoveQuestion lowers the counter. Once the last
    // question is gone no number passes, and only ESC leaves the loop.
    if (*number < 1 || *number > set.QuestionCounter - 1) continue;
    ShowQuestion(*number);
    WritePrompt("Diese Frage wirklich löschen (J/N)?"_cp);
    const std::int16_t choice = screen::ChoicePrompt(kYesNo);
    // ESC here ends the deleting altogether, while "N" only goes back to asking for a number.
    if (choice < 0) return;
    if (Yes(choice)) RemoveQuestion(*number);
  }
}

void DeleteAllQuestions() {
  if (NoSetInMemory()) {
    ShowNotice(kNoSet);
    return;
  }
  ShowMessage(kConfirmAll);
  if (Yes(screen::ChoicePrompt(kYesNo))) ResetLearningSet();
}

void DeleteSetFile() {
  std::string name;
  std::int16_t resultCode = 0;
  screen::SelectFile("*.LRN", name, "Datei löschen:"_cp, resultCode);
  if (resultCode == screen::kNoFile) {
    ShowNotice(kNoFiles);
    return;
  }
  // Only a bare name the selection box found in the current directory is ever deleted.
  if (name.empty()) return;
  if (!ConfirmFileDeletion(name)) return;
  // A failure is not reported. The set's own file, deleted here, is no file that another
  // program changed: a save makes it anew without asking.
  LearningSet& set = TheLearningSet();
  if (platform::dos::Delete(name) == platform::dos::kOk && name == set.SetFile) set.SetFileStamp.reset();
}

}  // namespace app
