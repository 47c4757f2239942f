// Loads arbitrary bytes as a learning-set file through the real load dialog and then uses
// the set as a user would: the question screen, the entry form, the correction form and a
// save that is loaded back. Shared by the fuzzer and the corpus replay test.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "app/entry/field_edit_loop.h"
#include "app/set/learning_files.h"
#include "app/set/learning_set.h"
#include "app/entry/question_correction.h"
#include "app/entry/question_entry.h"
#include "app/entry/question_screen.h"
#include "platform/dos.h"
#include "platform/headless_terminal.h"
#include "support/harness.h"
#include "templates/template_window.h"

namespace fuzzing {

// What must hold for any set, whatever file it came from; empty when all is well.
inline std::string BrokenInvariant() {
  const app::LearningSet& set = app::TheLearningSet();
  if (set.QuestionCounter < 1 || set.QuestionCounter > app::kRecordCount) return "QuestionCounter";
  if (set.FieldCountWord > app::kFieldSlots + 1) return "FieldCountWord";
  for (const app::QuestionRecord& record : set.Records) {
    if (record.size() != static_cast<std::size_t>(app::kRecordLength)) return "record length";
  }
  for (int q = set.QuestionCounter; q <= app::kRecordCount; ++q) {
    if (set.Record(q) != std::string(app::kRecordLength, ' ')) return "blank records after the questions";
  }
  return {};
}

// Runs a dialog on scripted keys; a dialog that wants more keys than scripted simply stops.
template <typename Dialog>
void WithKeys(const std::string& keys, Dialog dialog) {
  harness::Keys(keys);
  try {
    dialog();
  } catch (const platform::ScriptExhausted&) {
  }
  harness::Terminal().ClearOutput();
}

// Every key the forms react to, with text typed in between.
inline std::string WalkKeys() {
  const std::string up = harness::Ext(key::kUp), down = harness::Ext(key::kDown), shiftTab = harness::Ext(key::kShiftTab);
  return "ab\r" + down + "c\t" + up + "d" + shiftTab + "\xE1\r" + harness::Ext(key::kPgUp) +
         "e\r\r\r\r\r\r\r\r\r\r\r\r\r";
}

// Works in the current directory, which the caller provides as a scratch directory.
// Returns the broken invariant, if any.
inline std::string Exercise(std::string_view bytes, bool colour) {
  harness::Boot(screen::ModeColour, colour ? 1 : 0);
  templates::ResetTemplates();
  platform::dos::ResetFileServices();
  app::ResetLearningSet();
  std::remove("OUT.LRN");
  if (FILE* file = std::fopen("FUZZ.LRN", "wb")) {
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
  }
  WithKeys("\r ", app::LoadLearningSet);
  std::string broken = BrokenInvariant();
  if (!broken.empty()) return "after loading: " + broken;

  app::DrawQuestionScreen("Lernstoff eingeben:");
  for (int q = 1; q <= app::kRecordCount; ++q) app::ShowQuestion(q);
  WithKeys(WalkKeys() + "nJ" + WalkKeys() + "j\x1b \x1b", app::EnterQuestionsMenu);
  WithKeys("1\r" + WalkKeys() + "n" + WalkKeys() +
               "j2\r\x1b"
               "\x1b",
           app::CorrectQuestions);
  broken = BrokenInvariant();
  if (!broken.empty()) return "after the forms: " + broken;

  WithKeys("OUT\r ", app::SaveLearningSet);
  std::remove("FUZZ.LRN");
  WithKeys("J\r ", app::LoadLearningSet);
  broken = BrokenInvariant();
  if (!broken.empty()) return "after saving and loading again: " + broken;
  return {};
}

}  // namespace fuzzing
