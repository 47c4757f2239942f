#include "app/transfer/list_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace app;

namespace {

using Cells = std::vector<std::string>;

std::vector<Cells> CellsOf(const std::vector<ListRow>& rows) {
  std::vector<Cells> cells;
  for (const ListRow& row : rows) cells.push_back(row.cells);
  return cells;
}

}  // namespace

TEST(ListRows, QuotedCellsAreReadAsRfc4180AndOthersAsTheyStand) {
  struct Case {
    std::string text;
    char separator;
    std::vector<Cells> rows;
  };
  const Case cases[] = {
      {"\"il a dit \"\"oui\"\"\"\tja\n", '\t', {{"il a dit \"oui\"", "ja"}}},
      {"\"a;b\";c\n", ';', {{"a;b", "c"}}},
      {"\"Zeile\r\neins\",x\n", ',', {{"Zeile eins", "x"}}},
      {"\"\"\t\"\"\n", '\t', {{"", ""}}},
      // Mnemosyne writes cells unquoted: a card may begin with a quote that closes elsewhere.
      {"\"Hallo\", sagte er\tdit-il\n", '\t', {{"\"Hallo\", sagte er", "dit-il"}}},
      {"\"offen\tzu\n", '\t', {{"\"offen", "zu"}}},
      {"mitten \"drin\"\tx\n", '\t', {{"mitten \"drin\"", "x"}}},
      // A quote that never closes is taken as it stands, also across the lines after it.
      {"\"a\nb\"c\n", '\t', {{"\"a"}, {"b\"c"}}},
      {"a|b||\n", '|', {{"a", "b", "", ""}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(CellsOf(SplitRows(c.text, c.separator)), c.rows);
  }
}

// A row begins at its own line, after the line breaks inside cells before it.
TEST(ListRows, RowsKnowTheirLines) {
  const std::vector<ListRow> rows = SplitRows("a\t\"b\nc\r\nd\"\n\ne\rf\r\n", '\t', 3);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0].cells, (Cells{"a", "b c d"}));
  EXPECT_EQ(rows[0].line, 3);
  EXPECT_TRUE(rows[1].empty);
  EXPECT_EQ(rows[1].line, 6);
  EXPECT_EQ(rows[2].cells, Cells{"e"});
  EXPECT_EQ(rows[2].line, 7);
  EXPECT_EQ(rows[3].line, 8);
}

TEST(ListRows, CellsAreQuotedOnlyWhereNeeded) {
  EXPECT_EQ(QuotedCell("plain text", '\t'), "plain text");
  EXPECT_EQ(QuotedCell("il a dit \"oui\"", '\t'), "\"il a dit \"\"oui\"\"\"");
  EXPECT_EQ(QuotedCell("a;b", ';'), "\"a;b\"");
  EXPECT_EQ(QuotedCell("#1", '\t', true), "\"#1\"");
  for (const std::string cell : {"\"x\"", "a\"\"b", "\"", "\t\"\t"})
    EXPECT_EQ(SplitRows(QuotedCell(cell, '\t'), '\t').front().cells, Cells{cell}) << cell;
}
