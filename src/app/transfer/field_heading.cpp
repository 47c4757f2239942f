/*
 * Translates between a word list's heading cell and the description of a mask field. Parsing
 * splits the bracket at its commas and hands each item to a recogniser that fills in one property;
 * formatting writes the same words back. Both directions share the word constants, so a changed
 * word stays readable by the parser.
 */
#include "app/transfer/field_heading.h"

#include <charconv>
#include <vector>

#include "platform/cp437.h"
#include "screen/text.h"

namespace app {

using namespace platform::literals;

namespace {

constexpr auto kRowWord = "Zeile"_cp;
constexpr auto kColumnWord = "Spalte"_cp;
constexpr auto kLengthWord = "Länge"_cp;
constexpr auto kLenientWord = "ungenau"_cp;
constexpr auto kNumericWord = "Zahl"_cp;

bool SameWord(std::string_view text, std::string_view word) {
  return screen::UpperText(text) == screen::UpperText(word);
}

// The whole text must be a number: "35" gives 35, while "35x" stops early and gives nothing. The
// range is not checked here, so "Zeile 7" is accepted as row 7.
std::optional<int> Number(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

// One item of the bracket, such as "ungenau" or "Länge 35"; false when it is none of them.
bool TakeItem(std::string_view item, FieldHeading& heading) {
  if (SameWord(item, kLenientWord)) {
    heading.lenient = true;
    return true;
  }
  if (SameWord(item, kNumericWord)) {
    heading.numeric = true;
    return true;
  }
  const std::size_t blank = item.find(' ');
  if (blank == std::string_view::npos) return false;
  const std::optional<int> value = Number(screen::Trimmed(item.substr(blank + 1)));
  const std::string_view word = item.substr(0, blank);
  if (!value) return false;
  // A repeated item overwrites the earlier value.
  if (SameWord(word, kRowWord))
    heading.row = value;
  else if (SameWord(word, kColumnWord))
    heading.column = value;
  else if (SameWord(word, kLengthWord))
    heading.length = value;
  else
    return false;
  return true;
}

}  // namespace

FieldHeading ParseHeading(std::string_view cell) {
  FieldHeading plain;
  plain.label = std::string(cell);
  const std::size_t open = cell.rfind('[');
  if (open == std::string_view::npos || !cell.ends_with(']')) return plain;
  // Filled separately from the plain result, so that an unknown item late in the bracket discards
  // what earlier items had set.
  FieldHeading given;
  // For "Deutsch [Zahl]" the bracket opens at 8 and the size is 14, so 4 characters from position
  // 9 remain: "Zahl".
  std::string_view items = cell.substr(open + 1, cell.size() - open - 2);
  for (;;) {
    const std::size_t comma = items.find(',');
    // Without a comma the item is the whole rest. An empty item, as in "[]" or after a trailing
    // comma, is not recognised and makes the cell a plain label.
    if (!TakeItem(screen::Trimmed(items.substr(0, comma)), given)) return plain;
    if (comma == std::string_view::npos) break;
    items.remove_prefix(comma + 1);
  }
  given.label = std::string(cell.substr(0, open));
  screen::TrimRight(given.label);
  return given;
}

std::string FormatHeading(const MaskField& field) {
  // Any top edge other than the lower row's is written as row 1.
  const int row = field.BoxTop == kLowerRowTop ? 2 : 1;
  // The length leaves out two columns of the box: BoxWidth 37 is written as "Länge 35", as the
  // parser expects it.
  std::string cell = field.Label + " [" + kRowWord.str() + " " + std::to_string(row) + ", " +
                     kColumnWord.str() + " " + std::to_string(field.BoxLeft) + ", " + kLengthWord.str() +
                     " " + std::to_string(field.BoxWidth - 2);
  if (field.Lenient == 1) cell += ", " + kLenientWord.str();
  if (field.Numeric != 0) cell += ", " + kNumericWord.str();
  return cell + "]";
}

}  // namespace app
