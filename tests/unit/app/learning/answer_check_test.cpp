/*
 * Tests the judging of a typed answer against a stored field, and the question dialogue built
 * around it. Text pairs go straight to AnswerMatches and its text helpers, with no screen
 * involved. CheckAnswer is driven by scripted keystrokes, then judged by its result and by what it
 * leaves on the headless screen. A script has to be queued before the call. When it runs dry, the
 * next read throws ScriptExhausted, which some tests use to stop the dialogue at a chosen wait and
 * look at the screen there.
 */
#include "app/learning/answer_check.h"

#include <gtest/gtest.h>

#include "app/learning_fixture.h"

using namespace app;
using namespace learntest;
using namespace platform::literals;
using harness::Ext;
using harness::Keys;
using harness::Text;

namespace {

const std::string kEsc = "\x1b";

struct Judgement {
  std::string stored;
  std::string answer;
  // Ignores case, but accents only partly: a plain E is accepted for the è of "Crème", while
  // "cafe" fails for "café", "Muller" for "Müller" and "STRASSE" for "Straße".
  bool lenient;
  // Compares numbers instead of text. Comma and point both mark decimals, so "3,5" equals "3.50";
  // text after a leading number is ignored, so "12" answers "12 Stück"; and a stored text without
  // a number accepts an empty answer.
  bool numeric;
  bool right;
};

// The stored text is a field slice of 20 characters; the editor hands back as many.
const Judgement kJudgements[] = {
    {"Haus (das)", "Haus", false, false, true},
    {"Haus (das)", "Haus das", false, false, true},
    {"Haus (das)", "Haus (das)", false, false, true},
    {"Haus (das)", "  Haus   das ", false, false, true},
    {"Haus (das)", "Haus (das", false, false, false},
    {"(der) Hund", "Hund", false, false, true},
    {"(der) Hund", "der Hund", false, false, true},
    {"(der) Hund", "(der) Hund", false, false, true},
    {"a (b) c (d)", "a c (d)", false, false, true},
    {"a (b) c (d)", "a b c (d)", false, false, true},
    {"a (b) c (d)", "a (b) c (d)", false, false, true},
    {"a (b) c (d)", "a c", false, false, false},
    {"a (b) c (d)", "a b c d", false, false, false},
    {"x) y (z", " x)  y (z", false, false, true},
    {"x) y (z", "x y z", false, false, false},
    {"x) y (z", "x) y", false, false, false},
    {"  zwei   Worte", "zwei Worte", false, false, true},
    {"Haus", "haus", false, false, false},
    {"Haus", "haus", true, false, true},
    {"Haus (das)", "HAUS DAS", true, false, true},
    {"Crème"_cp, "CREME", true, false, true},
    {"Crème"_cp, "creme", true, false, true},
    {"Crème"_cp, "creme", false, false, false},
    {"café"_cp, "CAFÉ"_cp, true, false, true},
    {"café"_cp, "cafe", true, false, false},
    {"Müller"_cp, "MÜLLER"_cp, true, false, true},
    {"Müller"_cp, "müller"_cp, true, false, true},
    {"Müller"_cp, "Muller", true, false, false},
    {"Straße"_cp, "STRASSE", true, false, false},
    {"Straße"_cp, "STRAßE"_cp, true, false, true},
    {"3,5", "3.50", false, true, true},
    {"3,5", "3,6", false, true, false},
    {"12 Stück"_cp, "12", false, true, true},
    {"12 Stück"_cp, "12 Stück"_cp, false, true, true},
    {"keine Zahl", "", false, true, true},
    {"7", "sieben", false, true, false},
    {"", "", false, false, true},
    {"", "x", false, false, false},
};

}  // namespace

