#include "platform/terminal_style.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>
#include <string_view>

namespace platform {

namespace {

constexpr std::array<int, 16> k256 = {16,  19, 34, 37, 124, 127, 130, 248,
                                      240, 63, 83, 87, 203, 207, 227, 231};

// PC colours have blue in bit 0 and red in bit 2; ANSI colours the other way round.
int Ansi(int pc) { return (pc & 2) | ((pc & 1) << 2) | ((pc & 4) >> 2) | (pc & 8); }

constexpr std::array<int, 6> kCubeLevels = {0, 95, 135, 175, 215, 255};

int NearestLevel(int value) {
  int best = 0;
  for (int i = 1; i < 6; ++i)
    if (std::abs(kCubeLevels[static_cast<std::size_t>(i)] - value) <
        std::abs(kCubeLevels[static_cast<std::size_t>(best)] - value))
      best = i;
  return best;
}

int Distance(int r1, int g1, int b1, int r2, int g2, int b2) {
  return (r1 - r2) * (r1 - r2) + (g1 - g2) * (g1 - g2) + (b1 - b2) * (b1 - b2);
}

int Level(int index) { return kCubeLevels[static_cast<std::size_t>(index)]; }

// The VGA's text colours: two thirds for a colour bit, a third more for the bright bit, and
// brown's green halved.
std::int32_t PcDirectColour(int pc) {
  const int bright = (pc & 8) != 0 ? 85 : 0;
  const int red = ((pc & 4) != 0 ? 170 : 0) + bright;
  const int green = (pc == 6 ? 85 : (pc & 2) != 0 ? 170 : 0) + bright;
  const int blue = ((pc & 1) != 0 ? 170 : 0) + bright;
  return DirectColour(red, green, blue);
}

}  // namespace

CellLook ColourLook(std::uint8_t attr) { return {attr & 0x0F, (attr >> 4) & 0x07, false, false}; }

CellLook MonoLook(std::uint8_t attr) {
  const int fg = attr & 0x07;
  const int bg = (attr >> 4) & 0x07;
  const bool bright = (attr & 0x08) != 0;
  if (fg == 0 && bg == 7) return {0, 7, false, false};
  if (fg == 0 && bg == 0) return {0, 0, false, true};
  return {bright ? 15 : 7, 0, fg == 1, false};
}

ColourDepth DepthOf(int colours) {
  if (colours >= kDirectColour) return ColourDepth::Direct;
  if (colours >= 256) return ColourDepth::Palette;
  if (colours >= 16) return ColourDepth::Sixteen;
  return colours >= 8 ? ColourDepth::Eight : ColourDepth::None;
}

TerminalColours ToTerminalColours(int fg, int bg, ColourDepth depth) {
  switch (depth) {
    case ColourDepth::Direct: return {PcDirectColour(fg & 15), PcDirectColour(bg & 15), false};
    case ColourDepth::Palette:
      return {k256[static_cast<std::size_t>(fg & 15)], k256[static_cast<std::size_t>(bg & 15)], false};
    case ColourDepth::Sixteen: return {Ansi(fg & 15), Ansi(bg & 15), false};
    default: return {Ansi(fg & 7), Ansi(bg & 7), (fg & 8) != 0};
  }
}

int Nearest256(int red, int green, int blue) {
  const int r = NearestLevel(red), g = NearestLevel(green), b = NearestLevel(blue);
  const int cube = 16 + 36 * r + 6 * g + b;
  const int cubeDistance = Distance(red, green, blue, Level(r), Level(g), Level(b));
  int grey = 232;
  int greyDistance = INT_MAX;
  for (int i = 0; i < 24; ++i) {
    const int v = 8 + 10 * i;
    const int d = Distance(red, green, blue, v, v, v);
    if (d < greyDistance) {
      greyDistance = d;
      grey = 232 + i;
    }
  }
  return greyDistance < cubeDistance ? grey : cube;
}

namespace {

// A colour whose components differ by less than this is a grey, which the grey ramp shows
// best; any other colour is taken from the colour cube, which keeps its hue.
constexpr int kGreySpread = 16;
// A component at least this far from the nearest level of the cube is mixed from the levels
// on either side of it (mostly in the cube's coarse first step, 0 to 95); a nearer one keeps
// its level, which stays sharper than a pattern.
constexpr int kMixFrom = 20;

// Ordered dithering thresholds in sixteenths; neighbouring cells differ most.
constexpr int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

}  // namespace

int Dithered256(Rgb colour, int x, int y) {
  const std::array<int, 3> value = {colour.red, colour.green, colour.blue};
  const auto [least, most] = std::minmax_element(value.begin(), value.end());
  if (*most - *least < kGreySpread) return Nearest256(colour.red, colour.green, colour.blue);
  std::array<int, 3> level{};
  std::size_t farthest = 0;
  for (std::size_t c = 0; c < 3; ++c) {
    level[c] = NearestLevel(value[c]);
    if (std::abs(value[c] - Level(level[c])) > std::abs(value[farthest] - Level(level[farthest]))) farthest = c;
  }
  // The farthest component only, so that the pattern never has more than two colours.
  const int gap = value[farthest] - Level(level[farthest]);
  if (std::abs(gap) >= kMixFrom) {
    const int other = level[farthest] + (gap > 0 ? 1 : -1);
    const int step = std::abs(Level(other) - Level(level[farthest]));
    const int sixteenths = (32 * std::abs(gap) + step) / (2 * step);
    if (kBayer[y & 3][x & 3] < sixteenths) level[farthest] = other;
  }
  return 16 + 36 * level[0] + 6 * level[1] + level[2];
}

bool AnnouncesDirectColour(const char* colorterm, bool rgbCapability) {
  if (rgbCapability) return true;
  if (colorterm == nullptr) return false;
  const std::string_view value = colorterm;
  return value == "truecolor" || value == "24bit";
}

namespace {

// The average colour of a rectangle of the 320 x 200 picture.
Rgb AverageColour(const VideoMemory& video, int x0, int x1, int y0, int y1) {
  long sum[3] = {0, 0, 0};
  long count = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const std::size_t entry = 3u * video.vga[static_cast<std::size_t>(y * 320 + x)];
      for (std::size_t c = 0; c < 3; ++c) sum[c] += (video.palette[entry + c] & 0x3F) * 255 / 63;
      ++count;
    }
  }
  return {static_cast<int>(sum[0] / count), static_cast<int>(sum[1] / count), static_cast<int>(sum[2] / count)};
}

