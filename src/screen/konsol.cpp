// The cells, the cursor, the colours and the console channel.
#include "screen/konsol.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "platform/machine.h"

namespace screen {

namespace {
// Konsol() hands out a reference to this one object, so ReadKey and the line editor work on the
// same mode, cursor and colours as the functions here.
KonsolState state;

constexpr int kCells = platform::kScreenRows * platform::kScreenCols;
constexpr int kRowBytes = 2 * platform::kScreenCols;

// Goes to stdout past the channel, so neither the cells nor the tracked cursor change; callers
// update those themselves.
void SendAnsi(std::string_view sequence) {
  std::string out = "\x1b";
  out += sequence;
  platform::WriteStdout(out);
}

// Keeps the three cursor fields in step: row 2, column 5 gives index 2 * 80 + 5 = 165. The
// terminal hears nothing of it; in the ANSI mode SetCursor sends the move as well.
void SetCursorValues(int row, int column) {
  state.CursorRow = static_cast<std::int16_t>(row);
  state.CursorCol = static_cast<std::int16_t>(column);
  state.CursorIndex = static_cast<std::int16_t>(row * platform::kScreenCols + column);
}

std::uint8_t Attr() { return static_cast<std::uint8_t>(state.CurrentAttr & 0xFF); }

// The attribute straight from a colour pair, with no folding.
void SetAttr(int foreground, int background) {
  state.lastFg = static_cast<std::int16_t>(foreground);
  state.lastBg = static_cast<std::int16_t>(background);
  // The PC attribute byte has the foreground in the low four bits and the background above them: 7
  // on 1 is 7 + 16 = 23.
  state.CurrentAttr = static_cast<std::int16_t>(foreground + 16 * background);
}

void FillCells(std::uint8_t attr) {
  std::uint8_t* cells = ScreenCells();
  for (int i = 0; i < kCells; ++i) {
    cells[2 * i] = ' ';
    cells[2 * i + 1] = attr;
  }
}

// The text from cell index on in the current attribute; what goes past the last cell is dropped.
void StoreCells(int index, std::string_view text) {
  std::uint8_t* cells = ScreenCells();
  const std::uint8_t attr = Attr();
  // A negative index skips the start of the text: "ABCDE" at -3 stores "D" and "E" in cells 0 and
  // 1. At 1998 only "A" and "B" fit before the end at 2000.
  const int from = std::max(index, 0);
  const int to = std::min(index + static_cast<int>(text.size()), kCells);
  for (int at = from; at < to; ++at) {
    cells[2 * at] = static_cast<std::uint8_t>(text[static_cast<std::size_t>(at - index)]);
    cells[2 * at + 1] = attr;
  }
}

void StoreCell(int index, char ch) { StoreCells(index, std::string_view(&ch, 1)); }

void ScrollUp() {
  std::uint8_t* cells = ScreenCells();
  // Source and destination overlap, hence memmove. The bottom row is still in place twice
  // afterwards, so the loop below blanks it in the current attribute.
  std::memmove(cells, cells + kRowBytes, platform::kPageBytes - kRowBytes);
  for (int i = kCells - platform::kScreenCols; i < kCells; ++i) {
    cells[2 * i] = ' ';
    cells[2 * i + 1] = Attr();
  }
}

// The channel's cursor after a move: past the bottom row the screen scrolls up one line.
void MoveChannelCursor(int row, int col) {
  if (row > platform::kScreenRows - 1) {
    row = platform::kScreenRows - 1;
    ScrollUp();
  }
  SetCursorValues(row, col);
}

// Any byte, stored at the cursor; past column 79 the channel goes on in the next row.
void ChannelGlyph(char ch) {
  int row = state.CursorRow;
  int col = state.CursorCol;
  StoreCell(row * platform::kScreenCols + col, ch);
  // A glyph in column 79 moves the cursor on at once, so one in the last cell of the bottom row
  // scrolls the screen without waiting for another character.
  if (++col > platform::kScreenCols - 1) {
    col = 0;
    ++row;
  }
  MoveChannelCursor(row, col);
}

// LF only returns to column 0 of the same row, while CR also goes down a row. The pair CR LF
// therefore advances one row, not two.
void ChannelChar(char ch) {
  if (ch == '\n') {
    MoveChannelCursor(state.CursorRow, 0);
  } else if (ch == '\r') {
    MoveChannelCursor(state.CursorRow + 1, 0);
  } else {
    ChannelGlyph(ch);
  }
}

// PC colours count blue as 1 and red as 4, ANSI the other way round, so those two bits trade
// places. The bright bit is dropped: 12, bright red, becomes 1 just as 4 does.
int AnsiColour(int colour) {
  switch (colour) {
    case 1: case 9: return 4;
    case 2: case 10: return 2;
    case 3: case 11: return 6;
    case 4: case 12: return 1;
    case 5: case 13: return 5;
    case 6: case 14: return 3;
    case 7: case 15: return 7;
    default: return 0;
  }
}
}  // namespace

KonsolState& Konsol() { return state; }

// Replaces the whole state, so the dump hook, the diagnostic mode and the channel's binding are
// gone too, and BindScreen has to run again. A fresh KonsolState has only default slots, so the
// built-in table is copied in afterwards.
void ResetKonsol() {
  state = KonsolState{};
  state.ColourSlots = BuiltInColourSlots();
}

// The pointer depends on DisplayMode and hiddenPage at the moment of the call, so fetch it anew
// after either changes. The shadow screen is made on first use, filled with zero bytes.
std::uint8_t* ScreenCells() {
  platform::VideoMemory& video = platform::Video();
  switch (state.DisplayMode) {
    case ModeMono:
      return video.mono.data();
    case ModeColour:
      return video.colour.data() + (state.hiddenPage ? platform::kPageBytes : 0);
    default:
      if (state.ShadowScreen.size() != platform::kPageBytes) state.ShadowScreen.assign(platform::kPageBytes, 0);
      return state.ShadowScreen.data();
  }
}

void BindScreen() {
  if (state.ShadowScreen.size() != platform::kPageBytes) state.ShadowScreen.assign(platform::kPageBytes, 0);
  // From here on ConsoleWrite also keeps the cells and the cursor; before, it passes text straight
  // to stdout.
  state.consoleBound = true;
  if (state.DisplayMode != ModeAnsi) platform::Term().AttachVideo();
}

void SetCursor(int row, int column) {
  SetCursorValues(row, column);
  // ANSI positions count from 1, so row 0, column 0 is sent as "[1;1f".
  if (state.DisplayMode == ModeAnsi)
    SendAnsi("[" + std::to_string(row + 1) + ";" + std::to_string(column + 1) + "f");
}

// The cursor ends at the start of the text, not behind it. In the ANSI mode writing moves the
// terminal's cursor along, so SetCursor is called a second time to bring it back.
void WriteAt(int row, int column, std::string_view text) {
  if (state.DisplayMode == ModeAnsi) {
    SetCursor(row, column);
    platform::WriteStdout(text);
  }
  const int start = row * platform::kScreenCols + column;
  StoreCells(start, text);
  if (state.DisplayMode == ModeAnsi) {
    SetCursor(row, column);
  } else {
    SetCursorValues(row, column);
  }
}

void ConsoleWrite(std::string_view text) {
  if (!state.consoleBound) {
    platform::WriteStdout(text);
    return;
  }
  for (const char ch : text) {
    // The terminal gets the byte itself and ChannelChar repeats its effect in the shadow cells,
    // which is what lets CellText read the screen back in the ANSI mode.
    if (state.DisplayMode == ModeAnsi) platform::WriteStdout(std::string_view(&ch, 1));
    ChannelChar(ch);
  }
}

void ConsoleWriteGlyphs(std::string_view text) {
  if (!state.consoleBound || state.DisplayMode == ModeAnsi) {
    ConsoleWrite(text);
    return;
  }
  // What fits in the cursor's row is stored at once, as ChannelGlyph would store it byte by byte
  // (from a cursor past the last column: one byte, then the next row).
  while (!text.empty()) {
    const int col = state.CursorCol;
    // At least one byte is taken, so the loop ends even with the cursor past the last column. From
    // column 78, five characters go as two, then three in the next row, leaving the cursor in
    // column 3.
    const auto fits = std::min(text.size(), static_cast<std::size_t>(std::max(platform::kScreenCols - col, 1)));
    StoreCells(state.CursorRow * platform::kScreenCols + col, text.substr(0, fits));
    text.remove_prefix(fits);
    const int end = col + static_cast<int>(fits);
    if (end > platform::kScreenCols - 1)
      MoveChannelCursor(state.CursorRow + 1, 0);
    else
      SetCursorValues(state.CursorRow, end);
  }
}

void ConsoleWrite(long value) { ConsoleWrite(std::to_string(value)); }

void ConsoleNewLine() { ConsoleWrite("\r\n"); }

void SetColours(int foreground, int background) {
  if (state.UseColour == 1) {
    if (state.DisplayMode == ModeAnsi) {
      const int f = AnsiColour(foreground);
      const int b = AnsiColour(background);
      // The attribute keeps the translated numbers, not the PC ones: 14 on 1 becomes 3 on 4,
      // stored as 67 and sent as "[33;44m".
      SetAttr(f, b);
      SendAnsi("[3" + std::to_string(f) + ";4" + std::to_string(b) + "m");
    } else {
      SetAttr(foreground, background);
    }
    return;
  }
  // Without colour a pair is folded to three looks: a higher background number gives reverse,
  // equal numbers give invisible text, the rest is normal. So 1 on 3 turns into 0 on 7.
  int f = 7, b = 0;
  if (background > foreground) {
    f = 0;
    b = 7;
  } else if (background == foreground) {
    f = 0;
    b = 0;
  }
  if (state.DisplayMode != ModeAnsi) {
    SetAttr(f, b);
  } else if (b == 0 && f == 0) {
    SendAnsi("[8m");
  } else if (b == 7) {
    SendAnsi("[0;7m");
  } else {
    SendAnsi("[0m");
  }
}

void SelectColour(int slot) {
  // A slot outside the table takes the nearest end: -1 reads slot 0 and 70 reads slot 64.
  const ColourSlot& s = state.ColourSlots[static_cast<std::size_t>(std::clamp(slot, 0, kSlotCount - 1))];
  if (state.UseColour == 0) {
    SetColours(s.MonoFg, s.MonoBg);
  } else if (state.DisplayMode == ModeColour) {
    SetColours(s.ColourFg, s.ColourBg);
  } else {
    SetColours(s.AltFg, s.AltBg);
  }
}

void ClearScreen() {
  SelectColour(state.WindowScheme + 1);
  if (state.DisplayMode == ModeAnsi) SendAnsi("[2J");
  FillCells(Attr());
  SetCursorValues(0, 0);
}

void ClearScreenColours(int foreground, int background) {
  if (state.DisplayMode == ModeAnsi) {
    SetColours(foreground, background);
    SendAnsi("[2J");
  } else {
    // Takes the pair as given, so outside the ANSI mode it is not folded even when UseColour is 0.
    SetAttr(foreground, background);
  }
  FillCells(Attr());
  SetCursor(0, 0);
}

void ClearScreenSlot(int slot) {
  SelectColour(slot);
  if (state.DisplayMode == ModeAnsi) SendAnsi("[2J");
  FillCells(Attr());
  SetCursor(0, 0);
}

void ClearScreenTitled(int titleSlot, int screenSlot, std::string_view title) {
  ClearScreenSlot(screenSlot);
  SelectColour(titleSlot);
  WriteAt(0, 0, std::string(80, ' '));
  // Centred by half the remaining width: a title of 20 characters starts in column 30. It is
  // written over the blank bar, in the same colours.
  WriteAt(0, (80 - static_cast<int>(title.size())) / 2, title);
  SetCursor(1, 0);
  SelectColour(screenSlot);
}

// Later output goes to the second colour page while the first stays on view. That page is not
// cleared or filled from the visible one, so draw it in full before ShowHiddenPage copies it over.
void BeginHiddenPage() {
  if (state.DisplayMode == ModeColour) state.hiddenPage = true;
}

void ShowHiddenPage() {
  if (state.DisplayMode != ModeColour) return;
  auto& colour = platform::Video().colour;
  std::copy(colour.begin() + platform::kPageBytes, colour.end(), colour.begin());
  state.hiddenPage = false;
}

void RestoreScreen() {
  if (state.DisplayMode == ModeAnsi) {
    SendAnsi("[0m");
    SendAnsi("[2J");
  } else {
    // Cleared before FillCells, or the blanks would land on the hidden page and leave the visible
    // one as it was.
    state.hiddenPage = false;
    SetAttr(7, 0);
    FillCells(Attr());
    SetCursorValues(0, 0);
  }
  if (!NonStandardBios()) RestoreCursor();
}

void SetEditColours(int fieldSlot, int cursorSlot, int exitSlot) {
  state.editFieldSlot = static_cast<std::int16_t>(fieldSlot);
  state.editCursorSlot = static_cast<std::int16_t>(cursorSlot);
  state.editExitSlot = static_cast<std::int16_t>(exitSlot);
}

void HideCursor() { platform::SetCursorShape(platform::kCursorHidden); }

void RestoreCursor() { platform::SetCursorShape(state.UseColour == 1 ? 0x0B0C : 0x0607); }

bool NonStandardBios() { return false; }

namespace {
// Unlike ScreenCells this ignores hiddenPage, so during an update the readers below still get the
// page on view.
const std::uint8_t* VisibleCells() {
  platform::VideoMemory& video = platform::Video();
  if (state.DisplayMode == ModeMono) return video.mono.data();
  if (state.DisplayMode == ModeColour) return video.colour.data();
  return ScreenCells();
}

// Byte offset of a cell's character; none off the screen.
std::optional<std::size_t> CellOffset(int row, int column) {
  // The column needs its own check: column 80 of row 0 would otherwise read the first cell of row
  // 1. Row 1, column 2 gives offset 164, with the attribute at 165.
  if (row < 0 || row >= platform::kScreenRows || column < 0 || column >= platform::kScreenCols)
    return std::nullopt;
  return static_cast<std::size_t>(2 * (row * platform::kScreenCols + column));
}
}  // namespace

// Off the screen a cell reads as NUL in attribute 0.
std::uint8_t CellChar(int row, int column) {
  const auto at = CellOffset(row, column);
  return at ? VisibleCells()[*at] : 0;
}

std::uint8_t CellAttr(int row, int column) {
  const auto at = CellOffset(row, column);
  return at ? VisibleCells()[*at + 1] : 0;
}

// The characters from (row, column) on, continuing in the next rows, up to the last cell.
std::string CellText(int row, int column, int count) {
  std::string text;
  const int start = row * platform::kScreenCols + column;
  // Positions before the first cell or after the last are left out, not padded, so the result can
  // be shorter than count: row 24, column 78, count 5 gives two characters.
  for (int i = std::max(0, -start); i < count && start + i < kCells; ++i)
    text += static_cast<char>(VisibleCells()[2 * static_cast<std::size_t>(start + i)]);
  return text;
}

}  // namespace screen
