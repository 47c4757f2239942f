#include "app/transfer/word_list.h"

#include <variant>
#include <vector>

#include "app/set/learning_set.h"
#include "app/transfer/card_import.h"
#include "app/transfer/field_heading.h"
#include "app/transfer/list_rows.h"
#include "app/transfer/list_text.h"
#include "app/transfer/text_list.h"
#include "platform/cp437.h"
#include "screen/text.h"

namespace app {

namespace {

constexpr char kSeparator = '\t';

// Where a cell stands in the list: its first cell may be taken for a header line.
enum class Place { Within, LeadsLine, LeadsList };

// Whether the import takes a text that begins with a quote as it stands: it does when a lone
// quote (not one of a doubled pair) stands before the text's end, where no cell can close.
bool ReadAsItStands(std::string_view text) {
  for (std::size_t at = 1; at < text.size(); ++at) {
    if (text[at] != '"') continue;
    if (at + 1 < text.size() && text[at + 1] == '"') {
      ++at;
      continue;
    }
    return at + 1 < text.size();
  }
  return false;
}

// A cell that begins with a quote could be read as a quoted one, up to a quote in a later
// line, and the import takes "#" lines at the top for header lines: both are quoted. The
// questions alone go to trainers that know no quoting (Mnemosyne, Quizlet), so there only a
// text that would not come back is. Anki quotes each cell that holds a quote and takes a line
// that begins with "#" for a comment.
std::string Cell(const std::string& utf8, Place place, ListForm form) {
  const bool hash = utf8.starts_with('#');
  if (form == ListForm::Anki || form == ListForm::AnkiWithoutLabels)
    return QuotedCell(utf8, kSeparator, hash && place != Place::Within);
  const bool quote = utf8.starts_with('"') && (form == ListForm::Own || !ReadAsItStands(utf8));
  const bool quoted = quote || (hash && place == Place::LeadsList);
  return quoted ? QuotedCell(utf8, kSeparator, true) : utf8;
}

// quoteQuotes quotes every cell that holds a quote as well, so that none stands outside a cell.
std::string JoinedLine(const std::vector<std::string>& cells, ListForm form, Place place,
                       bool quoteQuotes = false) {
  std::string line;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const std::string utf8 = platform::ToUtf8(cells[i]);
    const bool quoted = quoteQuotes && utf8.find('"') != std::string::npos;
    line += (i == 0 ? "" : "\t") +
            (quoted ? QuotedCell(utf8, kSeparator) : Cell(utf8, i == 0 ? place : Place::Within, form));
  }
  return line + "\n";
}

std::vector<std::string> QuestionCells(int q) {
  std::vector<std::string> cells;
  for (int f = 1; f <= TheLearningSet().DefinedFields(); ++f) {
    std::string text = FieldSlice(q, f);
    screen::TrimRight(text);
    cells.push_back(text);
  }
  return cells;
}

std::vector<std::string> LabelCells(ListForm form) {
  const LearningSet& set = TheLearningSet();
  std::vector<std::string> cells;
  for (int f = 1; f <= set.DefinedFields(); ++f)
    cells.push_back(form == ListForm::Own ? FormatHeading(set.Field(f)) : set.Field(f).Label);
  return cells;
}

std::string Header(ListForm form) {
  if (form == ListForm::Own) return JoinedLine(LabelCells(form), form, Place::LeadsList);
  if (form == ListForm::Plain) return "";
  const std::string lines = "#separator:tab\n#html:false\n";
  if (form == ListForm::AnkiWithoutLabels) return lines;
  return lines + "#columns:" + JoinedLine(LabelCells(form), form, Place::Within);
}

}  // namespace

std::string ReadWordList(std::string_view bytes) {
  ResetLearningSet();
  const ListText text = DecodeListBytes(bytes);
  if (!text.problem.empty()) return text.problem;
  std::variant<CardTable, std::string> table = ReadTextList(text.utf8, {});
  if (const auto* problem = std::get_if<std::string>(&table)) return *problem;
  return MakeLearningSets(std::get<CardTable>(table), false).problem;
}

std::string WordListOfSet(ListForm form) {
  const int questions = TheLearningSet().QuestionCounter - 1;
  std::string list = Header(form);
  std::size_t firstLine = list.size();
  for (int q = 1; q <= questions; ++q) {
    list += JoinedLine(QuestionCells(q), form, q == 1 && list.empty() ? Place::LeadsList : Place::LeadsLine);
    if (firstLine == 0) firstLine = list.size();
  }
  // Without a "#separator" line the import takes the separator from the first line, and a
  // comma or semicolon in a label or text there can open what reads as a quoted cell across
  // the tabs ("a,"b<tab>c"), even one that a later line closes.
  const bool detected = form == ListForm::Own || form == ListForm::Plain;
  if (detected && !list.empty() && DetectedSeparator(list) != kSeparator) {
    const std::vector<std::string> cells = form == ListForm::Own ? LabelCells(form) : QuestionCells(1);
    list.replace(0, firstLine, JoinedLine(cells, form, Place::LeadsList, true));
  }
  return list;
}

}  // namespace app