TEST(AnswerMatches, ComparisonRules) {
  for (const Judgement& j : kJudgements) {
    // Both sides are padded with blanks to 20, so an empty answer arrives as 20 blanks rather than
    // as an empty string.
    EXPECT_EQ(AnswerMatches(Fitted(j.stored, 20), Fitted(j.answer, 20), j.lenient, j.numeric), j.right)
        << "stored \"" << j.stored << "\", answer \"" << j.answer << "\", lenient " << j.lenient
        << ", numeric " << j.numeric;
  }
}

// Whatever a helper removes is made up with blanks at the end: "  a   b c " has 10 characters, and
// so has its result, 5 of text and 5 of padding.
TEST(AnswerMatches, TextOperationsKeepTheLength) {
  EXPECT_EQ(NormalizeBlanks("  a   b c "), "a b c     ");
  EXPECT_EQ(NormalizeBlanks(""), "");
  EXPECT_EQ(DropParens("(a)b c"), "ab c  ");
  // The blanks on both sides of the removed part stay, leaving two in a row; they have to be
  // collapsed before a comparison with "x y" can succeed.
  EXPECT_EQ(DropParenPart("x (ab) y"), "x  y    ");
  // Just the first pair goes. That is why the table accepts "a c (d)" for "a (b) c (d)" but
  // refuses "a c".
  EXPECT_EQ(DropParenPart("a (b) c (d)"), "a  c (d)   ");
  // A ")" ahead of the "(" makes no pair, so the text comes back unchanged.
  EXPECT_EQ(DropParens("x) y (z"), "x) y (z");
  EXPECT_EQ(DropParenPart("ohne (Ende"), "ohne (Ende");
  EXPECT_EQ(DropParens("()"), "  ");
}

namespace {

// A question screen with two vocabulary questions, question 1 asked for its article.
void AskArticle() {
  // Tests queue their keys after this setup, not before it.
  StartLearning();
  VocabularyMask({{"Haus", "das", "house"}, {"Baum", "der", "tree"}});
  ShowLearningScreen();
}

}  // namespace

TEST(CheckAnswer, RightAtTheFirstTryShowsTheOtherFieldsAndTheAnswer) {
  AskArticle();
  Keys("das\r");
  EXPECT_EQ(CheckAnswer(1, 2), AnswerResult::RightFirstTry);
  EXPECT_EQ(Text(4, 8, 45), Fitted("Artikel ?", 45));
  EXPECT_EQ(Text(5, 8, 45), Fitted("[ESC] Abbruch", 45));
  EXPECT_EQ(Text(4, 67, 3), "  1");
  EXPECT_EQ(BoxText(1), Fitted("Haus", 20));
  EXPECT_EQ(BoxText(2), "das  ");
  EXPECT_EQ(BoxText(3), Fitted("house", 20));
  EXPECT_EQ(screen::CellAttr(0, 0), SlotAttr(1));
  EXPECT_EQ(harness::Terminal().KeysLeft(), 0u);
}

// Here question 2 is asked, whose article is "der". The key that ends the editor makes no
// difference to the judgement unless it is ESC.
TEST(CheckAnswer, EveryEndingKeyButEscapeSubmits) {
  for (const std::string& end : {std::string("\t"), Ext(key::kUp), Ext(key::kDown), Ext(key::kF1), Ext(key::kPgDn)}) {
    AskArticle();
    Keys("der" + end);
    EXPECT_EQ(CheckAnswer(2, 2), AnswerResult::RightFirstTry);
  }
}

TEST(CheckAnswer, WrongAnswerTurnsTheScreenRed) {
  AskArticle();
  // CR submits "die", and the ESC answers the wait under the "Falsch!" message. Leaving there
  // keeps the red screen in place for the checks below.
  Keys("die\r" + kEsc);
  EXPECT_EQ(CheckAnswer(1, 2), AnswerResult::Aborted);
  EXPECT_EQ(Text(4, 8, 45), Fitted("Falsch! Bitte Taste drücken!"_cp, 45));
  EXPECT_EQ(BoxText(2), "die  ");  // the typed text stays
  EXPECT_EQ(screen::CellAttr(0, 0), SlotAttr(2));
  EXPECT_EQ(screen::Konsol().WindowScheme, 0);
}

