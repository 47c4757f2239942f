// Parsing of template lines: visible text, colour codes, editor colours and field references.
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>

#include "screen/numbers.h"
#include "screen/text.h"
#include "templates/template_window.h"
#include "vars/werte.h"

namespace templates {

namespace {
constexpr int kMaxSlot = 64;
constexpr std::size_t kSequenceDetail = 19;
constexpr std::size_t kIndexDigits = 10;
constexpr char kEscape = 27;
constexpr int kMaxVisible = std::numeric_limits<std::int16_t>::max();

// A whole text as a 16-bit decimal number (leading blanks and a sign allowed); false when
// anything is left over or the value does not fit.
bool ConvertNumber(std::string_view text, int& value) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  // from_chars accepts a minus but no plus, so a plus is dropped first; "+-5" keeps its plus and
  // is refused.
  if (text.size() > 1 && text[0] == '+' && text[1] != '-') text.remove_prefix(1);
  std::int16_t number = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, number);
  // An empty text, "40000" and "12x" all fail here, and value is left as it was.
  if (error != std::errc{} || stop != end) return false;
  value = number;
  return true;
}

bool ConvertSlot(std::string_view text, int& slot) {
  return ConvertNumber(text, slot) && slot >= 0 && slot <= kMaxSlot;
}
}  // namespace

void TemplateWindow::ParseTemplateLine(int line, std::string_view text) {
  TemplateLine& record = Lines[static_cast<std::size_t>(line)];
  // A line that fails stays empty: a failed title must not show the last window's title.
  record = TemplateLine{};
  // The line starts in the colour in force before its own codes, which may change TextColour for
  // the lines after it.
  record.Colour = TextColour;
  std::string result;
  // Counts screen columns apart from the bytes in result: "AB|#14]CD" gives 6 bytes of text but a
  // visible length of 4.
  int visible = 0;
  std::string_view rest = text;
  while (!rest.empty()) {
    const std::size_t bar = rest.find('|');
    if (bar == std::string_view::npos) {
      result += rest;
      visible += static_cast<int>(rest.size());
      break;
    }
    result += rest.substr(0, bar);
    visible += static_cast<int>(bar);
    rest.remove_prefix(bar + 1);
    // A "]" has a meaning only after a bar; elsewhere it is copied as ordinary text.
    const std::size_t close = rest.find(']');
    if (close == std::string_view::npos) {
      SetTemplateError(kBadSequence, "|" + std::string(rest.substr(0, kSequenceDetail)));
      return;
    }
    const std::string_view sequence = rest.substr(0, close);
    rest.remove_prefix(close + 1);
    ParseSequence(line, sequence, result, visible);
    if (Status != 0) return;
  }
  // The capacity counts bytes, colour codes included, so a code can be split at the end;
  // DrawTemplateLine copes with a lone ESC there.
  record.Text = result.substr(0, kLineCapacity);
  // Wide display-only fields can add up past 16 bits; the count must still fail the layout.
  record.VisibleLength = static_cast<std::int16_t>(std::min(visible, kMaxVisible));
}

// The first character picks the kind: "#14" is a colour change, "*14,15,9" sets the edit colours,
// "@NAME" or "@10,NAME" is a display-only field without or with a width, and anything else is an
// editable field. An empty sequence also takes the last way, with an empty name.
void TemplateWindow::ParseSequence(int line, std::string_view sequence, std::string& result, int& visible) {
  const char kind = sequence.empty() ? '\0' : sequence.front();
  if (kind == '#') {
    ParseColourChange(sequence.substr(1), result);
  } else if (kind == '*') {
    ParseEditColours(sequence.substr(1));
  } else if (kind == '@') {
    const std::string_view rest = sequence.substr(1);
    const std::size_t comma = rest.find(',');
    if (comma == std::string_view::npos) {
      ParseField(line, rest, false, 0, result, visible);
      return;
    }
    int width = 0;
    if (!ConvertNumber(rest.substr(0, comma), width)) {
      SetTemplateError(kBadWidth, rest);
      return;
    }
    ParseField(line, rest.substr(comma + 1), false, width, result, visible);
  } else {
    ParseField(line, sequence, true, 0, result, visible);
  }
}

