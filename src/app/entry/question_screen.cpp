/*
 * Draws the form for questions and handles its texts and number input. DrawQuestionScreen clears
 * the screen and must run first; the other functions write into the boxes it leaves. Field
 * positions come from the mask in the shared learning set.
 */
#include "app/entry/question_screen.h"

#include <string>

#include "app/common/draw_box.h"
#include "app/set/learning_set.h"
#include "screen/keys.h"
#include "screen/konsol.h"
#include "screen/line_editor.h"
#include "screen/numbers.h"
#include "screen/text.h"

namespace app {

namespace {

constexpr int kTextColumn = 8;
constexpr int kPromptRow = 4;
constexpr int kHintRow = 5;
constexpr int kLineWidth = 45;
constexpr int kTitleSlot = 8;
constexpr int kDrawnFields = 6;

void WriteLine(int row, std::string_view text) {
  // Blanks first, so that a shorter text leaves no rest of the longer one before it.
  screen::WriteAt(row, kTextColumn, std::string(kLineWidth, ' '));
  screen::WriteAt(row, kTextColumn, text);
}

}  // namespace

void DrawQuestionScreen(std::string_view title) {
  screen::ClearScreen();
  DrawBox(6, 2, 50, 4, kTitleSlot, title);
  // Its interior covers columns 66 to 70, and the three-digit number stands at 67 to 69.
  DrawBox(65, 2, 5, 3, 0, "Nr.");
  const LearningSet& set = TheLearningSet();
  for (int f = 1; f <= kDrawnFields; ++f) {
    const MaskField& field = set.Field(f);
    if (field.InUse != 1) continue;
    DrawBox(field.BoxLeft, field.BoxTop, field.BoxWidth, field.BoxHeight, kTitleSlot,
            screen::LeftPart(field.Label, static_cast<std::int16_t>(field.BoxWidth - 2)));
  }
}

void WritePrompt(std::string_view text) { WriteLine(kPromptRow, text); }
void WriteHint(std::string_view text) { WriteLine(kHintRow, text); }

void ShowQuestionNumber(int number) {
  screen::SetCursor(4, 67);
  screen::ConsoleWrite(screen::FormatNumber(number, 3, 0));
}

void ShowMarkedFields(int record) {
  const LearningSet& set = TheLearningSet();
  for (int f = 1; f <= set.DefinedFields(); ++f) {
    const MaskField& field = set.Field(f);
    // The second inner row of the box; the marker takes the first inner column and the text starts
    // at BoxLeft + 2, where the editor also begins.
    WriteClipped(field.BoxTop + 2, field.BoxLeft + 1, ">" + FieldSlice(record, f));
  }
}

void ClearFieldDisplays() {
  const LearningSet& set = TheLearningSet();
  for (int f = 1; f <= set.DefinedFields(); ++f) {
    const MaskField& field = set.Field(f);
    // One blank more than the slice, for the marker.
    WriteClipped(field.BoxTop + 2, field.BoxLeft + 1,
                 std::string(static_cast<std::size_t>(field.SliceLength + 1), ' '));
  }
}

std::optional<int> ReadQuestionNumber() {
  WritePrompt("Bitte Nummer der Frage eingeben!");
  std::string text = "   ";
  std::int16_t exitCode = 0;
  // EditLine takes the column first, unlike SetCursor and WriteAt, which take the row first.
  screen::EditLine(67, 4, text, exitCode);
  if (exitCode == screen::key::kEscape) return std::nullopt;
  // The range is not checked here; callers compare the number with the question counter.
  return screen::ParseInt(text);
}

}  // namespace app
