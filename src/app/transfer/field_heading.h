// One cell of a word list's first line: a field's label, optionally followed in brackets by
// its place in the mask and its way of checking answers, as in
// "Französisch [Zeile 1, Spalte 2, Länge 35, ungenau]".
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/set/learning_set.h"

namespace app {

struct FieldHeading {
  std::string label;          // code page 437
  std::optional<int> row;     // 1 upper, 2 lower
  std::optional<int> column;  // BoxLeft
  std::optional<int> length;  // characters of the field's text, BoxWidth - 2
  bool lenient = false;       // "ungenau": Lenient 1
  bool numeric = false;       // "Zahl": Numeric 1

  bool Placed() const { return row && column && length; }
  bool PartlyPlaced() const { return row || column || length; }
};

// A cell (code page 437) whose last bracket holds anything but those items is a plain label,
// brackets and all.
FieldHeading ParseHeading(std::string_view cell);
// The cell that gives back the field's label, place and way of checking.
std::string FormatHeading(const MaskField& field);

}  // namespace app
