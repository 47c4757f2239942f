#include "screen/line_editor.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "platform/machine.h"
#include "screen/keys.h"
#include "screen/konsol.h"

namespace screen {

namespace {

constexpr int kCtrlG = 7;
constexpr int kCtrlY = 25;
constexpr int kParagraph = 21;  // § in code page 437

// The field and the 1-based cursor position in it; the text keeps its width throughout.
struct Field {
  std::string& text;
  std::size_t p = 1;

  std::size_t Width() const { return text.size(); }
  // p stays within 1..W (and at 1 for a field without width, which callers never pass).
  void MoveTo(std::size_t position) { p = std::max<std::size_t>(1, std::min(position, Width())); }
  char At(std::size_t position) const { return position <= Width() ? text[position - 1] : ' '; }
};

bool Inserts(const std::string& key) {
  if (key.size() != 1) return false;
  const int code = static_cast<unsigned char>(key[0]);
  return code == kParagraph || (code >= 32 && code <= 126) || code >= 128;
}

void Insert(Field& f, char c) {
  const std::size_t width = f.Width();
  f.text.insert(f.p - 1, 1, c);
  f.text.resize(width);
  f.MoveTo(f.p + 1);
}

// The part of a field at column that lies on the screen.
std::string_view OnScreen(std::string_view text, int column) {
  return text.substr(0, static_cast<std::size_t>(std::max(0, platform::kScreenCols - column)));
}

// Past the right edge nothing is drawn, the cursor included: the text goes on all the same.
void Draw(const Field& f, int column, int row) {
  SelectColour(Konsol().editFieldSlot);
  SetCursor(row, column);
  ConsoleWriteGlyphs(OnScreen(f.text, column));
  const int cursorCol = column + static_cast<int>(f.p) - 1;
  if (cursorCol >= platform::kScreenCols) return;
  SetCursor(row, cursorCol);
  SelectColour(Konsol().editCursorSlot);
  ConsoleWriteGlyphs(std::string(1, f.At(f.p)));
  if (Konsol().DisplayMode == ModeAnsi) SetCursor(row, cursorCol);
}

// Inner loop: shows the field and inserts characters until some other key comes.
std::string ReadEditingKey(Field& f, int column, int row) {
  for (;;) {
    Draw(f, column, row);
    std::string pressed = ReadKey();
    if (!Inserts(pressed)) return pressed;
    Insert(f, pressed[0]);
  }
}

// An extended key counts as the character whose code is its scan code.
int KeyCode(const std::string& pressed) { return static_cast<unsigned char>(pressed.back()); }

bool EndsEditing(int code) {
  switch (code) {
    case key::kEnter:
    case key::kEscape:
    case key::kUp:
    case key::kDown:
    case key::kTab:
    case key::kShiftTab:
    case key::kPgUp:
    case key::kPgDn: return true;
    default:
      return (code >= key::kF1 && code <= key::kF10) || (code >= key::kShiftF1 && code <= key::kAltF10);
  }
}

void DeleteAt(Field& f) {
  if (f.p > f.Width()) return;
  f.text.erase(f.p - 1, 1);
  f.text.push_back(' ');
}

void Backspace(Field& f) {
  if (f.p <= 1) return;
  f.text.erase(f.p - 2, 1);
  f.text.push_back(' ');
  f.MoveTo(f.p - 1);
}

void ToEnd(Field& f) {
  std::size_t p = f.Width();
  while (p > 1 && f.At(p) == ' ') --p;
  f.MoveTo(p + 1);
  if (f.p == 2 && f.At(1) == ' ') f.MoveTo(1);
}

void ApplyEditingKey(Field& f, int code) {
  switch (code) {
    case key::kLeft:
      if (f.p > 1) f.MoveTo(f.p - 1);
      break;
    case key::kRight: f.MoveTo(f.p + 1); break;
    case kCtrlY:
      f.text.assign(f.Width(), ' ');
      f.MoveTo(1);
      break;
    case key::kHome: f.MoveTo(1); break;
    case kCtrlG:
    case key::kDel: DeleteAt(f); break;
    case key::kBackspace: Backspace(f); break;
    case key::kEnd: ToEnd(f); break;
    default: break;  // any other key is ignored
  }
}

}  // namespace

void EditLine(int column, int row, std::string& text, std::int16_t& exitCode) {
  Field field{text};
  int code = 0;
  do {
    code = KeyCode(ReadEditingKey(field, column, row));
    ApplyEditingKey(field, code);
  } while (!EndsEditing(code));
  exitCode = static_cast<std::int16_t>(code);
  SelectColour(Konsol().editExitSlot);
  WriteAt(row, column, OnScreen(text, column));
  SetCursor(0, 0);
}

}  // namespace screen
