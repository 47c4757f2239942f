/*
 * Runs EditLine on scripted keys and checks the edited text, the exit code and the field's look on
 * screen. Keys must be queued before the call, since the editor reads until a closing key arrives.
 * A script without a closing key ends in ScriptExhausted, which some tests use on purpose to look
 * at the screen in the middle of an edit.
 */
#include "screen/line_editor.h"

#include <gtest/gtest.h>

#include <string>

#include "support/harness.h"

using namespace harness;
using namespace screen;

namespace {

struct Edited {
  std::string text;
  int exitCode;
};

// EditLine takes the column before the row, the other way round from WriteAt. The start value -99
// shows up if no exit code is stored, and the check for left-over keys catches an editor that
// closes too early.
Edited Edit(std::string text, const std::string& keys) {
  Boot();
  Keys(keys);
  std::int16_t exitCode = -99;
  EditLine(10, 5, text, exitCode);
  EXPECT_EQ(Terminal().KeysLeft(), 0u);
  return {text, exitCode};
}

const std::string kCr = "\r";

}  // namespace

// The length of the start text is the field width W, and the result must keep that length;
// positions in the case names count from 1.
TEST(EditLine, EditingKeys) {
  struct Case {
    const char* name;
    std::string start, keys, result;
  };
  // Typing inserts and pushes the tail out on the right, but at W it replaces: End on "abcde"
  // stops at 5, X overwrites e, then Y overwrites X, giving "abcdY". On "ab   " End goes to 3,
  // just after the text. BS at 2 turns "abcde" into "bcde " with the cursor at 1, so Z then gives
  // "Zbcde".
  const Case cases[] = {
      {"insert pushes the tail", "abc  ", "X", "Xabc "},
      {"last blank falls off", "abc  ", "XY", "XYabc"},
      {"last character falls off", "abc  ", "XYZ", "XYZab"},
      {"typing at W replaces and stays", "abcde", Ext(key::kEnd) + "XY", "abcdY"},
      {"Del at 2", "abcde", Ext(key::kRight) + Ext(key::kDel), "acde "},
      {"Ctrl-G at 2", "abcde", Ext(key::kRight) + "\x07", "acde "},
      {"Del at W blanks the last", "abcde", Ext(key::kEnd) + Ext(key::kDel), "abcd "},
      {"BS at 2 moves to 1", "abcde", Ext(key::kRight) + "\b" + "Z", "Zbcde"},
      {"BS at 1 does nothing", "abcde", "\bZ", "Zabcd"},
      {"End after the text", "ab   ", Ext(key::kEnd) + "X", "abX  "},
      {"End on a blank field", "     ", Ext(key::kEnd) + "X", "X    "},
      {"End after one character", "a    ", Ext(key::kEnd) + "X", "aX   "},
      {"Home", "ab   ", Ext(key::kEnd) + Ext(key::kHome) + "X", "Xab  "},
      {"Left stops at 1", "ab   ", Ext(key::kLeft) + Ext(key::kLeft) + "X", "Xab  "},
      {"Left", "ab   ", Ext(key::kEnd) + Ext(key::kLeft) + "X", "aXb  "},
      {"Right stops at W", "ab", Ext(key::kRight) + Ext(key::kRight) + Ext(key::kRight) + "X", "aX"},
      {"Ctrl-Y clears and goes to 1", "abcde", Ext(key::kRight) + "\x19" + "Q", "Q    "},
      {"Alt-P is scan code 25", "abcde", Ext(key::kRight) + Ext(key::kAltP) + "Q", "Q    "},
      {"umlaut, sharp s, paragraph", "     ", "ä"_cp.str() + "ß"_cp.str() + "\x15", "äß§  "_cp},
      {"DEL, Ctrl-A and Ins are ignored", "abc  ", "\x7f\x01" + Ext(key::kIns) + "X", "Xabc "},
  };
  for (const auto& c : cases) {
    const Edited e = Edit(c.start, c.keys + kCr);
    EXPECT_EQ(e.text, c.result) << c.name;
    EXPECT_EQ(e.exitCode, 13) << c.name;
  }
}