// Pixel range [first, last) of cell i of n cells over size pixels; never empty.
std::pair<int, int> Span(int i, int n, int size) {
  const int first = i * size / n;
  const int last = (i + 1) * size / n;
  return {first, last > first ? last : first + 1};
}

}  // namespace

std::vector<HalfBlockColours> VgaHalfBlockColours(const VideoMemory& video, int cols, int rows) {
  std::vector<HalfBlockColours> cells;
  if (cols <= 0 || rows <= 0) return cells;
  cells.reserve(static_cast<std::size_t>(cols * rows));
  for (int row = 0; row < rows; ++row) {
    const auto [top0, top1] = Span(2 * row, 2 * rows, 200);
    const auto [bottom0, bottom1] = Span(2 * row + 1, 2 * rows, 200);
    for (int col = 0; col < cols; ++col) {
      const auto [x0, x1] = Span(col, cols, 320);
      cells.push_back(
          {AverageColour(video, x0, x1, top0, top1), AverageColour(video, x0, x1, bottom0, bottom1)});
    }
  }
  return cells;
}

std::vector<HalfBlock> VgaHalfBlocks(const VideoMemory& video, int cols, int rows) {
  const std::vector<HalfBlockColours> colours = VgaHalfBlockColours(video, cols, rows);
  std::vector<HalfBlock> cells;
  cells.reserve(colours.size());
  for (std::size_t i = 0; i < colours.size(); ++i) {
    const int col = static_cast<int>(i) % cols;
    const int row = static_cast<int>(i) / cols;
    cells.push_back({Dithered256(colours[i].upper, col, 2 * row), Dithered256(colours[i].lower, col, 2 * row + 1)});
  }
  return cells;
}

}  // namespace platform