TEST(CheckAnswer, RetryAfterAWrongAnswer) {
  AskArticle();
  // "die" and CR give a wrong answer, x acknowledges the message and j asks for another try. The
  // editor then finds no key and throws, which freezes the screen at the repeated question.
  Keys("die\rxj");
  EXPECT_THROW(CheckAnswer(1, 2), platform::ScriptExhausted);  // back at the question, green
  EXPECT_EQ(Text(4, 8, 45), Fitted("Artikel ?", 45));
  EXPECT_EQ(BoxText(2), "     ");
  EXPECT_EQ(screen::CellAttr(0, 0), SlotAttr(1));

  AskArticle();
  // The refused q leaves the J/N question open, and the capital J is taken like j.
  Keys("die\rxqJdas\r");  // q at the J/N question beeps
  EXPECT_EQ(CheckAnswer(1, 2), AnswerResult::RightAfterRetry);
  EXPECT_EQ(harness::Terminal().Bells(), 1);

  AskArticle();
  // Two failed tries before the right one still give RightAfterRetry; the number of retries does
  // not change the result.
  Keys("die\rxjder\rxjdas\r");
  EXPECT_EQ(CheckAnswer(1, 2), AnswerResult::RightAfterRetry);
}

TEST(CheckAnswer, DecliningShowsTheStoredTextOnLilac) {
  StartLearning();
  VocabularyMask({{"Haus", "das", "  (ein)  Haus"}});
  ShowLearningScreen();
  // n declines the retry, so the solution appears and waits for a key that the script lacks. The
  // stored text is shown with its own blanks and parentheses, not in the form used for comparing.
  Keys("hut\rxn");
  EXPECT_THROW(CheckAnswer(1, 3), platform::ScriptExhausted);
  EXPECT_EQ(Text(4, 8, 45), Fitted("Die richtige Antwort war:", 45));
  EXPECT_EQ(BoxText(3), Fitted("  (ein)  Haus", 20));
  EXPECT_EQ(screen::CellAttr(0, 0), SlotAttr(3));

  ShowLearningScreen();
  // A failed retry leads back to the same J/N question. N declines it, and the last x acknowledges
  // the solution, after which the call returns Wrong.
  Keys("hut\rxjhut\rxNx");
  EXPECT_EQ(CheckAnswer(1, 3), AnswerResult::Wrong);
}

TEST(CheckAnswer, EscapeAbortsAtEveryWait) {
  // One script for each wait: the editor, the "Falsch!" message, the J/N question and the
  // solution.
  for (const std::string& keys : {kEsc, "die\r" + kEsc, "die\rx" + kEsc, "die\rxn" + kEsc}) {
    AskArticle();
    Keys(keys);
    EXPECT_EQ(CheckAnswer(1, 2), AnswerResult::Aborted) << keys;
    EXPECT_EQ(harness::Terminal().KeysLeft(), 0u);
  }
}

// No keys are queued, so any read would throw ScriptExhausted instead of returning Aborted.
TEST(CheckAnswer, HiddenScreenAbortsWithoutReadingKeys) {
  AskArticle();
  TheLearningScreen().SetVisible(false);
  EXPECT_EQ(CheckAnswer(1, 2), AnswerResult::Aborted);
}

TEST(CheckAnswer, BlankStoredFieldIsRightOnEnterAndLongLabelsAreCut) {
  StartLearning();
  VocabularyMask({{"Haus", "", "house"}});
  TheLearningSet().Field(2).Label = std::string(40, 'A') + "rtikel des Wortes";
  ShowLearningScreen();
  Keys("\r");
  EXPECT_EQ(CheckAnswer(1, 2), AnswerResult::RightFirstTry);
  // The label is cut so that " ?" still fits into the 45 columns: 43 characters of label plus 2.
  EXPECT_EQ(Text(4, 8, 45), std::string(40, 'A') + "rti ?");
}
