#include "platform/terminal_style.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "support/palette256.h"

namespace {

using namespace platform;

TEST(TerminalStyle, MonochromeAttributesFollowTheMda) {
  struct Case {
    std::uint8_t attr;
    int fg, bg;
    bool underline, invisible;
  };
  const std::vector<Case> cases = {
      {0x07, 7, 0, false, false}, {0x0F, 15, 0, false, false}, {0x70, 0, 7, false, false},
      {0x78, 0, 7, false, false}, {0x01, 7, 0, true, false},   {0x09, 15, 0, true, false},
      {0x00, 0, 0, false, true},  {0x08, 0, 0, false, true},   {0x87, 7, 0, false, false},
      {0x17, 7, 0, false, false},
  };
  for (const Case& c : cases) {
    const CellLook look = MonoLook(c.attr);
    EXPECT_EQ(look.fg, c.fg) << std::hex << int{c.attr};
    EXPECT_EQ(look.bg, c.bg) << std::hex << int{c.attr};
    EXPECT_EQ(look.underline, c.underline) << std::hex << int{c.attr};
    EXPECT_EQ(look.invisible, c.invisible) << std::hex << int{c.attr};
  }
}

TEST(TerminalStyle, ColourAttributesKeepSixteenForegrounds) {
  const CellLook look = ColourLook(0x9E);  // blinking yellow on blue
  EXPECT_EQ(look.fg, 14);
  EXPECT_EQ(look.bg, 1);
  EXPECT_FALSE(look.invisible);
}

TEST(TerminalStyle, PcColoursOnTerminalsOfEachDepth) {
  struct Case {
    int fg, bg;
    ColourDepth depth;
    TerminalColours expected;
  };
  using enum ColourDepth;
  const std::vector<Case> cases = {
      {6, 7, Palette, {130, 248, false}},  // brown on light grey
      {14, 1, Palette, {227, 19, false}},  // yellow on blue
      {8, 0, Palette, {240, 16, false}},   // dark grey
      {6, 1, Sixteen, {3, 4, false}},      // red and blue bits change places
      {12, 4, Sixteen, {9, 1, false}},     // light red bright
      {14, 7, Eight, {3, 7, true}},        // bright foreground by bold
      {4, 3, Eight, {1, 6, false}},
      // The PC's own colours where colours are 24-bit values: brown, light grey, yellow.
      {6, 7, Direct, {DirectColour(170, 85, 0), DirectColour(170, 170, 170), false}},
      {14, 0, Direct, {DirectColour(255, 255, 85), DirectColour(0, 0, 0), false}},
  };
  for (const Case& c : cases) {
    const TerminalColours got = ToTerminalColours(c.fg, c.bg, c.depth);
    EXPECT_EQ(got.fg, c.expected.fg) << c.fg << "/" << c.bg << " on " << static_cast<int>(c.depth);
    EXPECT_EQ(got.bg, c.expected.bg) << c.fg << "/" << c.bg << " on " << static_cast<int>(c.depth);
    EXPECT_EQ(got.bold, c.expected.bold) << c.fg << "/" << c.bg << " on " << static_cast<int>(c.depth);
  }
}

TEST(TerminalStyle, NearestOf256Colours) {
  EXPECT_EQ(Nearest256(0, 0, 0), 16);
  EXPECT_EQ(Nearest256(255, 255, 255), 231);
  EXPECT_EQ(Nearest256(255, 0, 0), 196);
  EXPECT_EQ(Nearest256(128, 128, 128), 244);  // the grey ramp is nearer than the cube
}

// The mean of what a 4 x 4 tile of cells shows for a colour, from cell (x0, y0) on.
std::array<double, 3> TileMean(const Rgb& colour, int x0, int y0) {
  std::array<double, 3> sum{};
  for (int y = y0; y < y0 + 4; ++y)
    for (int x = x0; x < x0 + 4; ++x) {
      const Rgb shown = expected::Colour256(Dithered256(colour, x, y));
      sum[0] += shown.red / 16.0;
      sum[1] += shown.green / 16.0;
      sum[2] += shown.blue / 16.0;
    }
  return sum;
}

double DistanceOf(const std::array<double, 3>& mean, const Rgb& colour) {
  return std::hypot(mean[0] - colour.red, mean[1] - colour.green, mean[2] - colour.blue);
}

TEST(TerminalStyle, DitheringMixesAtMostTwoColoursInAFixedPattern) {
  struct Case {
    Rgb colour;
    std::set<int> shown;
  };
  const std::vector<Case> cases = {
      {{128, 128, 128}, {244}},     // a grey keeps the grey ramp
      {{95, 0, 95}, {53}},          // on the cube
      {{255, 210, 80}, {221}},      // near enough to its nearest cube colour
      {{52, 16, 90}, {17, 53}},     // an evening sky: blue and purple
      {{100, 40, 105}, {53, 59}},   // green is farthest from its level
      {{135, 135, 175}, {103}},     // a bluish grey is no grey
  };
  for (const Case& c : cases) {
    std::set<int> shown;
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) shown.insert(Dithered256(c.colour, x, y));
    EXPECT_EQ(shown, c.shown) << c.colour.red << "," << c.colour.green << "," << c.colour.blue;
  }
  const Rgb sky{52, 16, 90};
  const std::array<double, 3> mean = TileMean(sky, 0, 0);
  EXPECT_NEAR(mean[0], 52, 3);
  EXPECT_EQ(mean, TileMean(sky, 8, 4));  // the pattern repeats every 4 cells, across and down
}

