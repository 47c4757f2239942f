/*
 * Asks for one field of one question and judges the typed text. CheckAnswer fills the learning
 * screen, then loops: it has the box edited, compares through AnswerMatches, and after a wrong
 * answer lets AskForRetry decide between another try, the solution and an abort. The text
 * comparison builds three normalised variants of the stored text and accepts a match with one of
 * them. It rests on input and stored text having the same length, because normalised texts are
 * padded back to the length of their source.
 */
#include "app/learning/answer_check.h"

#include "app/learning/learning_screen.h"
#include "app/set/learning_set.h"
#include "platform/cp437.h"
#include "screen/boxes.h"
#include "screen/keys.h"
#include "screen/konsol.h"
#include "screen/numbers.h"
#include "screen/text.h"
#include "vars/value_format.h"

namespace app {

using namespace platform::literals;

namespace {

constexpr std::size_t kAnswerCapacity = 80;
constexpr int kPromptLength = 43;
constexpr std::string_view kAbortHint = "[ESC] Abbruch";

struct ParenPositions {
  std::size_t open = std::string_view::npos;
  std::size_t close = std::string_view::npos;
  // The two signs are looked up separately, so in "a) (b" close is 1 and open is 3; such a text is
  // treated as having no parentheses.
  bool Usable() const {
    return open != std::string_view::npos && close != std::string_view::npos && close > open;
  }
};

ParenPositions FindParens(std::string_view text) { return {text.find('('), text.find(')')}; }

// The stored text in its three accepted forms, as the input is compared with them.
struct AcceptedForms {
  std::string plain, withoutParens, withoutParenPart;
};

AcceptedForms FormsOf(std::string_view stored, bool lenient) {
  // Blanks are normalised after the parentheses go, since cutting "(b)" out of "a (b) c" leaves
  // two blanks in a row that a typed "a c" does not have.
  AcceptedForms forms{NormalizeBlanks(stored), NormalizeBlanks(DropParens(stored)),
                      NormalizeBlanks(DropParenPart(stored))};
  if (lenient) {
    forms.plain = screen::UpperText(forms.plain);
    forms.withoutParens = screen::UpperText(forms.withoutParens);
    forms.withoutParenPart = screen::UpperText(forms.withoutParenPart);
  }
  return forms;
}

enum class Retry { Again, Solution, Aborted };

// After a wrong answer: the red key wait, then the J/N question.
Retry AskForRetry(LearningScreen& s, int field) {
  s.SetMessages("Falsch! Bitte Taste drücken!"_cp, kAbortHint);
  s.SetScheme(1);
  if (screen::ReadKeyIsEscape()) return Retry::Aborted;
  s.SetBoxText(field, "");
  s.SetMessages("Noch einmal Probieren (J/N)?", kAbortHint);
  const int choice = screen::ChoicePrompt("nNjJ");
  if (choice < 0) return Retry::Aborted;
  // ChoicePrompt gives the place of the key in "nNjJ", counted from 1: 1 and 2 are no, 3 and 4 are
  // yes.
  return choice <= 2 ? Retry::Solution : Retry::Again;
}

AnswerResult ShowSolution(LearningScreen& s, int field, std::string_view stored) {
  s.SetMessages("Die richtige Antwort war:", kAbortHint);
  s.SetBoxText(field, stored);
  s.SetScheme(2);
  return screen::ReadKeyIsEscape() ? AnswerResult::Aborted : AnswerResult::Wrong;
}

// Shows the question's other fields; the asked box stays empty.
void ShowOtherFields(LearningScreen& s, int question, int field) {
  for (int i = 1; i <= kScreenBoxes; ++i)
    s.SetBoxText(i, i == field ? std::string() : FieldSlice(question, i));
}

}  // namespace

std::string NormalizeBlanks(std::string_view text) {
  std::string out;
  char prev = '\0';
  for (const char c : text) {
    // A blank is kept only behind a non-blank; while out is empty it is a leading one. "  a   b"
    // becomes "a b" and is padded back to 7 characters below.
    if (c != ' ' || (prev != ' ' && !out.empty())) out.push_back(c);
    prev = c;
  }
  return vars::PadOrCut(out, static_cast<int>(text.size()));
}

std::string DropParenPart(std::string_view text) {
  const ParenPositions p = FindParens(text);
  if (!p.Usable()) return std::string(text);
  std::string out(text.substr(0, p.open));
  out.append(text.substr(p.close + 1));
  return vars::PadOrCut(out, static_cast<int>(text.size()));
}

std::string DropParens(std::string_view text) {
  const ParenPositions p = FindParens(text);
  if (!p.Usable()) return std::string(text);
  std::string out(text.substr(0, p.open));
  out.append(text.substr(p.open + 1, p.close - p.open - 1));
  out.append(text.substr(p.close + 1));
  return vars::PadOrCut(out, static_cast<int>(text.size()));
}

bool AnswerMatches(std::string_view stored, std::string_view input, bool lenient, bool numeric) {
  if (numeric) return screen::ParseReal(stored) == screen::ParseReal(input);
  std::string answer = NormalizeBlanks(input);
  if (lenient) answer = screen::UpperText(answer);
  const AcceptedForms forms = FormsOf(stored, lenient);
  return answer == forms.plain || answer == forms.withoutParens || answer == forms.withoutParenPart;
}

AnswerResult CheckAnswer(int question, int field) {
  LearningScreen& s = TheLearningScreen();
  const MaskField& mask = TheLearningSet().Field(field);
  s.SetNumber(question);
  ShowOtherFields(s, question, field);
  const std::string stored = FieldSlice(question, field).substr(0, kAnswerCapacity);
  const std::string prompt = screen::LeftPart(mask.Label, kPromptLength) + " ?";
  bool retried = false;
  for (;;) {
    s.SetScheme(0);
    s.SetMessages(prompt, kAbortHint);
    // As many blanks as the stored text has characters: an input of another length could not equal
    // any of the padded forms.
    std::string input(stored.size(), ' ');
    std::int16_t key = 0;
    s.EditBoxText(field, input, key);
    s.SetBoxText(field, input);
    // EditBoxText reports -1 while the screen is hidden; that ends the question like ESC, so a
    // text nobody typed is not judged.
    if (key == screen::key::kEscape || key < 0) return AnswerResult::Aborted;
    if (AnswerMatches(stored, input, mask.Lenient == 1, mask.Numeric != 0)) {
      return retried ? AnswerResult::RightAfterRetry : AnswerResult::RightFirstTry;
    }
    // Stays set for the rest of the call, so a right answer on the second or any later try gives
    // RightAfterRetry.
    retried = true;
    switch (AskForRetry(s, field)) {
      case Retry::Aborted: return AnswerResult::Aborted;
      case Retry::Solution: return ShowSolution(s, field, stored);
      case Retry::Again: break;
    }
  }
}

}  // namespace app