TEST(EditLine, ExitCodes) {
  struct Case {
    std::string key;
    int exitCode;
  };
  // Plain keys report their own byte and extended keys their scan code. Ctrl-O and Shift-Tab both
  // give 15, so a caller cannot tell them apart.
  const Case cases[] = {
      {"\r", 13},    {"\x1b", 27},  {"\t", 9},       {Ext(key::kShiftTab), 15},   {"\x0f", 15},    {Ext(key::kUp), 72},
      {Ext(key::kDown), 80}, {Ext(key::kPgUp), 73}, {Ext(key::kPgDn), 81},   {Ext(key::kF1), 59},   {Ext(key::kF10), 68},   {Ext(key::kShiftF1), 84},
      {Ext(key::ShiftF(10)), 93}, {Ext(key::kCtrlF1), 94}, {Ext(key::CtrlF(10)), 103}, {Ext(key::kAltF1), 104}, {Ext(key::kAltF9), 112}, {Ext(key::kAltF10), 113},
  };
  for (const auto& c : cases) {
    const Edited e = Edit("ab ", "X" + c.key);
    EXPECT_EQ(e.exitCode, c.exitCode) << c.exitCode;
    // The typed X is kept whatever key closes the field; even ESC does not bring the old text
    // back.
    EXPECT_EQ(e.text, "Xab") << c.exitCode;
  }
}

TEST(EditLine, ColoursWhileAndAfterEditing) {
  Boot();
  SetEditColours(16, 12, 11);
  Keys("X");
  std::string text = "abc";
  std::int16_t exitCode = 0;
  // The script ends while the editor waits for a key, which leaves the field in its editing
  // colours. After X the cursor stands on the second character, column 11.
  EXPECT_THROW(EditLine(10, 5, text, exitCode), platform::ScriptExhausted);
  EXPECT_EQ(Text(5, 10, 3), "Xab");
  EXPECT_EQ(CellAttr(5, 10), 14 + 16 * 4);  // slot 16
  EXPECT_EQ(CellAttr(5, 11), 15 + 16 * 1);  // cursor character, slot 12
  EXPECT_EQ(CellAttr(5, 12), 14 + 16 * 4);

  Keys("\x1b");
  text = "abc";
  EditLine(10, 5, text, exitCode);
  // Once closed, the whole field takes the third slot given to SetEditColours, including the
  // former cursor cell.
  for (int c = 10; c < 13; ++c) EXPECT_EQ(CellAttr(5, c), 10 + 16 * 7);  // slot 11
  EXPECT_EQ(Konsol().CursorRow, 0);
  EXPECT_EQ(Konsol().CursorCol, 0);
}

TEST(EditLine, AnsiModePutsTerminalCursorOnTheCursorCharacter) {
  auto& term = Boot(ModeAnsi, 1);
  Keys("X");
  std::string text = "abc";
  std::int16_t exitCode = 0;
  EXPECT_THROW(EditLine(10, 5, text, exitCode), platform::ScriptExhausted);
  // The cursor character is at row 5, column 11, which the 1-based sequence writes as 6;12.
  const std::string tail = "\x1b[6;12f";
  // This must stop the test first: with shorter output the subtraction below would wrap around, as
  // sizes are unsigned.
  ASSERT_GE(term.Output().size(), tail.size());
  EXPECT_EQ(term.Output().substr(term.Output().size() - tail.size()), tail);
}

TEST(EditLine, DiagnosticHotKeysNeverReachTheEditor) {
  static int dumps = 0;
  // The static keeps its value when the test is repeated in one process, so it is set back here.
  dumps = 0;
  Boot();
  Konsol().DiagnosticMode = true;
  Konsol().dumpHook = [](int) { ++dumps; };
  Keys(Ext(key::kAltF9) + "X" + Ext(key::kAltF10) + "\r");
  std::string text = "ab ";
  std::int16_t exitCode = 0;
  EditLine(0, 0, text, exitCode);
  EXPECT_EQ(dumps, 2);
  EXPECT_EQ(text, "Xab");
  EXPECT_EQ(exitCode, 13);
}

// With W = 0 there is no cell to type in or delete from; the keys must be swallowed without
// touching the text, and Enter still closes.
TEST(EditLine, FieldWithoutWidthStaysEmpty) {
  const Edited e = Edit("", "X" + Ext(key::kEnd) + Ext(key::kDel) + "\b" + Ext(key::kRight) + "\r");
  EXPECT_EQ(e.text, "");
  EXPECT_EQ(e.exitCode, 13);
}
