#include "screen/clipped.h"

#include <gtest/gtest.h>

#include "support/harness.h"

using namespace harness;

TEST(WriteClipped, KeepsToTheRowAndTheScreen) {
  struct Case {
    int row, column;
    std::string text;
    int shownRow;
    std::string shown;  // the whole row afterwards
  };
  const std::string blank(80, ' ');
  const Case cases[] = {
      {3, 10, "abc", 3, std::string(10, ' ') + "abc" + std::string(67, ' ')},
      {3, -2, "abcd", 3, "cd" + std::string(78, ' ')},
      {3, 78, "abcd", 3, std::string(78, ' ') + "ab"},
      {3, -1, std::string(82, 'x'), 3, std::string(80, 'x')},
  };
  for (const Case& c : cases) {
    Boot();
    screen::WriteClipped(c.row, c.column, c.text);
    EXPECT_EQ(Row(c.shownRow), c.shown) << c.row << "," << c.column;
    EXPECT_EQ(Row(c.shownRow - 1), blank) << c.row << "," << c.column;
    EXPECT_EQ(Row(c.shownRow + 1), blank) << c.row << "," << c.column;
  }
  // Nothing at all: a text wholly left of the screen, right of it, or on a row off it.
  for (const auto& [row, column] : {std::pair{3, -4}, {3, 80}, {-1, 0}, {25, 0}, {-1, 79}}) {
    Boot();
    screen::WriteClipped(row, column, "abcd");
    for (int r = 0; r < 25; ++r) EXPECT_EQ(Row(r), blank) << row << "," << column;
  }
}

// A field from a file may reach past the right edge: the editor keeps its whole width and
// draws only what lies on the screen.
TEST(EditClipped, EditsTheWholeFieldAndDrawsOnlyTheScreensPart) {
  Boot();
  screen::WriteAt(4, 0, "Spur");
  std::string text(10, ' ');
  std::int16_t exitCode = 0;
  Keys("abcdefgh\bxy\r");
  screen::EditClipped(75, 3, text, exitCode);
  EXPECT_EQ(exitCode, 13);
  EXPECT_EQ(text, "abcdefgxy ");
  EXPECT_EQ(Row(3), std::string(75, ' ') + "abcde");
  EXPECT_EQ(Row(4), "Spur" + std::string(76, ' '));  // nothing wrapped into the next row
  EXPECT_EQ(Row(0), std::string(80, ' '));           // the screen did not scroll
}
