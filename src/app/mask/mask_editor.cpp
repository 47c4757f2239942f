/*
 * Lets the user shape the input mask of TheLearningSet() by single keys. EditMask reads a key,
 * refuses it when existing questions forbid the action, passes it to Dispatch and reports the
 * result to NoteMaskChange. The field blocks, the two rows listing field numbers by position, and
 * FieldCountWord must agree after each action. The selection is held twice, as row and position in
 * EditorState and as SelectedField, which DrawMask sets. Box columns are derived from the widths
 * by LayOutRow or CentreRow; the slices of the question record follow only when the loop has
 * ended.
 */
#include "app/mask/mask_editor.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "app/common/draw_box.h"
#include "app/set/learning_set.h"
#include "platform/cp437.h"
#include "platform/machine.h"
#include "screen/keys.h"
#include "screen/konsol.h"
#include "screen/line_editor.h"
#include "screen/numbers.h"
#include "screen/text.h"
#include "templates/template_window.h"

namespace app {

using namespace platform::literals;

namespace {

constexpr int kMaskFirstRow = 11;
constexpr int kMaskLastRow = 23;
constexpr int kDrawnFields = 6;
// Fewer than the ten slots of the set and equal to kDrawnFields, so a field inserted here is also
// one that DrawMask shows.
constexpr int kMaxFields = 6;
constexpr int kRowLimit = 78;  // columns a row of boxes may take
constexpr int kRowSpace = 76;  // BoxWidth of a new field in an empty row
constexpr int kNarrowest = 4;
constexpr int kSelectedSlot = 19;
constexpr int kUnselectedSlot = 8;
constexpr int kFrameSlot = 7;

constexpr int kInsertAbove = screen::key::kF1;
constexpr int kInsertBelow = screen::key::kF1 + 1;
constexpr int kDeleteKey = screen::key::kF1 + 2;
constexpr int kLabelKey = screen::key::kF1 + 3;
constexpr int kCentreKey = screen::key::kF1 + 8;

struct Key {
  bool extended = false;
  int code = 0;
};

// The place of the selection in the rows: row 1 is the upper one, positions count from 1. It must
// name the same field as SelectedField; Select changes both together.
struct EditorState {
  int row = 1;
  int position = 1;
  bool restricted = false;
};

std::int16_t Int16(int value) { return static_cast<std::int16_t>(value); }

Key ReadEditorKey() {
  const std::string key = screen::ReadKey();
  // A key without a character arrives as NUL and a code. The casts keep codes above 127 from
  // turning negative where char is signed.
  if (key.size() == 2 && key[0] == '\0') return {true, static_cast<unsigned char>(key[1])};
  return {false, static_cast<unsigned char>(key[0])};
}

bool IsPlain(Key key, int code) { return !key.extended && key.code == code; }

// The loop asks this before EndsEditor, so ESC and CR must pass here or the restricted editor
// could not be left. Centring is refused along with the keys that change number or size.
bool AllowedWhenRestricted(Key key) {
  if (!key.extended) return key.code == screen::key::kEscape || key.code == screen::key::kEnter;
  return key.code == kLabelKey || key.code == screen::key::kLeft || key.code == screen::key::kRight ||
         key.code == screen::key::kUp || key.code == screen::key::kDown;
}

int TopOfRow(int row) { return row == 1 ? kUpperRowTop : kLowerRowTop; }

// Positions of a row from 1 up to the first empty one; entries that name no defined field
// (possible in a loaded file) end the row too.
int FieldsInRow(int row) {
  const LearningSet& set = TheLearningSet();
  int count = 0;
  while (count < kRowPositions && set.RowField(row, count + 1) != 0) ++count;
  return count;
}

// Call only when HasSelection() is true: a SelectedField of 0 names no field.
MaskField& Selected() { return TheLearningSet().Field(TheLearningSet().SelectedField); }
bool HasSelection() { return TheLearningSet().SelectedField >= 1; }

void ShowTextLength() {
  // Two columns of the box width are not for text, so a width of 76 shows as 74. Padding to three
  // places wipes the old digits when the number gets shorter, as from 10 to 9.
  std::string text = HasSelection() ? screen::IntToText(Int16(Selected().BoxWidth - 2)) : "0";
  if (text.size() < 3) text.insert(0, 3 - text.size(), ' ');
  screen::SetCursor(5, 68);
  screen::ConsoleWrite(text);
}

void ShowRestrictionNotice() {
  screen::ClearScreen();
  templates::TemplateWindow& w = templates::GlobalWindow();
  w.OpenTemplate(0, 0, "Maskendefinition - Bedienungshinweis:");
  w.AddLine("");
  w.AddLine(" In der aktuellen Datei ist schon Lernstoff ");
  w.AddLine(" enthalten, daher können Anzahl und Größe der "_cp);
  w.AddLine(" Felder nicht mehr geändert werden! "_cp);
  w.AddLine("");
  w.AddLine(" Unter Berücksichtigung dieser Beschränkungen "_cp);
  w.AddLine(" können jedoch noch Änderungen an der Maske "_cp);
  w.AddLine(" vorgenommen werden. ");
  w.AddLine("");
  w.ShowTemplate();
  screen::WaitKey();
}

void DrawEditorScreen(const EditorState& editor) {
  screen::ClearScreen();
  DrawBox(6, 2, 50, 4, 8,
          editor.restricted ? "Maske bearbeiten [eingeschränkt]:"_cp.str() : "Maske bearbeiten:");
  DrawBox(62, 2, 14, 4, 8, "Info");
  DrawMask(TheLearningSet().SelectedField);
  if (editor.restricted) {
    screen::WriteAt(3, 8, "Pfeiltasten zum Auswählen des Fensters"_cp);
    screen::WriteAt(4, 8, "[F4] Beschriftung ändern"_cp);
    screen::WriteAt(6, 8, "[ESC] Ende");
  } else {
    screen::WriteAt(3, 8, "F1 - Einfügen oben     Pfeile Auswählen"_cp);
    screen::WriteAt(4, 8, "F2 - Einfügen unten    + vergrößern"_cp);
    screen::WriteAt(5, 8, "F3 - akt. löschen      - verkleinern"_cp);
    screen::WriteAt(6, 8, "F4 - akt. beschriften  F9 adjust <ESC> Ende");
  }
  screen::WriteAt(4, 67, "Breite:");
  screen::WriteAt(5, 68, "  0");
}

// An empty position hands 0 to DrawMask, which then marks no box and leaves nothing selected.
void Select(EditorState& editor, int row, int position) {
  editor.row = row;
  editor.position = position;
  DrawMask(TheLearningSet().RowField(row, position));
}

void Widen(const EditorState& editor) {
  // Tested before the step: a row total of 77 may still grow to 78, a total of 78 may not.
  if (!HasSelection() || RowTotal(editor.row) >= kRowLimit) {
    screen::Beep();
    return;
  }
  ++Selected().BoxWidth;
  // The boxes further right must move before the mask is drawn. This also packs a centred row to
  // the left again.
  LayOutRow(editor.row);
  DrawMask(TheLearningSet().SelectedField);
}

void Narrow(const EditorState& editor) {
  // A width of 5 may still shrink to 4, which leaves two characters of text.
  if (!HasSelection() || Selected().BoxWidth <= kNarrowest) {
    screen::Beep();
    return;
  }
  --Selected().BoxWidth;
  LayOutRow(editor.row);
  DrawMask(TheLearningSet().SelectedField);
}

void Insert(EditorState& editor, int row) {
  LearningSet& set = TheLearningSet();
  // Packs the row first, so that its free columns lie together at the right end, also after
  // centring.
  LayOutRow(row);
  const int k = FieldsInRow(row) + 1;
  // The new box takes all that is left. Beside one field of width 20 the total is 22, so w is 54
  // and the box starts at column 24; the total becomes 22 + 56 = 78, the limit, and Widen refuses
  // until a box is narrowed.
  const int w = kRowSpace - RowTotal(row);
  if (k > kRowPositions || set.DefinedFields() >= kMaxFields || w <= kNarrowest) {
    screen::Beep();
    return;
  }
  const int m = set.DefinedFields() + 1;
  MaskField& field = set.Field(m);
  std::string label = field.Label;  // empty after a reset or a deletion
  field = MaskField{};
  field.Label = std::move(label);
  field.InUse = 1;
  field.InUse2 = 1;
  field.BoxWidth = Int16(w);
  field.BoxHeight = 3;
  field.BoxLeft = Int16(RowTotal(row) + 2);
  field.BoxTop = Int16(TopOfRow(row));
  DrawMask(m);
  editor.row = row;
  editor.position = k;
  // Entered only now, because RowTotal above must not count the new field yet. DrawMask can run
  // earlier, since it goes by InUse and not by the rows.
  set.Row(row, k) = Int16(m);
  set.FieldCountWord = Int16(m + 1);
}

bool MayDelete(const EditorState& editor) {
  const LearningSet& set = TheLearningSet();
  if (!HasSelection()) return false;
  if (editor.row == 2) return set.DefinedFields() >= 2;
  // The upper row gives up a field only while a second one follows, even if the lower row has
  // fields; the lower row may be emptied as long as the mask keeps one.
  return set.RowField(1, 2) != 0;
}

// The last field m takes the place of the deleted field s, so the numbers stay 1..n.
void RenumberRows(int from, int to) {
  LearningSet& set = TheLearningSet();
  for (int row = 1; row <= 2; ++row) {
    for (int k = 1; k <= kRowPositions; ++k) {
      if (set.Row(row, k) == from) set.Row(row, k) = Int16(to);
    }
  }
}

void RemovePosition(int row, int position) {
  LearningSet& set = TheLearningSet();
  // Closes the gap, because FieldsInRow stops at the first 0: removing position 2 from 3, 1, 4
  // leaves 3, 4.
  for (int k = position; k < kRowPositions; ++k) set.Row(row, k) = set.Row(row, k + 1);
  set.Row(row, kRowPositions) = 0;
}

void Delete(EditorState& editor) {
  if (!MayDelete(editor)) {
    screen::Beep();
    return;
  }
  LearningSet& set = TheLearningSet();
  const int s = set.SelectedField;
  const int m = set.DefinedFields();
  // The word is one more than the number of fields, so storing the old count m leaves m - 1.
  set.FieldCountWord = Int16(m);
  // With five fields, deleting field 2 copies block 5 to block 2; only then may block 5 be
  // cleared.
  if (s != m) set.Field(s) = set.Field(m);
  set.Field(m) = MaskField{};
  RemovePosition(editor.row, editor.position);
  // Must come before LayOutRow and Select: an entry still naming m lies beyond the new count and
  // would end its row early.
  if (s != m) RenumberRows(m, s);
  LayOutRow(1);
  LayOutRow(2);
  Select(editor, set.RowField(1, 1) == 0 ? 2 : 1, 1);
}

// Only the part of the label line that lies on the screen can be edited.
void Label() {
  if (!HasSelection()) {
    screen::Beep();
    return;
  }
  MaskField& field = Selected();
  const int row = field.BoxTop + 2;
  const int column = field.BoxLeft + 2;
  // The text starts two columns right of BoxLeft. A box at column 2 with width 76 gives column 4
  // and min(74, 76) = 74 characters.
  const int length = std::min(field.BoxWidth - 2, platform::kScreenCols - column);
  // Box places can come from a loaded file. Column 0 is refused too, since the ">" needs the
  // column before the text.
  if (row < 0 || row >= platform::kScreenRows || column < 1 || length < 1) {
    screen::Beep();
    return;
  }
  std::string text =
      screen::LeftPart(field.Label + std::string(static_cast<std::size_t>(length), ' '), Int16(length));
  WriteClipped(row, column - 1, ">" + text + "<");
  std::int16_t exitCode = 0;
  screen::EditLine(column, row, text, exitCode);
  // Takes off the blanks that filled the text up to the box width. The exit code is not looked at,
  // so the text is stored whichever key ended the line.
  screen::TrimRight(text);
  field.Label = text;
  DrawMask(TheLearningSet().SelectedField);
}

void CentreRow(int row) {
  LearningSet& set = TheLearningSet();
  // One field of width 20 has a total of 22 and starts at (76 - 22) / 2 + 3 = 30. A full row of 78
  // gives -1 + 3 = 2, the column where LayOutRow starts.
  int x = (kRowSpace - RowTotal(row)) / 2 + 3;
  for (int k = 1; k <= FieldsInRow(row); ++k) {
    MaskField& field = set.Field(set.RowField(row, k));
    field.BoxLeft = Int16(x);
    x += field.BoxWidth + 2;
  }
}

void Centre() {
  CentreRow(1);
  CentreRow(2);
  DrawMask(TheLearningSet().SelectedField);
}

void MoveLeft(EditorState& editor) {
  if (editor.position == 1) {
    screen::Beep();
    return;
  }
  Select(editor, editor.row, editor.position - 1);
}

void MoveRight(EditorState& editor) {
  // The test for the last position comes first, so that no position beyond the row is looked up.
  if (editor.position == kRowPositions || TheLearningSet().RowField(editor.row, editor.position + 1) == 0) {
    screen::Beep();
    return;
  }
  Select(editor, editor.row, editor.position + 1);
}

// Changing rows selects the first field of the other row, whatever position was selected before.
void MoveUp(EditorState& editor) {
  if (editor.row == 1 || TheLearningSet().RowField(1, 1) == 0) {
    screen::Beep();
    return;
  }
  Select(editor, 1, 1);
}

void MoveDown(EditorState& editor) {
  if (editor.row == 2 || TheLearningSet().RowField(2, 1) == 0) {
    screen::Beep();
    return;
  }
  Select(editor, 2, 1);
}

void Dispatch(EditorState& editor, Key key) {
  if (IsPlain(key, '+')) return Widen(editor);
  if (IsPlain(key, '-')) return Narrow(editor);
  // A code alone does not tell a function key from a character of the same number, so plain keys
  // must not reach the switch.
  if (!key.extended) return;
  switch (key.code) {
    case kInsertAbove: return Insert(editor, 1);
    case kInsertBelow: return Insert(editor, 2);
    case kDeleteKey: return Delete(editor);
    case kLabelKey: return Label();
    case kCentreKey: return Centre();
    case screen::key::kLeft: return MoveLeft(editor);
    case screen::key::kRight: return MoveRight(editor);
    case screen::key::kUp: return MoveUp(editor);
    case screen::key::kDown: return MoveDown(editor);
    default: return;
  }
}

bool EndsEditor(Key key) { return IsPlain(key, screen::key::kEscape) || IsPlain(key, screen::key::kEnter); }

}  // namespace

void EditMask() {
  LearningSet& set = TheLearningSet();
  const MaskCopy before = CopyOfMask();
  EditorState editor;
  // The counter is one more than the number of questions, so 1 means an empty set.
  editor.restricted = set.QuestionCounter > 1;
  if (editor.restricted) ShowRestrictionNotice();
  // A mask from a file may have an empty upper row; the editor then starts below.
  if (set.RowField(1, 1) == 0 && set.RowField(2, 1) != 0) editor.row = 2;
  // Must precede DrawEditorScreen, which marks this field. With both rows empty it is 0, and only
  // inserting can then give a selection.
  set.SelectedField = Int16(set.RowField(editor.row, 1));
  DrawEditorScreen(editor);
  for (;;) {
    ShowTextLength();
    const Key key = ReadEditorKey();
    if (editor.restricted && !AllowedWhenRestricted(key)) {
      screen::Beep();
      continue;
    }
    if (EndsEditor(key)) break;
    Dispatch(editor, key);
    // At once, not only at the end: a hang-up in the editor must find the change to rescue.
    NoteMaskChange(before);
  }
  // Widths cannot change here while questions exist; their slices stay where the questions
  // were entered, whatever way a loaded mask packed them.
  if (!editor.restricted) AssignSlices();
  // The slices may have changed since the last call in the loop, so the mask is compared once
  // more.
  NoteMaskChange(before);
}

void DrawMask(int selected) {
  LearningSet& set = TheLearningSet();
  screen::SelectColour(1);
  for (int row = kMaskFirstRow; row <= kMaskLastRow; ++row) screen::WriteAt(row, 0, std::string(80, ' '));
  for (int i = 1; i <= kDrawnFields; ++i) {
    const MaskField& f = set.Field(i);
    // Boxes are found by InUse, not through the rows, so a cleared block disappears from the
    // screen.
    if (f.InUse != 1) continue;
    const std::string title = screen::LeftPart(f.Label, Int16(f.BoxWidth - 2));
    if (i == selected) {
      DrawBox(f.BoxLeft, f.BoxTop, f.BoxWidth, f.BoxHeight, kSelectedSlot, title);
    } else if (screen::Konsol().UseColour != 0) {
      DrawBox(f.BoxLeft, f.BoxTop, f.BoxWidth, f.BoxHeight, kUnselectedSlot, title);
    } else {
      SingleLineBox(f.BoxLeft, f.BoxTop, f.BoxWidth, f.BoxHeight, title);
    }
  }
  set.SelectedField = Int16(selected);
}

// Widths 20 and 54 give columns 2 and 24: each box takes its width plus 2 for the frame, and the
// next starts right behind it. Widths stay as they are.
void LayOutRow(int row) {
  LearningSet& set = TheLearningSet();
  int x = 2;
  for (int k = 1; k <= FieldsInRow(row); ++k) {
    MaskField& field = set.Field(set.RowField(row, k));
    field.BoxLeft = Int16(x);
    x += field.BoxWidth + 2;
  }
}

int RowTotal(int row) {
  const LearningSet& set = TheLearningSet();
  int total = 0;
  for (int k = 1; k <= FieldsInRow(row); ++k) total += set.Field(set.RowField(row, k)).BoxWidth + 2;
  return total;
}

// Widths 20 and 54 give slices 1..18 and 19..70. Two rows with one full box each need 2 x 74 = 148
// characters, which fit the 160 of a question record.
void AssignSlices() {
  LearningSet& set = TheLearningSet();
  int start = 1;
  for (int i = 1; i <= set.DefinedFields(); ++i) {
    MaskField& field = set.Field(i);
    field.SliceStart = Int16(start);
    field.SliceLength = Int16(field.BoxWidth - 2);
    start += field.SliceLength;
  }
}

void SingleLineBox(int x, int y, int width, int height, std::string_view title) {
  // A 0 asks for a default. Height and width must be settled first, because the centred place is
  // computed from them.
  if (height == 0) height = 3;
  if (width == 0) width = static_cast<int>(title.size()) + 4;
  if (x == 0) x = (platform::kScreenCols - width) / 2;
  if (y == 0) y = (24 - height) / 2;
  const int length = static_cast<int>(title.size());
  // The title gets a blank on each side only if the bar has room: at width 20 up to 16 characters,
  // longer ones stand bare.
  const std::string shown = length < width - 3 ? " " + std::string(title) + " " : std::string(title);
  // A line character is a single byte in CP437, so one byte repeated makes the bar.
  const std::string bar = screen::RepeatChar(Int16(width), ("─"_cp).bytes[0]);
  screen::SelectColour(kFrameSlot);
  WriteClipped(y, x, "┌"_cp.str() + bar + "┐"_cp.str());
  WriteClipped(y, x + (width - length) / 2 + 1, shown);
  // Width and height count the inside only; the frame adds a row above and below and a column on
  // each side.
  for (int r = y + 1; r <= y + height; ++r)
    WriteClipped(r, x, "│"_cp.str() + screen::Spaces(Int16(width)) + "│"_cp.str());
  WriteClipped(y + height + 1, x, "└"_cp.str() + bar + "┘"_cp.str());
}

}  // namespace app
