#include "app/transfer/word_list.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "app/mask/mask_editor.h"
#include "app/set/learning_file_format.h"
#include "app/set/learning_set.h"
#include "app/transfer/field_heading.h"
#include "platform/cp437.h"
#include "screen/text.h"

namespace app {

namespace {

constexpr int kMaxFields = 6;
constexpr int kRowColumns = 78;  // the columns a row of boxes fills from column 2
constexpr int kLastColumn = 79;
// Text lengths of the fields the mask editor can make.
constexpr int kShortestText = 2;
constexpr int kLongestText = 74;
constexpr int kFrame = 2;  // a box's columns are its text's plus a blank and a frame on either side

using Headings = std::vector<FieldHeading>;

std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (;;) {
    const std::size_t at = text.find(separator);
    parts.push_back(text.substr(0, at));
    if (at == std::string_view::npos) return parts;
    text.remove_prefix(at + 1);
  }
}

// The lines of a text whose lines end in CR LF (Windows), LF or CR alone (the old Macintosh).
std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  for (;;) {
    const std::size_t at = text.find_first_of("\r\n");
    lines.push_back(text.substr(0, at));
    if (at == std::string_view::npos) return lines;
    text.remove_prefix(text.compare(at, 2, "\r\n") == 0 ? at + 2 : at + 1);
  }
}

// The cells of one line in code page 437.
std::vector<std::string> Cells(std::string_view line) {
  std::vector<std::string> cells;
  for (const std::string_view cell : Split(line, '\t')) cells.push_back(platform::FromUtf8(cell));
  return cells;
}

bool IsEmptyLine(const std::vector<std::string>& cells) { return cells.size() == 1 && cells[0].empty(); }

// Tabs at the end of a line (a spreadsheet's used range one column wider, an editor) leave
// empty cells there, which name no field and hold no text.
void DropEmptyCellsBeyond(std::vector<std::string>& cells, std::size_t count) {
  while (cells.size() > count && cells.back().empty()) cells.pop_back();
}

std::string JoinedLine(const std::vector<std::string>& cells) {
  std::string line;
  for (std::size_t i = 0; i < cells.size(); ++i) line += (i == 0 ? "" : "\t") + platform::ToUtf8(cells[i]);
  return line + "\n";
}

std::string FieldName(std::size_t index) { return "Feld " + std::to_string(index + 1); }

// Headings without places: the upper row takes the first half of the fields (one more when
// their number is odd), and each row's columns are shared evenly among its fields from
// column 2; the last one takes what is left, as a field the mask editor inserts does.
void PlaceEvenly(Headings& headings) {
  const int count = static_cast<int>(headings.size());
  const int upper = (count + 1) / 2;
  for (int i = 0; i < count; ++i) {
    const bool inUpper = i < upper;
    const int inRow = inUpper ? upper : count - upper;
    const int position = inUpper ? i : i - upper;
    const int share = kRowColumns / inRow;
    const int boxColumns = position < inRow - 1 ? share : kRowColumns - (inRow - 1) * share;
    FieldHeading& heading = headings[static_cast<std::size_t>(i)];
    heading.row = inUpper ? 1 : 2;
    heading.column = 2 + position * share;
    heading.length = boxColumns - 2 * kFrame;
  }
}

// The last screen column of a field's box, its frame included.
int BoxEnd(const FieldHeading& heading) { return *heading.column + *heading.length + 2 * kFrame - 1; }

std::string CheckPlace(const FieldHeading& heading, std::size_t index) {
  if (*heading.row < 1 || *heading.row > 2) return FieldName(index) + ": die Zeile muss 1 oder 2 sein.";
  if (*heading.length < kShortestText || *heading.length > kLongestText)
    return FieldName(index) + ": die Länge muss zwischen " + std::to_string(kShortestText) + " und " +
           std::to_string(kLongestText) + " liegen.";
  if (*heading.column < 0 || BoxEnd(heading) > kLastColumn)
    return FieldName(index) + " ragt über den Rand der Maske hinaus.";
  return "";
}

// Fills Rows with each row's fields from left to right; the boxes of a row must not overlap,
// and the upper row needs a field, as the mask editor keeps one there.
std::string SortIntoRows(const Headings& headings) {
  LearningSet& set = TheLearningSet();
  set.Rows.fill(0);
  for (int row = 1; row <= 2; ++row) {
    std::vector<std::size_t> fields;
    for (std::size_t i = 0; i < headings.size(); ++i)
      if (*headings[i].row == row) fields.push_back(i);
    std::sort(fields.begin(), fields.end(),
              [&](std::size_t a, std::size_t b) { return *headings[a].column < *headings[b].column; });
    for (std::size_t k = 0; k < fields.size(); ++k) {
      if (k > 0 && *headings[fields[k]].column <= BoxEnd(headings[fields[k - 1]]))
        return FieldName(fields[k]) + " überdeckt " + FieldName(fields[k - 1]) + ".";
      set.Row(row, static_cast<int>(k) + 1) = static_cast<std::int16_t>(fields[k] + 1);
    }
  }
  if (set.Row(1, 1) == 0) return "die obere Zeile der Maske hat kein Feld.";
  return "";
}

