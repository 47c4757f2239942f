// The question that the entry or correction form holds and the user has not confirmed yet,
// as far as it is typed: a rescue keeps it as one more question.
#pragma once

#include <optional>
#include <string>

#include "app/set/learning_set.h"

namespace app {

// For as long as it lives, record `record` is being entered (no original) or corrected (the
// original: the record as it was confirmed before).
class UnconfirmedQuestion {
 public:
  UnconfirmedQuestion(int record, std::optional<QuestionRecord> original);
  ~UnconfirmedQuestion();
  UnconfirmedQuestion(const UnconfirmedQuestion&) = delete;
  UnconfirmedQuestion& operator=(const UnconfirmedQuestion&) = delete;
};

// For as long as it lives, text is being typed into field `field` of that record.
class TypingIntoField {
 public:
  TypingIntoField(int field, const std::string& text);
  ~TypingIntoField();
  TypingIntoField(const TypingIntoField&) = delete;
  TypingIntoField& operator=(const TypingIntoField&) = delete;
};

struct OpenQuestion {
  int record = 0;
  std::optional<QuestionRecord> original;
  QuestionRecord typed;  // the record with what is typed so far
};
// The question open in a form, when it holds more than blanks and differs from its original.
std::optional<OpenQuestion> TheOpenQuestion();

}  // namespace app
