// The rows of a separated list (tab, semicolon, comma, …), with cells quoted as RFC 4180 has
// it where they are: a cell that begins with a quote whose closing quote stands before the
// separator or the line's end holds doubled quotes, separators and line breaks (each break
// becomes a blank). Any other cell is taken as it stands, quotes and all, as Mnemosyne writes.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

struct ListRow {
  int line = 0;  // where the row begins
  std::vector<std::string> cells;
  bool empty = false;  // the line holds nothing at all
};

std::vector<ListRow> SplitRows(std::string_view text, char separator, int firstLine = 1);

// Just after the closing quote of the quoted cell that begins at start when any of separators
// may follow it; none when that cell is taken as it stands.
std::optional<std::size_t> QuotedCellEnd(std::string_view text, std::size_t start,
                                         std::string_view separators);

// The cell as RFC 4180 writes it: quoted when it holds a quote, the separator or a line
// break, or when quoted is set.
std::string QuotedCell(std::string_view cell, char separator, bool quoted = false);

}  // namespace app
