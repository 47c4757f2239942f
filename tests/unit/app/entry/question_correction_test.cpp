/*
 * Scripts the correction of stored questions, both through the number prompt and directly for one
 * question. Fields are edited in the record itself, and ESC brings back the text from before the
 * correction. These tests use no fixture, so each boots the harness, loads its questions and,
 * where it matters, checks for unused keys itself.
 */
#include "app/entry/question_correction.h"

#include <gtest/gtest.h>

#include "app/set/learning_set.h"
#include "app/app_fixture.h"
#include "support/harness.h"

using namespace app;
using namespace apptest;
using harness::Keys;
using harness::Text;

TEST(CorrectQuestions, LeadingNumberPicksTheQuestionAndJKeepsTheChange) {
  harness::Boot();
  ThreeQuestions();
  // Two ENTERs pass the first two fields. Del turns "mouse" into "ouse", "X" is inserted in front,
  // ENTER ends the field, "j" confirms, and the last ESC leaves the number prompt.
  Keys(
      "3x\r"  // question 3
      "\r\r" +
      harness::Ext(key::kDel) +
      "X\rj"  // the third field's first character replaced
      "\x1b");
  CorrectQuestions();
  const LearningSet& set = TheLearningSet();
  EXPECT_EQ(set.Record(3), Padded("Maus die  Xouse"));
  EXPECT_TRUE(set.Modified);
  EXPECT_EQ(Text(4, 8, 33), "Bitte Nummer der Frage eingeben! ");
  EXPECT_EQ(Text(13, 3, 6), std::string(6, ' '));  // field displays cleared for the next number
  EXPECT_EQ(harness::Terminal().KeysLeft(), 0u);
}

TEST(CorrectQuestions, EscAtAFieldOrAtTheConfirmationRestoresTheQuestion) {
  harness::Boot();
  ThreeQuestions();
  // ESC inside a question leads back to the number prompt, so each following "2" is a number
  // again.
  Keys(
      "2\rZZ\x1b"                // ESC at a field
      "2\rZZ\r\r\r\x1b"          // ESC at "Alles richtig (J/N)?"
      "2\rZZ\r\r\rnY\r\r\r\x1b"  // "N" edits again; ESC then still restores
      "\x1b");
  CorrectQuestions();
  EXPECT_EQ(TheLearningSet().Record(2), Padded("Katzedie  cat  "));
  EXPECT_TRUE(TheLearningSet().Modified);  // every correction attempt counts
  EXPECT_EQ(harness::Terminal().KeysLeft(), 0u);
}

TEST(CorrectQuestions, NumbersOutsideTheSetAreIgnored) {
  harness::Boot();
  ThreeQuestions();
  const LearningSet before = TheLearningSet();
  Keys(
      "0\r"
      "\r"
      "4\r"
      "-1\r"
      "x\r"
      "\x1b");
  CorrectQuestions();
  EXPECT_EQ(TheLearningSet().Records, before.Records);
  // No entry reached a question's fields, so the set does not count as changed.
  EXPECT_FALSE(TheLearningSet().Modified);
  EXPECT_EQ(harness::Terminal().KeysLeft(), 0u);
}

TEST(CorrectQuestion, ShowsTheQuestionWithItsNumberAndHint) {
  harness::Boot();
  ThreeQuestions();
  Keys("\x1b");
  CorrectQuestion(2);
  EXPECT_EQ(Text(4, 67, 3), "  2");
  EXPECT_EQ(Text(5, 8, 46), "ESC Verlassen, Cursortasten und ENTER bewegen ");
  // The ">" stands one column before the field's text.
  EXPECT_EQ(Text(13, 3, 6), ">Katze");
  EXPECT_EQ(Text(13, 21, 6), ">die  ");
  EXPECT_EQ(Text(20, 3, 6), ">cat  ");
}

TEST(CorrectQuestion, ControlBytesOfAFieldAreDrawnInItsBox) {
  harness::Boot();
  ThreeQuestions();
  // The carriage return counts as one of the five characters, so the other two fields keep their
  // places.
  TheLearningSet().Record(1) = Padded("Ha\rusder  house");
  Keys("\x1b");
  CorrectQuestion(1);
  EXPECT_EQ(Text(13, 3, 6), ">Ha\rus");
  EXPECT_EQ(Text(14, 0, 2), "  ");  // nothing spilled to the start of the next row
  EXPECT_EQ(TheLearningSet().Record(1), Padded("Ha\rusder  house"));
}
