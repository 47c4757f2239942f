/*
 * Checks the console layer: cursor movement, scrolling, colours, the hidden page, key reading and
 * the colour slot table. Boot chooses the display mode and whether colours are used, and the tests
 * then compare the state in Konsol() with the cells read back through Text, Row and CellAttr. In
 * the ANSI mode the bytes sent to the terminal are compared as well, while the cells serve as a
 * shadow copy. The screen tests begin with Boot because they share that state.
 */
#include "screen/konsol.h"

#include <gtest/gtest.h>

#include "support/harness.h"

using namespace harness;
using namespace screen;

TEST(ConsoleChannel, WriteAtLeavesCursorAtStartSoConsoleOverwrites) {
  Boot();
  WriteAt(5, 10, "abc");
  EXPECT_EQ(Konsol().CursorRow, 5);
  EXPECT_EQ(Konsol().CursorCol, 10);
  ConsoleWrite("x");
  EXPECT_EQ(Text(5, 10, 3), "xbc");
}

TEST(ConsoleChannel, CrStartsNextRowLfReturnsToColumnZero) {
  Boot();
  SetCursor(3, 0);
  ConsoleWrite("ab\r\n");
  EXPECT_EQ(Konsol().CursorRow, 4);
  EXPECT_EQ(Konsol().CursorCol, 0);
  // LF alone leaves the row at 4, so the step down after "ab" came from the CR.
  ConsoleWrite("cd\n");
  EXPECT_EQ(Konsol().CursorRow, 4);
  EXPECT_EQ(Konsol().CursorCol, 0);
}

TEST(ConsoleChannel, GlyphWritesDrawEveryControlByteAndMoveOnLikeALetter) {
  Boot();
  SetCursor(3, 0);
  const std::string controls = "a\r\n\b\a\t\x1b\x0c\x1a";
  ConsoleWriteGlyphs(controls);
  EXPECT_EQ(Text(3, 0, 9), controls);
  EXPECT_EQ(Konsol().CursorRow, 3);
  EXPECT_EQ(Konsol().CursorCol, 9);
  EXPECT_EQ(Row(4), std::string(80, ' '));

  SetCursor(24, 79);  // the last cell scrolls as with ConsoleWrite
  ConsoleWriteGlyphs("\r");
  EXPECT_EQ(Text(23, 79, 1), "\r");
  EXPECT_EQ(Konsol().CursorRow, 24);
  EXPECT_EQ(Konsol().CursorCol, 0);
}

TEST(ConsoleChannel, GlyphWritesGoOnInTheNextRowAndScrollAtTheBottom) {
  Boot();
  // Two letters fill the bottom row and scroll it up at once, so "ab" ends in row 23 and "cd"
  // starts the new row 24.
  SetCursor(24, 78);
  ConsoleWriteGlyphs("abcd");
  EXPECT_EQ(Text(23, 78, 2), "ab");
  EXPECT_EQ(Text(24, 0, 3), "cd ");
  EXPECT_EQ(Konsol().CursorRow, 24);
  EXPECT_EQ(Konsol().CursorCol, 2);

  SetCursor(2, 80);  // past the last column: a byte there, and the next row from its start
  ConsoleWriteGlyphs("xy");
  // Column 80 of row 2 is cell 240, the same as column 0 of row 3. The x is therefore overwritten
  // by the y that begins the next row.
  EXPECT_EQ(Text(3, 0, 2), "y ");
  EXPECT_EQ(Konsol().CursorRow, 3);
  EXPECT_EQ(Konsol().CursorCol, 1);
}

TEST(ConsoleChannel, LastCellScrollsAtOnce) {
  Boot();
  SetColours(14, 1);
  WriteAt(1, 0, "second");
  SetCursor(24, 79);
  ConsoleWrite("z");
  EXPECT_EQ(Konsol().CursorRow, 24);
  EXPECT_EQ(Konsol().CursorCol, 0);
  EXPECT_EQ(Text(0, 0, 6), "second");
  EXPECT_EQ(Text(23, 79, 1), "z");
  EXPECT_EQ(Row(24), std::string(80, ' '));
  // The row scrolled in takes the current colours, 14 + 16 * 1 = 30.
  EXPECT_EQ(CellAttr(24, 0), 14 + 16 * 1);
}

