#include "app/learning/learning_modes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <utility>

#include "app/learning/learning_menu.h"
#include "app/learning/results_window.h"
#include "app/learning_fixture.h"
#include "screen/text.h"

using namespace app;
using namespace learntest;
using namespace platform::literals;
using harness::Keys;
using harness::Row;
using harness::Text;

namespace {

const std::string kEsc = "\x1b";

int RowOf(const std::string& text) {
  for (int row = 0; row < 25; ++row)
    if (Row(row).find(text) != std::string::npos) return row;
  return -1;
}

// The three lines of the results window, as counts.
struct Results {
  int asked = -1, right = -1, wrong = -1;
  bool operator==(const Results&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Results& r) {
  return out << r.asked << " / " << r.right << " / " << r.wrong;
}

int CountAfter(const std::string& caption) {
  const int row = RowOf(caption);
  if (row < 0) return -1;
  const std::string line = Row(row);
  return std::atoi(line.c_str() + line.find(caption) + caption.size());
}

Results ShownResults() {
  return {CountAfter("  Fragen : "), CountAfter("  Richtig: "), CountAfter("  Falsch : ")};
}

const std::string kDoor = "Tür"_cp;
const std::vector<Question> kFive = {{"Haus", "das", "house"},
                                     {"Baum", "der", "tree"},
                                     {kDoor, "die", "door"},
                                     {"Hund", "der", "dog"},
                                     {"Katze", "die", "cat"}};

void FiveQuestions() {
  StartLearning();
  VocabularyMask(kFive);
}

}  // namespace

TEST(ShowResults, CountsWithoutLeadingBlanks) {
  StartLearning();
  Keys("x");
  ShowResults(12, 9, 3);
  const int title = RowOf("Lernergebnisse:");
  ASSERT_GE(title, 0);
  EXPECT_EQ(RowOf("  Fragen : 12  "), title + 2);
  EXPECT_EQ(RowOf("  Richtig: 9  "), title + 4);
  EXPECT_EQ(RowOf("  Falsch : 3  "), title + 5);
  EXPECT_EQ(RowOf(" Bitte Taste drücken."_cp), title + 7);
  EXPECT_EQ(harness::Terminal().KeysLeft(), 0u);
}

TEST(LearnInOrder, FieldChoiceWindow) {
  FiveQuestions();
  Keys("4");
  EXPECT_THROW(LearnInOrder(), platform::ScriptExhausted);
  const int title = RowOf("Lernen (der Reihe nach):");
  ASSERT_GE(title, 0);
  EXPECT_EQ(RowOf("  <1> Wort  "), title + 2);
  EXPECT_EQ(RowOf("  <2> Artikel  "), title + 4);
  EXPECT_EQ(RowOf("  <3> Bedeutung  "), title + 6);
  EXPECT_EQ(RowOf("  Bitte wählen, welches Feld abgefragt  "_cp), title + 8);
  EXPECT_EQ(RowOf("  werden soll. [ESC]=Abbruch"), title + 9);
  EXPECT_EQ(harness::Terminal().Bells(), 1);  // three fields: "4" is refused

  // More than three fields: one empty line after the last only; labels cut to 60.
  FiveQuestions();
  apptest::DefineField(4, 40, 18, 46, 5, std::string(70, 'L'));
  TheLearningSet().FieldCountWord = 5;
  Keys(kEsc);
  LearnInOrder();
  const int top = RowOf("Lernen (der Reihe nach):");
  EXPECT_EQ(RowOf("  <1> Wort  "), top + 2);
  EXPECT_EQ(RowOf("  <3> Bedeutung  "), top + 4);
  EXPECT_EQ(RowOf("  <4> " + std::string(60, 'L') + "  "), top + 5);
  EXPECT_EQ(RowOf("  Bitte wählen, welches Feld abgefragt  "_cp), top + 7);
  EXPECT_LT(RowOf("Lernergebnisse:"), 0);  // ESC: no session
}

TEST(LearnInOrder, ControlBytesOfALabelAreDrawnInTheWindow) {
  FiveQuestions();
  TheLearningSet().Field(1).Label = "Wort\rX1\nY\b\a\tZ";
  Keys(kEsc);
  LearnInOrder();
  const int title = RowOf("Lernen (der Reihe nach):");
  ASSERT_GE(title, 0);
  EXPECT_EQ(RowOf("  <1> Wort\rX1\nY\b\a\tZ  "), title + 2);
  EXPECT_EQ(RowOf("  <2> Artikel  "), title + 4);
  EXPECT_EQ(RowOf("X1"), title + 2);  // nowhere else, the frame below included
}

TEST(LearnInOrder, AsksTheChosenFieldOfEveryQuestionInOrder) {
  FiveQuestions();
  Keys("2das\rder\rdie\rder\rdie\r");
  EXPECT_THROW(LearnInOrder(), platform::ScriptExhausted);  // at the results window
  EXPECT_EQ(ShownResults(), (Results{5, 5, 0}));

  FiveQuestions();
  Keys("3");
  EXPECT_THROW(LearnInOrder(), platform::ScriptExhausted);
  EXPECT_NE(Row(2).find("Lernen (der Reihe nach):"), std::string::npos);
  EXPECT_EQ(Text(4, 8, 11), "Bedeutung ?");
  EXPECT_EQ(Text(4, 67, 3), "  1");
  EXPECT_EQ(BoxText(1), Fitted("Haus", 20));
  EXPECT_EQ(BoxText(2), "das  ");
}

TEST(LearnInOrder, WrongAnswersRetriesAndEscape) {
  // 1 right after a retry, 2 wrong (solution shown), 3 right, ESC at 4: not counted.
  FiveQuestions();
  Keys("1haus\rxjHaus\rbaum\rxnxTür\r"_cp.str() + kEsc + "x");
  LearnInOrder();
  EXPECT_EQ(ShownResults(), (Results{3, 2, 1}));
  EXPECT_EQ(harness::Terminal().KeysLeft(), 0u);

  FiveQuestions();
  Keys("1" + kEsc + "x");
  LearnInOrder();
  EXPECT_EQ(ShownResults(), (Results{0, 0, 0}));
}

// A box from a file that reaches past the right edge: the answer is typed in full and
// judged against the whole stored text.
TEST(LearnInOrder, AnAnswerReachingPastTheScreenIsTakenWhole) {
  StartLearning();
  VocabularyMask({{"Dampfer", "der", ""}});
  apptest::DefineField(3, 60, 18, 26, 30, "Bedeutung");
  StoreFieldSlice(1, 3, "Donaudampfschifffahrt");
  Keys("3Donaudampfschifffahrt\r");
  EXPECT_THROW(LearnInOrder(), platform::ScriptExhausted);  // at the results window
  EXPECT_EQ(ShownResults(), (Results{1, 1, 0}));
}

TEST(LearnInOrder, FieldChoiceAcceptsOnlyTheAskableFields) {
  FiveQuestions();
  TheLearningSet().FieldCountWord = 3;
  Keys("3" + kEsc);
  LearnInOrder();
  EXPECT_EQ(harness::Terminal().Bells(), 1);
  EXPECT_LT(RowOf("  <3> Bedeutung  "), 0);

  // A file may define more fields than the question screen has boxes: six can be asked.
  FiveQuestions();
  for (int f = 4; f <= 8; ++f) apptest::DefineField(f, 60, f == 8 ? 18 : 11, 40 + f, 1);
  TheLearningSet().FieldCountWord = 9;
  Keys("87" + kEsc);
  LearnInOrder();
  EXPECT_EQ(harness::Terminal().Bells(), 2);
  EXPECT_GE(RowOf("  <6> F6  "), 0);
  EXPECT_LT(RowOf("  <7> F7  "), 0);
}

TEST(LearningModes, TooFewQuestionsAreRefused) {
  StartLearning();
  VocabularyMask({});
  Keys("x");
  LearnInOrder();
  EXPECT_GE(RowOf("Bitte zuerst mindestens eine"), 0);
  EXPECT_GE(RowOf("FUNKTION GESPERRT!"), 0);
  EXPECT_EQ(harness::Terminal().KeysLeft(), 0u);

  VocabularyMask({kFive.begin(), kFive.begin() + 3});
  Keys("x");
  LearnRandomly();
  EXPECT_GE(RowOf("Bitte zuerst mindestens vier"), 0);
  EXPECT_EQ(harness::Terminal().KeysLeft(), 0u);

  VocabularyMask({kFive.begin(), kFive.begin() + 4});
  LearningSet& set = TheLearningSet();
  EXPECT_EQ(set.QuestionCounter, 5);
  EXPECT_THROW(LearnRandomly(), platform::ScriptExhausted);  // four: the check boxes come
  EXPECT_GE(RowOf("Lernen (Zufallsabfrage):"), 0);
}

TEST(LearnRandomly, CheckBoxWindowStartsAllCheckedAndEscapeOrNoFieldLeaves) {
  FiveQuestions();
  TheLearningSet().Field(1).Label = "Wort|#4]|edit_l[3]";  // a bar from a file stays text
  vars::V_SET("edit_l", 2, " ");
  Keys(kEsc);
  LearnRandomly();
  const int title = RowOf("Lernen (Zufallsabfrage):");
  ASSERT_GE(title, 0);
  EXPECT_EQ(templates::GlobalWindow().FieldCount, 3);
  EXPECT_EQ(RowOf("  <X> Wort\xB3#4]\xB3"
                  "edit_l[3]  "),
            title + 2);
  EXPECT_EQ(RowOf("  <X> Artikel  "), title + 4);
  EXPECT_EQ(RowOf("  <X> Bedeutung  "), title + 6);
  EXPECT_EQ(RowOf("  Bitte diejenigen Felder mit \"X\" ankreuzen, die  "), title + 8);
  EXPECT_EQ(RowOf("  abgefragt werden sollen! [ESC] Abbruch "), title + 9);
  EXPECT_EQ(harness::Terminal().KeysLeft(), 0u);

  FiveQuestions();
  Keys(" \r \r \r");  // every box cleared, CR on the last ends
  LearnRandomly();
  EXPECT_GE(RowOf("  < > Bedeutung  "), 0);
  EXPECT_LT(RowOf("Lernergebnisse:"), 0);
  EXPECT_EQ(harness::Terminal().KeysLeft(), 0u);
}

namespace {

// How the learner answers one asked field.
enum class Outcome { RightFirstTry, RightAfterRetry, Wrong, Escape };

struct Ask {
  int question, field;
  Outcome outcome;
};

std::string RightAnswer(int q, int field) { return screen::Trimmed(FieldSlice(q, field)); }

// A learner at the keyboard: whenever the program wants a key that is not scripted, it reads
// the screen and answers as `outcome` says.
class Learner : public platform::HeadlessTerminal {
 public:
  std::vector<Ask> asks;
  Results results;
  // The outcome for (question, field, how often it was asked in that field before).
  std::function<Outcome(int, int, int)> outcome;

