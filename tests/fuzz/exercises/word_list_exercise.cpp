// A word list as --import reads it: a list that makes a set gives the list that --export
// writes, and that list makes the same set file again.
#include <string>

#include "app/set/learning_file_format.h"
#include "app/set/learning_set.h"
#include "app/transfer/word_list.h"
#include "exercises.h"

namespace fuzzing {

std::string ExerciseWordList(std::string_view input) {
  if (!app::ReadWordList(input).empty()) return {};
  const std::string file = app::EncodeLearningSet(app::TheLearningSet());
  const std::string list = app::WordListOfSet();
  if (!app::ReadWordList(list).empty()) return "the exported list of an imported set is refused";
  if (app::EncodeLearningSet(app::TheLearningSet()) != file) return "export and import change the set file";
  return {};
}

}  // namespace fuzzing
