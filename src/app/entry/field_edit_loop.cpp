/*
 * Walks the user through a record's fields and asks for confirmation at the end. The mask's two
 * rows give the order, and the key that ended one field's editing picks the next. Texts are stored
 * in the record as the walk goes on, so a caller that gets a cancelled result must restore or
 * blank the record itself.
 */
#include "app/entry/field_edit_loop.h"

#include <cstdint>
#include <string>

#include "app/set/learning_set.h"
#include "app/entry/question_screen.h"
#include "app/set/unconfirmed_question.h"
#include "screen/boxes.h"
#include "screen/clipped.h"
#include "screen/keys.h"
#include "screen/konsol.h"
#include "screen/text.h"

namespace app {

namespace {

// With the " ?" added, a prompt fills at most the 45 columns that WritePrompt clears.
constexpr int kPromptLength = 43;

int EditOneField(int record, int f) {
  const MaskField& field = TheLearningSet().Field(f);
  std::string prompt = field.Label;
  screen::TrimRight(prompt);
  WritePrompt(screen::LeftPart(prompt, kPromptLength) + " ?");
  std::string text = FieldSlice(record, f);
  std::int16_t key = 0;
  const TypingIntoField typing(f, text);
  screen::EditClipped(field.BoxLeft + 2, field.BoxTop + 2, text, key);
  // Stored whatever key ended the editing, ESC included.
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
        // A zero entry marks the end of a row. With two fields above and one below, ENTER goes
        // from (1,1) to (1,2), then to (2,1), and then r becomes 3 and the walk is complete.
        if (set.RowField(r, k + 1) != 0) {
          ++k;
        } else {
          ++r;
          k = 1;
          if (!lowerRowUsed || r > 2) return EditOutcome::Complete;
        }
        break;
      case screen::key::kShiftTab:
        // Moves back within the row only; at its first field the same field is edited again.
        if (k > 1) --k;
        break;
      default: screen::Beep();
    }
  }
}

bool EditAndConfirm(int record, const std::optional<QuestionRecord>& original, std::string_view hint) {
  const UnconfirmedQuestion open(record, original);
  for (;;) {
    if (FieldEditLoop(record) == EditOutcome::Cancelled) return false;
    WritePrompt("Alles richtig (J/N)?");
    WriteHint(hint);
    const int choice = screen::ChoicePrompt("nNjJ");
    if (choice < 0) return false;
    // "N" gives 1 or 2 and starts the walk again with the texts typed so far.
    if (choice >= 3) return true;
  }
}

}  // namespace app
