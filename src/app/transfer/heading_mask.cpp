#include "app/transfer/heading_mask.h"

#include <algorithm>
#include <cstdint>

#include "app/mask/mask_editor.h"
#include "app/set/learning_file_format.h"
#include "app/set/learning_set.h"
#include "app/transfer/field_heading.h"
#include "screen/text.h"

namespace app {

namespace {

constexpr int kRowColumns = 78;  // the columns a row of boxes fills from column 2
constexpr int kLastColumn = 79;
// Text lengths of the fields the mask editor can make.
constexpr int kShortestText = 2;
constexpr int kLongestText = 74;
constexpr int kFrame = 2;  // a box's columns are its text's plus a blank and a frame on either side

using Headings = std::vector<FieldHeading>;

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

}  // namespace

std::string DefineMask(const std::vector<std::string>& labels) {
  if (labels.size() > static_cast<std::size_t>(kMaxListFields))
    return "die Kopfzeile nennt " + std::to_string(labels.size()) + " Felder, höchstens " +
           std::to_string(kMaxListFields) + " sind möglich.";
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

}  // namespace app
