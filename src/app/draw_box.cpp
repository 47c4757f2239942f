/*
 * Draws titled boxes in a colour or a monochrome style and keeps all their output on the screen.
 * DrawBox fills in zero arguments and picks the style; the style functions write each piece
 * through WriteClipped, which drops what lies past an edge. Sizes and positions may therefore be
 * negative or too large.
 */
#include "app/draw_box.h"

#include <algorithm>

#include "platform/cp437.h"
#include "platform/machine.h"
#include "screen/konsol.h"

namespace app {

using namespace platform::literals;

namespace {

constexpr int kInteriorSlot = 7;

std::string Repeat(std::string_view piece, int count) {
  std::string out;
  // A count of zero or less gives an empty string, which the title lines rely on when the title is
  // wider than the box.
  for (int i = 0; i < count; ++i) out += piece;
  return out;
}

std::string CutTo(std::string text, int width) {
  // A negative width is taken as 0, since the cast to an unsigned size would otherwise ask for a
  // huge string.
  if (static_cast<int>(text.size()) > width) text.resize(static_cast<std::size_t>(std::max(width, 0)));
  return text;
}

// Rows off the screen are skipped here already, so a very tall box costs no extra loop passes.
int FirstVisibleRow(int row) { return std::max(row, 0); }
int LastVisibleRow(int row) { return std::min(row, platform::kScreenRows - 1); }

void DrawColourStyle(int x, int y, int w, int h, int c, std::string_view title) {
  const int edgeSlot = screen::Konsol().WindowScheme + 4;
  const int b = (w - static_cast<int>(title.size())) / 2;
  // The surplus on the right is cut away. For w 10 and a title of 14, b is -2, both paddings are
  // empty and the first 10 title characters remain.
  const std::string titleLine = CutTo(Repeat(" ", b) + std::string(title) + Repeat(" ", b + 2), w);
  screen::SelectColour(edgeSlot);
  WriteClipped(y, x, "▄"_cp);
  screen::SelectColour(c);
  WriteClipped(y, x + 1, titleLine);
  for (int r = FirstVisibleRow(y + 1); r <= LastVisibleRow(y + h); ++r) {
    screen::SelectColour(edgeSlot);
    WriteClipped(r, x, "█"_cp);
    screen::SelectColour(kInteriorSlot);
    WriteClipped(r, x + 1, std::string(static_cast<std::size_t>(std::max(w, 0)), ' '));
  }
  screen::SelectColour(edgeSlot);
  WriteClipped(y + h + 1, x, Repeat("▀"_cp, w));
}

void DrawMonochromeStyle(int x, int y, int w, int h, std::string_view title) {
  const std::string bar = "═"_cp;
  int b = (w - static_cast<int>(title.size())) / 2;
  if (b > 1) --b;
  const std::string titleLine =
      CutTo(Repeat(bar, b) + " " + std::string(title) + " " + Repeat(bar, b + 2), w);
  screen::SelectColour(kInteriorSlot);
  WriteClipped(y, x, "╔"_cp.str() + titleLine + "╗"_cp.str());
  const std::string side = "║"_cp;
  for (int r = FirstVisibleRow(y + 1); r <= LastVisibleRow(y + h); ++r) {
    WriteClipped(r, x, side + std::string(static_cast<std::size_t>(std::max(w, 0)), ' ') + side);
  }
  WriteClipped(y + h + 1, x, "╚"_cp.str() + Repeat(bar, w) + "╝"_cp.str());
}

}  // namespace

void WriteClipped(int row, int column, std::string_view text) {
  if (row < 0 || row >= platform::kScreenRows) return;
  if (column < 0) {
    // Text starting left of the screen loses its hidden part: at column -3, ten characters become
    // the last seven, written from column 0.
    const auto skipped = static_cast<std::size_t>(-static_cast<long>(column));
    if (skipped >= text.size()) return;
    text.remove_prefix(skipped);
    column = 0;
  }
  if (column >= platform::kScreenCols || text.empty()) return;
  screen::WriteAt(row, column, text.substr(0, static_cast<std::size_t>(platform::kScreenCols - column)));
}

void DrawBox(int x, int y, int w, int h, int c, std::string_view title) {
  if (c == 0) c = 8;
  if (h == 0) h = 1;
  // The order matters: x is centred from w and y from h, so both sizes must be final first.
  if (w == 0) w = static_cast<int>(title.size()) + 4;
  if (x == 0) x = (platform::kScreenCols - w) / 2;
  if (y == 0) y = (24 - h) / 2;
  if (screen::Konsol().UseColour != 0) {
    DrawColourStyle(x, y, w, h, c, title);
  } else {
    DrawMonochromeStyle(x, y, w, h, title);
  }
  screen::SetCursor(0, 0);
  screen::SelectColour(kInteriorSlot);
}

}  // namespace app
