#include "platform/terminal_style.h"

#include <array>
#include <climits>
#include <cstdlib>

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

TerminalColours ToTerminalColours(int fg, int bg, int colours) {
  if (colours >= 256)
    return {k256[static_cast<std::size_t>(fg & 15)], k256[static_cast<std::size_t>(bg & 15)], false};
  if (colours >= 16) return {Ansi(fg & 15), Ansi(bg & 15), false};
  return {Ansi(fg & 7), Ansi(bg & 7), (fg & 8) != 0};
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

// The average colour of a rectangle of the 320 x 200 picture as a 256-colour number.
int AverageColour(const VideoMemory& video, int x0, int x1, int y0, int y1) {
  long sum[3] = {0, 0, 0};
  long count = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const std::size_t entry = 3u * video.vga[static_cast<std::size_t>(y * 320 + x)];
      for (std::size_t c = 0; c < 3; ++c) sum[c] += (video.palette[entry + c] & 0x3F) * 255 / 63;
      ++count;
    }
  }
  return Nearest256(static_cast<int>(sum[0] / count), static_cast<int>(sum[1] / count),
                    static_cast<int>(sum[2] / count));
}

// Pixel range [first, last) of cell i of n cells over size pixels; never empty.
std::pair<int, int> Span(int i, int n, int size) {
  const int first = i * size / n;
  const int last = (i + 1) * size / n;
  return {first, last > first ? last : first + 1};
}

}  // namespace

std::vector<HalfBlock> VgaHalfBlocks(const VideoMemory& video, int cols, int rows) {
  std::vector<HalfBlock> cells;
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

}  // namespace platform
