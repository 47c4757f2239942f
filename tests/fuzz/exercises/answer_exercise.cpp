// A stored field text and a typed answer through the answer check: the text operations keep
// the length, the stored text itself is always a right answer, and the check runs on the
// learning screen on whatever keys come.
#include <string>

#include "app/learning/answer_check.h"
#include "app/learning/learning_screen.h"
#include "app/set/learning_set.h"
#include "exercises.h"
#include "exercises/fixed_start.h"
#include "fuzz_input.h"
#include "platform/headless_terminal.h"
#include "vars/value_format.h"

namespace fuzzing {

namespace {

std::string BrokenComparison(const std::string& stored, const std::string& answer, bool lenient,
                             bool numeric) {
  for (const std::string& text : {stored, answer}) {
    if (app::NormalizeBlanks(text).size() != text.size()) return "NormalizeBlanks changes the length";
    if (app::DropParenPart(text).size() != text.size()) return "DropParenPart changes the length";
    if (app::DropParens(text).size() != text.size()) return "DropParens changes the length";
  }
  if (!app::AnswerMatches(stored, stored, lenient, numeric)) return "the stored text is no right answer";
  app::AnswerMatches(stored, answer, lenient, numeric);
  return {};
}

// One question whose only field, a box in the upper row, holds the stored text.
void OneQuestion(const std::string& stored, bool lenient, bool numeric) {
  app::ResetLearningSet();
  app::LearningSet& set = app::TheLearningSet();
  app::MaskField& field = set.Field(1);
  field.Label = "Wort";
  field.InUse = field.InUse2 = 1;
  field.BoxLeft = 2;
  field.BoxTop = 11;
  field.BoxWidth = static_cast<std::int16_t>(stored.size() + 2);
  field.BoxHeight = 3;
  field.SliceStart = 1;
  field.SliceLength = static_cast<std::int16_t>(stored.size());
  field.Lenient = lenient ? 1 : 0;
  field.Numeric = numeric ? 1 : 0;
  set.Rows.fill(0);
  set.Row(1, 1) = 1;
  set.FieldCountWord = 2;
  app::StoreFieldSlice(1, 1, stored);
  set.QuestionCounter = 2;
}

}  // namespace

// The input: flags (lenient, numeric), the field's length, the stored text and an answer
// (parts, as long as the field), then the keys typed on the learning screen.
std::string ExerciseAnswerCheck(std::string_view input) {
  FuzzInput in(input);
  const std::uint8_t flags = in.Byte();
  const bool lenient = (flags & 1) != 0, numeric = (flags & 2) != 0;
  const int length = 1 + in.Byte() % 74;
  const std::string stored = vars::PadOrCut(in.Part(), length);
  const std::string answer = vars::PadOrCut(in.Part(), length);
  if (std::string broken = BrokenComparison(stored, answer, lenient, numeric); !broken.empty()) return broken;

  StartLikeTheProgram(platform::TerminalKind::Colour);
  OneQuestion(stored, lenient, numeric);
  app::LearningScreen& screen = app::TheLearningScreen();
  screen.Init();
  screen.SetTitle("Lernen:");
  screen.SetVisible(true);
  harness::Keys(std::string(in.Rest()) + "\x1b\x1b\x1b");
  try {
    app::CheckAnswer(1, 1);
  } catch (const platform::ScriptExhausted&) {
  }
  return {};
}

}  // namespace fuzzing
