/*
 * Draws boxes and runs the key prompt on a freshly booted test screen, then reads the result back.
 * The second argument of Boot picks the look: 0 gives line frames, 1 gives block edges with
 * shading. Characters are compared through Text and Row, colours through CellAttr. Expected glyphs
 * go through _cp because a screen cell holds one byte per character, which keeps column counts and
 * string lengths equal. The prompt tests queue their keys before the call, since the prompt reads
 * until a key is accepted.
 */
#include "screen/boxes.h"

#include <gtest/gtest.h>

#include <string>

#include "support/harness.h"

using namespace harness;
using namespace screen;

namespace {

// Each backslash ends a segment: the first is the title, the others are body lines. The longest
// has 27 characters, and 27 + 4 gives the box width of 31.
const std::string kLernenMenu =
    "Lernen:\\<1> Lernstoff einprägen\\<2> Lernen (der Reihe nach)\\<3> Lernen (Zufallsabfrage)\\<0> Zurück\\"_cp;

std::string Times(int n, std::string_view glyph) {
  std::string out;
  for (int i = 0; i < n; ++i) out += glyph;
  return out;
}

std::string Screen() {
  std::string all;
  for (int r = 0; r < 25; ++r) all += Row(r);
  return all;
}

}  // namespace

// Body lines take every second row. Four of them give top (23 - 8) / 2 = 7, text on rows 9, 11, 13
// and 15, and the lower edge on 17.
TEST(MessageBox, LernenMenuGeometry) {
  Boot(ModeColour, 1);
  // Read before drawing, so that the cells just outside the four sides can be compared with it
  // afterwards.
  const auto background = CellAttr(7, 23);
  MessageBox(kLernenMenu, 0, 0);
  // width 31 from column 24, rows 7..17
  EXPECT_EQ(Text(7, 24, 1), "▄"_cp.str());
  EXPECT_EQ(Text(7, 25, 31), std::string(12, ' ') + "Lernen:" + std::string(12, ' '));
  for (int r = 8; r <= 16; ++r) EXPECT_EQ(Text(r, 24, 1), "█"_cp.str()) << r;
  EXPECT_EQ(Text(17, 24, 31), Times(31, "▀"_cp));
  EXPECT_EQ(Text(9, 27, 27), "<1> Lernstoff einprägen    "_cp.str());
  EXPECT_EQ(Text(11, 27, 27), "<2> Lernen (der Reihe nach)");
  EXPECT_EQ(Text(13, 27, 27), "<3> Lernen (Zufallsabfrage)");
  EXPECT_EQ(Text(15, 27, 10), "<0> Zurück"_cp.str());
  EXPECT_EQ(Text(10, 25, 31), std::string(31, ' '));
  // nothing outside the box
  EXPECT_EQ(CellAttr(6, 24), background);
  EXPECT_EQ(CellAttr(18, 24), background);
  EXPECT_EQ(CellAttr(8, 23), background);
  EXPECT_EQ(CellAttr(8, 56), background);
  EXPECT_EQ(Konsol().CursorRow, 0);
  EXPECT_EQ(Konsol().CursorCol, 0);
}

TEST(MessageBox, ShortSegmentsStillGetWidth20) {
  Boot(ModeColour, 0);
  MessageBox("Hi\\ja\\", 0, 0);
  // width 20, left 30, one line: top (23 - 2) / 2 = 10
  EXPECT_EQ(Text(10, 30, 1), "╔"_cp.str());
  EXPECT_EQ(Text(10, 51, 1), "╗"_cp.str());
  EXPECT_EQ(Text(12, 33, 2), "ja");
  EXPECT_EQ(Text(14, 30, 1), "╚"_cp.str());
}

// A body line counts only when its closing backslash is there, so a title alone or an unterminated
// line leaves the characters on the screen as they were.
TEST(MessageBox, WithoutBodyLineDrawsNothing) {
  for (const std::string text : {"Titel only\\", "Titel\\unterminated line", "no separator", ""}) {
    Boot(ModeColour, 1);
    const std::string before = Screen();
    MessageBox(text, 0, 0);
    EXPECT_EQ(Screen(), before) << text;
  }
}

TEST(MessageBox, TextEndsAtTheShortTextCapacity) {
  Boot(ModeColour, 1);
  const std::string before = Screen();
  // The title and six lines take 2 + 6 * 40 = 242 characters. The seventh would end at 282, so the
  // cut at 255 removes its closing backslash and the line is dropped.
  std::string text = "T\\";
  for (char c = 'a'; c < 'a' + 7; ++c) text += std::string(39, c) + "\\";
  ASSERT_GT(text.size(), 255u);
  MessageBox(text, 0, 0);
  // The seventh line ends past character 255, so six lines: top 5, width 43, rows 5..19.
  EXPECT_EQ(Text(5, 18, 1), "▄"_cp.str());
  EXPECT_EQ(Text(17, 21, 39), std::string(39, 'f'));
  EXPECT_EQ(Text(19, 18, 43), Times(43, "▀"_cp));
  EXPECT_EQ(Row(20), before.substr(20 * 80, 80));
}