void DefineFields(const Headings& headings) {
  LearningSet& set = TheLearningSet();
  for (std::size_t i = 0; i < headings.size(); ++i) {
    const FieldHeading& heading = headings[i];
    MaskField& field = set.Field(static_cast<int>(i) + 1);
    field.Label = screen::LeftPart(heading.label, static_cast<std::int16_t>(kLabelBytes));
    screen::TrimRight(field.Label);
    field.InUse = 1;
    field.InUse2 = 1;
    field.BoxWidth = static_cast<std::int16_t>(*heading.length + 2);
    field.BoxHeight = 3;
    field.BoxLeft = static_cast<std::int16_t>(*heading.column);
    field.BoxTop = static_cast<std::int16_t>(*heading.row == 1 ? kUpperRowTop : kLowerRowTop);
    field.Numeric = heading.numeric ? 1 : 0;
    field.Lenient = heading.lenient ? 1 : 0;
  }
  set.FieldCountWord = static_cast<std::int16_t>(headings.size() + 1);
  AssignSlices();
}

std::string ReadMask(const std::vector<std::string>& labels) {
  if (labels.size() > static_cast<std::size_t>(kMaxFields))
    return "die Kopfzeile nennt " + std::to_string(labels.size()) + " Felder, höchstens " +
           std::to_string(kMaxFields) + " sind möglich.";
  if (labels.size() < 2)
    return "die Kopfzeile nennt nur ein Feld, eine Eingabemaske braucht mindestens zwei.";
  Headings headings;
  for (const std::string& label : labels) headings.push_back(ParseHeading(label));
  const auto placed = [](const FieldHeading& h) { return h.Placed(); };
  const auto partly = [](const FieldHeading& h) { return h.PartlyPlaced(); };
  const bool allPlaced = std::all_of(headings.begin(), headings.end(), placed);
  if (!allPlaced && std::any_of(headings.begin(), headings.end(), partly))
    return "die Kopfzeile nennt Zeile, Spalte und Länge nicht bei jedem Feld.";
  if (!allPlaced) PlaceEvenly(headings);
  for (std::size_t i = 0; i < headings.size(); ++i) {
    const std::string problem = CheckPlace(headings[i], i);
    if (!problem.empty()) return problem;
  }
  const std::string problem = SortIntoRows(headings);
  if (!problem.empty()) return problem;
  DefineFields(headings);
  return "";
}

// Empty lines are passed over; a line may have fewer texts than the mask has fields.
std::string ReadQuestions(const std::vector<std::string_view>& lines) {
  LearningSet& set = TheLearningSet();
  const std::size_t fields = static_cast<std::size_t>(set.DefinedFields());
  for (std::size_t i = 1; i < lines.size(); ++i) {
    std::vector<std::string> cells = Cells(lines[i]);
    if (IsEmptyLine(cells)) continue;
    DropEmptyCellsBeyond(cells, fields);
    if (cells.size() > fields)
      return "Zeile " + std::to_string(i + 1) + " hat " + std::to_string(cells.size()) +
             " Spalten, die Kopfzeile nur " + std::to_string(fields) + ".";
    if (set.QuestionCounter > kMaxQuestions)
      return "mehr als " + std::to_string(kMaxQuestions) + " Fragen, ein Lernstoff fasst höchstens " +
             std::to_string(kMaxQuestions) + ".";
    const int question = set.QuestionCounter++;
    for (std::size_t f = 0; f < cells.size(); ++f)
      StoreFieldSlice(question, static_cast<int>(f) + 1, cells[f]);
  }
  return "";
}

// A list saved in a Windows code page or in UTF-16 would otherwise lose its letters, or
// come in as blanks between the letters, without a word.
std::string CheckUtf8(const std::vector<std::string_view>& lines) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    for (std::size_t pos = 0; pos < lines[i].size();) {
      const char32_t c = platform::DecodeUtf8(lines[i], pos);
      if (c == 0 || c == static_cast<char32_t>(-1))
        return "Zeile " + std::to_string(i + 1) +
               " ist kein UTF-8-Text; bitte die Wortliste als UTF-8 speichern.";
    }
  }
  return "";
}

}  // namespace

std::string ReadWordList(std::string_view utf8) {
  ResetLearningSet();
  const std::vector<std::string_view> lines = Lines(utf8);
  const std::string notText = CheckUtf8(lines);
  if (!notText.empty()) return notText;
  std::vector<std::string> labels = Cells(lines.front());
  DropEmptyCellsBeyond(labels, 1);
  if (IsEmptyLine(labels)) return "die Kopfzeile mit den Feldnamen fehlt.";
  const std::string problem = ReadMask(labels);
  if (!problem.empty()) return problem;
  return ReadQuestions(lines);
}

std::string WordListOfSet() {
  const LearningSet& set = TheLearningSet();
  const int fields = set.DefinedFields();
  std::vector<std::string> cells;
  for (int f = 1; f <= fields; ++f) cells.push_back(FormatHeading(set.Field(f)));
  std::string list = JoinedLine(cells);
  for (int q = 1; q < set.QuestionCounter; ++q) {
    cells.clear();
    for (int f = 1; f <= fields; ++f) {
      std::string text = FieldSlice(q, f);
      screen::TrimRight(text);
      cells.push_back(text);
    }
    list += JoinedLine(cells);
  }
  return list;
}

}  // namespace app
