// Shared helpers of the application's dialog tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "app/set/learning_set.h"
#include "platform/dos.h"
#include "support/harness.h"
#include "templates/template_window.h"

namespace apptest {

// Defines field f as the mask editor would: a box at (left, top) for slice start..start+length-1.
inline void DefineField(int f, int left, int top, int start, int length, const std::string& label = "") {
  app::MaskField& field = app::TheLearningSet().Field(f);
  field.Label = label.empty() ? "F" + std::to_string(f) : label;
  field.InUse = 1;
  field.InUse2 = 1;
  field.BoxWidth = static_cast<std::int16_t>(length + 2);
  field.BoxHeight = 3;
  field.BoxLeft = static_cast<std::int16_t>(left);
  field.BoxTop = static_cast<std::int16_t>(top);
  field.SliceStart = static_cast<std::int16_t>(start);
  field.SliceLength = static_cast<std::int16_t>(length);
}

// Fields 1 and 2 in the upper row, field 3 in the lower row, five characters each.
inline void TwoRowMask() {
  app::ResetLearningSet();
  app::LearningSet& set = app::TheLearningSet();
  DefineField(1, 2, 11, 1, 5, "Wort");
  DefineField(2, 20, 11, 6, 5, "Artikel");
  DefineField(3, 2, 18, 11, 5, "Bedeutung");
  set.Rows.fill(0);
  set.Row(1, 1) = 1;
  set.Row(1, 2) = 2;
  set.Row(2, 1) = 3;
  set.FieldCountWord = 4;
}

inline std::string Padded(const std::string& text) { return text + std::string(160 - text.size(), ' '); }

// Three questions in the mask of TwoRowMask.
inline void ThreeQuestions() {
  TwoRowMask();
  app::LearningSet& set = app::TheLearningSet();
  set.Record(1) = Padded("Hund der  dog  ");
  set.Record(2) = Padded("Katzedie  cat  ");
  set.Record(3) = Padded("Maus die  mouse");
  set.QuestionCounter = 4;
}

// A dialog that works with files: a fresh machine, windows and file services, an empty set,
// in a directory of its own; every scripted key must be used.
class FileDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    harness::Boot();
    templates::ResetTemplates();
    platform::dos::ResetFileServices();
    app::ResetLearningSet();
  }
  void TearDown() override {
    platform::dos::ResetFileServices();
    EXPECT_EQ(harness::Terminal().KeysLeft(), 0u);
  }

  harness::ScopedTempDir dir;
};

// Whether the visible screen shows text somewhere.
inline bool ScreenHas(const std::string& text) {
  for (int r = 0; r < 25; ++r) {
    if (harness::Row(r).find(text) != std::string::npos) return true;
  }
  return false;
}

}  // namespace apptest
