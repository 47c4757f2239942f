// A colour file read as at start: a complete file replaces the slot table, anything else
// leaves the built-in one; every slot then draws text, boxes and a window in the display
// mode the input chooses.
#include <string>

#include "exercises.h"
#include "fuzz_input.h"
#include "screen/boxes.h"
#include "screen/colour_file.h"
#include "screen/konsol.h"
#include "screen/startup.h"
#include "support/harness.h"
#include "templates/template_window.h"

namespace fuzzing {

namespace {

struct Display {
  std::int16_t mode, useColour;
};
constexpr Display kDisplays[] = {{screen::ModeColour, 1},
                                 {screen::ModeColour, 0},
                                 {screen::ModeMono, 0},
                                 {screen::ModeAnsi, 1},
                                 {screen::ModeAnsi, 0}};

// The table the file must leave: its own when it is complete, else the built-in one.
screen::ColourSlotTable ExpectedSlots(std::string_view file) {
  const std::string_view header = screen::kColourFileHeader;
  if (file.substr(0, header.size()) != header) return screen::BuiltInColourSlots();
  const std::string_view table = file.substr(header.size());
  if (table.size() < static_cast<std::size_t>(screen::kSlotCount * screen::kSlotBytes))
    return screen::BuiltInColourSlots();
  return screen::ColourSlotsFromBytes(table);
}

void DrawWithEverySlot() {
  for (int slot = 0; slot < screen::kSlotCount; ++slot) {
    screen::SelectColour(slot);
    screen::WriteAt(slot % 25, (slot / 25) * 20, "Farbe");
    screen::ClearScreenSlot(slot);
  }
  screen::FramedBox(0, 0, 0, 0, "Rahmen");
  screen::MessageBox("Titel\\Zeile\\", 0, 0);
  templates::TemplateWindow& w = templates::GlobalWindow();
  w.OpenTemplate(0, 0, "|#8]Kopf");
  std::string line;
  for (int slot = 0; slot < screen::kSlotCount; ++slot) {
    line += "|#" + std::to_string(slot) + "]Text";
    if (slot % 13 == 12) {
      w.AddLine(line);
      line.clear();
    }
  }
  w.ShowTemplate();
}

}  // namespace

// The input: one byte choosing the display, then the file.
std::string ExerciseColourFile(std::string_view input) {
  FuzzInput in(input);
  const Display display = kDisplays[in.Byte() % std::size(kDisplays)];
  const std::string_view file = in.Rest();
  const harness::ScopedTempDir scratch;
  scratch.WriteFile("FUZZ.VID", file);
  harness::Boot(display.mode, display.useColour);
  templates::ResetTemplates();
  screen::Konsol().ColourSlots = screen::BuiltInColourSlots();

  screen::LoadColourFile("FUZZ.VID");
  if (screen::ColourSlotsToBytes(screen::Konsol().ColourSlots) !=
      screen::ColourSlotsToBytes(ExpectedSlots(file)))
    return "slot table other than the file's or the built-in one";
  DrawWithEverySlot();
  return {};
}

}  // namespace fuzzing
