/*
 * Holds the questions still to be asked, picks one at random and drops those with a high enough
 * score. Entries 1..Count stay without gaps, which the random draw relies on.
 */
#include "app/learning/question_pool.h"

#include <algorithm>
#include <cstdlib>

namespace app {

namespace {

constexpr int kDraws = 10;

bool Avoided(int id, int a, int b) { return id == a || id == b; }

// Uniform in 1..m from the generator the main menu seeds.
int RandomFrom1To(int m) { return 1 + std::rand() % m; }

}  // namespace

QuestionPool::QuestionPool(int questions)
    : Count(static_cast<std::int16_t>(std::clamp(questions, 0, kMaxQuestions))) {
  for (int k = 1; k <= Count; ++k) IdAt(k) = static_cast<std::int16_t>(k);
}

int QuestionPool::PickQuestion(int a, int b) const {
  // Among three or more different questions at least one is neither a nor b, so drawing can
  // succeed; with fewer, both may be excluded and a plain search settles it.
  if (Count >= 3) {
    for (int draw = 0; draw < kDraws; ++draw) {
      const int id = IdAt(RandomFrom1To(Count));
      if (!Avoided(id, a, b)) return id;
    }
    return 0;
  }
  for (int k = 1; k <= Count; ++k) {
    if (!Avoided(IdAt(k), a, b)) return IdAt(k);
  }
  return 0;
}

void QuestionPool::AddScore(int question, int delta) {
  for (int k = 1; k <= Count; ++k) {
    if (IdAt(k) == question) {
      ScoreAt(k) = static_cast<std::int16_t>(ScoreAt(k) + delta);
      return;
    }
  }
}

void QuestionPool::Purge() {
  int k = 1;
  while (k <= Count) {
    if (ScoreAt(k) < kLearnedScore) {
      ++k;
    } else {
      // k does not advance here, because the entry moved in from the end has not been tested yet.
      ScoreAt(k) = ScoreAt(Count);
      IdAt(k) = IdAt(Count);
      --Count;
    }
  }
}

}  // namespace app
