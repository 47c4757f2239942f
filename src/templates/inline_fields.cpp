// Editing the inline fields of a template window as a small form, and moving between them.
#include "screen/keys.h"
#include "screen/konsol.h"
#include "screen/numbers.h"
#include "templates/template_window.h"

namespace templates {

namespace {
std::string NumberText(int value) { return screen::IntToText(static_cast<std::int16_t>(value)); }
}  // namespace

// Lays out and draws the window, settles the first field and hands control to EditLoop; Status
// holds the outcome. A given startField is checked only for its range here. Whether it is editable
// shows in EditField, whose error then ends the loop. Errors before the loop return without
// EndEdit and without setting the edit colours back.
void TemplateWindow::EditFields(int startField) {
  Status = 0;
  LayOutTemplate();
  if (Status != 0) return;
  DrawWindow();
  DrawAllFields();
  int start = startField;
  if (startField == 0) {
    FirstEditableField();
    if (Status != 0) return;
    start = NextField;
  } else if (startField < 1 || startField > FieldCount) {
    SetTemplateError(kBadFieldNumber, NumberText(startField));
    return;
  }
  CurrentField = static_cast<std::int16_t>(start);
  NextField = 0;
  RedrawMode = 0;
  EditLoop();
  EndEdit();
  screen::SetEditColours(14, 15, 9);
}

void TemplateWindow::EditLoop() {
  for (;;) {
    // Cleared before each edit so that an overridden EditField or IsExitKey can name the next
    // field itself; the key decides only while this is still 0.
    NextField = 0;
    EditField();
    if (Status < 0) return;
    bool exitKey = false;
    IsExitKey(exitKey);
    // Runs before the exit test and before CurrentField moves on, so the last edit is redrawn too
    // and mode 1 draws the field just edited.
    Redraw();
    if (exitKey) {
      NextField = 0;
      return;
    }
    if (NextField == 0) {
      bool endLoop = false;
      ChooseNextByKey(endLoop);
      if (endLoop) return;
    }
    // Catches a number set by an override before it is used as an index into Fields.
    if (NextField < 1 || NextField > FieldCount) {
      SetTemplateError(kBadFieldNumber, NumberText(NextField));
      return;
    }
    CurrentField = NextField;
  }
}

void TemplateWindow::Redraw() {
  if (RedrawMode == 3) DrawWindow();
  if (RedrawMode == 2 || RedrawMode == 3) {
    for (int n = 1; n <= FieldCount; ++n) DrawField(n);
  } else if (RedrawMode == 1) {
    DrawField(CurrentField);
  }
}

void TemplateWindow::ChooseNextByKey(bool& endLoop) {
  namespace key = screen::key;
  switch (Status) {
    case key::kUp: FieldUp(); break;
    case key::kDown: FieldDown(); break;
    case key::kTab: NextEditableField(); break;
    case key::kShiftTab: PreviousEditableField(); break;
    case key::kEnter:
      NextEditableField();
      // NextEditableField leaves NextField at CurrentField when nothing editable follows, and that
      // equality is the sign tested here.
      endLoop = NextField == CurrentField;  // CR on the last editable field
      break;
    case key::kPgUp:
      if (PgUpEnds)
        endLoop = true;
      else
        FirstEditableField();
      break;
    case key::kPgDn:
      if (PgDnEnds)
        endLoop = true;
      else
        LastEditableField();
      break;
    default: NextField = CurrentField; break;  // function keys edit the same field again
  }
}

void TemplateWindow::NextEditableField() {
  NextField = CurrentField;
  for (int n = CurrentField + 1; n <= FieldCount; ++n) {
    if (Fields[static_cast<std::size_t>(n)].Editable != 0) {
      NextField = static_cast<std::int16_t>(n);
      return;
    }
  }
}

void TemplateWindow::PreviousEditableField() {
  NextField = CurrentField;
  for (int n = CurrentField - 1; n >= 1; --n) {
    if (Fields[static_cast<std::size_t>(n)].Editable != 0) {
      NextField = static_cast<std::int16_t>(n);
      return;
    }
  }
}

void TemplateWindow::FirstEditableField() {
  Status = 0;
  for (int n = 1; n <= FieldCount; ++n) {
    if (Fields[static_cast<std::size_t>(n)].Editable != 0) {
      NextField = static_cast<std::int16_t>(n);
      return;
    }
  }
  SetTemplateError(kNoEditableField, "");
}

void TemplateWindow::LastEditableField() {
  Status = 0;
  for (int n = FieldCount; n >= 1; --n) {
    if (Fields[static_cast<std::size_t>(n)].Editable != 0) {
      NextField = static_cast<std::int16_t>(n);
      return;
    }
  }
  SetTemplateError(kNoEditableField, "");
}

// Walks back over the fields of the current row and over display-only ones, so rows without an
// editable field are skipped. This relies on Fields being in line order, as parsing appends them.
// With no such row above, NextField stays on the current field, which is then edited again.
void TemplateWindow::FieldUp() {
  const TemplateField& current = Fields[static_cast<std::size_t>(CurrentField)];
  int n = CurrentField - 1;
  while (n >= 1 && (Fields[static_cast<std::size_t>(n)].Row == current.Row ||
                    Fields[static_cast<std::size_t>(n)].Editable == 0))
    --n;
  if (n < 1) {
    NextField = CurrentField;
    return;
  }
  ChooseInRow(n, current.Column);
}

// Mirror of FieldUp towards the end of Fields: n stops on the first editable field of a later row,
// and ChooseInRow then picks the column.
void TemplateWindow::FieldDown() {
  const TemplateField& current = Fields[static_cast<std::size_t>(CurrentField)];
  int n = CurrentField + 1;
  while (n <= FieldCount && (Fields[static_cast<std::size_t>(n)].Row == current.Row ||
                             Fields[static_cast<std::size_t>(n)].Editable == 0))
    ++n;
  if (n > FieldCount) {
    NextField = CurrentField;
    return;
  }
  ChooseInRow(n, current.Column);
}

// From an editable field of the target row: the row's first editable field at or right of
// column, else its rightmost editable field.
void TemplateWindow::ChooseInRow(int found, int column) {
  const int row = Fields[static_cast<std::size_t>(found)].Row;
  auto onRow = [&](int n) {
    return n >= 1 && n <= FieldCount && Fields[static_cast<std::size_t>(n)].Row == row;
  };
  // The fields of a row lie next to each other in Fields, so stepping back from found reaches the
  // first of them; onRow stops the walk at record 1.
  int first = found;
  while (onRow(first - 1)) --first;
  // The search for the first editable field needs no bound of its own, since found is editable and
  // stops it at the latest.
  int best = first;
  while (Fields[static_cast<std::size_t>(best)].Editable == 0) ++best;
  for (int n = best; onRow(n); ++n) {
    const TemplateField& f = Fields[static_cast<std::size_t>(n)];
    if (f.Editable == 0) continue;
    // With editable fields in columns 5, 20 and 40, column 18 picks 20, while column 50 matches
    // none and leaves best at 40.
    if (f.Column >= column) {
      NextField = static_cast<std::int16_t>(n);
      return;
    }
    if (f.Column > Fields[static_cast<std::size_t>(best)].Column) best = n;
  }
  NextField = static_cast<std::int16_t>(best);
}

}  // namespace templates
