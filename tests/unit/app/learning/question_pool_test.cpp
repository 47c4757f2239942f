/*
 * Tests the pool of questions still to be learned, each entry holding a question number and a
 * score. AddScore changes a score by question number, Purge drops entries that have reached 5
 * points, and PickQuestion chooses the next question while avoiding the two passed in. Scores
 * alone remove nothing; an entry stays until Purge runs. Purging fills a gap with the last entry,
 * so positions change and must not be kept across it.
 */
#include "app/learning/question_pool.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

using app::QuestionPool;

namespace {

std::vector<int> Ids(QuestionPool& p) {
  std::vector<int> ids;
  for (int k = 1; k <= p.Count; ++k) ids.push_back(p.IdAt(k));
  return ids;
}

}  // namespace

TEST(QuestionPool, NewPoolHoldsEveryQuestionInOrder) {
  QuestionPool p(4);
  EXPECT_EQ(p.Count, 4);
  EXPECT_EQ(Ids(p), (std::vector<int>{1, 2, 3, 4}));
  for (int k = 1; k <= 4; ++k) EXPECT_EQ(p.ScoreAt(k), 0);
}

TEST(QuestionPool, RandomPicksAvoidTheLastTwoAndReachEveryOther) {
  std::srand(1);
  QuestionPool p(6);
  std::set<int> seen;
  for (int i = 0; i < 500; ++i) {
    const int q = p.PickQuestion(2, 5);
    ASSERT_TRUE(q == 1 || q == 3 || q == 4 || q == 6) << q;
    seen.insert(q);
  }
  EXPECT_EQ(seen.size(), 4u);
}

// With three entries and two excluded, each draw has one chance in three of fitting. Callers must
// therefore expect 0 even though a question is available.
TEST(QuestionPool, TenUnluckyDrawsGiveNothing) {
  QuestionPool p(3);
  int nothing = 0;
  for (unsigned seed = 1; seed <= 2000; ++seed) {
    std::srand(seed);
    const int q = p.PickQuestion(1, 2);
    ASSERT_TRUE(q == 3 || q == 0) << q;
    if (q == 0) ++nothing;
  }
  // (2/3)^10 of the tries: about 35 in 2000
  EXPECT_GT(nothing, 5);
  // The bounds are wide because the sequence behind a seed depends on the C library's rand.
  EXPECT_LT(nothing, 100);
}

TEST(QuestionPool, SmallPoolsOfferTheirFirstFittingEntry) {
  QuestionPool p(4);
  p.ScoreAt(1) = 5;
  p.ScoreAt(2) = 7;
  p.Purge();  // entry 1 takes 4, entry 2 takes 3
  ASSERT_EQ(Ids(p), (std::vector<int>{4, 3}));
  // 0 excludes nothing, as question numbers start at 1. With two entries or fewer the choice is
  // not random, so these results need no seed.
  EXPECT_EQ(p.PickQuestion(0, 0), 4);
  EXPECT_EQ(p.PickQuestion(4, 0), 3);
  EXPECT_EQ(p.PickQuestion(1, 4), 3);
  EXPECT_EQ(p.PickQuestion(3, 4), 0);
  p.ScoreAt(1) = 5;
  p.Purge();
  EXPECT_EQ(p.PickQuestion(0, 3), 0);
  EXPECT_EQ(p.PickQuestion(0, 1), 3);
  p.AddScore(3, 5);
  p.Purge();
  EXPECT_EQ(p.Count, 0);
  EXPECT_EQ(p.PickQuestion(0, 0), 0);
}

TEST(QuestionPool, ScoresDecideWhenAQuestionIsLearned) {
  QuestionPool p(4);
  for (int i = 0; i < 2; ++i) {
    p.AddScore(2, 2);
    p.Purge();
  }
  // Two right first tries make 4 points, one short of leaving.
  EXPECT_EQ(p.Count, 4);
  p.AddScore(2, 2);  // three right first tries
  p.Purge();
  EXPECT_EQ(Ids(p), (std::vector<int>{1, 4, 3}));

  // The score really falls below zero: -2 and three times 2 make 4, so the question stays until
  // the fourth right try brings 6. Stopping at zero would release it one try too early.
  p.AddScore(3, -2);  // one wrong answer needs four right first tries after it
  for (int i = 0; i < 3; ++i) {
    p.AddScore(3, 2);
    p.Purge();
  }
  EXPECT_EQ(p.Count, 3);
  p.AddScore(3, 2);
  p.Purge();
  EXPECT_EQ(Ids(p), (std::vector<int>{1, 4}));

  p.AddScore(1, 2);
  p.AddScore(1, 2);
  p.AddScore(1, 1);  // 2 + 2 + 1
  p.AddScore(9, 5);  // not in the pool
  p.Purge();
  EXPECT_EQ(Ids(p), (std::vector<int>{4}));
  EXPECT_EQ(p.ScoreAt(1), 0);
}

TEST(QuestionPool, PurgeExaminesTheMovedEntryAgain) {
  QuestionPool p(5);
  p.ScoreAt(1) = 5;
  p.ScoreAt(5) = 6;
  p.ScoreAt(3) = 1;
  p.Purge();
  // Question 5 moves into position 1 with its 6 points and has to go as well, then 4 takes its
  // place. Stepping on after the first move would leave 5 in the pool.
  EXPECT_EQ(Ids(p), (std::vector<int>{4, 2, 3}));
  EXPECT_EQ(p.ScoreAt(3), 1);
}
