#include "platform/terminal_display.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/terminal_charset.h"

namespace {

using platform::HalfBlock;
using platform::TermCell;

// A row as the forms its cells take: ^ an upper half block, v a lower one, - a blank.
std::string Forms(const std::vector<TermCell>& row) {
  std::string forms;
  for (const TermCell& cell : row)
    forms += cell.glyph == platform::kUpperHalfBlock ? '^' : cell.glyph == platform::kLowerHalfBlock ? 'v' : '-';
  return forms;
}

// The colour changes from cell to cell, a blank's foreground not counted.
int Changes(const std::vector<TermCell>& row) {
  int changes = 0;
  for (std::size_t i = 1; i < row.size(); ++i) {
    changes += row[i].bg != row[i - 1].bg;
    if (row[i].glyph != ' ') {
      std::size_t last = i - 1;
      while (last > 0 && row[last].glyph == ' ') --last;
      changes += row[last].glyph != ' ' && row[last].fg != row[i].fg;
    }
  }
  return changes;
}

// Each cell shows its two halves; the row's forms change the fewest colours along it.
TEST(PictureRows, TakeTheFormsThatLookAlikeAndChangeTheFewestColours) {
  const struct {
    std::vector<HalfBlock> halves;
    std::string forms;
    int changes;
  } cases[] = {
      {{{46, 46}, {46, 46}}, "--", 0},                                 // one colour: blanks
      {{{196, 21}, {21, 196}, {196, 21}}, "^v^", 0},                   // swapped halves, one pen
      {{{53, 146}, {17, 146}, {53, 146}}, "^^^", 2},                   // the background goes on
      {{{146, 53}, {146, 17}, {146, 53}}, "^^^", 2},                   // the foreground goes on
      {{{21, 196}, {196, 196}, {196, 21}}, "^-v", 0},                  // across a blank
      {{{1, 2}, {3, 2}, {3, 4}, {4, 3}, {5, 4}}, "^^^v^", 3},          // looking ahead
  };
  for (const auto& c : cases) {
    const std::vector<TermCell> row = platform::PictureRow(c.halves);
    EXPECT_EQ(Forms(row), c.forms);
    EXPECT_EQ(Changes(row), c.changes) << c.forms;
    for (std::size_t i = 0; i < row.size(); ++i) {
      const bool upper = row[i].glyph != platform::kLowerHalfBlock;
      EXPECT_EQ(upper ? row[i].fg : row[i].bg, c.halves[i].upper) << c.forms << " cell " << i;
      if (row[i].glyph != ' ') {
        EXPECT_EQ(upper ? row[i].bg : row[i].fg, c.halves[i].lower) << c.forms << " cell " << i;
      }
    }
  }
}

}  // namespace
