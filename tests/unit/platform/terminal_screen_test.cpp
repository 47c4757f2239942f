/*
 * Checks the plain-text transcript of a text page and the choice between the colour and mono
 * pages, using cells of a character byte followed by an attribute byte.
 */
#include "platform/terminal_screen.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "platform/cp437.h"
#include "platform/headless_terminal.h"

namespace {

using namespace platform;

// Row 3, column 2 starts at byte 2 * (3 * 80 + 2) = 484. Nothing checks that the text fits the
// page.
void Put(std::uint8_t* cells, int row, int col, std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    cells[2 * (row * 80 + col + static_cast<int>(i))] = static_cast<std::uint8_t>(text[i]);
    cells[2 * (row * 80 + col + static_cast<int>(i)) + 1] = 0x07;
  }
}

void Blank(std::uint8_t* cells) {
  for (std::size_t i = 0; i < kPageBytes; i += 2) {
    cells[i] = ' ';
    cells[i + 1] = 0x07;
  }
}

TEST(TerminalScreen, TranscriptKeepsTheTextAndDropsTheBlanks) {
  std::uint8_t cells[kPageBytes];
  Blank(cells);
  Put(cells, 3, 2, "Hallo\x1b[2J");
  Put(cells, 5, 0, "\x01");
  // Blank rows 0 to 2 and those after row 5 vanish, but blank row 4 between the texts stays as an
  // empty line.
  EXPECT_EQ(ScreenTranscript(cells), "  Hallo" + GlyphUtf8(0x1b) + "[2J\n\n" + GlyphUtf8(0x01) + "\n");
  Blank(cells);
  EXPECT_EQ(ScreenTranscript(cells), "");
}

TEST(TerminalScreen, ShowsThePageOfTheModeUnlessOnlyTheOtherWasWritten) {
  ResetMachine(std::make_unique<HeadlessTerminal>());
  SetVideoMode(kModeColourText);
  EXPECT_EQ(ShownTextPage().cells, Video().colour.data());
  // Blanking counts as writing; once both pages are written, the mode decides again.
  Blank(Video().mono.data());
  EXPECT_EQ(ShownTextPage().cells, Video().mono.data());
  EXPECT_TRUE(ShownTextPage().mono);
  Blank(Video().colour.data());
  EXPECT_EQ(ShownTextPage().cells, Video().colour.data());
  SetVideoMode(kModeMonoText);
  EXPECT_EQ(ShownTextPage().cells, Video().mono.data());
}

}  // namespace