// The width counts the interior only: 31 columns plus two for the frame make 33. The title with
// its blanks takes 9, leaving 11 rule characters on either side.
TEST(FramedBox, MonochromeDoubleFrameWithTitle) {
  Boot(ModeColour, 0);
  FramedBox(24, 7, 31, 2, "Lernen:");
  EXPECT_EQ(Text(7, 24, 33),
            "╔"_cp.str() + Times(11, "═"_cp) + " Lernen: " + Times(11, "═"_cp) + "╗"_cp.str());
  EXPECT_EQ(Text(8, 24, 33), "║"_cp.str() + std::string(31, ' ') + "║"_cp.str());
  EXPECT_EQ(Text(9, 24, 33), "║"_cp.str() + std::string(31, ' ') + "║"_cp.str());
  EXPECT_EQ(Text(10, 24, 33), "╚"_cp.str() + Times(31, "═"_cp) + "╝"_cp.str());
  EXPECT_EQ(CellAttr(7, 24), 0x07);
  EXPECT_EQ(Konsol().CurrentAttr, 0x07);
}

TEST(FramedBox, ColourStyleShadingFollowsWindowScheme) {
  Boot(ModeColour, 1);
  Konsol().WindowScheme = 1;
  FramedBox(10, 5, 20, 1, "T");
  // An attribute is the foreground plus 16 times the background.
  const int shading = 0 + 16 * 4;  // slot 5, "Fensterrand rot "
  EXPECT_EQ(CellAttr(5, 10), shading);
  EXPECT_EQ(CellAttr(6, 10), shading);
  EXPECT_EQ(CellAttr(7, 10), shading);
  EXPECT_EQ(CellAttr(7, 29), shading);
  EXPECT_EQ(CellAttr(5, 11), 15 + 16 * 4);  // title bar, slot 8
  EXPECT_EQ(CellAttr(6, 11), 0 + 16 * 7);   // interior, slot 7
  EXPECT_EQ(CellAttr(6, 30), 0 + 16 * 7);
  EXPECT_NE(CellAttr(6, 31), 0 + 16 * 7);  // width + 1 columns in all
  EXPECT_EQ(Konsol().CurrentAttr, 0 + 16 * 7);
}

TEST(FramedBox, ZeroChoosesSizeAndCentre) {
  Boot(ModeColour, 0);
  FramedBox(0, 0, 0, 0, "Hallo");
  // height 1, width 9, left 35, top 11
  EXPECT_EQ(Text(11, 35, 11), "╔"_cp.str() + "═"_cp.str() + " Hallo " + "═"_cp.str() + "╗"_cp.str());
  EXPECT_EQ(Text(12, 35, 11), "║"_cp.str() + std::string(9, ' ') + "║"_cp.str());
  EXPECT_EQ(Text(13, 35, 1), "╚"_cp.str());
  EXPECT_EQ(Konsol().CursorRow, 0);
  EXPECT_EQ(Konsol().CursorCol, 0);
}

// The result is the position in the allowed string, counted from 1 and not the digit typed, so "0"
// in "1230" gives 4. Case matters, Escape gives -1, and each refused key rings once, an extended
// key included.
TEST(ChoicePrompt, ResultsAndBeep) {
  struct Case {
    const char* allowed;
    std::string keys;
    int result;
    int bells;
  };
  const Case cases[] = {
      {"nNjJ", "j", 3, 0},
      {"nNjJ", "J", 4, 0},
      {"nNjJ", "n", 1, 0},
      {"nNjJ", "\x1b", -1, 0},
      {"nNjJ", "x" + Ext(key::kUp) + "N", 2, 2},
      {"1230", "0", 4, 0},
  };
  for (const auto& c : cases) {
    auto& term = Boot();
    Keys(c.keys);
    EXPECT_EQ(ChoicePrompt(c.allowed), c.result) << c.allowed << " " << c.keys;
    EXPECT_EQ(term.Bells(), c.bells) << c.keys;
    EXPECT_EQ(term.KeysLeft(), 0u);
  }
}

TEST(ChoicePrompt, KeepsWaitingAfterWrongKey) {
  Boot();
  Keys("x");
  // The exception shows that the prompt asked for another key after refusing "x" instead of
  // returning.
  EXPECT_THROW(ChoicePrompt("nNjJ"), platform::ScriptExhausted);
}
