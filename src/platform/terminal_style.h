// How the PC's attribute bytes and VGA colours look on a terminal.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/machine.h"

namespace platform {

// The look of one text cell in PC colours.
struct CellLook {
  int fg = 7;  // 0..15
  int bg = 0;  // 0..7
  bool underline = false;
  bool invisible = false;  // shown as a blank
};

// Colour text: foreground in the low nibble, background in bits 4..6 (bit 7 blinks on the
// PC and is shown steady).
CellLook ColourLook(std::uint8_t attr);
// Monochrome adapter: inverse, invisible, underline and bright as the MDA shows them.
CellLook MonoLook(std::uint8_t attr);

// A 24-bit colour in a terminal cell, beside the colour numbers 0..255 and -1 for default.
inline constexpr std::int32_t kDirectColour = 1 << 24;
constexpr std::int32_t DirectColour(int red, int green, int blue) {
  return kDirectColour | red << 16 | green << 8 | blue;
}
constexpr bool IsDirectColour(std::int32_t colour) { return colour >= kDirectColour; }

// How a terminal takes colours: none, the 8 ANSI colours (bright foregrounds by bold), 16,
// a palette of 256 in xterm's layout, or 24-bit values in place of colour numbers.
enum class ColourDepth { None, Eight, Sixteen, Palette, Direct };
// The depth of a terminal whose description names this many colours.
ColourDepth DepthOf(int colours);

// A PC colour pair as colours of a terminal of the given depth: colour numbers, or the PC's
// own colours as DirectColour values.
struct TerminalColours {
  std::int32_t fg = 0, bg = 0;
  bool bold = false;
};
TerminalColours ToTerminalColours(int fg, int bg, ColourDepth depth);

// A colour with components 0..255.
struct Rgb {
  int red = 0, green = 0, blue = 0;
  bool operator==(const Rgb&) const = default;
};

// The nearest colour of the 256-colour palette (16..255) to an RGB colour, 0..255 each.
int Nearest256(int red, int green, int blue);

// A colour of a picture on 256 colours, for the cell at column x and half-block row y. A
// grey takes the nearest colour; any other colour comes from the colour cube, and where one
// of its components lies far between two levels of the cube, that component is mixed from
// both in a fixed pattern over the cells, so that a gradient keeps its hue instead of
// falling into bands of grey.
int Dithered256(Rgb colour, int x, int y);

// The VGA picture on cols x rows cells drawn with upper half blocks: per cell, left to right
// and top to bottom, the average colour of the pixels under its upper and its lower half.
struct HalfBlockColours {
  Rgb upper, lower;
};
std::vector<HalfBlockColours> VgaHalfBlockColours(const VideoMemory& video, int cols, int rows);

// The same as 256-colour palette numbers, dithered.
struct HalfBlock {
  int upper = 16, lower = 16;
};
std::vector<HalfBlock> VgaHalfBlocks(const VideoMemory& video, int cols, int rows);

// Whether a terminal takes colours as 24-bit values: the environment says so in COLORTERM
// ("truecolor" or "24bit"; colorterm is nullptr when it is unset), or the terminal's
// description has the RGB capability.
bool AnnouncesDirectColour(const char* colorterm, bool rgbCapability);

}  // namespace platform
