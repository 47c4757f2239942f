/*
 * Plays scripted keys into EditText, which edits a plain string in place, and EditElement, which
 * edits one element of a variable and stores it in normal form. Both draw the field at a column
 * and row and hand back a code for the key that ended the edit. A script without an ending key
 * makes the editor throw while waiting, which lets a test look at the field in the middle of an
 * edit.
 */
#include "vars/field_editor.h"

#include <gtest/gtest.h>

#include "support/harness.h"
#include "vars/werte.h"
#include "werte_fixture.h"

using namespace harness;
using namespace vars;
namespace key = screen::key;

namespace {

// The text before the edit, the keys, the text expected afterwards and the code of the ending key.
struct Edited {
  std::string before, keys;
  std::string after;
  int code;
};

constexpr int kRow = 5, kColumn = 10;

// Selecting the slot changes the current colour, so this is called only once the editor has drawn.
int AttrOf(int slot) {
  screen::SelectColour(slot);
  return screen::Konsol().CurrentAttr;
}

}  // namespace

TEST(FieldEditor, KeysEditTheTextAndEndTheEdit) {
  const std::string left = Ext(key::kLeft), right = Ext(key::kRight);
  // The text keeps its five characters throughout: deleting adds a blank at the end, inserting
  // pushes the last character out. Leaving to the right gives 9 like TAB and to the left 15 like
  // Shift-TAB. Of five Rights, four reach the last character and the fifth leaves.
  const Edited cases[] = {
      {"abcde", "X\r", "Xabcd", 13},                     // insert drops the last character
      {"abcde", Ext(key::kEnd) + "X\r", "abcdX", 13},    // no blank: End on n, typing replaces
      {"ab   ", Ext(key::kEnd) + "X\r", "abX  ", 13},    // End on the first blank after the text
      {"     ", Ext(key::kEnd) + "X\x1b", "X    ", 27},  // all blanks: End on 1
      {"abcde", "\b\r", "abcde", 13},                    // Backspace at 1 does nothing
      {"abcde", right + "\b\r", "bcde ", 13},
      {"abcde", Ext(key::kEnd) + Ext(key::kDel) + "\r", "abcd ", 13},  // Del at n blanks it
      {"abcde", Ext(key::kDel) + "\r", "bcde ", 13},
      {"abcde", "\x07\r", "bcde ", 13},   // Ctrl-G deletes too
      {"abcde", "\x19z\r", "z    ", 13},  // Ctrl-Y clears, editing goes on at 1
      {"abcde", right + right + Ext(key::kHome) + "X\r", "Xabcd", 13},
      {"abcde", right + left + "X\r", "Xabcd", 13},
      {"abcde", Ext(key::kIns) + Ext(key::kF1 - 1) + Ext(key::kCtrlPrtSc) + "\x01X\r", "Xabcd", 13},  // ignored keys
      {"abcde", "\x15\r",
       "\x15"
       "abcd",
       13},  // the paragraph sign is typed
      {"abcde", "\xe1\r",
       "\xe1"
       "abcd",
       13},
      {"abcde", left, "abcde", 15},                                  // Left on the first character
      {"abcde", right + right + right + right + right, "abcde", 9},  // Right on the last
      {"abcde", "\t", "abcde", 9},
      {"abcde", Ext(key::kShiftTab), "abcde", 15},
      {"abcde", "\x0f", "abcde", 15},
      {"abcde", Ext(key::kUp), "abcde", 72},
      {"abcde", Ext(key::kDown), "abcde", 80},
      {"abcde", Ext(key::kPgUp), "abcde", 73},
      {"abcde", Ext(key::kPgDn), "abcde", 81},
      {"abcde", Ext(key::kF1), "abcde", 59},
      {"abcde", Ext(key::kF10), "abcde", 68},
      {"abcde", Ext(key::kShiftF1), "abcde", 84},
      {"abcde", Ext(key::ShiftF(10)), "abcde", 93},
      {"abcde", Ext(key::kCtrlF1), "abcde", 94},
      {"abcde", Ext(key::CtrlF(10)), "abcde", 103},
      {"abcde", Ext(key::kAltF10), "abcde", 113},
  };
  for (const Edited& c : cases) {
    Boot();
    Keys(c.keys);
    std::string text = c.before;
    std::int16_t code = 0;
    EditText(kColumn, kRow, text, code);
    EXPECT_EQ(text, c.after) << c.before << " / keys " << c.keys.size();
    EXPECT_EQ(code, c.code) << c.after;
    // No key may be left over, so the edit ended on the last key of the script and not before.
    EXPECT_EQ(Terminal().KeysLeft(), 0u) << c.after;
  }
}

