#include "app/transfer/text_list.h"

#include <algorithm>
#include <charconv>
#include <set>
#include <span>

#include "app/transfer/card_import.h"
#include "app/transfer/heading_mask.h"
#include "app/transfer/list_rows.h"
#include "screen/text.h"

namespace app {

namespace {

// Anki's header lines at the top of its text export: "#key:value".
struct AnkiHeader {
  bool present = false;
  std::optional<char> separator;
  bool html = false;
  std::optional<std::string> columns;
  std::set<std::size_t> leftOut;  // Anki's own columns (tags, deck, note type, guid), from 0
  std::optional<std::size_t> noteTypeColumn;
  std::size_t lines = 0;          // the "#" lines at the top
  std::size_t length = 0;         // their bytes, line ends included
  std::vector<std::string> notes;
};

std::optional<char> SeparatorNamed(std::string_view value) {
  static constexpr std::pair<std::string_view, char> kNames[] = {
      {"TAB", '\t'}, {"COMMA", ','}, {"SEMICOLON", ';'}, {"SPACE", ' '}, {"PIPE", '|'}, {"COLON", ':'}};
  const std::string name = screen::UpperText(screen::Trimmed(value));
  for (const auto& [word, separator] : kNames)
    if (name == word || value == std::string_view(&separator, 1) || (name == "\\T" && separator == '\t'))
      return separator;
  return std::nullopt;
}

std::optional<std::size_t> ColumnNumber(std::string_view value) {
  const std::string text = screen::Trimmed(value);
  std::size_t number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc() || end != text.data() + text.size() || number == 0) return std::nullopt;
  return number - 1;
}

constexpr std::string_view kColumnKeys[] = {"TAGS COLUMN", "DECK COLUMN", "NOTETYPE COLUMN", "GUID COLUMN"};
constexpr std::string_view kOwnKeys[] = {"SEPARATOR", "HTML",         "COLUMNS",    "TAGS",
                                         "DECK",      "NOTETYPE",     "IF MATCHES", "TAGS COLUMN",
                                         "DECK COLUMN", "NOTETYPE COLUMN", "GUID COLUMN"};

bool OneOf(std::string_view key, std::span<const std::string_view> keys) {
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// The key of "#key:value", in capitals; empty when there is no colon.
std::string KeyOf(std::string_view line) {
  const std::size_t colon = line.find(':');
  return colon == std::string_view::npos ? "" : screen::UpperText(screen::Trimmed(line.substr(1, colon - 1)));
}

// A line of tabs that begins with "#" but is none of Anki's is the label line of a sheet
// whose first column is headed "#" (a numbering).
bool IsLabelLine(std::string_view line) {
  return line.find('\t') != std::string_view::npos && !OneOf(KeyOf(line), kOwnKeys);
}

// One "#" line; returns what is wrong with it.
std::string TakeHeaderLine(std::string_view line, std::size_t number, AnkiHeader& header) {
  const std::string where = "Zeile " + std::to_string(number) + ": " + InQuotes(line);
  const std::string key = KeyOf(line);
  const std::string_view value = key.empty() ? "" : line.substr(line.find(':') + 1);
  if (key == "SEPARATOR") {
    header.separator = SeparatorNamed(value);
    if (!header.separator)
      return where + " nennt kein Trennzeichen (tab, comma, semicolon, space, pipe oder colon).";
  } else if (key == "HTML") {
    const std::string flag = screen::UpperText(screen::Trimmed(value));
    if (flag != "TRUE" && flag != "FALSE") return where + ": nach #html: steht true oder false.";
    header.html = flag == "TRUE";
  } else if (key == "COLUMNS") {
    header.columns = std::string(value);
  } else if (OneOf(key, kColumnKeys)) {
    const std::optional<std::size_t> column = ColumnNumber(value);
    if (!column) return where + " nennt keine Spaltennummer.";
    header.leftOut.insert(*column);
    if (key == "NOTETYPE COLUMN") header.noteTypeColumn = column;
  } else {
    header.notes.push_back(where + " übergangen.");
    if (!OneOf(key, kOwnKeys)) return "";
  }
  header.present = true;
  return "";
}

std::size_t LineEnd(std::string_view text, std::size_t from) {
  const std::size_t end = text.find_first_of("\r\n", from);
  return end == std::string_view::npos ? text.size() : end;
}

std::size_t NextLine(std::string_view text, std::size_t end) {
  if (text.compare(end, 2, "\r\n") == 0) return end + 2;
  return std::min(end + 1, text.size());
}

std::string ReadHeader(std::string_view text, AnkiHeader& header) {
  std::size_t at = 0;
  while (at < text.size() && text[at] == '#') {
    const std::size_t end = LineEnd(text, at);
    if (IsLabelLine(text.substr(at, end - at))) break;
    const std::string problem = TakeHeaderLine(text.substr(at, end - at), ++header.lines, header);
    if (!problem.empty()) return problem;
    at = NextLine(text, end);
  }
  header.length = at;
  return "";
}

void LeaveOut(std::vector<std::string>& cells, const std::set<std::size_t>& columns) {
  for (auto column = columns.rbegin(); column != columns.rend(); ++column)
    if (*column < cells.size()) cells.erase(cells.begin() + static_cast<std::ptrdiff_t>(*column));
}

// Tabs at the end of a line (a spreadsheet's used range one column wider, an editor) leave
// empty cells there, which name no field and hold no text.
void DropEmptyCellsBeyond(std::vector<std::string>& cells, std::size_t count) {
  while (cells.size() > count && cells.back().empty()) cells.pop_back();
}

// The note type of each row, where Anki's export names one.
using NoteTypes = std::vector<std::string>;

// Notes of several types hold different fields in the same columns (a cloze's text where a
// basic note has its front): as from a package, the type with the most notes comes in (of
// equals the first), the others are left out and said to be.
void KeepOneNoteType(const NoteTypes& types, CardTable& table) {
  std::vector<std::pair<std::string, int>> counts;  // in the order of their first note
  for (const std::string& type : types) {
    const auto found =
        std::find_if(counts.begin(), counts.end(), [&](const auto& c) { return c.first == type; });
    if (found == counts.end())
      counts.emplace_back(type, 1);
    else
      ++found->second;
  }
  if (counts.size() < 2) return;
  const auto chosen = std::max_element(counts.begin(), counts.end(),
                                       [](const auto& a, const auto& b) { return a.second < b.second; });
  for (const auto& [type, count] : counts)
    if (type != chosen->first)
      table.notes.push_back(std::to_string(count) + (count == 1 ? " Zeile" : " Zeilen") + " des Notiztyps " +
                            InQuotes(type) + " ausgelassen");
  std::vector<SourceCard> kept;
  for (std::size_t i = 0; i < table.cards.size(); ++i)
    if (types[i] == chosen->first) kept.push_back(std::move(table.cards[i]));
  table.cards = std::move(kept);
}

}  // namespace

char DetectedSeparator(std::string_view text) {
  constexpr std::string_view kCandidates = "\t;,";
  std::string seen;
  bool cellStarts = true;
  for (std::size_t at = 0; at < text.size() && text[at] != '\r' && text[at] != '\n';) {
    if (cellStarts && text[at] == '"') {
      if (const std::optional<std::size_t> end = QuotedCellEnd(text, at, kCandidates)) {
        at = *end;
        cellStarts = false;
        continue;
      }
    }
    const char c = text[at++];
    cellStarts = kCandidates.find(c) != std::string_view::npos;
    if (cellStarts) seen += c;
  }
  for (const char separator : kCandidates)
    if (seen.find(separator) != std::string::npos) return separator;
  return '\t';
}

std::variant<CardTable, std::string> ReadTextList(std::string_view utf8, const ListOptions& options) {
  AnkiHeader header;
  const std::string problem = ReadHeader(utf8, header);
  if (!problem.empty()) return problem;
  const std::string_view body = utf8.substr(header.length);
  const char separator =
      header.separator.value_or(DetectedSeparator(header.columns ? *header.columns : body));
  std::vector<ListRow> rows = SplitRows(body, separator, static_cast<int>(header.lines) + 1);

  CardTable table;
  table.html = options.html || header.html;
  table.notes = header.notes;
  std::string labelSource = "die Kopfzeile";  // says where the labels come from
  if (options.labels) {
    table.labels = *options.labels;
    DropEmptyCellsBeyond(table.labels, 1);  // "A,B," as a label line's trailing tab
    labelSource = "--labels nennt";
  } else if (header.columns) {
    const std::vector<ListRow> columns = SplitRows(*header.columns, separator);
    if (!columns.empty()) table.labels = columns.front().cells;
    LeaveOut(table.labels, header.leftOut);
    labelSource = "#columns: nennt";
  } else if (!options.noHeader && !header.present) {
    if (rows.empty() || rows.front().empty) return std::string("die Kopfzeile mit den Feldnamen fehlt.");
    table.labels = rows.front().cells;
    DropEmptyCellsBeyond(table.labels, 1);
    rows.erase(rows.begin());
  }
  // The mask's own check says "die Kopfzeile", which only a label line is.
  if ((options.labels || header.columns) && table.labels.size() < 2)
    return labelSource + " nur ein Feld, eine Eingabemaske braucht mindestens zwei.";
  if ((options.labels || header.columns) && table.labels.size() > static_cast<std::size_t>(kMaxListFields))
    return labelSource + " " + std::to_string(table.labels.size()) + " Felder, höchstens " +
           std::to_string(kMaxListFields) + " sind möglich.";
  NoteTypes types;
  for (ListRow& row : rows) {
    if (row.empty) continue;
    if (header.noteTypeColumn)
      types.push_back(*header.noteTypeColumn < row.cells.size() ? row.cells[*header.noteTypeColumn] : "");
    LeaveOut(row.cells, header.leftOut);
    if (!table.labels.empty()) {
      DropEmptyCellsBeyond(row.cells, table.labels.size());
      if (row.cells.size() > table.labels.size())
        return "Zeile " + std::to_string(row.line) + " hat " + std::to_string(row.cells.size()) +
               " Spalten, " + labelSource + " nur " + std::to_string(table.labels.size()) + ".";
    }
    table.cards.push_back({row.line, std::move(row.cells)});
  }
  KeepOneNoteType(types, table);
  // A list that names its own labels may hold no question (a set's export of an empty set);
  // one without them holding none is the wrong file, not an empty set.
  if (table.cards.empty() && (options.labels || table.labels.empty()))
    return std::string("die Wortliste enthält keine Fragen.");
  return table;
}

}  // namespace app
