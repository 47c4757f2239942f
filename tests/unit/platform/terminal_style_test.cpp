#include "platform/terminal_style.h"

#include <gtest/gtest.h>

#include <vector>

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
    int fg, bg, colours;
    TerminalColours expected;
  };
  const std::vector<Case> cases = {
      {6, 7, 256, {130, 248, false}},  // brown on light grey
      {14, 1, 256, {227, 19, false}},  // yellow on blue
      {8, 0, 256, {240, 16, false}},   // dark grey
      {6, 1, 16, {3, 4, false}},       // red and blue bits change places
      {12, 4, 16, {9, 1, false}},      // light red bright
      {14, 7, 8, {3, 7, true}},        // bright foreground by bold
      {4, 3, 8, {1, 6, false}},
  };
  for (const Case& c : cases) {
    const TerminalColours got = ToTerminalColours(c.fg, c.bg, c.colours);
    EXPECT_EQ(got.fg, c.expected.fg) << c.fg << "/" << c.bg << " on " << c.colours;
    EXPECT_EQ(got.bg, c.expected.bg) << c.fg << "/" << c.bg << " on " << c.colours;
    EXPECT_EQ(got.bold, c.expected.bold) << c.fg << "/" << c.bg << " on " << c.colours;
  }
}

TEST(TerminalStyle, NearestOf256Colours) {
  EXPECT_EQ(Nearest256(0, 0, 0), 16);
  EXPECT_EQ(Nearest256(255, 255, 255), 231);
  EXPECT_EQ(Nearest256(255, 0, 0), 196);
  EXPECT_EQ(Nearest256(128, 128, 128), 244);  // the grey ramp is nearer than the cube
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
  // A terminal taller than 100 rows still covers every pixel row once or more.
  EXPECT_EQ(VgaHalfBlocks(video, 400, 120).size(), 48000u);
}

}  // namespace
