/*
 * Edits a fixed-length text in place on the console. EditText loops over drawing, reading a key
 * and applying it until a key leaves the field; the text keeps its length and the cursor stays
 * inside it throughout. EditElement wraps this for one variable element: it reads the element from
 * the pool, has it edited, normalises it by type and stores it.
 */
#include "vars/field_editor.h"

#include "screen/keys.h"
#include "screen/konsol.h"
#include "vars/store.h"
#include "vars/value_format.h"

namespace vars {

namespace {

constexpr int kCtrlG = 7;
constexpr int kCtrlY = 25;
constexpr int kParagraph = 21;  // "§" in code page 437

// The text is a reference, so each change goes straight into the caller's string, and there is no
// earlier value to return to on Escape.
struct Edit {
  int column, row;
  std::string& text;
  int p = 1;  // 1-based cursor position
  int Length() const { return static_cast<int>(text.size()); }
};

void Show(const Edit& e) {
  screen::KonsolState& k = screen::Konsol();
  screen::SelectColour(k.editFieldSlot);
  screen::SetCursor(e.row, e.column);
  screen::ConsoleWriteGlyphs(e.text);
  // An empty text has no character to highlight, and the substr below needs p - 1 to lie within
  // the text.
  if (e.Length() > 0) {
    screen::SetCursor(e.row, e.column + e.p - 1);
    screen::SelectColour(k.editCursorSlot);
    screen::ConsoleWriteGlyphs(std::string_view(e.text).substr(static_cast<std::size_t>(e.p - 1), 1));
  }
  screen::SetCursor(0, 0);
}

bool IsTyped(const std::string& key) {
  if (key.size() != 1) return false;
  const int code = static_cast<unsigned char>(key[0]);
  // Code 21 lies among the control codes and has to be let through by name; 127 is left out.
  return code == kParagraph || (code >= 32 && code <= 126) || code >= 128;
}

void Insert(Edit& e, char ch) {
  e.text.insert(static_cast<std::size_t>(e.p - 1), 1, ch);
  // Dropping the last character keeps the length. "ABC " with p 2 and "X" becomes "AXBC" with p 3;
  // on the last position, typing replaces that character.
  e.text.resize(static_cast<std::size_t>(e.Length() - 1));
  if (e.p < e.Length()) ++e.p;
}

// Removes the character at 1-based position q; the rest moves left and a blank comes in.
void DeleteAt(Edit& e, int q) {
  e.text.erase(static_cast<std::size_t>(q - 1), 1);
  e.text += ' ';
}

// The cursor goes to the blank after the last character: 3 for "AB  ", but 4 for the full "ABCD"
// and 1 for a blank text.
int EndPosition(const std::string& text) {
  const std::size_t last = text.find_last_not_of(' ');
  if (last == std::string::npos) return 1;
  const int after = static_cast<int>(last) + 2;
  return after > static_cast<int>(text.size()) ? static_cast<int>(text.size()) : after;
}

// Applies an editing key; the code may turn into 15 or 9 when the cursor leaves the field.
void ApplyEditingKey(Edit& e, int& code) {
  namespace key = screen::key;
  const int n = e.Length();
  switch (code) {
    case key::kLeft:
      if (e.p <= 1)
        code = key::kShiftTab;
      else
        --e.p;
      break;
    case key::kRight:
      if (e.p >= n)
        code = key::kTab;
      else
        ++e.p;
      break;
    case kCtrlY:
      e.text.assign(e.text.size(), ' ');
      e.p = 1;
      break;
    case key::kHome: e.p = 1; break;
    case key::kDel:
    case kCtrlG:
      if (n > 0) DeleteAt(e, e.p);
      break;
    case key::kBackspace:
      // The cursor steps left first, so the deleted character is the one before its old position.
      if (e.p > 1) DeleteAt(e, --e.p);
      break;
    case key::kEnd: e.p = EndPosition(e.text); break;
    default: break;
  }
}

bool EndsEdit(int code) {
  namespace key = screen::key;
  return code == key::kEnter || code == key::kEscape || code == key::kTab || code == key::kShiftTab ||
         code == key::kUp || code == key::kDown || code == key::kPgUp || code == key::kPgDn ||
         (code >= key::kF1 && code <= key::kF10) || (code >= key::kShiftF1 && code <= key::kAltF10);
}

}  // namespace

void EditText(int column, int row, std::string& text, std::int16_t& key) {
  Edit e{column, row, text};
  int code = 0;
  for (;;) {
    Show(e);
    const std::string pressed = screen::ReadKey();
    // Typed characters are sorted out before the key codes, because a letter can have the same
    // number as a scan code.
    if (IsTyped(pressed)) {
      if (e.Length() > 0) Insert(e, pressed[0]);
      continue;
    }
    // An extended key counts by its scan code.
    code = static_cast<unsigned char>(pressed.size() > 1 ? pressed[1] : pressed[0]);
    ApplyEditingKey(e, code);
    // The test comes after ApplyEditingKey, which may just have turned an arrow at the field's
    // edge into Tab or Shift-Tab.
    if (EndsEdit(code)) break;
  }
  key = static_cast<std::int16_t>(code);
  screen::SelectColour(screen::Konsol().editExitSlot);
  screen::SetCursor(row, column);
  screen::ConsoleWriteGlyphs(text);
  screen::SetCursor(0, 0);
}

void EditElement(int column, int row, int index, const TypedVariable& entry, std::int16_t& key) {
  std::string text = VD_GET(entry, index);
  EditText(column, row, text, key);
  const std::string normalised = NormaliseValue(text, entry);
  screen::WriteAt(row, column, normalised);
  // StoreElement fits the text to the element's Size; the screen line above shows it as
  // NormaliseValue returned it.
  StoreElement(entry, index, normalised);
}

}  // namespace vars
