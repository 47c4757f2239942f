// The rows of a separated list (tab, semicolon, comma, …), with cells quoted as RFC 4180 has
// it where they are: a cell that begins with a quote whose closing quote stands before the
// separator or the line's end holds doubled quotes, separators and line breaks (each break
// becomes a blank). Any other cell is taken as it stands, quotes and all, as Mnemosyne writes.
#pragma once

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

// The cell as RFC 4180 writes it: quoted when it holds a quote, the separator or a line
// break, or when quoted is set.
std::string QuotedCell(std::string_view cell, char separator, bool quoted = false);

}  // namespace app
