#include "app/learning/learning_modes.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "app/learning/answer_check.h"
#include "app/learning/learning_screen.h"
#include "app/set/learning_set.h"
#include "app/common/notice.h"
#include "app/learning/question_pool.h"
#include "app/learning/results_window.h"
#include "platform/cp437.h"
#include "screen/boxes.h"
#include "screen/konsol.h"
#include "screen/numbers.h"
#include "screen/text.h"
#include "templates/plain_text.h"
#include "templates/template_window.h"
#include "vars/store.h"

namespace app {

using namespace platform::literals;

namespace {

constexpr auto kInOrderTitle = "Lernen (der Reihe nach):";
constexpr auto kRandomTitle = "Lernen (Zufallsabfrage):";
constexpr auto kNeedOne =
    "FUNKTION GESPERRT!\\Bitte zuerst mindestens eine\\Fragen eingeben oder eine\\Lernstoffdatei laden.\\";
constexpr auto kNeedFour =
    "FUNKTION GESPERRT!\\Bitte zuerst mindestens vier\\Fragen eingeben oder eine\\Lernstoffdatei laden.\\";
constexpr int kCheckBoxes = 10;  // elements of edit_l
constexpr int kRandomMinimum = 4;
constexpr int kLabelLength = 60;

int Questions() { return TheLearningSet().QuestionCounter - 1; }

// The fields that can be asked: the defined ones that have a box on the question screen.
int AskableFields() { return std::min(TheLearningSet().DefinedFields(), kScreenBoxes); }

// A label from a file may hold "|", which must not open a control sequence in the window.
std::string Label(int field) {
  return templates::PlainText(screen::LeftPart(TheLearningSet().Field(field).Label, kLabelLength));
}

std::string Number(int n) { return screen::IntToText(static_cast<std::int16_t>(n)); }

// One line per field, spaced by empty lines when there are few of them.
void AddFieldLines(templates::TemplateWindow& w, const std::string& opening, const std::string& closing) {
  const int n = AskableFields();
  w.AddLine("");
  for (int i = 1; i <= n; ++i) {
    w.AddLine(opening + Number(i) + closing + Label(i) + "  ");
    if (n <= 3 || i == n) w.AddLine("");
  }
}

struct Counts {
  int asked = 0, right = 0, wrong = 0;

  // Counts one asked field; false when the user aborted (that question does not count).
  bool Add(AnswerResult r) {
    ++asked;
    switch (r) {
      case AnswerResult::Aborted: --asked; return false;
      case AnswerResult::Wrong: ++wrong; break;
      case AnswerResult::RightAfterRetry:
      case AnswerResult::RightFirstTry: ++right; break;
    }
    return true;
  }
};

void OpenLearningScreen(std::string_view title) {
  LearningScreen& s = TheLearningScreen();
  s.Init();
  s.SetTitle(title);
  s.SetVisible(true);
}

void CloseLearningScreen(const Counts& counts) {
  TheLearningScreen().Done();
  ShowResults(counts.asked, counts.right, counts.wrong);
}

// The field the user picks, 0 for ESC.
int ChooseField() {
  screen::ClearScreen();
  templates::TemplateWindow& w = templates::GlobalWindow();
  w.OpenTemplate(0, 0, kInOrderTitle);
  AddFieldLines(w, "  <", "> ");
  w.AddLine("  Bitte wählen, welches Feld abgefragt  "_cp);
  w.AddLine("  werden soll. [ESC]=Abbruch");
  w.AddLine("");
  w.ShowTemplate();
  const int choice = screen::ChoicePrompt(
      std::string_view("1234567890").substr(0, static_cast<std::size_t>(AskableFields())));
  return choice < 0 ? 0 : choice;
}

// The check-box window; false for ESC.
bool CheckFields() {
  for (int i = 1; i <= kCheckBoxes; ++i) vars::V_SET("edit_l", i, "X");
  screen::ClearScreen();
  templates::TemplateWindow& w = templates::GlobalWindow();
  w.OpenTemplate(0, 0, kRandomTitle);
  AddFieldLines(w, "  <|edit_l[", "]> ");
  w.AddLine("  Bitte diejenigen Felder mit \"X\" ankreuzen, die  ");
  w.AddLine("  abgefragt werden sollen! [ESC] Abbruch ");
  w.AddLine("");
  w.EditFields(1);
  return w.Status != 27;
}

struct FieldPool {
  int field;
  QuestionPool pool;
};

std::vector<FieldPool> PoolsOfCheckedFields() {
  std::vector<FieldPool> pools;
  for (int i = 1; i <= AskableFields(); ++i) {
    if (vars::GetLogical("edit_l", i)) pools.push_back({i, QuestionPool(Questions())});
  }
  return pools;
}

// The last two asked questions, which a pass avoids whatever the field.
struct Recent {
  int last = 0, beforeLast = 0;
  void Asked(int q) {
    beforeLast = last;
    last = q;
  }
};

// Asks question q in the field of p and scores it in the field's pool; false when the user
// aborted.
bool AskAndScore(FieldPool& p, int q, Recent& recent, Counts& counts) {
  recent.Asked(q);
  const AnswerResult r = CheckAnswer(q, p.field);
  if (!counts.Add(r)) return false;
  p.pool.AddScore(q, r == AnswerResult::Wrong ? -2 : r == AnswerResult::RightAfterRetry ? 1 : 2);
  p.pool.Purge();
  return true;
}

struct Pick {
  FieldPool* pool = nullptr;  // none once every pool is empty
  int question = 0;
};

// The pick after a pass that asked nothing: the question asked two before may come back, and
// only where no field offers anything else the last one, in the first field that has one.
Pick PickAfterEmptyPass(std::vector<FieldPool>& pools, const Recent& recent) {
  for (const int avoided : {recent.last, 0}) {
    for (FieldPool& p : pools) {
      if (const int q = p.pool.PickQuestion(avoided, 0); q != 0) return {&p, q};
    }
  }
  return {};
}

// Passes over the checked fields until every pool is empty, or the user aborts. A pass can
// ask nothing while questions are left, when the pools hold only the last two asked or ten
// draws missed; ending there would leave them unlearned.
void AskUntilLearned(std::vector<FieldPool>& pools, Counts& counts) {
  Recent recent;
  for (;;) {
    int askedInPass = 0;
    for (FieldPool& p : pools) {
      const int q = p.pool.PickQuestion(recent.last, recent.beforeLast);
      if (q == 0) continue;
      ++askedInPass;
      if (!AskAndScore(p, q, recent, counts)) return;
    }
    if (askedInPass > 0) continue;
    const Pick pick = PickAfterEmptyPass(pools, recent);
    if (pick.pool == nullptr || !AskAndScore(*pick.pool, pick.question, recent, counts)) return;
  }
}

}  // namespace

void LearnInOrder() {
  if (Questions() < 1) {
    ShowNotice(kNeedOne);
    return;
  }
  const int field = ChooseField();
  if (field == 0) return;
  OpenLearningScreen(kInOrderTitle);
  Counts counts;
  for (int q = 1; q <= Questions(); ++q) {
    if (!counts.Add(CheckAnswer(q, field))) break;
  }
  CloseLearningScreen(counts);
}

void LearnRandomly() {
  if (Questions() < kRandomMinimum) {
    ShowNotice(kNeedFour);
    return;
  }
  if (!CheckFields()) return;
  std::vector<FieldPool> pools = PoolsOfCheckedFields();
  if (pools.empty()) return;
  OpenLearningScreen(kRandomTitle);
  Counts counts;
  AskUntilLearned(pools, counts);
  CloseLearningScreen(counts);
}

}  // namespace app
