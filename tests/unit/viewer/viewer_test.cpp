/*
 * Checks the text viewer from packed container to screen. Packed builds a container in memory,
 * LoadPacked unscrambles it into numbered lines, and RunViewer shows them and handles keys until
 * Escape. The keys must therefore be queued before RunViewer is called, with Escape last;
 * afterwards the tests read the page from the screen cells. Loading tests need no screen, while
 * each test that runs the viewer calls Boot first.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/harness.h"
#include "viewer/leser.h"
#include "viewer/scramble.h"

using namespace harness;
using viewer::ViewerText;

namespace {

struct PlainLine {
  int colour;
  std::string text;
};

// A container as the build tools write it: the plain texts scrambled with key.
std::string Packed(const std::vector<PlainLine>& lines, const std::string& key, std::size_t count) {
  // Layout: header, record count in two bytes with the low byte first, then per record a colour
  // byte, a length byte and the text. The count is a parameter of its own so that a test can claim
  // more records than follow.
  std::string data(viewer::kPackedHeader);
  data += static_cast<char>(count & 0xFF);
  data += static_cast<char>(count >> 8);
  for (const PlainLine& line : lines) {
    // ScrambleText works in place, so it gets a copy and the caller's line stays plain.
    std::string text = line.text;
    viewer::ScrambleText(text, key);
    data += static_cast<char>(line.colour);
    // One byte holds the length, so a text may have at most 255 characters.
    data += static_cast<char>(text.size());
    data += text;
  }
  return data;
}

std::string Packed(const std::vector<PlainLine>& lines, const std::string& key = "abcd") {
  return Packed(lines, key, lines.size());
}

std::vector<PlainLine> NumberedLines(int count, int colour = 30) {
  std::vector<PlainLine> lines;
  for (int i = 1; i <= count; ++i) lines.push_back({colour, "Zeile " + std::to_string(i)});
  return lines;
}

std::string Trimmed(std::string text) {
  // For a text of blanks the search gives npos, and npos + 1 is 0, so everything is erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// Translates a colour slot into the attribute that screen cells hold. It does so by selecting the
// colour, which changes the current attribute, so it belongs after the viewer has run.
int SlotAttr(int slot) {
  screen::SelectColour(slot);
  return screen::Konsol().CurrentAttr;
}

const std::string kEsc = "\x1b";

}  // namespace

TEST(ViewerText, CapacityIsHeldTo1500) {
  EXPECT_EQ(ViewerText(2000).Capacity(), 1500);
  EXPECT_EQ(ViewerText(600).Capacity(), 600);
  EXPECT_EQ(ViewerText(-5).Capacity(), 0);
}

TEST(Unscramble, KeyOfFourUsesThreeCharactersAndTheLength) {
  // XOR with zero bytes leaves the key sequence itself in the text: three key characters, then the
  // key length 4, and over again.
  std::string text(9, '\0');
  viewer::ScrambleText(text, "WXYZ");
  EXPECT_EQ(text, std::string("WXY\x04WXY\x04W", 9));  // "Z" never takes part
  std::string plain = "Bedienungsanleitung";
  viewer::ScrambleText(plain, "k");  // a key of one character XORs every character with 1
  // For example "B" is 0x42 and becomes 0x43, "C".
  EXPECT_EQ(plain, "Cdehdotofr`omdhutof");
}

TEST(Unscramble, IsItsOwnInverseAndAnEmptyKeyKeepsTheText) {
  const std::string original = "Lernstoff löschen: alle Fragen"_cp;
  for (const std::string& key : std::vector<std::string>{"", "K", "Ab", "Ravu", std::string(80, '\xE1')}) {
    std::string text = original;
    viewer::ScrambleText(text, key);
    // One pass must change the text for every key but the empty one; the second pass must restore
    // it.
    EXPECT_EQ(text == original, key.empty()) << key;
    viewer::ScrambleText(text, key);
    EXPECT_EQ(text, original) << key;
  }
}

TEST(LoadPacked, UnscramblesTheLinesWithTheirColours) {
  ViewerText v(10);
  v.LoadPacked("Titel", "abcd", Packed({{12, "Erste Zeile"}, {99, ""}, {0, "dritte"}}));
  ASSERT_EQ(v.Loaded(), 3);
  EXPECT_EQ(v.Caption(), "Titel");
  EXPECT_EQ(v.Line(1).colour, 12);
  EXPECT_EQ(v.Line(1).text, "Erste Zeile");
  // Loading keeps 99 as it is; the colour above is looked up when the page is drawn.
  EXPECT_EQ(v.Line(2).colour, 99);
  EXPECT_EQ(v.Line(2).text, "");
  EXPECT_EQ(v.Line(3).text, "dritte");
}

TEST(LoadPacked, LongRecordKeepsEightyAndReadingGoesOn) {
  ViewerText v(10);
  // Reading must step over all 200 characters although 80 are kept, or the next record would start
  // among the x's.
  const std::string longText(200, 'x');
  v.LoadPacked(std::string(100, 'T'), "", Packed({{1, longText}, {2, "danach"}}, ""));
  ASSERT_EQ(v.Loaded(), 2);
  EXPECT_EQ(v.Line(1).text, std::string(80, 'x'));
  EXPECT_EQ(v.Line(2).text, "danach");
  EXPECT_EQ(v.Caption(), std::string(80, 'T'));
}

TEST(LoadPacked, KeyIsCutToEightyCharacters) {
  // With the key cut to 80, character 80 of a line takes the number 80.
  const std::string key(100, 'k');
  ViewerText v(1);
  // Packed with 80 characters, loaded with 100. The last zero byte is stored as 80; if the loader
  // used the longer key, it would XOR that byte with "k" and not get zero back.
  std::string packed = Packed({{1, std::string(80, '\0')}}, std::string(80, 'k'));
  v.LoadPacked("", key, packed);
  ASSERT_EQ(v.Loaded(), 1);
  EXPECT_EQ(v.Line(1).text, std::string(80, '\0'));
}

TEST(LoadPacked, MoreRecordsThanCapacityLoadTheFirst) {
  ViewerText v(5);
  v.LoadPacked("", "abcd", Packed(NumberedLines(8)));
  ASSERT_EQ(v.Loaded(), 5);
  EXPECT_EQ(v.Line(5).text, "Zeile 5");
}

TEST(LoadPacked, BrokenContainersLoadNothingOrTheCompleteLines) {
  const std::string good = Packed(NumberedLines(3));
  std::string wrongHeader = good;
  wrongHeader[5] = 'r';
  std::string noEndByte = good;
  // Byte 18 still belongs to the header, so a change there rejects the container as byte 5 does.
  noEndByte[18] = ' ';
  const struct {
    std::string data;
    int loaded;
  } cases[] = {
      {wrongHeader, 0},
      {noEndByte, 0},
      {"", 0},
      {good.substr(0, 19), 0},
      {good.substr(0, 20), 0},
      {good.substr(0, good.size() - 1), 2},  // the last record is cut short
      {Packed(NumberedLines(2), "abcd", 3), 2},  // fewer records than counted
  };
  for (const auto& c : cases) {
    ViewerText v(10);
    v.LoadPacked("T", "abcd", c.data);
    EXPECT_EQ(v.Loaded(), c.loaded) << c.data.size();
  }
}

TEST(RunViewer, TitleFooterAndTheirColours) {
  Boot();
  ViewerText v(10);
  v.LoadPacked("Memorandeur [1.20se]:", "abcd", Packed(NumberedLines(3)));
  Keys(kEsc);
  v.RunViewer();
  // The title has 21 characters, which leaves 59 blanks: 29 to the left and the odd one to the
  // right.
  EXPECT_EQ(Row(0), std::string(29, ' ') + "Memorandeur [1.20se]:" + std::string(30, ' '));
  EXPECT_EQ(Row(24), " [ESC] Exit   [\x1F][\x1E][BILD\x1F][BILD\x1E][POS1][ENDE] Blättern"_cp.str() +
                         std::string(25, ' '));
  EXPECT_EQ(screen::CellAttr(0, 0), SlotAttr(23));
  EXPECT_EQ(screen::CellAttr(24, 0), SlotAttr(17));
  EXPECT_EQ(screen::CellAttr(24, 1), SlotAttr(17));
  // These columns lie inside the brackets: 2 to 4 are ESC, 15 and 18 the arrows, 21 to 25 the
  // first BILD with its arrow. The brackets and the other text, checked below, have slot 17.
  for (const int column : {2, 3, 4, 15, 18, 21, 25, 28, 32, 35, 38, 41, 44})
    EXPECT_EQ(screen::CellAttr(24, column), SlotAttr(18)) << column;
  for (const int column : {5, 14, 16, 26, 45, 79}) EXPECT_EQ(screen::CellAttr(24, column), SlotAttr(17)) << column;
  EXPECT_EQ(Terminal().KeysLeft(), 0u);
}

TEST(RunViewer, KeysMoveTheTopLineWithinTheText) {
  using screen::key::kDown, screen::key::kEnd, screen::key::kHome, screen::key::kPgDn, screen::key::kPgUp,
      screen::key::kUp;
  // A page key moves 22 lines, so one line of the 23 stays in view: 1 to 23 to 45, then Up gives
  // 44. The top line is held between 1 and the last line, which may stand alone on the page: PgDn
  // in 10 lines stops at 10.
  const struct {
    int lines;
    std::string keys;
    int top;  // 0: no line on row 1
  } cases[] = {
      {10, Ext(kPgDn), 10},
      {10, Ext(kPgDn) + Ext(kPgUp), 1},
      {10, Ext(kUp), 1},
      {10, Ext(kDown) + Ext(kDown) + Ext(kHome), 1},
      {10, Ext(kDown) + Ext(kDown) + Ext(kUp), 2},
      {10, Ext(kEnd), 10},
      {100, Ext(kPgDn), 23},
      {100, Ext(kPgDn) + Ext(kPgDn) + Ext(kUp), 44},
      {100, Ext(kEnd) + Ext(kPgUp), 78},
      {100, Ext(kEnd) + Ext(kDown) + Ext(kPgDn), 100},
      {100, "x \r" + Ext(screen::key::kF1) + Ext(kDown), 2},  // other keys do nothing
      {0, Ext(kPgDn) + Ext(kEnd) + Ext(kDown) + "q", 0},
  };
  for (const auto& c : cases) {
    Boot();
    ViewerText v(200);
    v.LoadPacked("T", "abcd", Packed(NumberedLines(c.lines)));
    Keys(c.keys + kEsc);
    v.RunViewer();
    const std::string expected = c.top == 0 ? "" : "Zeile " + std::to_string(c.top);
    EXPECT_EQ(Trimmed(Row(1)), expected) << c.lines << " lines, keys " << c.keys.size();
    EXPECT_EQ(Terminal().KeysLeft(), 0u);
  }
}

TEST(RunViewer, PageShowsTwentyThreeLinesAndBlankRowsBelowTheEnd) {
  Boot();
  ViewerText v(100);
  v.LoadPacked("T", "abcd", Packed(NumberedLines(30)));
  Keys(kEsc);
  v.RunViewer();
  EXPECT_EQ(Trimmed(Row(23)), "Zeile 23");
  Keys(Ext(screen::key::kEnd) + kEsc);
  v.RunViewer();  // again from the first line, then End
  EXPECT_EQ(Trimmed(Row(1)), "Zeile 30");
  // The first run filled these rows, so this also shows that old lines are overwritten, in slot
  // 26.
  for (int row = 2; row <= 23; ++row) {
    EXPECT_EQ(Row(row), std::string(80, ' ')) << row;
    EXPECT_EQ(screen::CellAttr(row, 0), SlotAttr(26)) << row;
  }
}

TEST(RunViewer, ColourNinetyNineTakesTheColourOfTheRowAbove) {
  Boot();
  ViewerText v(10);
  v.LoadPacked("T", "abcd", Packed({{5, "rot"}, {99, "weiter rot"}, {99, ""}, {11, "andere"}, {99, "auch"}}));
  Keys(kEsc);
  v.RunViewer();
  EXPECT_EQ(screen::CellAttr(1, 0), SlotAttr(5));
  EXPECT_EQ(screen::CellAttr(2, 0), SlotAttr(5));
  EXPECT_EQ(screen::CellAttr(3, 79), SlotAttr(5));  // padded in the line's colour
  // Row 5 holds the second 99 after "andere" and takes its slot 11. Row 6 is below the text and
  // gets slot 26, not the colour above.
  EXPECT_EQ(screen::CellAttr(5, 0), SlotAttr(11));
  EXPECT_EQ(screen::CellAttr(6, 0), SlotAttr(26));
  // At the top of a page the colour above is not on the page: slot 26.
  Keys(Ext(screen::key::kDown) + kEsc);
  v.RunViewer();
  EXPECT_EQ(Trimmed(Row(1)), "weiter rot");
  EXPECT_EQ(screen::CellAttr(1, 0), SlotAttr(26));
}

TEST(RunViewer, WrongHeaderShowsAnEmptyPageThatEscapeLeaves) {
  Boot();
  ViewerText v(600);
  std::string data = Packed(NumberedLines(5));
  // A spoiled header loads no lines, so the movement keys have nothing to move and Escape must
  // still end the loop.
  data[0] = 'X';
  v.LoadPacked("Memorandeur [1.20se]:", "abcd", data);
  Keys(Ext(screen::key::kDown) + Ext(screen::key::kPgDn) + "a" + kEsc);
  v.RunViewer();
  EXPECT_NE(Row(0).find("Memorandeur [1.20se]:"), std::string::npos);
  EXPECT_EQ(Text(24, 2, 3), "ESC");
  for (int row = 1; row <= 23; ++row) EXPECT_EQ(Row(row), std::string(80, ' ')) << row;
  EXPECT_EQ(Terminal().KeysLeft(), 0u);
}
