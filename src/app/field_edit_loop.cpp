#include "app/field_edit_loop.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "app/learning_set.h"
#include "app/question_screen.h"
#include "platform/machine.h"
#include "screen/boxes.h"
#include "screen/keys.h"
#include "screen/konsol.h"
#include "screen/line_editor.h"
#include "screen/text.h"

namespace app {

namespace {

constexpr int kPromptLength = 43;

// The field's text edited where it stands; only the part on the screen can be edited.
// A field with nothing to show is passed over as if ENTER had ended it.
int EditFieldText(const MaskField& field, std::string& text) {
  const int row = field.BoxTop + 2;
  const int column = field.BoxLeft + 2;
  const int visible = std::min(static_cast<int>(text.size()), platform::kScreenCols - column);
  if (row >= platform::kScreenRows || visible < 1) return screen::key::kEnter;
  std::string part = text.substr(0, static_cast<std::size_t>(visible));
  std::int16_t exitCode = 0;
  screen::EditLine(column, row, part, exitCode);
  text.replace(0, part.size(), part);
  return exitCode;
}

int EditOneField(int record, int f) {
  const MaskField& field = TheLearningSet().Field(f);
  std::string prompt = field.Label;
  screen::TrimRight(prompt);
  WritePrompt(screen::LeftPart(prompt, kPromptLength) + " ?");
  std::string text = FieldSlice(record, f);
  const int key = EditFieldText(field, text);
  StoreFieldSlice(record, f, text);
  return key;
}

}  // namespace

EditOutcome FieldEditLoop(int record) {
  const LearningSet& set = TheLearningSet();
  const bool lowerRowUsed = set.RowField(2, 1) != 0;
  int r = 1;
  int k = 1;
  // A mask whose upper row is empty starts in the lower row; one without fields has nothing to edit.
  if (set.RowField(1, 1) == 0) {
    if (!lowerRowUsed) return EditOutcome::Complete;
    r = 2;
  }
  for (;;) {
    const int key = EditOneField(record, set.RowField(r, k));
    switch (key) {
      case screen::key::kEscape: return EditOutcome::Cancelled;
      case screen::key::kUp:
        if (r == 2 && set.RowField(1, 1) != 0) {
          r = 1;
          k = 1;
        }
        break;
      case screen::key::kDown:
        if (r == 1 && lowerRowUsed) {
          r = 2;
          k = 1;
        }
        break;
      case screen::key::kEnter:
      case screen::key::kTab:
        if (set.RowField(r, k + 1) != 0) {
          ++k;
        } else {
          ++r;
          k = 1;
          if (!lowerRowUsed || r > 2) return EditOutcome::Complete;
        }
        break;
      case screen::key::kShiftTab:
        if (k > 1) --k;
        break;
      default: screen::Beep();
    }
  }
}

bool EditAndConfirm(int record, std::string_view hint) {
  for (;;) {
    if (FieldEditLoop(record) == EditOutcome::Cancelled) return false;
    WritePrompt("Alles richtig (J/N)?");
    WriteHint(hint);
    const int choice = screen::ChoicePrompt("nNjJ");
    if (choice < 0) return false;
    if (choice >= 3) return true;
  }
}

}  // namespace app
