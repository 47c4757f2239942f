// The template window: its records, opening and filling, layout and drawing.
#include "templates/template_window.h"

#include <algorithm>

#include "platform/cp437.h"
#include "platform/machine.h"
#include "screen/clipped.h"
#include "screen/konsol.h"
#include "screen/numbers.h"
#include "screen/text.h"
#include "vars/werte.h"

using namespace platform::literals;

namespace templates {

namespace {
// With the row above and the row below, 22 lines take 24 rows: centring gives Top 1, and the lower
// edge falls on row 1 + 22 + 1 = 24.
constexpr int kShownLines = 22;
constexpr char kEscape = 27;
constexpr int kFrameSlot = 7;
constexpr int kShadingSlot = 4;

std::int16_t Limit(int value, int low, int high) {
  return static_cast<std::int16_t>(value > high || value < low ? high : value);
}

std::string NumberText(int value) { return screen::IntToText(static_cast<std::int16_t>(value)); }

std::string Repeated(int count, std::string_view glyph) {
  // Only the first byte is repeated, so glyph must be a single code page byte and not empty.
  return screen::RepeatChar(static_cast<std::int16_t>(count), glyph.front());
}

// Pads by visible columns, not bytes: with VisibleLength 4 and width 10, six blanks are added
// whatever colour codes the text holds. VisibleLength is not updated, so a second call would pad
// again; the LaidOut flag prevents that.
void PadTo(TemplateLine& line, int width) {
  line.Text = (line.Text + screen::Spaces(static_cast<std::int16_t>(width - line.VisibleLength)))
                  .substr(0, kLineCapacity);
}
}  // namespace

void TemplateWindow::Init(int maxLines, int maxFields) {
  MaxLines = Limit(maxLines, 10, 25);
  MaxFields = Limit(maxFields, 10, 200);
  Lines.assign(static_cast<std::size_t>(MaxLines) + 1, TemplateLine{});
  Fields.assign(static_cast<std::size_t>(MaxFields) + 1, TemplateField{});
}

void TemplateWindow::Done() {
  Fields.clear();
  Lines.clear();
}

void TemplateWindow::OpenTemplate(int left, int top, std::string_view title) {
  Status = 0;
  Left = static_cast<std::int16_t>(left);
  Top = static_cast<std::int16_t>(top);
  EditColour1 = 14;
  EditColour2 = 15;
  EditColour3 = 9;
  TextColour = 8;
  // Reset before the title is parsed, since the title can bind fields of its own as row 0.
  FieldCount = 0;
  ParseTemplateLine(0, title);
  LineCount = 0;
  // The lines start in slot 7 whatever colour the title ended in, while edit colours set in the
  // title carry over to them.
  TextColour = 7;
  LaidOut = false;
  PgUpEnds = false;
  PgDnEnds = false;
}

void TemplateWindow::AddLine(std::string_view text) {
  if (LineCount == MaxLines) {
    SetTemplateError(kTooManyLines, "");
    return;
  }
  ++LineCount;
  ParseTemplateLine(LineCount, text);
  // Takes the line back on an error. Status is not cleared in AddLine, so after an error later
  // lines are dropped too until Status is reset.
  if (Status != 0) --LineCount;
}

void TemplateWindow::ShowTemplate() {
  // This also clears an error left by OpenTemplate or AddLine, so Status has to be read before
  // this call.
  Status = 0;
  LayOutTemplate();
  if (Status != 0) return;
  DrawWindow();
  DrawAllFields();
}

void TemplateWindow::DrawAllFields() {
  Status = 0;
  LayOutTemplate();
  if (Status != 0) return;
  for (int n = 1; n <= FieldCount; ++n) DrawField(n);
}

void TemplateWindow::SetTemplateError(int code, std::string_view detail) {
  Status = static_cast<std::int16_t>(code);
  ErrorText = std::string(detail.substr(0, kErrorTextCapacity));
}

void TemplateWindow::LayOutTemplate() {
  // Padding, centring and the shift of title fields must not be repeated, so they run once until
  // OpenTemplate clears the flag. A failed check below leaves the flag false and the records
  // unchanged.
  if (LaidOut) return;
  int widest = 0;
  for (int i = 0; i <= LineCount; ++i)
    widest = std::max<int>(widest, Lines[static_cast<std::size_t>(i)].VisibleLength);
  if (widest > platform::kScreenCols) {
    SetTemplateError(kTooWide, NumberText(widest));
    return;
  }
  if (LineCount > kShownLines) {
    SetTemplateError(kTooHigh, NumberText(LineCount));
    return;
  }
  Width = static_cast<std::int16_t>(widest);
  for (int i = 1; i <= LineCount; ++i) PadTo(Lines[static_cast<std::size_t>(i)], Width);
  // On 80 columns a width of 40 gives Left 20; ten lines give Top 7, with the edges on rows 7 and
  // 18.
  if (Left == 0) Left = static_cast<std::int16_t>((platform::kScreenCols - Width) / 2);
  if (Top == 0) Top = static_cast<std::int16_t>((24 - LineCount) / 2);
  CentreTitle();
  LaidOut = true;
}

// The centring blanks take the title's colour when the title starts with a colour code.
void TemplateWindow::CentreTitle() {
  TemplateLine& title = Lines[0];
  if (title.Text.size() >= 2 && title.Text[0] == kEscape)
    title.Colour = static_cast<std::uint8_t>(title.Text[1]);
  // Width 40 and a visible title length of 9 give 15 blanks before and 16 after; the title's
  // fields move right by the same 15.
  const int offset = (Width - title.VisibleLength) / 2;
  title.Text = (screen::Spaces(static_cast<std::int16_t>(offset)) + title.Text +
                screen::Spaces(static_cast<std::int16_t>(Width - title.VisibleLength - offset)))
                   .substr(0, kLineCapacity);
  for (int n = 1; n <= FieldCount; ++n) {
    TemplateField& field = Fields[static_cast<std::size_t>(n)];
    if (field.Row == 0) field.Column = static_cast<std::int16_t>(field.Column + offset);
  }
}

void TemplateWindow::DrawWindow() {
  DrawFrame();
  // Starts at 0, so the title, already padded to the full width, covers the upper edge between the
  // corners that DrawFrame has just drawn.
  for (int i = 0; i <= LineCount; ++i) {
    // Lines added after the layout may lie below the screen, where the console channel
    // would scroll it away.
    if (Top + i < 0 || Top + i >= platform::kScreenRows) continue;
    const TemplateLine& line = Lines[static_cast<std::size_t>(i)];
    DrawTemplateLine(Top + i, Left, line.Colour, line.Text);
  }
}

// A window as wide as the screen has its left edge at column -1 and its right edge at column
// 80: only the parts on the screen are drawn.
void TemplateWindow::DrawFrame() {
  const int column = Left - 1;
  if (screen::Konsol().UseColour == 0) {
    screen::SelectColour(kFrameSlot);
    screen::WriteClipped(Top, column, "╔"_cp.str() + Repeated(Width, "═"_cp) + "╗"_cp.str());
    const std::string side = "║"_cp.str() + screen::Spaces(Width) + "║"_cp.str();
    for (int row = Top + 1; row <= Top + LineCount; ++row) screen::WriteClipped(row, column, side);
    screen::WriteClipped(Top + LineCount + 1, column, "╚"_cp.str() + Repeated(Width, "═"_cp) + "╝"_cp.str());
    return;
  }
  // In colour there is no box but a shadow to the left and below; the lower strip has the window's
  // width and starts one column to its left.
  screen::SelectColour(kShadingSlot);
  screen::WriteClipped(Top, column, "▄"_cp);
  for (int row = Top + 1; row <= Top + LineCount; ++row) screen::WriteClipped(row, column, "█"_cp);
  screen::WriteClipped(Top + LineCount + 1, column, Repeated(Width, "▀"_cp));
}

void TemplateWindow::DrawField(int field) {
  const TemplateField& f = Fields[static_cast<std::size_t>(field)];
  screen::SetCursor(Top + LineCount + 1, Left);
  screen::SelectColour(f.Colour3);
  std::string text = vars::VD_GET(vars::VariableAt(f.VarNo), f.Index);
  if (f.Width != 0) text = screen::LeftPart(text, f.Width);
  // Row 0 is the title on screen row Top. Column is 1-based, so column 7 with Left 20 lands on
  // screen column 26.
  screen::WriteAt(Top + f.Row, Left + f.Column - 1, text);
}

void TemplateWindow::EditField() {
  const TemplateField& f = Fields[static_cast<std::size_t>(CurrentField)];
  if (f.Editable == 0) {
    SetTemplateError(kNotEditable, NumberText(CurrentField));
    return;
  }
  screen::SetEditColours(f.Colour1, f.Colour2, f.Colour3);
  // After this call EditLoop reads a negative Status as an error and any other value as the key
  // that ended the edit.
  vars::EditElement(Left + f.Column - 1, Top + f.Row, f.Index, vars::VariableAt(f.VarNo), Status);
  // Cleared after the edit, so an override that calls this method must set RedrawMode afterwards
  // to get a redraw.
  RedrawMode = 0;
}

void TemplateWindow::IsExitKey(bool& exitKey) { exitKey = Status == 27; }

// Hook that EditFields calls once the loop is over, however it ended, before the edit colours are
// set back.
void TemplateWindow::EndEdit() {}

void DrawTemplateLine(int row, int column, int colour, std::string_view text) {
  screen::SelectColour(colour);
  screen::SetCursor(row, column);
  for (;;) {
    const std::size_t code = text.find(kEscape);
    if (code == std::string_view::npos) {
      screen::ConsoleWriteGlyphs(text);
      return;
    }
    screen::ConsoleWriteGlyphs(text.substr(0, code));
    // For "AB", ESC, 14, "CD" this writes AB, selects slot 14 and then writes CD. An ESC at the
    // very end has no slot byte and is dropped, and min keeps the removal within the text.
    if (code + 1 < text.size()) screen::SelectColour(static_cast<std::uint8_t>(text[code + 1]));
    text.remove_prefix(std::min(code + 2, text.size()));
  }
}

}  // namespace templates
