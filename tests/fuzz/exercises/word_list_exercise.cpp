// A word list as --import reads it: a list that makes a set gives the list that --export
// writes, and that list makes the same set file again; the lists for Anki and for trainers
// without labels give back every label and text as the set holds them. The same bytes read
// without a label line and as HTML make sets of at most 100 questions each.
#include <string>
#include <variant>
#include <vector>

#include "app/set/learning_file_format.h"
#include "app/set/learning_set.h"
#include "app/transfer/card_import.h"
#include "app/transfer/list_text.h"
#include "app/transfer/text_list.h"
#include "app/transfer/word_list.h"
#include "exercises.h"
#include "platform/cp437.h"
#include "screen/text.h"

namespace fuzzing {

namespace {

using Rows = std::vector<std::vector<std::string>>;

// The set's texts in UTF-8 as the export writes them, a row per question.
Rows TextsOfSet() {
  const app::LearningSet& set = app::TheLearningSet();
  Rows rows;
  for (int q = 1; q < set.QuestionCounter; ++q) {
    rows.emplace_back();
    for (int f = 1; f <= set.DefinedFields(); ++f) {
      std::string text = app::FieldSlice(q, f);
      screen::TrimRight(text);
      rows.back().push_back(platform::ToUtf8(text));
    }
  }
  return rows;
}

std::vector<std::string> LabelsOfSet() {
  std::vector<std::string> labels;
  for (int f = 1; f <= app::TheLearningSet().DefinedFields(); ++f)
    labels.push_back(platform::ToUtf8(app::TheLearningSet().Field(f).Label));
  return labels;
}

// The list read back as cards holds the labels and texts given.
std::string CheckReadBack(const std::string& list, const app::ListOptions& options,
                          const std::vector<std::string>& labels, const Rows& rows) {
  const auto table = app::ReadTextList(list, options);
  if (const auto* problem = std::get_if<std::string>(&table)) return "a list for other trainers is refused: " + *problem;
  const app::CardTable& cards = std::get<app::CardTable>(table);
  if (cards.labels != labels) return "a list for other trainers changes the labels";
  Rows texts;
  for (const app::SourceCard& card : cards.cards) texts.push_back(card.texts);
  if (texts != rows) return "a list for other trainers changes the texts";
  return {};
}

std::string CheckOtherReadings(std::string_view input) {
  const app::ListText text = app::DecodeListBytes(input);
  if (!text.problem.empty()) return {};
  app::ListOptions options;
  options.noHeader = true;
  options.html = true;
  const auto table = app::ReadTextList(text.utf8, options);
  if (std::holds_alternative<std::string>(table)) return {};
  const app::ImportedSets sets = app::MakeLearningSets(std::get<app::CardTable>(table), true);
  app::ImportReport(sets, "liste");
  for (std::size_t s = 0; s < sets.files.size(); ++s) {
    app::ResetLearningSet();
    if (app::DecodeLearningSet(sets.files[s], app::TheLearningSet()) != app::DecodeResult::Ok)
      return "a split set does not load";
    if (app::TheLearningSet().QuestionCounter - 1 != sets.questions[s] || sets.questions[s] > app::kMaxQuestions)
      return "a split set holds other questions than it says";
  }
  return {};
}

}  // namespace

std::string ExerciseWordList(std::string_view input) {
  if (!app::ReadWordList(input).empty()) return CheckOtherReadings(input);
  const std::string file = app::EncodeLearningSet(app::TheLearningSet());
  const std::string list = app::WordListOfSet();
  const std::vector<std::string> labels = LabelsOfSet();
  const Rows rows = TextsOfSet();
  const std::string anki = app::WordListOfSet(app::ListForm::Anki);
  const std::string plain = app::WordListOfSet(app::ListForm::Plain);
  if (!app::ReadWordList(list).empty()) return "the exported list of an imported set is refused";
  if (app::EncodeLearningSet(app::TheLearningSet()) != file) return "export and import change the set file";
  std::string broken = CheckReadBack(anki, {}, labels, rows);
  // The questions alone of a set without questions are an empty list, which the import refuses.
  if (broken.empty() && !rows.empty()) {
    app::ListOptions noHeader;
    noHeader.noHeader = true;
    broken = CheckReadBack(plain, noHeader, {}, rows);
  }
  if (!broken.empty()) return broken;
  return CheckOtherReadings(input);
}

}  // namespace fuzzing