TEST(Colours, MonochromeFolding) {
  Boot(ModeColour, 0);
  SelectColour(8);
  EXPECT_EQ(Konsol().CurrentAttr, 0x70);
  SelectColour(9);
  EXPECT_EQ(Konsol().CurrentAttr, 0x07);
  SelectColour(0);
  EXPECT_EQ(Konsol().CurrentAttr, 0x00);
  ClearScreenColours(14, 1);  // given as they are, not folded
  EXPECT_EQ(CellAttr(12, 40), 14 + 16 * 1);
}

TEST(Cells, NothingIsWrittenOrReadOutsideTheScreen) {
  Boot();
  // Cells count on across rows: x and y take the last two, 1998 and 1999, and z would be 2000, so
  // it is dropped.
  WriteAt(24, 78, "xyz");
  EXPECT_EQ(Text(24, 78, 5), "xy");
  // The a would be cell -1 and is dropped, while b falls on cell 0.
  WriteAt(-1, 79, "ab");
  EXPECT_EQ(Text(0, 0, 1), "b");
  EXPECT_EQ(CellChar(25, 0), 0);
  // The column is checked by itself here; row 0, column 80 does not stand for row 1, column 0.
  EXPECT_EQ(CellAttr(0, 80), 0);
  EXPECT_EQ(CellAttr(-1, 0), 0);
  // These 81 cells run from -80 to 0, and only the last one is on the screen, so one character
  // comes back.
  EXPECT_EQ(Text(-1, 0, 81), Text(0, 0, 1));
  SetCursor(30, 90);
  ConsoleWrite("q");  // dropped, and the channel is back on the bottom row
  EXPECT_EQ(Konsol().CursorRow, 24);
}

TEST(Colours, MonoAdapterWithColoursUsesAltPair) {
  Boot(ModeMono, 1);
  SelectColour(28);
  EXPECT_EQ(Konsol().CurrentAttr, 15 + 16 * 3);
  Boot(ModeColour, 1);
  SelectColour(28);
  EXPECT_EQ(Konsol().CurrentAttr, 7 + 16 * 1);
}

TEST(Ansi, CursorAndColourSequences) {
  auto& term = Boot(ModeAnsi, 1);
  SetCursor(0, 0);
  // ANSI positions count from 1, so row 0, column 0 is sent as 1;1.
  EXPECT_EQ(term.Output(), "\x1b[1;1f");
  term.ClearOutput();
  SetColours(14, 4);
  // ANSI orders red, green and blue the other way round: 14 loses its bright bit and 6 becomes 3,
  // while 4 becomes 1. The attribute keeps the converted numbers, 3 + 16 * 1 = 19.
  EXPECT_EQ(term.Output(), "\x1b[33;41m");
  EXPECT_EQ(Konsol().CurrentAttr, 19);
}

TEST(Ansi, MonochromeSequencesLeaveAttribute) {
  auto& term = Boot(ModeAnsi, 0);
  const auto before = Konsol().CurrentAttr;
  SetColours(0, 0);
  SetColours(1, 7);
  SetColours(7, 1);
  // Without colours only three looks remain: hidden for 0 on 0, inverse for 1 on 7, and normal for
  // 7 on 1.
  EXPECT_EQ(term.Output(), "\x1b[8m\x1b[0;7m\x1b[0m");
  EXPECT_EQ(Konsol().CurrentAttr, before);
}

TEST(Ansi, WriteAtSendsTextBetweenCursorMovesAndKeepsShadow) {
  auto& term = Boot(ModeAnsi, 1);
  WriteAt(2, 3, "Hi");
  EXPECT_EQ(term.Output(), "\x1b[3;4fHi\x1b[3;4f");
  EXPECT_EQ(Text(2, 3, 2), "Hi");
}

