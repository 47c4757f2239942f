/*
 * Draws boxes in text cells and asks for a key. MessageBox splits its text, sizes the box from the
 * pieces and hands the frame to FramedBox, which draws double lines without colour and a shaded
 * box with it. The body lines are written afterwards, because drawing the frame blanks the
 * interior. ChoicePrompt draws nothing and only reads keys.
 */
#include "screen/boxes.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "screen/keys.h"
#include "screen/konsol.h"
#include "screen/text.h"

namespace screen {

namespace {

using namespace platform::literals;

constexpr char kDoubleHoriz = "═"_cp.bytes[0];
constexpr char kLowerHalf = "▄"_cp.bytes[0];
constexpr char kFullBlock = "█"_cp.bytes[0];
constexpr char kUpperHalf = "▀"_cp.bytes[0];

constexpr int kInteriorSlot = 7;
constexpr int kTitleBarSlot = 8;
constexpr std::size_t kSegmentCapacity = 80;

std::int16_t Short(int n) { return static_cast<std::int16_t>(n); }

int TitleLength(std::string_view title) { return static_cast<int>(title.size()); }

int ShadingSlot() { return Konsol().WindowScheme + 4; }

void DoubleFrameBox(int left, int top, int width, int height, std::string_view title) {
  // Width 20 and a title of 4 give pad 8, then 7 to make room for the space before the title. The
  // bar is 7 + 1 + 4 + 1 + 9 = 22 characters, cut to 20; the surplus on the right also covers odd
  // widths.
  int pad = (width - TitleLength(title)) / 2;
  if (pad > 1) --pad;
  const std::string bar = LeftPart(RepeatChar(Short(pad), kDoubleHoriz) + " " + std::string(title) + " " +
                                       RepeatChar(Short(pad + 2), kDoubleHoriz),
                                   Short(width));
  SelectColour(kInteriorSlot);
  WriteAt(top, left, "╔"_cp.str() + bar + "╗"_cp.str());
  for (int r = top + 1; r <= top + height; ++r)
    WriteAt(r, left, "║"_cp.str() + Spaces(Short(width)) + "║"_cp.str());
  WriteAt(top + height + 1, left, "╚"_cp.str() + RepeatChar(Short(width), kDoubleHoriz) + "╝"_cp.str());
}

void ShadedBox(int left, int top, int width, int height, std::string_view title) {
  const int pad = (width - TitleLength(title)) / 2;
  const std::string bar =
      LeftPart(Spaces(Short(pad)) + std::string(title) + Spaces(Short(pad + 2)), Short(width));
  SelectColour(ShadingSlot());
  WriteAt(top, left, std::string(1, kLowerHalf));
  SelectColour(kTitleBarSlot);
  WriteAt(top, left + 1, bar);
  for (int r = top + 1; r <= top + height; ++r) {
    SelectColour(ShadingSlot());
    WriteAt(r, left, std::string(1, kFullBlock));
    SelectColour(kInteriorSlot);
    WriteAt(r, left + 1, Spaces(Short(width)));
  }
  SelectColour(ShadingSlot());
  // The bottom shading starts at left, not left + 1, so it ends one column before the interior
  // does.
  WriteAt(top + height + 1, left, RepeatChar(Short(width), kUpperHalf));
}

// The segments of a message, each ended by "\"; what follows the last one is ignored.
std::vector<std::string_view> Segments(std::string_view text) {
  std::vector<std::string_view> segments;
  // "A\B\C" gives "A" and "B". The segments are views into the caller's text, which must outlive
  // them.
  for (auto end = text.find('\\'); end != std::string_view::npos; end = text.find('\\')) {
    segments.push_back(text.substr(0, end));
    text.remove_prefix(end + 1);
  }
  return segments;
}

}  // namespace

void FramedBox(std::int16_t left, std::int16_t top, std::int16_t width, std::int16_t height,
               std::string_view title) {
  // Cut before the width is derived from it. A title of 6 with all sizes and positions 0 gives
  // width 10, left 35, height 1 and top 11.
  title = title.substr(0, kShortTextCapacity);
  const int h = height == 0 ? 1 : height;
  const int w = width == 0 ? TitleLength(title) + 4 : width;
  const int l = left == 0 ? (80 - w) / 2 : left;
  const int t = top == 0 ? (24 - h) / 2 : top;
  if (Konsol().UseColour == 0) {
    DoubleFrameBox(l, t, w, h, title);
  } else {
    ShadedBox(l, t, w, h, title);
  }
  SetCursor(0, 0);
  SelectColour(kInteriorSlot);
}

void MessageBox(std::string_view text, std::int16_t top, std::int16_t left) {
  // The message is a short text: what lies past its capacity is not part of it.
  const auto segments = Segments(text.substr(0, kShortTextCapacity));
  std::size_t maxWidth = 16;
  for (const auto segment : segments) maxWidth = std::max(maxWidth, segment.size());
  // The first segment is the title, so a text without any "\" gives -1 here and draws nothing.
  const int lines = static_cast<int>(segments.size()) - 1;
  if (lines < 1) return;
  const int width = static_cast<int>(maxWidth) + 4;
  const int boxLeft = left == 0 ? (80 - width) / 2 : left;
  // Each body line takes two rows: 2 lines give height 5 and top (23 - 4) / 2 = 9, with the text
  // on rows 11 and 13 and blank rows around it.
  const int boxTop = top == 0 ? (23 - 2 * lines) / 2 : top;
  FramedBox(Short(boxLeft), Short(boxTop), Short(width), Short(2 * lines + 1),
            segments[0].substr(0, kSegmentCapacity));
  for (int k = 1; k <= lines; ++k) {
    WriteAt(boxTop + 2 * k, boxLeft + 3, segments[static_cast<std::size_t>(k)].substr(0, kSegmentCapacity));
  }
  SetCursor(0, 0);
}

std::int16_t ChoicePrompt(std::string_view allowedKeys) {
  for (;;) {
    const std::string pressed = ReadKey();
    const auto position = allowedKeys.find(pressed);
    // Tested before ESC, so an ESC listed in allowedKeys returns its position instead of -1.
    if (position != std::string_view::npos) return static_cast<std::int16_t>(position + 1);
    if (pressed == std::string(1, static_cast<char>(key::kEscape))) return -1;
    Beep();
  }
}

}  // namespace screen
