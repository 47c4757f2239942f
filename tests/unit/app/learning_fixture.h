// Shared helpers of the learning tests: the modules started as the program starts them,
// a vocabulary mask and its questions.
#pragma once

#include <string>
#include <vector>

#include "app/learning/learning_screen.h"
#include "app/set/learning_set.h"
#include "app/app_fixture.h"
#include "support/harness.h"
#include "support/program_modules.h"
#include "templates/template_window.h"
#include "vars/werte.h"

namespace learntest {

inline void StartLearning() {
  harness::BootBare();
  harness::StartProgramModules();
}

struct Question {
  std::string word, article, meaning;
};

// Wort (20 characters) and Artikel (5) in the upper row, Bedeutung (20) in the lower row.
inline void VocabularyMask(const std::vector<Question>& questions) {
  app::ResetLearningSet();
  app::LearningSet& set = app::TheLearningSet();
  apptest::DefineField(1, 2, 11, 1, 20, "Wort");
  apptest::DefineField(2, 30, 11, 21, 5, "Artikel");
  apptest::DefineField(3, 2, 18, 26, 20, "Bedeutung");
  set.Rows.fill(0);
  set.Row(1, 1) = 1;
  set.Row(1, 2) = 2;
  set.Row(2, 1) = 3;
  set.FieldCountWord = 4;
  int q = 1;
  for (const Question& question : questions) {
    app::StoreFieldSlice(q, 1, question.word);
    app::StoreFieldSlice(q, 2, question.article);
    app::StoreFieldSlice(q, 3, question.meaning);
    ++q;
  }
  set.QuestionCounter = static_cast<std::int16_t>(q);
}

inline void ShowLearningScreen(std::string_view title = "Lernen:") {
  app::LearningScreen& s = app::TheLearningScreen();
  s.Init();
  s.SetTitle(title);
  s.SetVisible(true);
}

inline std::uint8_t SlotAttr(int slot) {
  const std::int16_t saved = screen::Konsol().CurrentAttr;
  screen::SelectColour(slot);
  const auto attr = static_cast<std::uint8_t>(screen::Konsol().CurrentAttr);
  screen::Konsol().CurrentAttr = saved;
  return attr;
}

// Field f's text on the screen, as long as its slice.
inline std::string BoxText(int f) {
  const app::MaskField& field = app::TheLearningSet().Field(f);
  return harness::Text(field.BoxTop + 2, field.BoxLeft + 2, field.SliceLength);
}

inline std::string Fitted(std::string text, std::size_t n) {
  text.resize(n, ' ');
  return text;
}

}  // namespace learntest