TEST(Clear, TitledCentresTitleAndPlacesCursor) {
  Boot();
  ClearScreenTitled(8, 9, std::string(20, 'T'));
  EXPECT_EQ(Text(0, 29, 1), " ");
  // (80 - 20) / 2 puts the title at column 30, with 29 still blank.
  EXPECT_EQ(Text(0, 30, 20), std::string(20, 'T'));
  EXPECT_EQ(CellAttr(0, 0), 15 + 16 * 4);
  EXPECT_EQ(Konsol().CursorRow, 1);
  EXPECT_EQ(Konsol().CursorCol, 0);
}

TEST(HiddenPage, ColourUpdatesAppearInOneMove) {
  Boot(ModeColour, 1);
  BeginHiddenPage();
  WriteAt(0, 0, "hidden");
  EXPECT_EQ(Text(0, 0, 6), "      ");
  ShowHiddenPage();
  EXPECT_EQ(Text(0, 0, 6), "hidden");
}

TEST(HiddenPage, MonochromeDrawsAtOnce) {
  Boot(ModeMono, 0);
  BeginHiddenPage();
  WriteAt(0, 0, "seen");
  EXPECT_EQ(Text(0, 0, 4), "seen");
  ShowHiddenPage();
  // Showing the page must not copy an unused hidden page over what was drawn directly.
  EXPECT_EQ(Text(0, 0, 4), "seen");
}

TEST(Restore, DirectModesClearToGreyAndRestoreCursor) {
  Boot(ModeColour, 1);
  // The cursor is hidden first so that the shape checked below must come from RestoreScreen.
  HideCursor();
  WriteAt(4, 4, "x");
  RestoreScreen();
  EXPECT_EQ(CellChar(4, 4), ' ');
  EXPECT_EQ(CellAttr(4, 4), 7);
  EXPECT_EQ(platform::GetCursorShape(), 0x0B0C);
}

TEST(Keyboard, ExtendedKeysAndHotKeys) {
  auto& term = Boot();
  Keys("a" + Ext(key::kUp) + Ext(key::kAltF9) + "\x1b");
  EXPECT_EQ(ReadKey(), "a");
  EXPECT_EQ(ReadKey(), Ext(key::kUp));
  EXPECT_EQ(ReadKey(), Ext(key::kAltF9));  // no diagnostic mode: returned like any other key
  EXPECT_TRUE(ReadKeyIsEscape());
  int dumps = 0;
  static int* counter = nullptr;
  // The lambda captures nothing and reaches the local count through the static pointer.
  counter = &dumps;
  Konsol().DiagnosticMode = true;
  Konsol().dumpHook = [](int) { ++*counter; };
  Keys(Ext(key::kAltF9) + Ext(key::kAltF10) + "q");
  EXPECT_EQ(ReadKey(), "q");
  EXPECT_EQ(dumps, 2);
  // The count ends with this test, so the hook must not stay set beyond it.
  Konsol().dumpHook = nullptr;
  // With the script used up, ReadKey throws instead of waiting.
  EXPECT_THROW(ReadKey(), platform::ScriptExhausted);
  Beep();
  EXPECT_EQ(term.Bells(), 1);
}

TEST(ColourSlots, BuiltInTableBytes) {
  const auto& table = BuiltInColourSlots();
  EXPECT_EQ(table[1].SlotName(), "Untergrund grün "_cp.str());
  EXPECT_EQ(table[47].SlotName(), "UNUSED");
  const std::string bytes = ColourSlotsToBytes(table);
  // A record has 23 bytes: a length byte, 16 for the name and 6 for colours, so 1495 bytes hold 65
  // slots.
  ASSERT_EQ(bytes.size(), 1495u);
  // Slot 28 holds 7 on 1 for the colour adapter and then 15 on 3 for the mono adapter, the pairs
  // that SelectColour(28) gives above.
  EXPECT_EQ(bytes.substr(28 * 23, 23), std::string("\x10Liste Cursor    \x07\x01\x0f\x03\x00\x07", 23));
  EXPECT_EQ(ColourSlotsToBytes(ColourSlotsFromBytes(bytes)), bytes);
}