  int ReadByte() override {
    if (KeysLeft() == 0) React();
    return HeadlessTerminal::ReadByte();
  }

 private:
  std::map<std::pair<int, int>, int> timesAsked_;
  bool retrying_ = false;

  void React() {
    const std::string prompt = screen::Trimmed(Text(4, 8, 45));
    if (RowOf("Lernergebnisse:") >= 0) {
      results = ShownResults();
      Type("x");
    } else if (prompt == "Falsch! Bitte Taste drücken!"_cp.str() || prompt == "Die richtige Antwort war:") {
      Type("x");
    } else if (prompt == "Noch einmal Probieren (J/N)?") {
      retrying_ = asks.back().outcome == Outcome::RightAfterRetry;
      Type(retrying_ ? "j" : "n");
    } else if (const int field = FieldOf(prompt); field > 0) {
      const int q = std::atoi(Text(4, 67, 3).c_str());
      if (std::exchange(retrying_, false)) {
        Type(RightAnswer(q, field) + "\r");
        return;
      }
      const Outcome o = outcome(q, field, timesAsked_[{q, field}]++);
      asks.push_back({q, field, o});
      if (o == Outcome::Escape) {
        Type(kEsc);
      } else {
        Type((o == Outcome::RightFirstTry ? RightAnswer(q, field) : "falsch") + "\r");
      }
    }
  }

