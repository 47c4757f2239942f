// Template-window lines with colour codes, editor colours and fields of every variable type:
// a line either parses or names its error, the window keeps its records, and what parsed is
// shown and edited on the input's keys.
#include <string>

#include "exercises.h"
#include "exercises/fixed_start.h"
#include "fuzz_input.h"
#include "platform/headless_terminal.h"
#include "templates/template_window.h"

namespace fuzzing {

namespace {

// One variable of each type, some with several elements.
constexpr std::string_view kVariables =
    "wort|S20[3],zahl|N5,betrag|B7:2,tag|T4[2],zeit|Z3,zeichen|H,geld|D1,nummer|G,plus|K5:1";

std::string BrokenRecords(const templates::TemplateWindow& w) {
  if (w.LineCount < 0 || w.LineCount > w.MaxLines) return "LineCount";
  if (w.FieldCount < 0 || w.FieldCount > w.MaxFields) return "FieldCount";
  for (const templates::TemplateLine& line : w.Lines)
    if (line.Text.size() > static_cast<std::size_t>(templates::kLineCapacity))
      return "line longer than its record";
  if (w.LaidOut && w.Width > 80) return "laid out wider than the screen";
  return {};
}

// Parsing and the form end in a key wait or without one; both are ends here.
template <typename Step>
void UntilKeysRunOut(Step step) {
  try {
    step();
  } catch (const platform::ScriptExhausted&) {
  }
}

}  // namespace

// The input: flags (PgUp / PgDn end the form, a place of the window's own), the place, the
// title (a part), the keys (a part), then the lines, one per "\n".
std::string ExerciseTemplateText(std::string_view input) {
  FuzzInput in(input);
  const std::uint8_t flags = in.Byte();
  const int left = (flags & 4) ? in.Byte() % 81 : 0;
  const int top = (flags & 4) ? in.Byte() % 26 : 0;
  const std::string_view title = in.Part();
  const std::string keys(in.Part());
  std::string_view lines = in.Rest();
  StartLikeTheProgram(platform::TerminalKind::Colour);
  vars::DeclareVariables(kVariables);
  harness::Keys(keys + "\x1b");

  templates::TemplateWindow& w = templates::GlobalWindow();
  UntilKeysRunOut([&] {
    w.OpenTemplate(left, top, title);
    w.PgUpEnds = (flags & 1) != 0;
    w.PgDnEnds = (flags & 2) != 0;
    while (!lines.empty() && w.Status == 0) {
      const std::size_t end = lines.find('\n');
      w.AddLine(lines.substr(0, end));
      lines.remove_prefix(end == std::string_view::npos ? lines.size() : end + 1);
    }
    if (w.Status == 0) w.ShowTemplate();
    if (w.Status != 0) {
      w.ShowError();
      return;
    }
    w.EditFields(0);
  });
  return BrokenRecords(w);
}

}  // namespace fuzzing
