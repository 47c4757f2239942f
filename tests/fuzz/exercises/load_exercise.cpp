// A learning-set file loaded from the main menu, then the program used on the input's keys:
// whatever the file and the keys, the set keeps its shape, and a save loads back as it was.
#include <filesystem>
#include <string>

#include "app/set/learning_file_format.h"
#include "app/set/learning_files.h"
#include "app/set/learning_set.h"
#include "app/start/main_menu.h"
#include "exercises.h"
#include "exercises/fixed_start.h"
#include "fuzz_input.h"
#include "platform/headless_terminal.h"

namespace fuzzing {

namespace {

// What must hold for any set, whatever file it came from; empty when all is well.
std::string BrokenInvariant() {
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

enum class RunEnd { Ended, KeysUsedUp };

// Runs a dialog on scripted keys; the program's own ends (a fatal error, a runtime error) count
// as ends, a dialog that wants more keys than scripted simply stops.
template <typename Dialog>
RunEnd WithKeys(const std::string& keys, Dialog dialog) {
  harness::Keys(keys);
  RunEnd end = RunEnd::Ended;
  try {
    dialog();
  } catch (const platform::ScriptExhausted&) {
    end = RunEnd::KeysUsedUp;
  } catch (const platform::ProgramEnd&) {
  } catch (const platform::RuntimeError&) {
  }
  // An early end leaves keys that must not reach the next dialog.
  while (harness::Terminal().KeysLeft() > 0) harness::Terminal().ReadByte();
  harness::Terminal().ClearOutput();
  return end;
}

// Back out of any dialog to the main menu and leave the program without saving.
std::string LeavingKeys() { return std::string(24, '\x1b') + "0n"; }

// In a folder of its own: saved under a new name and loaded back, the set is what it was.
std::string BrokenRoundTrip() {
  const std::string before = app::EncodeLearningSet(app::TheLearningSet());
  const harness::ScopedTempDir folder;
  WithKeys("OUT\r ", app::SaveLearningSet);
  bool saved = false;
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
    saved = saved || entry.is_regular_file();
  if (!saved) return {};
  WithKeys("J\r ", app::LoadLearningSet);
  if (std::string broken = BrokenInvariant(); !broken.empty())
    return "after saving and loading again: " + broken;
  if (app::EncodeLearningSet(app::TheLearningSet()) != before) return "the saved set loads back changed";
  return {};
}

}  // namespace

// The input: one byte choosing colour or monochrome, the keys (a part), then the file.
std::string ExerciseLoad(std::string_view input) {
  FuzzInput in(input);
  const bool mono = (in.Byte() & 1) != 0;
  const std::string keys(in.Part());
  const harness::ScopedTempDir scratch;
  scratch.WriteFile("FUZZ.LRN", in.Rest());
  StartLikeTheProgram(mono ? platform::TerminalKind::Mono : platform::TerminalKind::Colour);

  // Menu 3 loads the only file there; a message after it takes the blank.
  const RunEnd end = WithKeys("3\r " + keys + LeavingKeys(), app::RunMainMenu);
  if (std::string broken = BrokenInvariant(); !broken.empty()) return "after the program ran: " + broken;
  if (end == RunEnd::KeysUsedUp) return {};
  return BrokenRoundTrip();
}

}  // namespace fuzzing