TEST(FieldEditor, CursorIsOneHighlightedCharacterAndEndShowsThirdColour) {
  Boot();
  screen::SetEditColours(14, 15, 9);
  Keys("ab");
  std::string text = "     ";
  std::int16_t code = 0;
  // There is no ending key, so the wait for a third key throws with the field still in its editing
  // colours.
  EXPECT_THROW(EditText(kColumn, kRow, text, code), platform::ScriptExhausted);
  EXPECT_EQ(Text(kRow, kColumn, 5), "ab   ");
  const int field = AttrOf(14), cursor = AttrOf(15), exit = AttrOf(9);
  // After two typed characters the cursor is at offset 2, shown by the second edit colour alone;
  // the console's own cursor position stays at 0, 0.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(screen::CellAttr(kRow, kColumn + i), i == 2 ? cursor : field) << i;
  EXPECT_EQ(screen::Konsol().CursorRow, 0);
  EXPECT_EQ(screen::Konsol().CursorCol, 0);

  Keys("\r");
  text = "ab   ";
  EditText(kColumn, kRow, text, code);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(screen::CellAttr(kRow, kColumn + i), exit) << i;
}

TEST(FieldEditor, CheckBoxLeavesWithRightAndLeftAndIsNormalised) {
  struct Box {
    std::string keys;
    std::string stored;
    int code;
  };
  // The box is one character wide, so Right is already on the last character and Left on the
  // first, and both leave at once. Typed x and j are stored as X, n as a blank.
  const Box boxes[] = {
      {"x" + Ext(key::kRight), "X", 9},
      {"j" + Ext(key::kLeft), "X", 15},
      {"n\r", " ", 13},
  };
  for (const Box& b : boxes) {
    vars_test::StartWerteOn(1999);
    DeclareVariables("edit_l|L[10]");
    V_SET("edit_l", 2, "X");
    Keys(b.keys);
    std::int16_t code = 0;
    EditElement(kColumn, kRow, 2, VariableAt(FindVariable("edit_l")), code);
    EXPECT_EQ(code, b.code) << b.keys;
    EXPECT_EQ(V_GET("edit_l", 2), b.stored) << b.keys;
    EXPECT_EQ(GetLogical("edit_l", 2), b.stored == "X");
    EXPECT_EQ(Text(kRow, kColumn, 1), b.stored);
    EXPECT_EQ(screen::CellAttr(kRow, kColumn), AttrOf(9));
    // The neighbours of element 2 must stay untouched.
    EXPECT_EQ(V_GET("edit_l", 1), " ");
    EXPECT_EQ(V_GET("edit_l", 3), " ");
  }
}

TEST(FieldEditor, EscapeStillStoresTheNormalisedText) {
  vars_test::StartWerteOn(1999);
  // Ctrl-Y empties the date before the six digits are typed. The literal is split because the
  // digits would otherwise be read into the hex escape.
  Keys(
      "\x19"
      "241299\x1b");
  std::int16_t code = 0;
  EditElement(kColumn, kRow, 0, VariableAt(FindVariable("datum")), code);
  EXPECT_EQ(code, 27);
  // Element 0 was edited and element 1 is read: both mean the first. The typed 241299 has gained
  // its dots in the store and on the screen.
  EXPECT_EQ(V_GET("datum", 1), "24.12.99");
  EXPECT_EQ(Text(kRow, kColumn, 8), "24.12.99");
}
