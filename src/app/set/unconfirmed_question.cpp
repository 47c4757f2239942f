/*
 * Tracks the question being edited through two scope objects that fill and clear one shared state,
 * so TheOpenQuestion can rebuild it at any moment. TypingIntoField belongs inside the lifetime of
 * an UnconfirmedQuestion, whose constructor and destructor reset the typing part too.
 */
#include "app/set/unconfirmed_question.h"

namespace app {

namespace {

struct State {
  int record = 0;  // 0: no question open
  std::optional<QuestionRecord> original;
  int field = 0;
  const std::string* typing = nullptr;
};

State state;

}  // namespace

UnconfirmedQuestion::UnconfirmedQuestion(int record, std::optional<QuestionRecord> original) {
  state = {record, std::move(original), 0, nullptr};
}

UnconfirmedQuestion::~UnconfirmedQuestion() { state = {}; }

TypingIntoField::TypingIntoField(int field, const std::string& text) {
  state.field = field;
  // Keeps a pointer, so later keystrokes are seen; the string must outlive this object.
  state.typing = &text;
}

TypingIntoField::~TypingIntoField() {
  state.field = 0;
  state.typing = nullptr;
}

std::optional<OpenQuestion> TheOpenQuestion() {
  if (state.record == 0) return std::nullopt;
  OpenQuestion open{state.record, state.original, TheLearningSet().Record(state.record)};
  // Overlays the text on a copy; the set's record stays unchanged.
  if (state.typing != nullptr) StoreSlice(open.typed, TheLearningSet().Field(state.field), *state.typing);
  if (open.typed == std::string(kRecordLength, ' ') || open.typed == open.original) return std::nullopt;
  return open;
}

}  // namespace app
