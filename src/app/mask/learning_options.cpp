/*
 * Lets the user tick the fields whose answers must match exactly and stores the choice in the
 * mask. Lenient is copied to the edit_l variables, the window's check boxes edit these, and
 * LearningOptions copies them back. The sense is turned round both ways: a ticked box means
 * Lenient 0. NoteMaskChange is given the copy taken before the editing, so that copy must come
 * first.
 */
#include "app/mask/learning_options.h"

#include <string>

#include "app/set/learning_set.h"
#include "platform/cp437.h"
#include "screen/konsol.h"
#include "screen/numbers.h"
#include "screen/text.h"
#include "templates/plain_text.h"
#include "templates/template_window.h"
#include "vars/werte.h"

namespace app {

using namespace platform::literals;

namespace {

constexpr int kLabelLength = 60;
constexpr int kSpacedFields = 3;  // up to this many fields each line is followed by an empty one

// A label from a file may hold "|", which must not open a control sequence of the line.
std::string CheckBoxLine(int field) {
  return "  <|edit_l[" + screen::IntToText(static_cast<std::int16_t>(field)) + "]> " +
         templates::PlainText(screen::LeftPart(TheLearningSet().Field(field).Label, kLabelLength)) + "  ";
}

// Sets every slot, not just the defined fields, so no box variable keeps a value from an earlier
// call.
void PresetBoxes() {
  for (int i = 1; i <= kFieldSlots; ++i)
    vars::V_SET("edit_l", i, TheLearningSet().Field(i).Lenient == 0 ? "X" : "");
}

void ShowOptionsWindow(int n) {
  screen::ClearScreen();
  templates::TemplateWindow& w = templates::GlobalWindow();
  w.OpenTemplate(0, 0, "Lernoptionen festlegen:");
  w.AddLine("");
  for (int i = 1; i <= n; ++i) {
    w.AddLine(CheckBoxLine(i));
    if (n <= kSpacedFields) w.AddLine("");
  }
  // Up to three fields, the loop has already left an empty line above the hint; from four on it
  // comes from here.
  if (n > kSpacedFields) w.AddLine("");
  w.AddLine("  Bitte diejenigen Felder mit \"X\" ankreuzen, bei  ");
  w.AddLine("  denen die Schreibweise (Groß/Klein) sowie die  "_cp);
  w.AddLine("  Akzentuierung genau abgefragt werden sollen  ");
  w.AddLine("");
}

}  // namespace

void LearningOptions() {
  LearningSet& set = TheLearningSet();
  const int n = set.DefinedFields();
  const MaskCopy before = CopyOfMask();
  PresetBoxes();
  ShowOptionsWindow(n);
  templates::GlobalWindow().EditFields(1);
  for (int i = 1; i <= n; ++i) set.Field(i).Lenient = vars::GetLogical("edit_l", i) ? 0 : 1;
  NoteMaskChange(before);
}

}  // namespace app
