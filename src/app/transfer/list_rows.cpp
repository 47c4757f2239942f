/*
 * Splits a separated list into rows and cells in one pass, and writes single cells back in quotes.
 * At each cell that begins with a quote SplitRows first tries ReadQuoted; if that gives none, the
 * same position is read again as a plain cell. QuotedCellEnd applies the same reading for callers
 * that do not know the separator yet. A line break inside a quoted cell is read as a blank, so it
 * does not survive reading and writing.
 */
#include "app/transfer/list_rows.h"

#include <optional>

namespace app {

namespace {

struct Quoted {
  std::string text;
  std::size_t end = 0;  // just after the closing quote
  // Line breaks inside the cell, which SplitRows adds to its line count.
  int breaks = 0;
};

// The end of the text counts as an end too, so loops may test any position without a bounds check
// of their own.
bool EndsCell(std::string_view text, std::size_t at, std::string_view separators) {
  return at >= text.size() || separators.find(text[at]) != std::string_view::npos || text[at] == '\r' ||
         text[at] == '\n';
}

// The quoted cell that begins at start, or none when its closing quote is missing or stands
// before anything but one of the separators or the line's end.
std::optional<Quoted> ReadQuoted(std::string_view text, std::size_t start, std::string_view separators) {
  Quoted cell;
  for (std::size_t at = start + 1; at < text.size();) {
    const char c = text[at];
    if (c == '"') {
      // A doubled quote must be tested before the closing one, or the cell would end at its first
      // half.
      if (at + 1 < text.size() && text[at + 1] == '"') {
        cell.text += '"';
        at += 2;
        continue;
      }
      if (!EndsCell(text, at + 1, separators)) return std::nullopt;
      cell.end = at + 1;
      return cell;
    }
    if (c == '\r' || c == '\n') {
      cell.text += ' ';
      ++cell.breaks;
      // CR LF is one break, so it gives one blank and counts as one line.
      at += c == '\r' && at + 1 < text.size() && text[at + 1] == '\n' ? 2 : 1;
      continue;
    }
    cell.text += c;
    ++at;
  }
  return std::nullopt;
}

std::size_t SkipLineEnd(std::string_view text, std::size_t at) {
  if (text.compare(at, 2, "\r\n") == 0) return at + 2;
  return at < text.size() ? at + 1 : at;
}

}  // namespace

std::optional<std::size_t> QuotedCellEnd(std::string_view text, std::size_t start,
                                         std::string_view separators) {
  const std::optional<Quoted> cell = ReadQuoted(text, start, separators);
  if (!cell) return std::nullopt;
  return cell->end;
}

std::vector<ListRow> SplitRows(std::string_view text, char separator, int firstLine) {
  const std::string_view separators(&separator, 1);
  std::vector<ListRow> rows;
  int line = firstLine;
  for (std::size_t at = 0; at < text.size();) {
    ListRow row;
    row.line = line;
    const std::size_t lineStart = at;
    for (;;) {
      std::optional<Quoted> quoted;
      if (at < text.size() && text[at] == '"') quoted = ReadQuoted(text, at, separators);
      if (quoted) {
        row.cells.push_back(std::move(quoted->text));
        at = quoted->end;
        line += quoted->breaks;
      } else {
        std::size_t end = at;
        while (!EndsCell(text, end, separators)) ++end;
        row.cells.emplace_back(text.substr(at, end - at));
        at = end;
      }
      // After a separator another cell follows even at the line's end, so "a;" gives "a" and an
      // empty cell.
      if (at >= text.size() || text[at] != separator) break;
      ++at;
    }
    // A line holding only "" has moved the position and is not empty.
    row.empty = at == lineStart;
    at = SkipLineEnd(text, at);
    ++line;
    rows.push_back(std::move(row));
  }
  return rows;
}

std::string QuotedCell(std::string_view cell, char separator, bool quoted) {
  if (!quoted && cell.find_first_of(std::string{'"', '\r', '\n', separator}) == std::string_view::npos)
    return std::string(cell);
  std::string text = "\"";
  for (const char c : cell) text += c == '"' ? std::string("\"\"") : std::string(1, c);
  return text + "\"";
}

}  // namespace app
