// The questions of one field still to be learned in random learning, with their scores.
#pragma once

#include <array>
#include <cstdint>

#include "app/set/learning_set.h"

namespace app {

inline constexpr int kLearnedScore = 5;  // a question with this score or more leaves the pool

struct QuestionPool {
  std::int16_t Count = 0;                           // entries 1..Count are in the pool
  std::array<std::int16_t, kMaxQuestions> Score{};  // entries 1..100
  std::array<std::int16_t, kMaxQuestions> Id{};     // question numbers, entries 1..100

  // Questions 1..questions, each with score 0, in question order.
  explicit QuestionPool(int questions);

  // A question other than a and b, or 0: at random while three or more are left (ten draws
  // at most), else the first fitting entry.
  int PickQuestion(int a, int b) const;
  // The first entry of the question gets delta; nothing when the question is not there.
  void AddScore(int question, int delta);
  // Removes the learned entries; the last entry takes the place of a removed one.
  void Purge();

  std::int16_t& ScoreAt(int k) { return Score.at(static_cast<std::size_t>(k - 1)); }
  std::int16_t& IdAt(int k) { return Id.at(static_cast<std::size_t>(k - 1)); }
  std::int16_t IdAt(int k) const { return Id.at(static_cast<std::size_t>(k - 1)); }
};

}  // namespace app