TEST(TerminalStyle, DitheredColoursAreNeverGreyUnlessGreyAndNeverFartherThanTheNearest) {
  for (int red = 0; red < 256; red += 12)
    for (int green = 0; green < 256; green += 12)
      for (int blue = 0; blue < 256; blue += 12) {
        const Rgb colour{red, green, blue};
        const bool grey = std::max({red, green, blue}) - std::min({red, green, blue}) < 16;
        const int nearest = Nearest256(red, green, blue);
        const Rgb flat = expected::Colour256(nearest);
        const double flatDistance = DistanceOf({1.0 * flat.red, 1.0 * flat.green, 1.0 * flat.blue}, colour);
        bool ramp = false;
        for (int y = 0; y < 4; ++y)
          for (int x = 0; x < 4; ++x) ramp = ramp || expected::OnTheGreyRamp(Dithered256(colour, x, y));
        ASSERT_TRUE(grey || !ramp) << red << "," << green << "," << blue;
        // Against the grey ramp a mix of cube colours may lose: that is the hue it keeps.
        ASSERT_TRUE(expected::OnTheGreyRamp(nearest) || DistanceOf(TileMean(colour, 0, 0), colour) <= flatDistance + 0.5)
            << red << "," << green << "," << blue;
      }
}

TEST(TerminalStyle, DirectColourWhenTheEnvironmentOrTheDescriptionSaysSo) {
  struct Case {
    const char* colorterm;
    bool rgb;
    bool direct;
  };
  const std::vector<Case> cases = {
      {"truecolor", false, true}, {"24bit", false, true}, {nullptr, true, true},  {"", true, true},
      {nullptr, false, false},    {"", false, false},     {"yes", false, false},  {"256", false, false},
      {"TRUECOLOR", false, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(AnnouncesDirectColour(c.colorterm, c.rgb), c.direct) << (c.colorterm ? c.colorterm : "unset") << " " << c.rgb;
}

TEST(TerminalStyle, VgaPictureScaledToHalfBlocks) {
  VideoMemory video;
  video.palette[3] = 63;                                         // colour 1 is pure red, colour 0 black
  for (std::size_t i = 0; i < 320 * 100; ++i) video.vga[i] = 1;  // upper half of the picture
  const std::vector<HalfBlock> cells = VgaHalfBlocks(video, 80, 25);
  ASSERT_EQ(cells.size(), 2000u);
  EXPECT_EQ(cells[0].upper, 196);
  EXPECT_EQ(cells[0].lower, 196);
  // Row 12 holds pixel rows 96..99 above and 100..103 below: red over black.
  EXPECT_EQ(cells[12 * 80 + 40].upper, 196);
  EXPECT_EQ(cells[12 * 80 + 40].lower, 16);
  EXPECT_EQ(cells[24 * 80 + 79].upper, 16);
  // In direct colour: the average of the pixels under each half.
  for (std::size_t y = 100; y < 104; ++y) video.vga[y * 320] = video.vga[y * 320 + 1] = 1;
  const std::vector<HalfBlockColours> colours = VgaHalfBlockColours(video, 80, 25);
  ASSERT_EQ(colours.size(), 2000u);
  EXPECT_EQ(colours[0].upper, (Rgb{255, 0, 0}));
  EXPECT_EQ(colours[12 * 80].lower, (Rgb{127, 0, 0}));
  EXPECT_EQ(colours[12 * 80 + 1].lower, (Rgb{0, 0, 0}));
  // A terminal taller than 100 rows still covers every pixel row once or more.
  EXPECT_EQ(VgaHalfBlocks(video, 400, 120).size(), 48000u);
}

}  // namespace
