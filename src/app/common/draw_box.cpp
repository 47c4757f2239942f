/*
 * Draws a titled frame into the text screen, in one of two styles picked by the console's
 * UseColour. DrawBox first replaces zero arguments, then hands fixed measures to the style
 * function, which writes top edge, inner rows and bottom edge through WriteClipped. The colour
 * slot is shared console state, so each style selects its slot before writing.
 */
#include "app/common/draw_box.h"

#include <algorithm>

#include "platform/cp437.h"
#include "platform/machine.h"
#include "screen/konsol.h"
#include "screen/text.h"

namespace app {

using namespace platform::literals;

namespace {

constexpr int kInteriorSlot = 7;
constexpr char kLowerHalf = ("▄"_cp).bytes[0];
constexpr char kFullBlock = ("█"_cp).bytes[0];
constexpr char kUpperHalf = ("▀"_cp).bytes[0];
constexpr char kDoubleBar = ("═"_cp).bytes[0];

std::string Repeat(int count, char c) { return screen::RepeatChar(static_cast<std::int16_t>(count), c); }
std::string Blanks(int count) { return Repeat(count, ' '); }
std::int16_t Width16(int w) { return static_cast<std::int16_t>(w); }

// The two limits keep the row loops on the screen, however tall a mask makes its box.
int FirstVisibleRow(int row) { return std::max(row, 0); }
int LastVisibleRow(int row) { return std::min(row, platform::kScreenRows - 1); }

void DrawColourStyle(int x, int y, int w, int h, int c, std::string_view title) {
  const int edgeSlot = screen::Konsol().WindowScheme + 4;
  const int b = (w - static_cast<int>(title.size())) / 2;
  // Two blanks too many go in on the right and the line is cut to w, which also absorbs an odd
  // remainder: w 50 and a title of 20 give b 15, then 15 + 20 + 17 = 52, cut to 50.
  const std::string titleLine = screen::LeftPart(Blanks(b) + std::string(title) + Blanks(b + 2), Width16(w));
  screen::SelectColour(edgeSlot);
  WriteClipped(y, x, std::string(1, kLowerHalf));
  screen::SelectColour(c);
  WriteClipped(y, x + 1, titleLine);
  for (int r = FirstVisibleRow(y + 1); r <= LastVisibleRow(y + h); ++r) {
    screen::SelectColour(edgeSlot);
    WriteClipped(r, x, std::string(1, kFullBlock));
    screen::SelectColour(kInteriorSlot);
    WriteClipped(r, x + 1, Blanks(w));
  }
  screen::SelectColour(edgeSlot);
  WriteClipped(y + h + 1, x, Repeat(w, kUpperHalf));
}

void DrawMonochromeStyle(int x, int y, int w, int h, std::string_view title) {
  int b = (w - static_cast<int>(title.size())) / 2;
  // Makes room for the blank before the title.
  if (b > 1) --b;
  const std::string titleLine = screen::LeftPart(
      Repeat(b, kDoubleBar) + " " + std::string(title) + " " + Repeat(b + 2, kDoubleBar), Width16(w));
  screen::SelectColour(kInteriorSlot);
  WriteClipped(y, x, "╔"_cp.str() + titleLine + "╗"_cp.str());
  const std::string side = "║"_cp;
  for (int r = FirstVisibleRow(y + 1); r <= LastVisibleRow(y + h); ++r) {
    WriteClipped(r, x, side + Blanks(w) + side);
  }
  WriteClipped(y + h + 1, x, "╚"_cp.str() + Repeat(w, kDoubleBar) + "╝"_cp.str());
}

}  // namespace

void DrawBox(int x, int y, int w, int h, int c, std::string_view title) {
  if (c == 0) c = 8;
  if (h == 0) h = 1;
  // Width and height must be settled before the position, which is centred from them: h 4 gives y
  // 10.
  if (w == 0) w = static_cast<int>(title.size()) + 4;
  if (x == 0) x = (platform::kScreenCols - w) / 2;
  if (y == 0) y = (24 - h) / 2;
  if (screen::Konsol().UseColour != 0) {
    DrawColourStyle(x, y, w, h, c, title);
  } else {
    DrawMonochromeStyle(x, y, w, h, title);
  }
  // Callers find the cursor at the top left and the interior colour selected.
  screen::SetCursor(0, 0);
  screen::SelectColour(kInteriorSlot);
}

}  // namespace app