void TemplateWindow::ParseColourChange(std::string_view number, std::string& result) {
  int slot = 0;
  if (!ConvertSlot(number, slot)) {
    SetTemplateError(kBadColour, number);
    return;
  }
  // The slot is kept in TextColour as well as in the text, since the next line starts from it. The
  // two bytes added below do not count as visible, and slot 0 is stored as a zero byte, so the
  // text must be handled by its length.
  TextColour = static_cast<std::int16_t>(slot);
  result += kEscape;
  result += static_cast<char>(slot);
}

void TemplateWindow::ParseEditColours(std::string_view numbers) {
  int slots[3] = {0, 0, 0};
  std::string_view rest = numbers;
  for (int i = 0; i < 3; ++i) {
    std::string_view number = rest;
    // The third number takes all that is left, so a fourth value as in "1,2,3,4" fails as "3,4".
    if (i < 2) {
      const std::size_t comma = rest.find(',');
      if (comma == std::string_view::npos) {
        SetTemplateError(kBadEditColour, rest);
        return;
      }
      number = rest.substr(0, comma);
      rest.remove_prefix(comma + 1);
    }
    if (!ConvertSlot(number, slots[i])) {
      SetTemplateError(kBadEditColour, number);
      return;
    }
  }
  // Assigned only once all three are valid. Fields parsed from here on copy these colours; earlier
  // fields keep theirs.
  EditColour1 = static_cast<std::int16_t>(slots[0]);
  EditColour2 = static_cast<std::int16_t>(slots[1]);
  EditColour3 = static_cast<std::int16_t>(slots[2]);
}

void TemplateWindow::ParseField(int line, std::string_view reference, bool editable, int width,
                                std::string& result, int& visible) {
  std::string_view name = reference;
  int index = 0;
  const std::size_t bracket = reference.find('[');
  if (bracket != std::string_view::npos) {
    name = reference.substr(0, bracket);
    // The sequence ended at the first "]", so "X[3]" arrives here as "X[3" with the closing
    // bracket already gone.
    const std::string_view indexText = reference.substr(bracket + 1, kIndexDigits);
    if (!ConvertNumber(indexText, index) || index < 0) {
      SetTemplateError(kBadIndex, indexText);
      return;
    }
  }
  const int varNo = vars::FindVariable(name);
  if (varNo == 0) {
    SetTemplateError(kUnknownVariable, name);
    return;
  }
  const vars::TypedVariable& entry = vars::VariableAt(varNo);
  if (index > entry.Dim) {
    SetTemplateError(kIndexOutOfRange,
                     std::string(name) + ":" + screen::IntToText(static_cast<std::int16_t>(index)));
    return;
  }
  // Records run from 1 to MaxFields, so the count may reach MaxFields itself.
  if (FieldCount == MaxFields) {
    SetTemplateError(kTooManyFields, "");
    return;
  }
  ++FieldCount;
  TemplateField& field = Fields[static_cast<std::size_t>(FieldCount)];
  field.Editable = editable ? 1 : 0;
  field.VarNo = static_cast<std::int16_t>(varNo);
  field.Index = static_cast<std::int16_t>(index);
  field.Width = static_cast<std::int16_t>(width);
  // visible does not yet include the placeholder: after "Name: " it is 6 and the field starts in
  // column 7.
  field.Column = static_cast<std::int16_t>(visible + 1);
  field.Row = static_cast<std::int16_t>(line);
  field.Colour1 = EditColour1;
  field.Colour2 = EditColour2;
  field.Colour3 = EditColour3;
  // The blank text reserves the columns that DrawField later writes into and pushes the text after
  // the field to the right.
  std::string placeholder = vars::BlankText(entry);
  if (!editable && width != 0) placeholder = vars::PadOrCut(placeholder, width);
  result += placeholder;
  visible += static_cast<int>(placeholder.size());
}

}  // namespace templates