  static int FieldOf(const std::string& prompt) {
    for (int f = 1; f <= TheLearningSet().DefinedFields(); ++f)
      if (prompt == TheLearningSet().Field(f).Label + " ?") return f;
    return 0;
  }
};

// A random session of four questions in the checked fields (checkBoxes: the keys for the
// three boxes), the generator seeded with seed.
Learner& StartRandomSession(const std::string& checkBoxes, unsigned seed) {
  auto owned = std::make_unique<Learner>();
  Learner& learner = *owned;
  platform::ResetMachine(std::move(owned));
  screen::ResetKonsol();
  harness::StartProgramModules();
  VocabularyMask({kFive.begin(), kFive.begin() + 4});
  learner.Type(checkBoxes);
  std::srand(seed);
  return learner;
}

using Scores = std::map<int, std::map<int, int>>;  // field -> question -> score, until learned

// Whether every field still to learn holds only the given questions, or, where `orThree`,
// three or more (ten draws can miss them all).
bool OnlyLeft(const Scores& scores, std::initializer_list<int> questions, bool orThree) {
  for (const auto& [field, left] : scores) {
    if (orThree && left.size() >= 3) continue;
    for (const auto& entry : left)
      if (std::find(questions.begin(), questions.end(), entry.first) == questions.end()) return false;
  }
  return true;
}

// Follows a session ask by ask: a question comes only while its field has still to learn it
// (5 points: +2 right at once, +1 after a retry, -2 wrong); it never follows itself or the one
// before it while anything else can be asked; and the session ends when every checked field
// has learned every question, or at the learner's ESC. The results count what was asked.
void ExpectLearnedByTheRules(const Learner& l, const std::vector<int>& fields, const std::string& trace) {
  Scores scores;
  for (const int f : fields)
    for (int q = 1; q <= 4; ++q) scores[f][q] = 0;
  int last = 0, beforeLast = 0;
  Results counted{0, 0, 0};
  for (std::size_t i = 0; i < l.asks.size(); ++i) {
    const Ask& a = l.asks[i];
    ASSERT_TRUE(scores.contains(a.field) && scores[a.field].contains(a.question)) << trace << " ask " << i;
    if (a.question == last) {
      EXPECT_TRUE(OnlyLeft(scores, {last}, false)) << trace << " ask " << i;
    } else if (a.question == beforeLast) {
      EXPECT_TRUE(OnlyLeft(scores, {last, beforeLast}, true)) << trace << " ask " << i;
    }
    if (a.outcome == Outcome::Escape) {
      EXPECT_EQ(i + 1, l.asks.size()) << trace;
      EXPECT_EQ(l.results, counted) << trace;
      return;
    }
    int& score = scores[a.field][a.question];
    score += a.outcome == Outcome::RightFirstTry ? 2 : a.outcome == Outcome::RightAfterRetry ? 1 : -2;
    if (score >= 5) scores[a.field].erase(a.question);
    if (scores[a.field].empty()) scores.erase(a.field);
    ++counted.asked;
    ++(a.outcome == Outcome::Wrong ? counted.wrong : counted.right);
    beforeLast = last;
    last = a.question;
  }
  EXPECT_TRUE(scores.empty()) << trace << ": ended with questions left";
  EXPECT_EQ(l.results, counted) << trace;
}

const std::string kFieldsOneAndThree = "\r \r\r";  // keys for the three check boxes
const std::string kFieldOne = "\r \r \r";
const Outcome kRight = Outcome::RightFirstTry;

struct SessionCase {
  const char* name;
  std::string checkBoxes;
  std::vector<int> fields;
  std::function<Outcome(int, int, int)> outcome;
};

// The case's session for each of 40 seeds, each followed by the rules and then by check.
void RunSessions(const SessionCase& c,
                 const std::function<void(const Learner&, const std::string&)>& check = {}) {
  for (unsigned seed = 1; seed <= 40; ++seed) {
    Learner& l = StartRandomSession(c.checkBoxes, seed);
    l.outcome = c.outcome;
    LearnRandomly();
    const std::string trace = std::string(c.name) + ", seed " + std::to_string(seed);
    ExpectLearnedByTheRules(l, c.fields, trace);
    if (check) check(l, trace);
  }
}

// How often question q was asked in field f.
int TimesAsked(const Learner& l, int q, int f) {
  return static_cast<int>(std::count_if(l.asks.begin(), l.asks.end(),
                                        [&](const Ask& a) { return a.question == q && a.field == f; }));
}

}  // namespace

TEST(LearnRandomly, AsksUntilEveryQuestionIsLearned) {
  const SessionCase cases[] = {
      {"fields 1 and 3 right at once", kFieldsOneAndThree, {1, 3}, [](int, int, int) { return kRight; }},
      {"field 1 right at once", kFieldOne, {1}, [](int, int, int) { return kRight; }},
      {"field 1 each right after a retry",
       kFieldOne,
       {1},
       [](int, int, int) { return Outcome::RightAfterRetry; }},
  };
  for (const SessionCase& c : cases) RunSessions(c);
}

TEST(LearnRandomly, AWrongAnswerNeedsFourRightOnesAfterIt) {
  const SessionCase c{"question 2 once wrong", kFieldsOneAndThree, {1, 3}, [](int q, int f, int before) {
                        return q == 2 && f == 1 && before == 0 ? Outcome::Wrong : kRight;
                      }};
  RunSessions(c, [](const Learner& l, const std::string& trace) {
    EXPECT_EQ(TimesAsked(l, 2, 1), 5) << trace;
    EXPECT_EQ(TimesAsked(l, 2, 3), 3) << trace;
  });
}

// A question still to learn when the others are done comes again and again.
TEST(LearnRandomly, TheLastQuestionLeftIsAskedOnItsOwn) {
  const SessionCase c{"field 3, question 3 wrong three times", " \r \r\r", {3}, [](int q, int, int before) {
                        return q == 3 && before < 3 ? Outcome::Wrong : kRight;
                      }};
  RunSessions(c, [](const Learner& l, const std::string& trace) {
    ASSERT_GE(l.asks.size(), 2u) << trace;
    EXPECT_EQ(l.asks.back().question, 3) << trace;
    EXPECT_EQ(l.asks[l.asks.size() - 2].question, 3) << trace;
    EXPECT_EQ(TimesAsked(l, 3, 3), 9) << trace;  // -6, then six times +2
  });
}

TEST(LearnRandomly, EscapeAtTheFirstQuestionShowsNoCounts) {
  Learner& l = StartRandomSession(kFieldsOneAndThree, 7);
  l.outcome = [](int, int, int) { return Outcome::Escape; };
  LearnRandomly();
  EXPECT_EQ(l.asks.size(), 1u);
  EXPECT_EQ(l.results, (Results{0, 0, 0}));
}

TEST(LearningMenu, ModesAndWayBack) {
  FiveQuestions();
  Keys("1");
  EXPECT_THROW(LearningMenu(), platform::ScriptExhausted);
  EXPECT_NE(Row(2).find("Lernstoff einprägen:"_cp.str()), std::string::npos);
  EXPECT_EQ(BoxText(1), Fitted("Haus", 20));

  FiveQuestions();
  Keys("x" + kEsc);
  LearningMenu();
  EXPECT_EQ(harness::Terminal().Bells(), 1);
  const int title = RowOf("Lernen:");
  ASSERT_GE(title, 0);
  EXPECT_GE(RowOf("<1> Lernstoff einprägen"_cp.str()), title);
  EXPECT_GE(RowOf("<2> Lernen (der Reihe nach)"), title);
  EXPECT_GE(RowOf("<3> Lernen (Zufallsabfrage)"), title);
  EXPECT_GE(RowOf("<0> Zurück"_cp.str()), title);

  // Each mode comes back to the menu: memorising ended with ESC, in order with ESC at the
  // field choice, random with ESC in the check boxes; then "0".
  FiveQuestions();
  Keys("1" + kEsc + "2" + kEsc + "3" + kEsc + "0");
  LearningMenu();
  EXPECT_EQ(harness::Terminal().KeysLeft(), 0u);
  EXPECT_EQ(harness::Terminal().Bells(), 0);
}
